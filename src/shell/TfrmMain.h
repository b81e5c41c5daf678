#pragma once

#include "datastore/ui/ActivationPlacement.h"
#include "model/PointSummary.h"
#include "shell/CharacterPage.h"
#include "shell/MainPreferences.h"
#include "shell/UserValueLine.h"

#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QRect>
#include <functional>
#include <memory>

class MainToolbar;
class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QStackedWidget;
class QStatusBar;
class QTabBar;
class StatusClock;
class TDM1;
class TPC;
class TfrmAdditionalInfo;
class TfrmMailSupport;
class TfrmQuickRoll;
class TfrmSummary;

// The main window: it owns the current character (PC) for its whole life, shows it on seven pages of which exactly
// one is shown and enabled, holds the user's preferences, and stores both in QIRO.INI when it closes.
//
// Creation spends nine splash steps, restores the window's placement (section "frmMain"), reads the sections
// "Windows" and "Preferences", and loads the character of [Tables] LastPC (on a first start the sample character,
// else the first row). Save is enabled exactly while the character is modified. Closing asks to save a modified
// character (or saves it at once with AutoSave) and stays open when that save fails; then it writes the sections
// "Tables", "Windows", "Preferences" and "Filter". When the data module could not open the database, the window closes
// at its first activation and writes none of these sections.
class TfrmMain : public QMainWindow {
    Q_OBJECT

public:
    // The tabs in order.
    enum PageIndex { BasicInfoPage, AdvDisadsPage, SkillsPage, QuirksPage, PossessionsPage, StoryPage, NotesPage };
    static constexpr int PageCount = 7;
    // Makes the page of a tab; the main window places it in its page area.
    using PageFactory = std::function<std::unique_ptr<CharacterPage>(int tabIndex, TfrmMain& mainWindow)>;

    // The name of the sample character of the shipped setting, shown on a setting's first start.
    static const QString SampleCharacterName;
    // The window's caption at creation (the version is part of the application title that message boxes carry).
    static const QString MainCaption;
    // The splash steps the creation spends.
    static constexpr int splashSteps = 9;

    // The tab captions and the pages' object names, by tab index.
    static QString tabCaption(int tabIndex);
    static QString pageName(int tabIndex);
    // An empty page for every tab: the factory used until the pages exist.
    static std::unique_ptr<CharacterPage> createEmptyPage(int tabIndex, TfrmMain& mainWindow);
    // Whether the side windows are shown when the configuration file does not say: on screens wider than 800 pixels.
    static bool sideWindowsShownByDefault(int screenWidth);
    // The window's frame (title bar and borders included) on a first start: the screen's size less a small border,
    // at the top left of the screen's available area (the screen less its panels) and no larger than that area.
    static QRect firstStartFrame(const QRect& screenBounds, const QRect& available);

    explicit TfrmMain(TDM1& dataModule, const PageFactory& createPage = &TfrmMain::createEmptyPage);
    // Saves the placement, then frees the pages and the character.
    ~TfrmMain() override;
    TfrmMain(const TfrmMain&) = delete;
    TfrmMain& operator=(const TfrmMain&) = delete;

    // The current character, race or template.
    TPC& PC() const { return *pc; }
    // A start for an automation client shows no tip of the day: a modal window nobody looks at would keep the program
    // from ending with the client's last object. Help > "&Tip of the Day" still shows it.
    void SetTipOfTheDayDue(bool mayBeDue) { tipMayBeDue = mayBeDue; }
    // Moves the character tables' two cursors (tblPCinfo, workPCinfo) to the current character's row; a cursor that
    // has not read its rows yet finds that row by one query on the code and leaves the others unread.
    void PlaceCharacterCursors();
    TDM1& DataModule() const { return dm; }
    // The caption at creation; the basic page shows BaseCaption + " - " + the character's name.
    const QString& BaseCaption() const { return baseCaption; }

    const MainPreferences& Preferences() const { return preferences; }
    // Takes changed preferences (from the preferences dialog): the character's rules, the clock, the Delete
    // shortcut and the toolbar style follow them.
    void SetPreferences(const MainPreferences& value);

    CharacterPage* Page(int tabIndex) const { return pages.value(tabIndex); }
    // The page the Action commands act on: the one enabled page.
    CharacterPage* EnabledPage() const;

    // Shows the page of the tab TabControl1 now has: every page and the tabs are disabled, the chosen page is shown,
    // enabled and brought up to date, then the tabs are enabled again. The story and notes pages need the character's
    // row, so a character that was never stored is saved first; when that fails the previous page stays.
    void TabControl1Change();
    // Recalculates the summary and shows the character again on the basic and the four list pages.
    void RefreshCalculations1Click();
    // As RefreshCalculations1Click, after dropping the character's cached skill cost.
    void ForcesRecalculations();
    // Captions and flat state of the main and the page toolbars, as the preferences say.
    void ApplyToolbarStyle();
    // File > Preferences and the toolbar's Preferences: the preferences dialog, which applies what it changes.
    void Preferences1Click();
    // The quick view of the current character (section "QuickViewPC"), and of its race (section "QuickViewRace"),
    // which opens nothing while the character has no race.
    void QuickViewPC1Click();
    void QuickViewRace1Click();

    // ---- Commands.
    //
    // Every menu item and toolbar command is one QAction (see MainMenuItems for the names), shared by the menu and the
    // toolbar button that does the same. An item runs the command it was handed; an item without a command is
    // disabled, and so is one whose rule (the enabled page, a modified character, ...) says no. The shell hands its
    // own commands; the program hands those of the higher subsystems by item name (SetCommand), as it hands the pages.
    // Around some items the main window does the steps that belong to it: it asks to save before the package imports
    // and exports and the MAKECHAR catalog and equipment imports, stays disabled while the package windows are open,
    // saves a modified character before the picture, shows the character again after the picture and the character
    // imports, has the pages list the catalogs again after the catalog editors and the catalog and book imports, and
    // after File > New confirmed shows the basic page with the focus on the name.
    //
    // Three commands have no item of their own: "CopyCharacter" and "DeleteCharacter", which Action > Copy and Delete
    // run on the basic page, and "SetTemplateOptions1", which the basic page's template options button runs.

    // Opens a window of a higher subsystem; true when the user confirmed it (OK).
    using MainCommand = std::function<bool()>;
    // Gives the item of that name its command (replacing one it had) and enables it as its rule says. Throws
    // std::invalid_argument for a name that is no item.
    void SetCommand(const QString& itemName, MainCommand command);
    // While one lives, handed commands enable their items and tell CommandsChanged once, when the last batch ends
    // (the start hands about a hundred; each would otherwise check every item again).
    class CommandBatch {
    public:
        explicit CommandBatch(TfrmMain& window);
        ~CommandBatch();
        CommandBatch(const CommandBatch&) = delete;
        CommandBatch& operator=(const CommandBatch&) = delete;

    private:
        TfrmMain& window;
    };
    bool HasCommand(const QString& itemName) const;
    // The item of that name (a menu item or a toolbar command), or nullptr.
    QAction* Item(const QString& itemName) const;
    // Runs the item as a click does, with the main window's steps around it; false when it was not confirmed. An
    // error that leaves the command is shown and ends it. Nothing runs while the window is disabled.
    bool RunItem(const QString& itemName);
    // Enables every item by its command and rule: the Action items by the enabled page, Save while the character is
    // modified, the export boxes with Print, the game's help with its file. Run at creation, on every tab change, when
    // a menu opens and when a command is handed.
    void UpdateItems();

    // Every page hands an edit still held in its controls to the character.
    void CommitPendingEdits();
    // Asks "Changes have been made.  Do you want to save them?" (Yes, Cancel) when the character is modified (after
    // the pages handed over their pending edits); Yes saves. False on Cancel, and when the save failed (its error
    // shown): the command then stops.
    bool AskToSave();
    // Saves the character (after the pages handed over their pending edits); false, its error shown, when that
    // failed.
    bool SaveCharacter();

    // The shell's own commands.
    void Save1Click();
    void Add1Click();
    void Copy1Click();
    void Delete2Click();
    void JumptoName1Click();
    void Wizard1Click();
    void QuickPick1Click();
    void BuyByCategory1Click();
    void ViewSpecifications1Click();
    // Action > Manage User Values: the catalog's user values with the character's own, in the user-values dialog;
    // OK replaces the character's values by the checked and enabled lines.
    void UserOptions1Click();
    // View: the tab of the page (Alt+1 .. Alt+6).
    void ShowTab(int tabIndex);
    // The information box of File > Export's document and page formats; Yes runs Print.
    void ExportFormatClick(bool pageFormats);
    void Evaluate1Click();
    // Tools > "Skill Roll" (Ctrl+R): the skill roll window on the current character.
    void SkillRoll1Click();
    void About1Click();
    // Help > "&Tip of the Day": the tip window, whatever its schedule.
    void TipoftheDay1Click();
    // Help > "E-mail Support...": the support mail form, not modal; one at a time, brought to the front when open.
    void EmailSupport1Click();
    // View > "&Picture" and the basic page's Picture: the picture window of the current character, which is stored
    // first (the main window saves it before the command runs).
    void Picture1Click();
    // Help: the pages of the help window, the game's help file and the program folder's text files.
    void ShowHelp(int context);
    void SearchforHelpOn1Click();
    void HowtoUseHelp1Click();
    void VEXALRulesHelp1Click();
    // The text file of the program folder in the viewer (the section keeps its placement), caret at the start; a
    // missing file is told as "file <name> was not found in directory: " + the program folder.
    void ViewProgramFile(const QString& fileName, const QString& section, const QString& caption);
    // The game's help file of the program folder, opened by the desktop.
    static QString gameHelpFile();

    // ---- Commands on the current character.
    //
    // File > Open: asks to save a modified character (once), then the explorer; the chosen character is loaded and
    // shown from the basic page.
    void Open1Click();
    // File > Cancel Changes: after confirmation the character as last stored (a never saved one: the row at the
    // character table's cursor), its pending story and notes edits dropped.
    void CancelChanges1Click();
    // Stores a copy of the character as a new row and tells the user what is never copied.
    void CopyCharacter();
    // After confirmation deletes every row of the character of that code and shows an empty new character. A code
    // that has no row (a character never saved) asks and deletes nothing.
    void DeleteCharacter(int code);
    // Action > Recheck All Pre-requisites: every skill and advantage has its prerequisites checked again.
    void RecheckAllPrerequisites1Click();
    // Action > Set Custom Sort x 10 / Sequential, on the enabled list page.
    void SetCustomSortx101Click();
    void SetCustomSortSequential1Click();
    // View > Annotated Cost Breakdown and the toolbar's Cost: every cost with its explanation in the text viewer.
    void AnnotatedCostBreakdown1Click();
    // Catalogs > Verify Catalogs: duplicates and broken prerequisites of the catalogs, in the text viewer, after a
    // progress window; the main window is disabled meanwhile.
    void VerifyCatalogs1Click();

    // The way to the user-values dialog; handed by the program with the pages (without it the item is disabled).
    void SetManageUserValues(ManageUserValuesDialog dialog);
    const ManageUserValuesDialog& ManageUserValues() const { return manageUserValues; }
    // Whether other programs still hold automation objects (set by the automation service). While it answers true,
    // closing first asks whether to close anyway; No keeps the window open and asks nothing more.
    std::function<bool()> AutomationObjectsAlive;

    // The point summary of the current character: the available points (lblAvailPoints, written nowhere else), the
    // summary window's sections and total, the additional-information window's values, then the possessions and the
    // basic page's SummaryRecalculated. A side window that does not exist is passed over; the available points are
    // the point total minus the points spent whether the summary window exists or not.
    void RecalculateSummary();
    // The summary of the last recalculation.
    const PointSummary& LastSummary() const { return lastSummary; }

    // Rolls in the quick-roll window and puts the total on the clipboard, whether the window is shown or not.
    void QuickDiceRollAndCopy();

    MainToolbar* RzToolbar1 = nullptr;
    QTabBar* TabControl1 = nullptr;
    // Holds the seven pages, each as large as its client area; only the page of the current tab is shown. Its size
    // limits are those of its largest page.
    QStackedWidget* Panel1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    StatusClock* RzClockStatus1 = nullptr;
    // The status text the list pages write.
    QLabel* rzspStatus = nullptr;
    // The current setting's name.
    QLabel* spSetting = nullptr;

    QMenuBar* MainMenu1 = nullptr;
    QMenu* File1 = nullptr;
    QMenu* View1 = nullptr;
    QMenu* Action1 = nullptr;
    QMenu* Catalogs1 = nullptr;
    QMenu* Settings1 = nullptr;
    QMenu* Tools1 = nullptr;
    QMenu* Help1 = nullptr;
    QAction* Save1 = nullptr;
    // Opens the preferences dialog; the toolbar's sbPreferences shows it too.
    QAction* Preferences1 = nullptr;
    // The toggles of the side windows, shown both in the View menu and on the toolbar (ebSummary, ebAddInfo,
    // ebQuickRoll): checked exactly while the window is shown.
    QAction* Summary1 = nullptr;
    QAction* AdditionalInformation1 = nullptr;
    QAction* QuickRoll1 = nullptr;
    QAction* Delete1 = nullptr;
    QAction* QuickDiceRollAndCopy1 = nullptr;

    // The side windows, once the start has created them.
    QPointer<TfrmSummary> frmSummary;
    QPointer<TfrmAdditionalInfo> frmAdditionalInfo;
    QPointer<TfrmQuickRoll> frmQuickRoll;
    // The support mail form while it is open.
    QPointer<TfrmMailSupport> frmMailSupport;
    QAction* QuickViewPC1 = nullptr;
    QAction* QuickViewRace1 = nullptr;
    // The toolbar's own Refresh (rtbRecalculate): RefreshCalculations1Click, which keeps the cached skill cost.
    QAction* Refresh1 = nullptr;

Q_SIGNALS:
    // A command was handed (SetCommand); controls that follow a command without an item update themselves.
    void CommandsChanged();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void createMenus();
    void createPageArea(const PageFactory& createPage);
    void createStatusBar();
    void placeOnScreen();
    void placeFirstStartFrame();
    void readConfiguration();
    // False when the configuration file could not be written.
    bool writeConfiguration();
    void LoadLastCharacter();
    // The code of the character to show at start; -1 for a new one.
    int lastCharacterCode() const;
    void refreshListPages();

    void PCChanged();
    void PCRecalcNeeded();
    void connectSideWindowToggles();

    void FormActivate();
    // The tip of the day when it is due (run from the message loop after an activation).
    void showTipIfDue();
    void AppIdle();
    void applyClock();
    void applyDeleteShortcut();
    // Hands pending page edits to the character and saves it when modified; false (after showing why) when the save
    // failed.
    bool saveBeforeClose();
    // Hands the pages' pending edits to the character, then saves it so; false, after showing why, when that failed.
    bool commitAndSave(void (TPC::*save)());
    // Stores a character that was never stored; false (after showing why) when that failed, the character's modified
    // state then being as it was.
    bool storeNewCharacter();
    // The message of a failed save: which character, then the database's reason.
    QString saveFailedMessage(const QString& reason) const;
    void showPage(int tabIndex);
    void createCommands();
    void shareWithToolbar();
    // Hands the item a command of the shell that is always confirmed.
    void setShellCommand(const QString& itemName, void (TfrmMain::*command)());
    bool itemEnabled(const QString& itemName) const;
    // Hands the items their commands on the current character.
    void createCharacterCommands();
    // The character of the code loaded as the current one (nothing for a code without a row); a read error is shown
    // and leaves an empty character.
    void loadCharacter(int code);
    // The summary, the basic page and the four list pages show the character again.
    void showCharacterAgain(bool fullRefresh);
    // Renumbers the enabled list page's custom sort values.
    void renumberCustomSort(bool sequential);
    bool runCommand(const QString& name);

    TDM1& dm;
    MainPreferences preferences;
    std::unique_ptr<TPC> pc;
    QString baseCaption;
    QList<CharacterPage*> pages;
    PointSummary lastSummary;
    int shownTab = BasicInfoPage;
    bool firstIdle = true;
    bool idleScheduled = false;
    QHash<QString, MainCommand> commands;
    int commandBatches = 0;
    bool commandsHandedInBatch = false;
    QHash<QString, QAction*> items;
    ManageUserValuesDialog manageUserValues;
    bool frameFitted = false;
    ActivationPlacement activationPlacement;
    // While a tip window is open or an activation's tip is queued, activations queue no other.
    bool tipOpenOrPending = false;
    bool tipErrorShown = false;
    bool tipMayBeDue = true;
    // Whether QIRO.INI held the window's placement at creation.
    bool placementStored = false;
    // While the start loads the last character; while it loads it and refreshes the pages; a summary recalculation
    // asked for meanwhile.
    bool loadingAtStart = false;
    bool refreshingAtStart = false;
    bool summaryAsked = false;
};
