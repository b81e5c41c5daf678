/*
 * Tests the main window's command items. They check their names and shortcuts, the toolbar buttons
 * that share them, and their enabling, which depends on whether a command was handed in through
 * SetCommand and on the tab shown. They also check key routing to the page shown, asking to save
 * before a command, and the DisabledWhileOpen guard. Batching of command changes, the
 * export-format prompts, user values, the text viewer, and the help and about windows are covered
 * too. Commands are callables returning bool. Page calls are read from the fixture's page log, and
 * FakeServices records every message with its kind and buttons.
 */
#include "MainWindowFixture.h"
#include "SettingBuilder.h"
#include "UrlRecorder.h"
#include "WhileModal.h"

#include "datastore/sql/DatabaseError.h"
#include "model/TPC.h"
#include "model/ui/TfrmEvaluate.h"
#include "shell/DisabledWhileOpen.h"
#include "shell/MainMenuItems.h"
#include "shell/MainToolbar.h"
#include "shell/TfrmAboutBox.h"
#include "shell/TfrmHelp.h"
#include "shell/TfrmViewText.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <stdexcept>

namespace {

using MainCommands = MainWindowFixture;

// The page calls that are commands (not the showing of the character).
QStringList commandCalls(const QStringList& log) {
    // Keeps only calls a command caused, dropping the display, refresh, commit and style calls
    // that any tab change or update logs.
    QStringList calls;
    for (const QString& call : log)
        if (!call.contains(QLatin1String("ShowPC")) && !call.contains(QLatin1String("RefreshPage")) &&
            !call.contains(QLatin1String("CommitPendingEdit")) && !call.contains(QLatin1String("ApplyToolbarStyle")))
            calls << call;
    return calls;
}

QList<QAction*> allItems(const TfrmMain& w) {
    QList<QAction*> actions;
    // Submenus, separators and unnamed actions are left out, so only real named menu items remain.
    for (QAction* action : w.findChildren<QAction*>())
        if (!action->menu() && !action->isSeparator() && !action->objectName().isEmpty())
            actions << action;
    return actions;
}

// The name an item gets from its caption: without "&", blanks and punctuation, followed by "1".
QString nameFromCaption(const QString& caption) {
    // Every character that is not an ASCII letter or digit is removed: the caption "&Refresh
    // Calculations" gives "RefreshCalculations1".
    QString name = caption;
    name.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")));
    return name + u'1';
}

TEST_F(MainCommands, EveryItemIsNamedAfterItsCaptionAndNoTwoShareANameOrAKey) {
    buildSetting({{1, "Alpha"}});
    TfrmMain& w = open();
    QSet<QString> names;
    QHash<QKeySequence, QString> keys;
    for (const MainMenuItems::Item& item : MainMenuItems::items()) {
        // Entries without a name are left out of every check.
        if (item.name.isEmpty())
            continue;
        SCOPED_TRACE(item.name.toStdString());
        EXPECT_FALSE(names.contains(item.name));
        names << item.name;
        // Print keeps the name the print dialog's command uses; the vector page files keep the name their item was
        // created with when they became SVG.
        if (item.name != QLatin1String("Print1") && item.name != QLatin1String("ExportWindowsExtendedMetafilesEMF1")) {
            // Items under the Import and Export submenus carry that word in front of their
            // caption-derived name.
            const QString prefix = item.menu == QLatin1String("Import1")   ? QStringLiteral("Import")
                                   : item.menu == QLatin1String("Export1") ? QStringLiteral("Export")
                                                                           : QString();
            const QString derived = prefix + nameFromCaption(item.caption);
            // (The quick dice roll keeps the capital of "And" it was given when it came first.)
            EXPECT_TRUE(item.name.compare(derived, Qt::CaseInsensitive) == 0 ||
                        item.name == QStringLiteral("View") + derived)
                << derived.toStdString();
        }
        QAction* action = w.Item(item.name);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), item.caption);
        // Each shortcut may belong to one item only; keys remembers the first owner so a clash
        // names it.
        if (!action->shortcut().isEmpty()) {
            // The platform's Quit keys are no item's (Ctrl+Q is the quick dice roll).
            EXPECT_FALSE(QKeySequence::keyBindings(QKeySequence::Quit).contains(action->shortcut()));
            EXPECT_FALSE(keys.contains(action->shortcut())) << keys.value(action->shortcut()).toStdString();
            keys.insert(action->shortcut(), item.name);
        }
    }
    // The keys of the Part, each on its item.
    const std::pair<QKeySequence, const char*> expected[] = {
        {QKeySequence("Ctrl+N"), "New1"},
        {QKeySequence("Ctrl+O"), "Open1"},
        {QKeySequence("Ctrl+S"), "Save1"},
        {QKeySequence("Ctrl+P"), "Print1"},
        {QKeySequence("Alt+1"), "ViewBasicInfo1"},
        {QKeySequence("Alt+4"), "ViewPossessions1"},
        {QKeySequence("Alt+6"), "ViewNotes1"},
        {QKeySequence("Ins"), "Add1"},
        {QKeySequence("Ctrl+Ins"), "Copy1"},
        {QKeySequence("Ctrl+Del"), "Delete1"},
        {QKeySequence("Alt+Home"), "JumptoName1"},
        {QKeySequence("F5"), "RefreshCalculations1"},
        {QKeySequence("Ctrl+F5"), "RecheckAllPrerequisites1"},
        {QKeySequence("F8"), "Wizard1"},
        {QKeySequence("F9"), "BuyItemsfromlist1"},
        {QKeySequence("F10"), "BuyItemsbycategories1"},
        {QKeySequence("F12"), "ViewSpecifications1"},
        {QKeySequence("Ctrl+U"), "ManageUserValues1"},
        {QKeySequence("F11"), "Select1"},
        {QKeySequence("Ctrl+Q"), "QuickDiceRollAndCopy1"},
        {QKeySequence("Ctrl+R"), "SkillRoll1"},
        {QKeySequence("Ctrl+Alt+C"), "QuickSourceAbbreviations1"},
        {QKeySequence("F1"), "Contents1"},
        {QKeySequence("Ctrl+F1"), "VEXALRulesHelp1"},
    };
    // keys.value gives an empty name for a missing shortcut, so a lost key fails here as well.
    for (const auto& [key, name] : expected)
        EXPECT_EQ(keys.value(key), name) << key.toString().toStdString();
    // The Quirks Categories item has no editor and is left out; there is no View item for the Quirks tab.
    EXPECT_EQ(w.findChild<QAction*>("QuirksCategories1"), nullptr);
    EXPECT_EQ(w.findChild<QAction*>("ViewQuirks1"), nullptr);
}

TEST_F(MainCommands, ToolbarButtonsShowTheActionsOfTheirMenuItems) {
    buildSetting({{1, "Alpha"}});
    TfrmMain& w = open();
    const struct {
        QToolButton* button;
        const char* item;
        const char* caption;
        const char* hint;
    } shared[] = {
        {w.RzToolbar1->sbNew, "New1", "New", "New..."},
        {w.RzToolbar1->btnOpen, "Open1", "Open", "Open (Ctrl+O)"},
        {w.RzToolbar1->sbSave, "Save1", "Save", "Save (Ctrl-S)"},
        {w.RzToolbar1->sbPrint, "Print1", "Print", "Print / Preview"},
        {w.RzToolbar1->sbQuickView, "QuickViewPC1", "View", "Quick View"},
        {w.RzToolbar1->sbAnnotatedCostBreakdown, "AnnotatedCostBreakdown1", "Cost", "Annotated Cost Breakdown"},
        {w.RzToolbar1->rtbRecalculate, "Refresh1", "Refresh", ""},
        {w.RzToolbar1->sbPreferences, "Preferences1", "Pref.", "Preferences"},
        {w.RzToolbar1->sbClose, "Exit1", "Close", "Exit"},
    };
    for (const auto& s : shared) {
        SCOPED_TRACE(s.item);
        // The button's default action is the menu item's own action, so both share one enabled
        // state and one trigger.
        EXPECT_EQ(s.button->defaultAction(), w.Item(s.item));
        EXPECT_EQ(w.Item(s.item)->iconText(), s.caption);
        // Refresh has an empty hint, so its tooltip is not checked.
        if (*s.hint) {
            EXPECT_EQ(w.Item(s.item)->toolTip(), s.hint);
        }
    }
}

TEST_F(MainCommands, AnItemWithoutItsCommandIsDisabledAndEveryEnabledItemHasAReceiver) {
    buildSetting({{1, "Alpha"}});
    TfrmMain& w = open();
    // Every item is known to the main window, and an enabled one runs a command.
    for (QAction* item : allItems(w)) {
        SCOPED_TRACE(item->objectName().toStdString());
        EXPECT_EQ(w.Item(item->objectName()), item);
        // An item may be enabled only when a command is registered for it.
        if (item->isEnabled()) {
            EXPECT_TRUE(w.HasCommand(item->objectName()));
        }
    }
    // Items that wait for their windows.
    for (const char* name :
         {"New1", "Print1", "ImportBooks1", "ExportXMLCurrentCharacterRaceTemplate1", "Skills1", "Select1"})
        EXPECT_FALSE(w.Item(name)->isEnabled()) << name;
    EXPECT_FALSE(w.RzToolbar1->sbNew->isEnabled());

    // A handed command enables its item, which runs it.
    int runs = 0;
    // Handing a command enables its item at once, and triggering the item runs the command exactly
    // once.
    w.SetCommand("Skills1", [&runs] {
        ++runs;
        return true;
    });
    EXPECT_TRUE(w.Item("Skills1")->isEnabled());
    w.Item("Skills1")->trigger();
    EXPECT_EQ(runs, 1);
    // An unknown item name is refused with std::invalid_argument.
    EXPECT_THROW(w.SetCommand("NoSuchItem1", [] { return true; }), std::invalid_argument);
}

TEST_F(MainCommands, KeysReachTheirCommandsOnThePageShown) {
    buildSetting({{1, "Alpha"}});
    TfrmMain& w = open();
    QStringList ran;
    // Handed commands log their own names into ran, so each case compares page calls followed by
    // commands run as one list.
    for (const char* name : {"RecheckAllPrerequisites1", "Select1"})
        w.SetCommand(name, [&ran, name] {
            ran << name;
            return true;
        });
    w.SetManageUserValues([&ran](QList<UserValueLine>&, QWidget*) {
        ran << "ManageUserValues";
        return false;
    });
    // Window shortcuts fire only in the active window, so the window is shown and activated before
    // the keys are sent.
    showActive();

    struct Case {
        int tab;
        QKeySequence key;
        // A key with no command on that tab expects an empty list, such as F9 on the Quirks tab or
        // Alt+Home on the Skills tab.
        QStringList calls; // page calls, or commands run
        int tabAfter;
    };
    const Case cases[] = {
        {TfrmMain::SkillsPage, QKeySequence("Alt+1"), {}, TfrmMain::BasicInfoPage},
        {TfrmMain::BasicInfoPage, QKeySequence("Alt+2"), {}, TfrmMain::AdvDisadsPage},
        {TfrmMain::BasicInfoPage, QKeySequence("Alt+3"), {}, TfrmMain::SkillsPage},
        {TfrmMain::BasicInfoPage, QKeySequence("Alt+4"), {}, TfrmMain::PossessionsPage},
        {TfrmMain::BasicInfoPage, QKeySequence("Alt+5"), {}, TfrmMain::StoryPage},
        {TfrmMain::BasicInfoPage, QKeySequence("Alt+6"), {}, TfrmMain::NotesPage},
        {TfrmMain::AdvDisadsPage, QKeySequence("F8"), {"frmPageADs.Wizard"}, TfrmMain::AdvDisadsPage},
        {TfrmMain::SkillsPage, QKeySequence("F9"), {"frmPageSkills.QuickPick"}, TfrmMain::SkillsPage},
        {TfrmMain::QuirksPage, QKeySequence("F9"), {}, TfrmMain::QuirksPage},
        {TfrmMain::QuirksPage, QKeySequence("F10"), {"frmPageQuirks.BuyByCategory"}, TfrmMain::QuirksPage},
        {TfrmMain::PossessionsPage, QKeySequence("F10"), {}, TfrmMain::PossessionsPage},
        {TfrmMain::PossessionsPage,
         QKeySequence("F12"),
         {"frmPageEquip.ViewSpecifications"},
         TfrmMain::PossessionsPage},
        {TfrmMain::BasicInfoPage, QKeySequence("Alt+Home"), {"frmBasicInfo.FocusName"}, TfrmMain::BasicInfoPage},
        {TfrmMain::SkillsPage, QKeySequence("Alt+Home"), {}, TfrmMain::SkillsPage},
        {TfrmMain::SkillsPage, QKeySequence("Ins"), {"frmPageSkills.Buy"}, TfrmMain::SkillsPage},
        {TfrmMain::AdvDisadsPage, QKeySequence("Ctrl+Ins"), {"frmPageADs.AddCopy"}, TfrmMain::AdvDisadsPage},
        {TfrmMain::QuirksPage, QKeySequence("Ctrl+Ins"), {}, TfrmMain::QuirksPage},
        {TfrmMain::PossessionsPage, QKeySequence("Ctrl+Del"), {"frmPageEquip.Remove"}, TfrmMain::PossessionsPage},
        {TfrmMain::SkillsPage, QKeySequence("Ctrl+F5"), {"RecheckAllPrerequisites1"}, TfrmMain::SkillsPage},
        {TfrmMain::BasicInfoPage, QKeySequence("F11"), {"Select1"}, TfrmMain::BasicInfoPage},
        {TfrmMain::QuirksPage, QKeySequence("Ctrl+U"), {"ManageUserValues"}, TfrmMain::QuirksPage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key.toString().toStdString() + " on tab " + std::to_string(c.tab));
        // The log and ran are cleared after switching tabs, so only the key's own effects are
        // compared.
        w.ShowTab(c.tab);
        takePageLog();
        ran.clear();
        QTest::keySequence(&w, c.key);
        EXPECT_EQ(commandCalls(takePageLog()) + ran, c.calls);
        EXPECT_EQ(w.TabControl1->currentIndex(), c.tabAfter);
        // Only the page of the resulting tab is enabled.
        EXPECT_EQ(w.EnabledPage(), w.Page(c.tabAfter));
    }

    // F5 drops the cached skill cost and shows every page again; the toolbar's Refresh keeps the cache.
    w.ShowTab(TfrmMain::BasicInfoPage);
    // A cached skill cost of 12 tells a toolbar refresh, which keeps it, from F5, which recomputes
    // it.
    w.PC().SkillsCostCache = 12.0f;
    w.Refresh1->trigger();
    EXPECT_EQ(w.PC().SkillsCostCache, 12.0f);
    takePageLog();
    QTest::keySequence(&w, QKeySequence("F5"));
    // Computed afresh by the recalculation: the character has no skills.
    EXPECT_EQ(w.PC().SkillsCostCache, 0.0f);
    EXPECT_TRUE(takePageLog().contains("frmPageEquip.RefreshPage"));
    EXPECT_EQ(services.messages(), QStringList());
}

TEST_F(MainCommands, TheActionItemsFollowThePageOnEveryTabChange) {
    buildSetting({{1, "Alpha"}});
    TfrmMain& w = open();
    // These commands are handed so that the items depending on them can be enabled at all; what
    // remains varies only by tab.
    for (const char* name : {"New1", "CopyCharacter", "DeleteCharacter", "SetCustomSortx101",
                             "SetCustomSortSequential1", "RecheckAllPrerequisites1"})
        w.SetCommand(name, [] { return true; });
    w.SetManageUserValues([](QList<UserValueLine>&, QWidget*) { return false; });

    // Wizard, Copy, Buy from list, Buy by categories, the custom sorts; then the items that stay enabled.
    const QStringList varying = {"Wizard1",           "Copy1",
                                 "BuyItemsfromlist1", "BuyItemsbycategories1",
                                 "SetCustomSortx101", "SetCustomSortSequential1"};
    const QStringList steady = {"Add1",
                                "Delete1",
                                "JumptoName1",
                                "RefreshCalculations1",
                                "RecheckAllPrerequisites1",
                                "ViewSpecifications1",
                                "ManageUserValues1"};
    // Each letter stands for one item of varying, in order, Y for enabled: on the Skills tab
    // "-YYYYY" means only Wizard1 is disabled.
    const std::pair<int, QString> table[] = {
        {TfrmMain::BasicInfoPage, "-Y----"}, {TfrmMain::AdvDisadsPage, "YYYYYY"},   {TfrmMain::SkillsPage, "-YYYYY"},
        {TfrmMain::QuirksPage, "---YYY"},    {TfrmMain::PossessionsPage, "-YY-YY"}, {TfrmMain::StoryPage, "------"},
        {TfrmMain::NotesPage, "------"},
    };
    for (const auto& [tab, row] : table) {
        SCOPED_TRACE("tab " + std::to_string(tab));
        // Through the tab control, as a click does; the Action menu is never opened.
        w.TabControl1->setCurrentIndex(tab);
        QString seen;
        for (const QString& name : varying)
            seen += w.Item(name)->isEnabled() ? u'Y' : u'-';
        EXPECT_EQ(seen, row);
        for (const QString& name : steady)
            EXPECT_TRUE(w.Item(name)->isEnabled()) << name.toStdString();
    }
}

TEST_F(MainCommands, AddCopyAndDeleteRunTheCharacterCommandsOnTheBasicPage) {
    buildSetting({{1, "Alpha"}});
    TfrmMain& w = open();
    // Until New is handed, the basic page's Add is greyed; Copy and Delete run the shell's own character commands.
    EXPECT_FALSE(w.Item("Add1")->isEnabled());
    for (const char* name : {"Copy1", "Delete1"})
        EXPECT_TRUE(w.Item(name)->isEnabled()) << name;
    w.ShowTab(TfrmMain::SkillsPage);
    for (const char* name : {"Add1", "Copy1", "Delete1"})
        EXPECT_TRUE(w.Item(name)->isEnabled()) << name;
    takePageLog();
    // On a page tab, Add, Copy and Delete go to that page's Buy, AddCopy and Remove.
    for (const char* name : {"Add1", "Copy1", "Delete1"})
        w.Item(name)->trigger();
    EXPECT_EQ(commandCalls(takePageLog()),
              QStringList({"frmPageSkills.Buy", "frmPageSkills.AddCopy", "frmPageSkills.Remove"}));

    QStringList ran;
    // These commands return false, which still counts as having run them.
    for (const char* name : {"New1", "CopyCharacter", "DeleteCharacter"})
        w.SetCommand(name, [&ran, name] {
            ran << name;
            return false;
        });
    w.ShowTab(TfrmMain::BasicInfoPage);
    takePageLog();
    for (const char* name : {"Add1", "Copy1", "Delete1"})
        w.Item(name)->trigger();
    // On the basic page, Add, Copy and Delete run New1, CopyCharacter and DeleteCharacter in that
    // order.
    EXPECT_EQ(ran, QStringList({"New1", "CopyCharacter", "DeleteCharacter"}));
    // Add focuses the name after New, whatever its outcome.
    EXPECT_EQ(commandCalls(takePageLog()), QStringList({"frmBasicInfo.FocusName"}));
}

TEST_F(MainCommands, NewConfirmedShowsTheBasicPageWithTheFocusOnTheName) {
    buildSetting({{1, "Alpha"}});
    TfrmMain& w = open();
    bool confirm = false;
    // New returning false keeps the current tab; returning true moves to the basic page and
    // focuses the name.
    w.SetCommand("New1", [&confirm] { return confirm; });
    w.ShowTab(TfrmMain::SkillsPage);
    w.RzToolbar1->sbNew->click();
    EXPECT_EQ(w.TabControl1->currentIndex(), TfrmMain::SkillsPage);

    confirm = true;
    takePageLog();
    QTest::mouseClick(w.RzToolbar1->sbNew, Qt::LeftButton);
    EXPECT_EQ(w.TabControl1->currentIndex(), TfrmMain::BasicInfoPage);
    EXPECT_EQ(commandCalls(takePageLog()), QStringList({"frmBasicInfo.FocusName"}));
}

TEST_F(MainCommands, AskToSaveCancelOpensNothingAndAFailingSaveEndsTheCommand) {
    buildSetting({{1, "Alpha"}});
    TfrmMain& w = open();
    int opened = 0;
    bool disabledWhileOpen = false;
    // The command records whether the menu and toolbar were disabled while it ran.
    w.SetCommand("ImportCatalogs1", [&] {
        ++opened;
        disabledWhileOpen = !w.MainMenu1->isEnabled() && !w.RzToolbar1->isEnabled();
        return true;
    });
    w.PC().Name = "Alpha the Bold";
    w.PC().SetModified(true);

    // Cancel ends the item: RunItem returns false, the command never runs, the character stays
    // modified and unsaved.
    services.answerNext(Services::Button::Cancel);
    EXPECT_FALSE(w.RunItem("ImportCatalogs1"));
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(services.messages(), QStringList({saveQuestion}));
    EXPECT_EQ(services.calls.last().kind, Services::MessageKind::Confirmation);
    // Before a command the question offers Yes and Cancel, unlike the close, which offers Yes and
    // No.
    EXPECT_EQ(services.calls.last().buttons, Services::Buttons(Services::Button::Yes) | Services::Button::Cancel);
    EXPECT_TRUE(w.PC().Modified());
    EXPECT_TRUE(w.MainMenu1->isEnabled());
    EXPECT_EQ(storedName(1), "Alpha");

    // Yes with a save that fails: its error, and the command ends.
    services.calls.clear();
    // A save that throws shows its error, and the command is not run.
    w.PC().SetSkillsPageCallback([](TPC&) { throw DatabaseError("The disk is full."); });
    services.answerNext(Services::Button::Yes);
    EXPECT_FALSE(w.RunItem("ImportCatalogs1"));
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(
        services.messages(),
        QStringList({saveQuestion, "The character \"Alpha the Bold\" could not be saved.\r\n\nThe disk is full."}));
    EXPECT_TRUE(w.PC().Modified());

    // Yes with a save that works: saved, then the window opens with the main window disabled, enabled after.
    services.calls.clear();
    w.PC().SetSkillsPageCallback({});
    services.answerNext(Services::Button::Yes);
    EXPECT_TRUE(w.RunItem("ImportCatalogs1"));
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(disabledWhileOpen);
    EXPECT_EQ(storedName(1), "Alpha the Bold");
    EXPECT_TRUE(w.MainMenu1->isEnabled());

    // An unmodified character is not asked about.
    services.calls.clear();
    // An unmodified character is not asked about, and the command runs directly.
    EXPECT_TRUE(w.RunItem("ImportCatalogs1"));
    EXPECT_EQ(services.messages(), QStringList());
    EXPECT_EQ(opened, 2);
}

// While a window an item opened is shown, every toolbar button looks disabled, also when the items are brought up to
// date meanwhile (the character changed under it); afterwards each follows its item again.
TEST_F(MainCommands, TheToolbarStaysDisabledWhileAnItemsWindowIsOpen) {
    buildSetting({{1, "Alpha"}});
    TfrmMain& w = open();
    showActive();
    QStringList enabledWhileOpen;
    // The command modifies the character and refreshes the items while its window is open; that
    // refresh would otherwise enable Save.
    w.SetCommand("ExportCatalogs1", [&]() -> bool {
        w.PC().SetModified(true);
        w.UpdateItems();
        for (const QToolButton* button : w.RzToolbar1->findChildren<QToolButton*>())
            if (button->isVisibleTo(w.RzToolbar1) && button->isEnabled())
                enabledWhileOpen << button->objectName();
        return false;
    });
    w.RunItem("ExportCatalogs1");
    EXPECT_EQ(enabledWhileOpen, QStringList());
    // Once the command returns, Save follows its item again and is enabled, because the character
    // is now modified.
    EXPECT_TRUE(w.RzToolbar1->sbSave->isEnabled());
}

TEST_F(MainCommands, TheGuardEnablesTheWindowAgainAfterAThrowingWindowAndKeepsItsOwnWindowsUsable) {
    buildSetting({{1, "Alpha"}});
    TfrmMain& w = open();
    showActive();
    bool dialogEnabled = false;
    w.SetCommand("ExportPlayerCharactersPCs1", [&]() -> bool {
        // A dialog parented to the disabled main window stays enabled, so windows opened by a
        // command remain usable.
        QDialog opened(&w);
        dialogEnabled = opened.isEnabled();
        // Nothing of the main window runs while it is disabled.
        EXPECT_FALSE(w.RunItem("ViewSkills1"));
        throw DatabaseError("The package could not be written.");
    });
    // The exception text becomes the only message, the item returns false, and the window is
    // enabled again with the guard released.
    EXPECT_FALSE(w.RunItem("ExportPlayerCharactersPCs1"));
    EXPECT_TRUE(dialogEnabled);
    // The refused inner ViewSkills1 left the tab on the basic page.
    EXPECT_EQ(w.TabControl1->currentIndex(), TfrmMain::BasicInfoPage);
    EXPECT_EQ(services.messages(), QStringList({"The package could not be written."}));
    EXPECT_TRUE(w.MainMenu1->isEnabled());
    EXPECT_TRUE(w.RzToolbar1->isEnabled());
    EXPECT_TRUE(w.centralWidget()->isEnabled());
    EXPECT_FALSE(DisabledWhileOpen::isHeld(w));
    EXPECT_TRUE(w.RunItem("ViewSkills1"));

    // Guards nest: the inner one leaves the window disabled for the outer.
    {
        // Releasing the inner guard does not enable the window while the outer guard still holds
        // it.
        DisabledWhileOpen outer(w);
        { DisabledWhileOpen inner(w); }
        EXPECT_FALSE(w.MainMenu1->isEnabled());
    }
    EXPECT_TRUE(w.MainMenu1->isEnabled());
}

TEST_F(MainCommands, ThePictureSavesFirstAndTheImportsShowTheCharacterAfter) {
    buildSetting({{1, "Alpha"}});
    TfrmMain& w = open();
    bool savedBefore = false;
    // The command checks that the character is already saved when it runs, pending page edit
    // included.
    w.SetCommand("Picture1", [&] {
        savedBefore = !w.PC().Modified();
        return false;
    });
    w.SetCommand("ImportDPXPlayerCharactersPCs1", [] { return false; });
    // The edit a page still holds counts.
    page(TfrmMain::BasicInfoPage)->pendingEdit = [&w] {
        w.PC().Name = "Alpha the Bold";
        w.PC().SetModified(true);
    };
    takePageLog();
    w.Item("Picture1")->trigger();
    EXPECT_TRUE(savedBefore);
    // The save before Picture asks no question, and the new name is in the database.
    EXPECT_EQ(storedName(1), "Alpha the Bold");
    EXPECT_EQ(services.messages(), QStringList());
    // After Picture and after the import, the pages show the character again.
    EXPECT_TRUE(takePageLog().contains("frmBasicInfo.ShowPC"));
    w.Item("ImportDPXPlayerCharactersPCs1")->trigger();
    EXPECT_TRUE(takePageLog().contains("frmBasicInfo.ShowPC"));
}

TEST_F(MainCommands, CommandsHandedInABatchEnableTheirItemsAndTellTheirChangeOnceWhenTheLastBatchEnds) {
    buildSetting({{1, "Alpha"}});
    TfrmMain& w = open();
    int changes = 0;
    // Counts every CommandsChanged signal, to prove batched changes are announced once.
    QObject::connect(&w, &TfrmMain::CommandsChanged, &w, [&changes] { ++changes; });
    {
        const TfrmMain::CommandBatch outer(w);
        {
            const TfrmMain::CommandBatch inner(w);
            w.SetCommand("Skills1", [] { return true; });
            // The export items follow Print, which the same batch hands.
            w.SetCommand("Print1", [] { return true; });
            // Inside a batch the command is registered at once, but its item is enabled only when
            // the outermost batch ends.
            EXPECT_TRUE(w.HasCommand("Skills1"));
        }
        EXPECT_FALSE(w.Item("Skills1")->isEnabled());
        EXPECT_EQ(changes, 0);
    }
    EXPECT_TRUE(w.Item("Skills1")->isEnabled());
    EXPECT_TRUE(w.Item("Print1")->isEnabled());
    // Handing Print also enables the export-format items, which depend on it.
    EXPECT_TRUE(w.Item("ExportRichEditTextRTF1")->isEnabled());
    EXPECT_EQ(changes, 1);

    // A batch that hands nothing tells nothing; outside a batch every command tells at once.
    { const TfrmMain::CommandBatch empty(w); }
    EXPECT_EQ(changes, 1);
    w.SetCommand("New1", [] { return true; });
    EXPECT_TRUE(w.Item("New1")->isEnabled());
    EXPECT_EQ(changes, 2);
}

TEST_F(MainCommands, TheExportFormatItemsPointToThePrintDialog) {
    buildSetting({{1, "Alpha"}});
    TfrmMain& w = open();
    const QStringList formats = {"ExportRichEditTextRTF1", "ExportANSITextTXT1", "ExportHypertextMarkupLanguageHTML1",
                                 "ExportBitmapsBMP1", "ExportWindowsExtendedMetafilesEMF1"};
    for (const QString& name : formats)
        EXPECT_FALSE(w.Item(name)->isEnabled()) << name.toStdString();
    EXPECT_EQ(w.Item("ExportBitmapsBMP1")->text(), "Bitmaps (BMP)");
    EXPECT_EQ(w.Item("ExportWindowsExtendedMetafilesEMF1")->text(), "Scalable Vector Graphics (SVG)");
    int prints = 0;
    w.SetCommand("Print1", [&prints] {
        ++prints;
        return true;
    });
    // The first three formats share the documents message and the last two the pages message,
    // which is chosen by index below.
    const QString documents =
        "You can export/save to Rich-Text Format (RTF), Text (TXT) or HTML by using the \"Save\" button in the Print "
        "Options dialog.  These three file formats are available when you choose the Supplement, Grimoire or Martial "
        "Arts tab in the Print Options dialog.\n\nWould you like to open the Print Options dialog?";
    const QString pages =
        "You can export/save to Bitmaps (BMP) or Scalable Vector Graphics (SVG) by using the \"Save\" button in the "
        "Print Options dialog.  These two file formats are available when you choose the Standard tab in the Print "
        "Options dialog.\n\nWould you like to open the Print Options dialog?";
    for (int i = 0; i < formats.size(); ++i) {
        SCOPED_TRACE(formats[i].toStdString());
        EXPECT_TRUE(w.Item(formats[i])->isEnabled());
        services.calls.clear();
        services.answerNext(Services::Button::Cancel);
        // Cancel leaves Print unrun, so prints stays at i; Yes then runs Print once more.
        w.Item(formats[i])->trigger();
        EXPECT_EQ(services.messages(), QStringList({i < 3 ? documents : pages}));
        EXPECT_EQ(services.calls.last().kind, Services::MessageKind::Information);
        EXPECT_EQ(services.calls.last().buttons, Services::Buttons(Services::Button::Yes) | Services::Button::Cancel);
        EXPECT_EQ(prints, i);
        services.answerNext(Services::Button::Yes);
        w.Item(formats[i])->trigger();
        EXPECT_EQ(prints, i + 1);
    }
}

TEST_F(MainCommands, ExitAndTheCloseButtonCloseTheWindow) {
    for (const bool button : {false, true}) {
        // Each way of closing gets its own data folder, so each checks a fresh LastPC of 1.
        TempDataFolder caseHome;
        buildSetting({{1, "Alpha"}});
        TfrmMain& w = open();
        showActive();
        if (button)
            QTest::mouseClick(w.RzToolbar1->sbClose, Qt::LeftButton);
        else
            w.Item("Exit1")->trigger();
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(ini().readInteger("Tables", "LastPC", 0), 1);
        window.reset();
        dm.reset();
    }
}

TEST_F(MainCommands, ManageUserValuesOffersTheCatalogWithTheCharactersOwnValues) {
    // The character holds luck=3 and Karma=7; the catalog defines Luck (1.5, per-character), Karma
    // (0, not per-character) and Fame (2, per-character).
    SettingBuilder()
        .addSetting("Default", "Default")
        .addRows("Default", "pcinfo", {"Code", "Name", "ST", "DX", "IQ", "HT", "PointTotal", "RaceCode", "UserValues"},
                 {{1, "Alpha", 10, 10, 10, 10, 100, -1, "luck=3\r\nKarma=7"}})
        .addRows("Default", "uservalues", {"Code", "Name", "DefaultValue", "CustomizePerCharacter"},
                 {{1, "Luck", 1.5, 1}, {2, "Karma", 0, 0}, {3, "Fame", 2, 1}});
    TfrmMain& w = open();
    // The item is disabled until the user-values dialog is handed in.
    EXPECT_FALSE(w.Item("ManageUserValues1")->isEnabled());
    QList<UserValueLine> offered;
    bool confirm = false;
    w.SetManageUserValues([&](QList<UserValueLine>& lines, QWidget* parent) {
        EXPECT_EQ(parent, &w);
        offered = lines;
        // Index 1 is Fame, given the sorted list below.
        lines[1].checked = true; // Fame
        return confirm;
    });
    w.Item("ManageUserValues1")->trigger();
    // In the catalog's order, by name (Block and Parry come with every setting).
    EXPECT_EQ(offered, QList<UserValueLine>({{"Block=1", false, true},
                                             {"Fame=2", false, true},
                                             {"Karma=7", true, false},
                                             {"luck=3", true, true},
                                             {"Parry=1", false, true}}));
    // A rejected dialog leaves the values and the modified flag untouched.
    EXPECT_FALSE(w.PC().Modified());
    EXPECT_EQ(w.PC().UserValues, QStringList({"luck=3", "Karma=7"}));

    confirm = true;
    w.Item("ManageUserValues1")->trigger();
    // The checked lines the character may change, in list order; Karma, which the dialog shows disabled, is kept.
    EXPECT_EQ(w.PC().UserValues, QStringList({"Fame=2", "Karma=7", "luck=3"}));
    EXPECT_TRUE(w.PC().Modified());
}

TEST_F(MainCommands, ReadmeAndFutureShowInTheViewerOrTellWhichFileIsMissing) {
    buildSetting({{1, "Alpha"}});
    TfrmMain& w = open();
    for (const auto& [item, file, section] : {std::tuple{"ViewReadmetxt1", "Readme.txt", "ViewReadme"},
                                              {"ViewFutureEnhancements1", "Future.txt", "ViewFuture"}}) {
        SCOPED_TRACE(item);
        services.calls.clear();
        // whileModal returns false when no viewer opened; instead an error names the file and the
        // program folder.
        EXPECT_FALSE(whileModal<TfrmViewText>([&] { w.Item(item)->trigger(); }));
        EXPECT_EQ(services.messages(),
                  QStringList({QStringLiteral("file %1 was not found in directory: %2").arg(file, program.path())}));
        EXPECT_EQ(services.calls.last().kind, Services::MessageKind::Error);

        // Once the file exists, the viewer shows it with "\r\n" as line breaks, the caret at the
        // start and its own state section.
        program.write(file, "First line\r\nSecond line\r\n");
        QString text;
        int caret = -1;
        QString seenSection;
        EXPECT_TRUE(whileModal<TfrmViewText>([&] { w.Item(item)->trigger(); },
                                             [&](TfrmViewText& viewer) {
                                                 text = viewer.RichEdit1->toPlainText();
                                                 caret = viewer.RichEdit1->textCursor().position();
                                                 seenSection = viewer.stateSection();
                                                 viewer.reject();
                                             }));
        EXPECT_TRUE(text.startsWith("First line\nSecond line"));
        EXPECT_EQ(caret, 0);
        EXPECT_EQ(seenSection, section);
    }
}

TEST_F(MainCommands, AboutComesFromTheMenuAndTheVersionLabelAndEvaluateFromTools) {
    buildSetting({{1, "Alpha"}});
    TfrmMain& w = open();
    EXPECT_TRUE(whileModal<TfrmAboutBox>([&] { w.Item("About1")->trigger(); }));
    // Clicking the version label on the toolbar opens the same about box as the menu item.
    EXPECT_TRUE(whileModal<TfrmAboutBox>([&] { QTest::mouseClick(w.RzToolbar1->rlVersion, Qt::LeftButton); }));
    EXPECT_TRUE(whileModal<TfrmEvaluate>([&] { w.Item("Evaluate1")->trigger(); }));
}

TEST_F(MainCommands, TheGamesHelpIsOfferedExactlyWhenItsFileIsThere) {
    buildSetting({{1, "Alpha"}});
    TfrmMain& w = open();
    // Records the file URLs handed to the desktop instead of opening them.
    UrlRecorder desktop("file");
    QAction* item = w.Item("VEXALRulesHelp1");
    // The item's state is decided when the Help menu is about to show, from whether the help file
    // exists at that moment.
    Q_EMIT w.Help1->aboutToShow();
    EXPECT_FALSE(item->isEnabled());
    // A disabled item opens nothing even when triggered.
    item->trigger();
    EXPECT_TRUE(desktop.opened.isEmpty());

    program.write("Help/Inst95.hlp", "help");
    Q_EMIT w.Help1->aboutToShow();
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    EXPECT_EQ(desktop.opened, QList<QUrl>({QUrl::fromLocalFile(program.path() + "Help/Inst95.hlp")}));

    program.remove("Help/Inst95.hlp");
    Q_EMIT w.Help1->aboutToShow();
    EXPECT_FALSE(item->isEnabled());
}

TEST_F(MainCommands, F1ShowsTheContentsAndTheHelpItemsTheirPages) {
    buildSetting({{1, "Alpha"}});
    TfrmMain& w = open();
    showActive();
    // No help folder: the page's error, no window.
    QTest::keyClick(&w, Qt::Key_F1);
    // Without the help folder, F1 reports the missing index page and creates no help window.
    EXPECT_EQ(services.messages(),
              QStringList({"file index.html was not found in directory: " + program.path() + "Help/"}));
    EXPECT_EQ(TfrmHelp::instance(), nullptr);

    for (const char* page : {"index.html", "shortcuts.html", "tutorial.html", "usinghelp.html"})
        program.write(QStringLiteral("Help/") + page,
                      QStringLiteral("<html><head><title>%1</title></head><body><p>Page %1</p></body></html>")
                          .arg(page)
                          .toUtf8());
    QTest::keyClick(&w, Qt::Key_F1);
    TfrmHelp* help = TfrmHelp::instance();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->currentPage(), "index.html");
    EXPECT_TRUE(help->Browser1->toPlainText().contains("Page index.html"));
    // One window serves every page, and it is not modal.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    const std::pair<const char*, const char*> pages[] = {
        {"KeyboardShortcuts1", "shortcuts.html"}, {"Tutorial1", "tutorial.html"}, {"HowtoUseHelp1", "usinghelp.html"}};
    // Each help item reuses the one help window and only changes its page.
    for (const auto& [item, page] : pages) {
        w.Item(item)->trigger();
        EXPECT_EQ(TfrmHelp::instance(), help);
        EXPECT_EQ(help->currentPage(), page);
    }
    w.Item("SearchforHelpOn1")->trigger();
    EXPECT_TRUE(help->edSearch->text().isEmpty());
    // Search for Help opens with an empty search and lists all four pages written.
    EXPECT_EQ(help->lbPages->count(), 4);
    delete help;
}

} // namespace
