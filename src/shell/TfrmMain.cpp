#include "shell/TfrmMain.h"

#include "shell/TfrmFullSummary.h"
#include "shell/TfrmSkillRoll.h"

#include "datastore/TDM1.h"
#include "datastore/catalog/CatalogReport.h"
#include "datastore/platform/AppPaths.h"
#include "datastore/platform/IniKey.h"
#include "datastore/platform/ScopedValue.h"
#include "datastore/platform/Services.h"
#include "datastore/platform/VersionText.h"
#include "datastore/sql/Database.h"
#include "datastore/sql/DatabaseError.h"
#include "datastore/sql/TableCursor.h"
#include "datastore/text/NumberFormat.h"
#include "datastore/ui/FormPlacement.h"
#include "datastore/ui/ScrollingPage.h"
#include "model/CharacterRows.h"
#include "model/GenusRows.h"
#include "model/TPC.h"
#include "model/ui/TfrmEvaluate.h"
#include "shell/ApplicationTitle.h"
#include "shell/AutomationServer.h"
#include "shell/CharacterPage.h"
#include "shell/ColorScheme.h"
#include "shell/CostBreakdown.h"
#include "shell/CustomSortRenumber.h"
#include "shell/DisabledWhileOpen.h"
#include "shell/EmptyCharacterPage.h"
#include "shell/MainMenuItems.h"
#include "shell/MainToolbar.h"
#include "shell/StatusClock.h"
#include "shell/TfrmAboutBox.h"
#include "shell/TfrmAdditionalInfo.h"
#include "shell/TfrmHelp.h"
#include "shell/TfrmMailSupport.h"
#include "shell/TfrmOpenGenus.h"
#include "shell/TfrmPicture.h"
#include "shell/TfrmPreferences.h"
#include "shell/TfrmProgress.h"
#include "shell/TfrmQuickRoll.h"
#include "shell/TfrmSummary.h"
#include "shell/TfrmTipOfTheDay.h"
#include "shell/TfrmViewText.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>

namespace {

// The character shown at the last end, whether each side window is shown (the default depends on the screen), and
// the character table's filter condition (none so far).
const IniKey<int> LastPC{QStringLiteral("Tables"), QStringLiteral("LastPC"), -1};
const IniKey<bool> ShowSummary{QStringLiteral("Windows"), QStringLiteral("Summary")};
const IniKey<bool> ShowAddInfo{QStringLiteral("Windows"), QStringLiteral("AddInfo")};
const IniKey<bool> ShowQuickRoll{QStringLiteral("Windows"), QStringLiteral("QuickRoll")};
const IniKey<QString> FilterCondition{QStringLiteral("Filter"), QStringLiteral("Condition")};

// The screen border left around the window on its first start.
constexpr int screenMargin = 10;
constexpr int narrowScreenWidth = 800;

void splashStep() {
    Services::instance().splashStep();
}

} // namespace

const QString TfrmMain::SampleCharacterName = QStringLiteral("Sample Character");
const QString TfrmMain::MainCaption = QStringLiteral("VEXAL\u00AE Character QIRO");

namespace {

// The tabs' captions and their pages' names, in tab order.
struct TabPage {
    const char* caption;
    const char* pageName;
};
constexpr TabPage tabPages[TfrmMain::PageCount] = {
    {"Basic Info", "frmBasicInfo"},  {"Advantages/Disadvantages", "frmPageADs"},
    {"Skills", "frmPageSkills"},     {"Quirks", "frmPageQuirks"},
    {"Possessions", "frmPageEquip"}, {"Story", "frmHistory"},
    {"Notes", "frmNotes"},
};

} // namespace

QString TfrmMain::tabCaption(int tabIndex) {
    return tabIndex >= 0 && tabIndex < PageCount ? QString::fromLatin1(tabPages[tabIndex].caption) : QString();
}

QString TfrmMain::pageName(int tabIndex) {
    return tabIndex >= 0 && tabIndex < PageCount ? QString::fromLatin1(tabPages[tabIndex].pageName) : QString();
}

std::unique_ptr<CharacterPage> TfrmMain::createEmptyPage(int tabIndex, TfrmMain&) {
    return std::make_unique<EmptyCharacterPage>(pageName(tabIndex));
}

bool TfrmMain::sideWindowsShownByDefault(int screenWidth) {
    return screenWidth > narrowScreenWidth;
}

TfrmMain::TfrmMain(TDM1& dataModule, const PageFactory& createPage) : dm(dataModule) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(MainCaption);
    baseCaption = windowTitle();
    createMenus();
    RzToolbar1 = new MainToolbar(this);
    addToolBar(Qt::TopToolBarArea, RzToolbar1);
    shareWithToolbar();
    connectSideWindowToggles();
    createStatusBar();
    spSetting->setText(dm.SelectedSettingName());
    connect(&dm, &TDM1::selectedSettingRenamed, spSetting, &QLabel::setText);
    // The colour scheme, before any form that applies it is created.
    ColorScheme::current().PredefinedSchemeIndex = 0;
    ColorScheme::current().LoadColorScheme();

    pc = std::make_unique<TPC>(dm, preferences.modelRules());
    pc->OnChange = [this](TPC&) { PCChanged(); };
    pc->OnListsChanged = [this](TPC&) { PCRecalcNeeded(); };

    move(0, 0);
    splashStep();
    createPageArea(createPage);
    placeOnScreen();
    splashStep();
    QApplication::processEvents();

    readConfiguration();
    bool changedByLoad = false;
    {
        // Nothing is shown while the last character is loaded and the pages refreshed: the recalculation the load asks
        // for is the refresh that follows it (PCRecalcNeeded), and the summary is recalculated once, at the end
        // (RecalculateSummary).
        const ScopedValue<bool> refreshing(refreshingAtStart, true);
        {
            const ScopedValue<bool> loading(loadingAtStart, true);
            LoadLastCharacter();
        }
        // Stored values the load had to replace leave the character modified, so the user can save the change; the
        // pages' refresh changes nothing.
        changedByLoad = pc->Modified();
        refreshListPages();
    }
    if (std::exchange(summaryAsked, false))
        RecalculateSummary();
    pc->SetModified(changedByLoad);

    RzToolbar1->rlVersion->setText(GetShortVersionText());
    applyClock();
    ApplyToolbarStyle();
    connect(TabControl1, &QTabBar::currentChanged, this, &TfrmMain::TabControl1Change);
    // The batch's end enables the items.
    const CommandBatch batch(*this);
    createCommands();
    createCharacterCommands();
}

TfrmMain::~TfrmMain() {
    SaveFormPlacement(IniBasePath, this);
    // The pages go before the character they show.
    qDeleteAll(pages);
    pages.clear();
    pc.reset();
}

void TfrmMain::createMenus() {
    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    MainMenuItems::build(*MainMenu1, *this);
    const auto menu = [this](const char* name) { return MainMenu1->findChild<QMenu*>(QString::fromLatin1(name)); };
    File1 = menu("File1");
    View1 = menu("View1");
    Action1 = menu("Action1");
    Catalogs1 = menu("Catalogs1");
    Settings1 = menu("Settings1");
    Tools1 = menu("Tools1");
    Help1 = menu("Help1");
    for (const MainMenuItems::Item& entry : MainMenuItems::items())
        if (!entry.name.isEmpty())
            items.insert(entry.name, findChild<QAction*>(entry.name, Qt::FindDirectChildrenOnly));
    // The toolbar's Refresh has no menu item.
    Refresh1 = new QAction(QStringLiteral("Refresh"), this);
    Refresh1->setObjectName(QStringLiteral("Refresh1"));
    items.insert(Refresh1->objectName(), Refresh1);

    Save1 = Item(QStringLiteral("Save1"));
    Preferences1 = Item(QStringLiteral("Preferences1"));
    AdditionalInformation1 = Item(QStringLiteral("AdditionalInformation1"));
    Summary1 = Item(QStringLiteral("Summary1"));
    QuickRoll1 = Item(QStringLiteral("QuickRoll1"));
    QuickViewPC1 = Item(QStringLiteral("QuickViewPC1"));
    QuickViewRace1 = Item(QStringLiteral("QuickViewRace1"));
    Delete1 = Item(QStringLiteral("Delete1"));
    for (QAction* item : {AdditionalInformation1, Summary1, QuickRoll1}) {
        item->setCheckable(true);
        item->setChecked(true);
    }
    QuickDiceRollAndCopy1 = Item(QStringLiteral("QuickDiceRollAndCopy1"));
    // The Action items follow the page; the help file may have come or gone.
    connect(Action1, &QMenu::aboutToShow, this, &TfrmMain::UpdateItems);
    connect(Help1, &QMenu::aboutToShow, this, &TfrmMain::UpdateItems);
}

// The toolbar buttons that do what a menu item does show that item's action; the version label opens the about box.
void TfrmMain::shareWithToolbar() {
    const std::pair<QToolButton*, const char*> shared[] = {
        {RzToolbar1->sbNew, "New1"},
        {RzToolbar1->btnOpen, "Open1"},
        {RzToolbar1->sbSave, "Save1"},
        {RzToolbar1->sbPrint, "Print1"},
        {RzToolbar1->sbQuickView, "QuickViewPC1"},
        {RzToolbar1->sbAnnotatedCostBreakdown, "AnnotatedCostBreakdown1"},
        {RzToolbar1->rtbRecalculate, "Refresh1"},
        {RzToolbar1->sbPreferences, "Preferences1"},
        {RzToolbar1->sbClose, "Exit1"},
    };
    for (const auto& [button, name] : shared)
        RzToolbar1->showAction(button, Item(QString::fromLatin1(name)));
    RzToolbar1->rlVersion->installEventFilter(this);
}

// One action per side window serves the View item and the toolbar button; checking it shows the window, and it
// stays checked exactly while the window is shown.
void TfrmMain::connectSideWindowToggles() {
    const struct {
        QToolButton* button;
        QAction* item;
        QWidget* (*window)(const TfrmMain&);
    } toggles[] = {
        {RzToolbar1->ebSummary, Summary1, [](const TfrmMain& w) -> QWidget* { return w.frmSummary; }},
        {RzToolbar1->ebAddInfo, AdditionalInformation1,
         [](const TfrmMain& w) -> QWidget* { return w.frmAdditionalInfo; }},
        {RzToolbar1->ebQuickRoll, QuickRoll1, [](const TfrmMain& w) -> QWidget* { return w.frmQuickRoll; }},
    };
    for (const auto& t : toggles) {
        RzToolbar1->showAction(t.button, t.item);
        connect(t.item, &QAction::toggled, this, [this, item = t.item, window = t.window](bool shown) {
            QWidget* side = window(*this);
            if (!side)
                return;
            side->setVisible(shown);
            item->setChecked(side->isVisible());
        });
        // A click has flipped the check mark, and the toggle above showed or hid the window; the item keeps to what
        // the window did.
        SetCommand(t.item->objectName(), [this, item = t.item, window = t.window] {
            if (QWidget* side = window(*this))
                item->setChecked(side->isVisible());
            return true;
        });
    }
}

void TfrmMain::createPageArea(const PageFactory& createPage) {
    auto* area = new QWidget(this);
    area->setObjectName(QStringLiteral("pnlPages"));
    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    TabControl1 = new QTabBar(area);
    TabControl1->setObjectName(QStringLiteral("TabControl1"));
    TabControl1->setExpanding(false);
    for (int i = 0; i < PageCount; ++i)
        TabControl1->addTab(tabCaption(i));
    layout->addWidget(TabControl1);

    // The pages scroll where the window is smaller than they need (a small screen, a high resolution), so the window
    // never has to be larger than the screen.
    Panel1 = new QStackedWidget;
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* pageScroller = new ScrollingPage(QStringLiteral("sbxPages"), Panel1, area);
    layout->addWidget(pageScroller, 1);
    setCentralWidget(area);

    // The quirks page is created without a splash step of its own; one more step follows the last page.
    for (int i = 0; i < PageCount; ++i) {
        CharacterPage* page = createPage(i, *this).release();
        Panel1->addWidget(page);
        page->setEnabled(i == BasicInfoPage);
        pages << page;
        if (i != QuirksPage)
            splashStep();
    }
    splashStep();
    Panel1->setCurrentIndex(BasicInfoPage);
}

void TfrmMain::createStatusBar() {
    StatusBar1 = statusBar();
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(true);
    rzspStatus = new QLabel(StatusBar1);
    rzspStatus->setObjectName(QStringLiteral("rzspStatus"));
    StatusBar1->addWidget(rzspStatus, 1);
    spSetting = new QLabel(StatusBar1);
    spSetting->setObjectName(QStringLiteral("spSetting"));
    StatusBar1->addPermanentWidget(spSetting);
    RzClockStatus1 = new StatusClock(StatusBar1);
    StatusBar1->addPermanentWidget(RzClockStatus1);
}

QRect TfrmMain::firstStartFrame(const QRect& screenBounds, const QRect& available) {
    return FrameInside(
        QRect(available.topLeft(), QSize(screenBounds.width() - screenMargin, screenBounds.height() - screenMargin)),
        available);
}

// Nearly the whole screen on a first start, the frame inside the part of the screen that panels leave free; the stored
// placement where there is one. The window system tells the frame's size only once the window is shown, so the fit
// is checked again then (showEvent, FormActivate).
void TfrmMain::placeOnScreen() {
    move(0, 0);
    placeFirstStartFrame();
    placementStored = IniFile::forBasePath(IniBasePath).sectionExists(objectName());
    RestoreFormPlacement(IniBasePath, this);
}

void TfrmMain::placeFirstStartFrame() {
    if (const QScreen* shownOn = screen())
        PlaceFrame(this, firstStartFrame(shownOn->geometry(), shownOn->availableGeometry()));
}

void TfrmMain::readConfiguration() {
    const IniFile ini = IniFile::forBasePath(IniBasePath);
    const bool shownByDefault = sideWindowsShownByDefault(screen() ? screen()->geometry().width() : 0);
    const std::pair<QAction*, const IniKey<bool>&> toggles[] = {
        {Summary1, ShowSummary}, {AdditionalInformation1, ShowAddInfo}, {QuickRoll1, ShowQuickRoll}};
    for (const auto& [item, key] : toggles)
        item->setChecked(key.read(ini, shownByDefault));

    preferences.read(ini);
    pc->SetPreferences(preferences.modelRules());
    applyDeleteShortcut();
}

bool TfrmMain::writeConfiguration() {
    IniFile ini = IniFile::forBasePath(IniBasePath);
    ini.beginUpdate();
    bool written = LastPC.write(ini, pc->Code);
    written = ShowSummary.write(ini, Summary1->isChecked()) && written;
    written = ShowAddInfo.write(ini, AdditionalInformation1->isChecked()) && written;
    written = ShowQuickRoll.write(ini, QuickRoll1->isChecked()) && written;
    written = preferences.write(ini) && written;
    // Nothing filters the character table cursor so far: its filter condition is empty.
    written = FilterCondition.write(ini, QString()) && written;
    return ini.endUpdate() && written;
}

// The character of [Tables] LastPC; else (a first start, another setting, a LastPC naming no plain character) the
// sample character, else the first character by name, else a new one: never a race or a template. Nothing is loaded
// when the table could not be opened. The character is found by its code with a query or two; the program places the
// character tables' cursors on it once the window is drawn (PlaceCharacterCursors), each by one query on the code,
// their other rows left unread.
void TfrmMain::LoadLastCharacter() {
    if (dm.DatabaseOpenFailed || !dm.tblPCinfo || !dm.tblPCinfo->isOpen())
        return;
    int code = -1;
    if (!Services::runShowingErrors([&] { code = lastCharacterCode(); }))
        return;
    if (code == -1)
        return;

    // A character that cannot be read must not keep the program from starting: the error is shown and the pages
    // show an empty character.
    Services::runShowingErrors([&] { pc->Load(code); }, [&] { pc->Clear(); });
    Page(BasicInfoPage)->ShowPC();
    RecalculateSummary();
}

int TfrmMain::lastCharacterCode() const {
    const Database& db = dm.dbQIRO();
    // LastPC is a code of the setting opened last: on another setting it names an unrelated row.
    const int lastPC = dm.StartedOnAnotherSetting()
                           ? -1
                           : LastPC.read(IniFile::forBasePath(IniBasePath));
    // The start never makes a race or a template the current character.
    QList<GenusRows::Row> characters = GenusRows::Select(db, true, false, false);
    const auto isCharacter = [&](int code) {
        return std::any_of(characters.cbegin(), characters.cend(), [&](const GenusRows::Row& row) {
            return row.code == code;
        });
    };
    if (isCharacter(lastPC))
        return lastPC;
    if (const int sample = GenusRows::FindCode(db, SampleCharacterName); isCharacter(sample))
        return sample;
    if (characters.isEmpty())
        return -1;
    // The first character by name, as the character table's cursor orders them.
    return std::min_element(characters.cbegin(), characters.cend(),
                            [](const GenusRows::Row& a, const GenusRows::Row& b) {
                                const int byName = a.name.compare(b.name, Qt::CaseInsensitive);
                                return byName != 0 ? byName < 0 : a.code < b.code;
                            })
        ->code;
}

void TfrmMain::PlaceCharacterCursors() {
    if (pc->Code == -1)
        return;
    // A table that cannot be read is told, and the program goes on as when a character cannot be loaded.
    Services::runShowingErrors([&] {
        for (TableCursor* cursor : {dm.tblPCinfo, dm.workPCinfo})
            if (cursor && cursor->isOpen() && cursor->state() == RecordSet::State::Browse)
                cursor->locate(QStringLiteral("Code"), pc->Code);
    });
}

// The four list pages show the loaded character before anything can be saved.
void TfrmMain::refreshListPages() {
    Page(SkillsPage)->RefreshPage(true);
    Page(QuirksPage)->RefreshPage(true);
    Page(AdvDisadsPage)->RefreshPage(true);
    Page(PossessionsPage)->RefreshPage(false);
}

void TfrmMain::SetPreferences(const MainPreferences& value) {
    preferences = value;
    pc->SetPreferences(preferences.modelRules());
    applyClock();
    applyDeleteShortcut();
    ApplyToolbarStyle();
}

CharacterPage* TfrmMain::EnabledPage() const {
    for (CharacterPage* page : pages)
        if (page->isEnabled())
            return page;
    return nullptr;
}

void TfrmMain::TabControl1Change() {
    TabControl1->setEnabled(false);
    for (CharacterPage* page : pages)
        page->setEnabled(false);
    int index = TabControl1->currentIndex();
    if ((index == StoryPage || index == NotesPage) && !storeNewCharacter()) {
        index = shownTab;
        const QSignalBlocker blocker(TabControl1);
        TabControl1->setCurrentIndex(index);
    }
    showPage(index);
    TabControl1->setEnabled(true);
    UpdateItems();
}

void TfrmMain::showPage(int tabIndex) {
    CharacterPage* page = Page(tabIndex);
    Panel1->setCurrentWidget(page);
    page->setEnabled(true);
    shownTab = tabIndex;
    switch (tabIndex) {
    case BasicInfoPage:
        rzspStatus->clear();
        page->ShowPC();
        break;
    case AdvDisadsPage:
    case SkillsPage:
    case QuirksPage:
        page->RefreshPage(true);
        break;
    case PossessionsPage:
        page->RefreshPage(false);
        break;
    case StoryPage:
    case NotesPage:
        rzspStatus->clear();
        page->ShowPC();
        break;
    default:
        rzspStatus->clear();
        break;
    }
}

// The story and notes are fields of the character's own row, so the row must exist before they are edited: a new
// character is stored even when nothing was changed yet.
bool TfrmMain::storeNewCharacter() {
    if (pc->Code != -1)
        return true;
    const bool wasModified = pc->Modified();
    try {
        pc->SetModified(true);
        pc->Save();
    } catch (const DatabaseError& e) {
        // The character is as the user left it: untouched stays untouched, so closing asks nothing about it.
        pc->SetModified(wasModified);
        Services::error(saveFailedMessage(e.message()));
        return false;
    }
    return true;
}

QString TfrmMain::saveFailedMessage(const QString& reason) const {
    const QString what =
        pc->Name.isEmpty() ? QStringLiteral("The character") : QStringLiteral("The character \"%1\"").arg(pc->Name);
    return what + QStringLiteral(" could not be saved.\r\n\n") + reason;
}

void TfrmMain::RefreshCalculations1Click() {
    const BusyCursor busy;
    RecalculateSummary();
    Page(BasicInfoPage)->ShowPC();
    Page(AdvDisadsPage)->RefreshPage(true);
    Page(SkillsPage)->RefreshPage(true);
    Page(QuirksPage)->RefreshPage(true);
    Page(PossessionsPage)->RefreshPage(false);
}

void TfrmMain::ForcesRecalculations() {
    pc->SkillsCostCache = -1.0f;
    RefreshCalculations1Click();
}

void TfrmMain::ApplyToolbarStyle() {
    RzToolbar1->applyStyle(preferences.showBtnLabels, preferences.showFlatButtons);
    for (CharacterPage* page : pages)
        page->ApplyToolbarStyle(preferences.showBtnLabels, preferences.showFlatButtons);
}

void TfrmMain::Preferences1Click() {
    TfrmPreferences dialog(*this);
    dialog.exec();
}

void TfrmMain::PCChanged() {
    Save1->setEnabled(itemEnabled(Save1->objectName()));
}

void TfrmMain::PCRecalcNeeded() {
    // The lists change while the character loads, before the pages exist. At start the load is followed by the
    // refresh of the summary, the basic page and the four list pages, which is this recalculation.
    if (pages.size() == PageCount && !loadingAtStart)
        RefreshCalculations1Click();
}

void TfrmMain::RecalculateSummary() {
    // At start the summary is recalculated once the pages are refreshed: every recalculation asked for before would
    // give the same values, and none is seen.
    if (refreshingAtStart) {
        summaryAsked = true;
        return;
    }
    lastSummary = PointSummary::Of(*pc);
    RzToolbar1->lblAvailPoints->setText(lastSummary.AvailPoints);
    if (frmSummary)
        frmSummary->ShowSummary(lastSummary);
    if (frmAdditionalInfo)
        frmAdditionalInfo->ShowValues(*pc);
    for (int tabIndex : {PossessionsPage, BasicInfoPage})
        if (CharacterPage* page = Page(tabIndex))
            page->SummaryRecalculated(lastSummary);
}

void TfrmMain::QuickDiceRollAndCopy() {
    if (!frmQuickRoll)
        return;
    frmQuickRoll->bbQuickRollClick();
    frmQuickRoll->Copy1Click();
}

void TfrmMain::applyClock() {
    RzClockStatus1->setRunning(preferences.AutoShowClock);
}

void TfrmMain::applyDeleteShortcut() {
    Delete1->setShortcut(preferences.UseDeleteKey ? QKeySequence(Qt::Key_Delete)
                                                  : QKeySequence(Qt::CTRL | Qt::Key_Delete));
}

void TfrmMain::closeEvent(QCloseEvent* event) {
    if (AutomationObjectsAlive && AutomationObjectsAlive() && !Services::confirm(AutomationServer::closeQuestion())) {
        event->ignore();
        return;
    }
    if (!saveBeforeClose()) {
        event->ignore();
        return;
    }
    // After a failed start the stored preferences and LastPC are kept as they were. A configuration that cannot be
    // written does not keep the program open: the user is told what is lost.
    if (!dm.DatabaseOpenFailed && !writeConfiguration())
        Services::warning(QStringLiteral("The configuration file \"%1\" could not be written.  The preferences and the "
                                         "character to show at the next start were not saved.")
                              .arg(QDir::toNativeSeparators(IniFile::forBasePath(IniBasePath).fileName())));
    event->accept();
}

bool TfrmMain::saveBeforeClose() {
    return commitAndSave(&TPC::SaveIfModified);
}

bool TfrmMain::commitAndSave(void (TPC::*save)()) {
    CommitPendingEdits();
    try {
        (pc.get()->*save)();
    } catch (const DatabaseError& e) {
        Services::error(saveFailedMessage(e.message()));
        return false;
    }
    return true;
}

void TfrmMain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::ActivationChange)
        return;
    // The first activation fits the frame before the placement is noted.
    if (isActiveWindow())
        FormActivate();
    activationPlacement.activationChanged(IniBasePath, *this, isActiveWindow());
}

void TfrmMain::FormActivate() {
    if (dm.DatabaseOpenFailed) {
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        return;
    }
    if (!frameFitted) {
        // By the first activation the window manager has framed the window: a first start's frame now takes its
        // size exactly, any other is kept on the screen.
        frameFitted = true;
        if (!placementStored && !isMaximized())
            placeFirstStartFrame();
        KeepFrameOnScreen(this);
    }
    Page(BasicInfoPage)->ShowPC();
    // The tip comes from the message loop, not from inside the activation; an activation while one is open (or
    // already on its way) brings no second one.
    if (tipMayBeDue && !tipOpenOrPending) {
        tipOpenOrPending = true;
        QMetaObject::invokeMethod(this, &TfrmMain::showTipIfDue, Qt::QueuedConnection);
    }
}

void TfrmMain::showTipIfDue() {
    // Open until it is freed; later activations may bring the next day's tip.
    struct Freed {
        bool& pending;
        ~Freed() { pending = false; }
    } freed{tipOpenOrPending};
    try {
        TfrmTipOfTheDay tip(dm.dbQIRO(), this);
        if (tip.Due() && Services::instance().mayOpenWindow(tip.windowTitle()))
            tip.exec();
    } catch (const DatabaseError& e) {
        // Told once: every activation would tell it again.
        if (!std::exchange(tipErrorShown, true))
            Services::error(e.message());
    }
}

void TfrmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    KeepFrameOnScreen(this);
    if (!idleScheduled) {
        idleScheduled = true;
        QTimer::singleShot(0, this, &TfrmMain::AppIdle);
    }
}

// Once the message loop first has nothing to do: the basic page shows the character and takes the focus when its tab
// is shown.
void TfrmMain::AppIdle() {
    if (!firstIdle)
        return;
    firstIdle = false;
    CharacterPage* basic = Page(BasicInfoPage);
    basic->ShowPC();
    if (TabControl1->currentIndex() == BasicInfoPage)
        basic->setFocus();
}

void TfrmMain::QuickViewPC1Click() {
    TfrmFullSummary view(this);
    view.setWindowTitle(QStringLiteral("Quick View PC: ") + pc->Name);
    view.RestoreStateAs(QStringLiteral("QuickViewPC"));
    view.SetCharacter(pc.get());
    view.exec();
}

void TfrmMain::QuickViewRace1Click() {
    TPC* race = pc->Race();
    if (!race)
        return;
    TfrmFullSummary view(this);
    view.setWindowTitle(QStringLiteral("Quick View Race: ") + race->Name);
    view.RestoreStateAs(QStringLiteral("QuickViewRace"));
    view.SetCharacter(race);
    view.exec();
}

// ---- Commands.

namespace {

// The two commands the basic page's Copy and Delete run; they have no item of their own.
const QString copyCharacterCommand = QStringLiteral("CopyCharacter");
const QString deleteCharacterCommand = QStringLiteral("DeleteCharacter");
const QString templateOptionsCommand = QStringLiteral("SetTemplateOptions1");

// What the main window does around an item besides running its command.
struct ItemSteps {
    const char* name;
    bool askToSave = false;
    bool disabledWhileOpen = false;
    bool saveFirst = false;
    bool showPCAfter = false;
    // The catalogs may have changed: the list pages list them again, categories and sources included.
    bool catalogsAfter = false;
};

const ItemSteps itemSteps[] = {
    {"ImportPlayerCharactersPCs1", true, true, false, true},
    {"ImportBooks1", true, true, false, false, true},
    {"ImportCatalogs1", true, true, false, false, true},
    {"ImportMAKECHARPlayerCharactersPCs1", false, false, false, true},
    {"ImportDPXPlayerCharactersPCs1", false, false, false, true},
    {"ImportMAKECHAREquipment1", true, false, false, false, true},
    {"ImportMAKECHARAdvsDisadsSkills1", true, false, false, false, true},
    {"ExportPlayerCharactersPCs1", true, true},
    {"ExportCatalogs1", true, true},
    {"Picture1", false, false, true, true},
    {"Skills1", false, false, false, false, true},
    {"SkillCategories1", false, false, false, false, true},
    {"AdvantagesDisadvantages1", false, false, false, false, true},
    {"AdvantageDisadvantageCategories1", false, false, false, false, true},
    {"Quirks1", false, false, false, false, true},
    {"ArmorsWeaponsPossessions1", false, false, false, false, true},
    {"ArmorsWeaponsPossessionsCategories1", false, false, false, false, true},
    {"SourceBooks1", false, false, false, false, true},
};

ItemSteps stepsOf(const QString& itemName) {
    for (const ItemSteps& steps : itemSteps)
        if (itemName == QLatin1String(steps.name))
            return steps;
    return {};
}

// The tab each View item shows.
const std::pair<const char*, int> tabItems[] = {
    {"ViewBasicInfo1", TfrmMain::BasicInfoPage}, {"ViewAdvantagesDisadvantages1", TfrmMain::AdvDisadsPage},
    {"ViewSkills1", TfrmMain::SkillsPage},       {"ViewPossessions1", TfrmMain::PossessionsPage},
    {"ViewStory1", TfrmMain::StoryPage},         {"ViewNotes1", TfrmMain::NotesPage},
};

// The export items that lead to the print dialog: the three document formats, then the two page formats.
const QStringList& exportFormatItems() {
    static const QStringList names = {QStringLiteral("ExportRichEditTextRTF1"), QStringLiteral("ExportANSITextTXT1"),
                                      QStringLiteral("ExportHypertextMarkupLanguageHTML1"),
                                      QStringLiteral("ExportBitmapsBMP1"),
                                      QStringLiteral("ExportWindowsExtendedMetafilesEMF1")};
    return names;
}
constexpr int documentFormatItems = 3;

const QString exportDocumentsText = QStringLiteral(
    "You can export/save to Rich-Text Format (RTF), Text (TXT) or HTML by using the \"Save\" button in the Print "
    "Options dialog.  These three file formats are available when you choose the Supplement, Grimoire or Martial Arts "
    "tab in the Print Options dialog.");
const QString exportPagesText = QStringLiteral(
    "You can export/save to Bitmaps (BMP) or Scalable Vector Graphics (SVG) by using the \"Save\" button in the "
    "Print Options dialog.  These two file formats are available when you choose the Standard tab in the Print Options "
    "dialog.");

} // namespace

void TfrmMain::createCommands() {
    setShellCommand(QStringLiteral("Save1"), &TfrmMain::Save1Click);
    setShellCommand(QStringLiteral("Preferences1"), &TfrmMain::Preferences1Click);
    SetCommand(QStringLiteral("Exit1"), [this] { return close(); });
    for (int i = 0; i < exportFormatItems().size(); ++i)
        SetCommand(exportFormatItems()[i], [this, pageFormats = i >= documentFormatItems] {
            ExportFormatClick(pageFormats);
            return true;
        });
    for (const auto& [name, tab] : tabItems)
        SetCommand(QString::fromLatin1(name), [this, tab = tab] {
            ShowTab(tab);
            return true;
        });
    setShellCommand(QStringLiteral("QuickViewPC1"), &TfrmMain::QuickViewPC1Click);
    setShellCommand(QStringLiteral("QuickViewRace1"), &TfrmMain::QuickViewRace1Click);

    setShellCommand(QStringLiteral("Add1"), &TfrmMain::Add1Click);
    setShellCommand(QStringLiteral("Copy1"), &TfrmMain::Copy1Click);
    setShellCommand(QStringLiteral("Delete1"), &TfrmMain::Delete2Click);
    setShellCommand(QStringLiteral("JumptoName1"), &TfrmMain::JumptoName1Click);
    setShellCommand(QStringLiteral("RefreshCalculations1"), &TfrmMain::ForcesRecalculations);
    setShellCommand(QStringLiteral("Refresh1"), &TfrmMain::RefreshCalculations1Click);
    setShellCommand(QStringLiteral("Wizard1"), &TfrmMain::Wizard1Click);
    setShellCommand(QStringLiteral("BuyItemsfromlist1"), &TfrmMain::QuickPick1Click);
    setShellCommand(QStringLiteral("BuyItemsbycategories1"), &TfrmMain::BuyByCategory1Click);
    setShellCommand(QStringLiteral("ViewSpecifications1"), &TfrmMain::ViewSpecifications1Click);
    setShellCommand(QStringLiteral("ManageUserValues1"), &TfrmMain::UserOptions1Click);

    setShellCommand(QStringLiteral("QuickDiceRollAndCopy1"), &TfrmMain::QuickDiceRollAndCopy);
    setShellCommand(QStringLiteral("Evaluate1"), &TfrmMain::Evaluate1Click);
    setShellCommand(QStringLiteral("SkillRoll1"), &TfrmMain::SkillRoll1Click);

    SetCommand(QStringLiteral("Contents1"), [this] {
        ShowHelp(0);
        return true;
    });
    SetCommand(QStringLiteral("KeyboardShortcuts1"), [this] {
        ShowHelp(TfrmHelp::KeyboardShortcutsContext);
        return true;
    });
    SetCommand(QStringLiteral("Tutorial1"), [this] {
        ShowHelp(TfrmHelp::TutorialContext);
        return true;
    });
    setShellCommand(QStringLiteral("SearchforHelpOn1"), &TfrmMain::SearchforHelpOn1Click);
    setShellCommand(QStringLiteral("HowtoUseHelp1"), &TfrmMain::HowtoUseHelp1Click);
    setShellCommand(QStringLiteral("VEXALRulesHelp1"), &TfrmMain::VEXALRulesHelp1Click);
    SetCommand(QStringLiteral("ViewReadmetxt1"), [this] {
        ViewProgramFile(QStringLiteral("Readme.txt"), QStringLiteral("ViewReadme"), QStringLiteral("View Readme.txt"));
        return true;
    });
    SetCommand(QStringLiteral("ViewFutureEnhancements1"), [this] {
        ViewProgramFile(QStringLiteral("Future.txt"), QStringLiteral("ViewFuture"),
                        QStringLiteral("View Future Enhancements"));
        return true;
    });
    setShellCommand(QStringLiteral("About1"), &TfrmMain::About1Click);
    setShellCommand(QStringLiteral("TipoftheDay1"), &TfrmMain::TipoftheDay1Click);
    setShellCommand(QStringLiteral("EmailSupport1"), &TfrmMain::EmailSupport1Click);
    setShellCommand(QStringLiteral("Picture1"), &TfrmMain::Picture1Click);
}

void TfrmMain::setShellCommand(const QString& itemName, void (TfrmMain::*command)()) {
    SetCommand(itemName, [this, command] {
        (this->*command)();
        return true;
    });
}

void TfrmMain::SetCommand(const QString& itemName, MainCommand command) {
    const bool known =
        items.contains(itemName) || itemName == copyCharacterCommand || itemName == deleteCharacterCommand ||
        itemName == templateOptionsCommand;
    if (!known)
        throw std::invalid_argument("The main window has no item named " + itemName.toStdString() + ".");
    QAction* item = items.value(itemName);
    if (item && !commands.contains(itemName))
        connect(item, &QAction::triggered, this, [this, itemName] { RunItem(itemName); });
    commands.insert(itemName, std::move(command));
    if (commandBatches > 0) {
        commandsHandedInBatch = true;
        return;
    }
    UpdateItems();
    Q_EMIT CommandsChanged();
}

TfrmMain::CommandBatch::CommandBatch(TfrmMain& window) : window(window) {
    ++window.commandBatches;
}

TfrmMain::CommandBatch::~CommandBatch() {
    if (--window.commandBatches > 0 || !std::exchange(window.commandsHandedInBatch, false))
        return;
    window.UpdateItems();
    Q_EMIT window.CommandsChanged();
}

bool TfrmMain::HasCommand(const QString& itemName) const {
    return bool(commands.value(itemName));
}

QAction* TfrmMain::Item(const QString& itemName) const {
    return items.value(itemName);
}

bool TfrmMain::RunItem(const QString& itemName) {
    if (DisabledWhileOpen::isHeld(*this) || !HasCommand(itemName))
        return false;
    const ItemSteps steps = stepsOf(itemName);
    if (steps.askToSave && !AskToSave())
        return false;
    if (steps.saveFirst) {
        CommitPendingEdits();
        // A modified character is saved; one never stored is stored, so that the window works on its row.
        if (pc->Modified() ? !SaveCharacter() : !storeNewCharacter())
            return false;
    }
    bool confirmed = false;
    {
        std::optional<DisabledWhileOpen> disabled;
        if (steps.disabledWhileOpen)
            disabled.emplace(*this);
        confirmed = runCommand(itemName);
    }
    if (steps.showPCAfter)
        Page(BasicInfoPage)->ShowPC();
    if (steps.catalogsAfter)
        for (CharacterPage* page : pages)
            page->CatalogsChanged();
    if (confirmed && itemName == QLatin1String("New1")) {
        if (TabControl1->currentIndex() != BasicInfoPage)
            ShowTab(BasicInfoPage);
        Page(BasicInfoPage)->FocusName();
    }
    return confirmed;
}

bool TfrmMain::runCommand(const QString& name) {
    const MainCommand command = commands.value(name);
    if (!command)
        return false;
    bool confirmed = false;
    Services::runShowingErrors<std::exception>([&] { confirmed = command(); });
    return confirmed;
}

bool TfrmMain::itemEnabled(const QString& itemName) const {
    if (!HasCommand(itemName))
        return false;
    const CharacterPage* page = EnabledPage();
    const auto on = [this, page](std::initializer_list<int> tabs) {
        for (int tab : tabs)
            if (page && page == Page(tab))
                return true;
        return false;
    };
    const bool basic = on({BasicInfoPage});
    if (itemName == QLatin1String("Save1"))
        return pc && pc->Modified();
    if (exportFormatItems().contains(itemName))
        return HasCommand(QStringLiteral("Print1"));
    if (itemName == QLatin1String("Add1"))
        return !basic || HasCommand(QStringLiteral("New1"));
    if (itemName == QLatin1String("Copy1"))
        return basic ? HasCommand(copyCharacterCommand) : on({AdvDisadsPage, SkillsPage, PossessionsPage});
    if (itemName == QLatin1String("Delete1"))
        return !basic || HasCommand(deleteCharacterCommand);
    if (itemName == QLatin1String("Wizard1"))
        return on({AdvDisadsPage}) && page->WizardEnabled();
    if (itemName == QLatin1String("BuyItemsfromlist1"))
        return on({AdvDisadsPage, SkillsPage, PossessionsPage});
    if (itemName == QLatin1String("BuyItemsbycategories1"))
        return on({AdvDisadsPage, SkillsPage, QuirksPage});
    if (itemName == QLatin1String("SetCustomSortx101") || itemName == QLatin1String("SetCustomSortSequential1"))
        return on({AdvDisadsPage, SkillsPage, QuirksPage, PossessionsPage});
    if (itemName == QLatin1String("ManageUserValues1"))
        return bool(manageUserValues);
    if (itemName == QLatin1String("VEXALRulesHelp1"))
        return QFileInfo::exists(gameHelpFile());
    return true;
}

void TfrmMain::UpdateItems() {
    for (auto it = items.cbegin(); it != items.cend(); ++it)
        it.value()->setEnabled(itemEnabled(it.key()));
}

void TfrmMain::CommitPendingEdits() {
    for (CharacterPage* page : pages)
        page->CommitPendingEdit();
}

bool TfrmMain::SaveCharacter() {
    return commitAndSave(&TPC::Save);
}

bool TfrmMain::AskToSave() {
    CommitPendingEdits();
    if (!pc->Modified())
        return true;
    if (Services::instance().messageBox(
            QStringLiteral("Changes have been made.  Do you want to save them?"), Services::MessageKind::Confirmation,
            Services::Buttons(Services::Button::Yes) | Services::Button::Cancel) != Services::Button::Yes)
        return false;
    return SaveCharacter();
}

// The save keeps the focus where it was.
void TfrmMain::Save1Click() {
    const QPointer<QWidget> focused = QApplication::focusWidget();
    SaveCharacter();
    if (focused)
        focused->setFocus();
}

void TfrmMain::Add1Click() {
    CharacterPage* page = EnabledPage();
    if (!page)
        return;
    if (page != Page(BasicInfoPage)) {
        page->Buy();
        return;
    }
    RunItem(QStringLiteral("New1"));
    QApplication::processEvents();
    Page(BasicInfoPage)->FocusName();
}

void TfrmMain::Copy1Click() {
    CharacterPage* page = EnabledPage();
    if (page == Page(BasicInfoPage))
        runCommand(copyCharacterCommand);
    else if (page == Page(AdvDisadsPage) || page == Page(SkillsPage) || page == Page(PossessionsPage))
        page->AddCopy();
}

void TfrmMain::Delete2Click() {
    CharacterPage* page = EnabledPage();
    if (page == Page(BasicInfoPage))
        runCommand(deleteCharacterCommand);
    else if (page)
        page->Remove();
}

void TfrmMain::JumptoName1Click() {
    if (EnabledPage() == Page(BasicInfoPage))
        Page(BasicInfoPage)->FocusName();
}

void TfrmMain::Wizard1Click() {
    if (EnabledPage() == Page(AdvDisadsPage))
        EnabledPage()->Wizard();
}

void TfrmMain::QuickPick1Click() {
    CharacterPage* page = EnabledPage();
    if (page == Page(AdvDisadsPage) || page == Page(SkillsPage) || page == Page(PossessionsPage))
        page->QuickPick();
}

void TfrmMain::BuyByCategory1Click() {
    CharacterPage* page = EnabledPage();
    if (page == Page(AdvDisadsPage) || page == Page(SkillsPage) || page == Page(QuirksPage))
        page->BuyByCategory();
}

void TfrmMain::ViewSpecifications1Click() {
    CharacterPage* page = EnabledPage();
    if (page == Page(AdvDisadsPage) || page == Page(SkillsPage) || page == Page(PossessionsPage))
        page->ViewSpecifications();
}

void TfrmMain::SetManageUserValues(ManageUserValuesDialog dialog) {
    manageUserValues = std::move(dialog);
    UpdateItems();
}

void TfrmMain::UserOptions1Click() {
    if (!manageUserValues)
        return;
    // The catalog's values in its order (by name), read without moving its cursor.
    QList<UserValueLine> lines;
    if (const TableCursor* catalog = dm.tblUserValues; catalog && catalog->isOpen()) {
        const int name = catalog->fieldIndex(QStringLiteral("Name"));
        const int defaultValue = catalog->fieldIndex(QStringLiteral("DefaultValue"));
        const int perCharacter = catalog->fieldIndex(QStringLiteral("CustomizePerCharacter"));
        for (int row = 0; row < catalog->recordCount(); ++row) {
            const QString valueName = catalog->valueAt(row, name).toString();
            UserValueLine line;
            line.enabled = catalog->valueAt(row, perCharacter).toBool();
            const QString prefix = valueName + u'=';
            const auto own = std::find_if(pc->UserValues.cbegin(), pc->UserValues.cend(), [&prefix](const QString& v) {
                return v.startsWith(prefix, Qt::CaseInsensitive);
            });
            if (own != pc->UserValues.cend()) {
                line.text = *own;
                line.checked = true;
            } else {
                line.text = prefix + FloatToStrGeneral(catalog->valueAt(row, defaultValue).toDouble());
            }
            lines << line;
        }
    }
    if (!manageUserValues(lines, this))
        return;
    pc->UserValues = UserValuesAfterDialog(pc->UserValues, lines);
    pc->SetModified(true);
}

void TfrmMain::ShowTab(int tabIndex) {
    if (TabControl1->currentIndex() == tabIndex)
        TabControl1Change();
    else
        TabControl1->setCurrentIndex(tabIndex);
}

void TfrmMain::ExportFormatClick(bool pageFormats) {
    const QString text = (pageFormats ? exportPagesText : exportDocumentsText) +
                         QStringLiteral("\n\nWould you like to open the Print Options dialog?");
    if (Services::instance().messageBox(text, Services::MessageKind::Information,
                                        Services::Buttons(Services::Button::Yes) | Services::Button::Cancel) ==
        Services::Button::Yes)
        RunItem(QStringLiteral("Print1"));
}

void TfrmMain::Evaluate1Click() {
    TfrmEvaluate dialog(*pc, this);
    dialog.exec();
}

void TfrmMain::SkillRoll1Click() {
    TfrmSkillRoll roll(*pc, this);
    roll.exec();
}

void TfrmMain::About1Click() {
    TfrmAboutBox about(this);
    about.exec();
}

void TfrmMain::TipoftheDay1Click() {
    const ScopedValue<bool> open(tipOpenOrPending, true);
    TfrmTipOfTheDay tip(dm.dbQIRO(), this);
    tip.exec();
}

void TfrmMain::EmailSupport1Click() {
    if (!frmMailSupport)
        frmMailSupport = new TfrmMailSupport(this);
    frmMailSupport->show();
    frmMailSupport->raise();
    frmMailSupport->activateWindow();
}

void TfrmMain::Picture1Click() {
    TfrmPicture picture(dm.dbQIRO(), pc->Code, this);
    picture.exec();
}

void TfrmMain::ShowHelp(int context) {
    TfrmHelp::ShowHelp(context, this);
}

void TfrmMain::SearchforHelpOn1Click() {
    TfrmHelp::ShowSearch(this);
}

// The page that tells how the help window is used (no program is started for it).
void TfrmMain::HowtoUseHelp1Click() {
    TfrmHelp::ShowPage(QStringLiteral("usinghelp.html"), this);
}

QString TfrmMain::gameHelpFile() {
    return AppPaths::programFolder() + QStringLiteral("Help/Inst95.hlp");
}

void TfrmMain::VEXALRulesHelp1Click() {
    QDesktopServices::openUrl(QUrl::fromLocalFile(gameHelpFile()));
}

void TfrmMain::ViewProgramFile(const QString& fileName, const QString& section, const QString& caption) {
    const QString folder = AppPaths::programFolder();
    if (!QFileInfo::exists(folder + fileName)) {
        Services::error(QStringLiteral("file ") + fileName + QStringLiteral(" was not found in directory: ") + folder);
        return;
    }
    TfrmViewText viewer(this);
    viewer.RestoreStateAs(section);
    if (!viewer.loadFromFile(folder + fileName))
        return;
    viewer.setWindowTitle(caption);
    viewer.moveCaretToStart();
    viewer.exec();
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == RzToolbar1->rlVersion && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        RunItem(QStringLiteral("About1"));
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---- Commands on the current character.

namespace {

const QString cancelChangesQuestion =
    QStringLiteral("This will undo all changes that were done since the last time you saved the PC.\r\nAre you sure?");
// The report's progress is shown every so many rows, so that showing it costs little against the checks.
constexpr int rowsPerProgressStep = 64;

} // namespace

void TfrmMain::createCharacterCommands() {
    setShellCommand(QStringLiteral("Open1"), &TfrmMain::Open1Click);
    setShellCommand(QStringLiteral("CancelChanges1"), &TfrmMain::CancelChanges1Click);
    setShellCommand(QStringLiteral("AnnotatedCostBreakdown1"), &TfrmMain::AnnotatedCostBreakdown1Click);
    setShellCommand(QStringLiteral("RecheckAllPrerequisites1"), &TfrmMain::RecheckAllPrerequisites1Click);
    setShellCommand(QStringLiteral("SetCustomSortx101"), &TfrmMain::SetCustomSortx101Click);
    setShellCommand(QStringLiteral("SetCustomSortSequential1"), &TfrmMain::SetCustomSortSequential1Click);
    setShellCommand(QStringLiteral("VerifyCatalogs1"), &TfrmMain::VerifyCatalogs1Click);
    setShellCommand(QStringLiteral("CopyCharacter"), &TfrmMain::CopyCharacter);
    SetCommand(QStringLiteral("DeleteCharacter"), [this] {
        DeleteCharacter(pc->Code);
        return true;
    });
}

void TfrmMain::Open1Click() {
    if (!commitAndSave(&TPC::SaveIfModified))
        return;
    int code = -1;
    {
        TfrmOpenGenus explorer(dm.dbQIRO(), this);
        if (explorer.exec() != QDialog::Accepted)
            return;
        code = explorer.ChosenCode();
    }
    if (code == -1)
        return;
    // The user was asked already: a No keeps the changes out of the store, and the load must not ask again.
    pc->SetModified(false);
    if (dm.tblPCinfo && dm.tblPCinfo->isOpen() && dm.tblPCinfo->locate(QStringLiteral("Code"), code)) {
        if (dm.workPCinfo && dm.workPCinfo->isOpen())
            dm.workPCinfo->locate(QStringLiteral("Code"), code);
        loadCharacter(code);
    }
    if (TabControl1->currentIndex() != BasicInfoPage)
        TabControl1->setCurrentIndex(BasicInfoPage);
    showCharacterAgain(true);
}

void TfrmMain::loadCharacter(int code) {
    Services::runShowingErrors([&] { pc->Load(code); }, [&] { pc->Clear(); });
}

void TfrmMain::showCharacterAgain(bool fullRefresh) {
    RecalculateSummary();
    Page(BasicInfoPage)->ShowPC();
    Page(AdvDisadsPage)->RefreshPage(fullRefresh);
    Page(SkillsPage)->RefreshPage(fullRefresh);
    Page(QuirksPage)->RefreshPage(fullRefresh);
    Page(PossessionsPage)->RefreshPage(false);
}

void TfrmMain::CancelChanges1Click() {
    if (Services::instance().messageBox(cancelChangesQuestion, Services::MessageKind::Confirmation,
                                        Services::Buttons(Services::Button::Yes) | Services::Button::Cancel) !=
        Services::Button::Yes)
        return;
    int code = pc->Code;
    const bool stored = dm.workPCinfo && dm.workPCinfo->isOpen() && dm.workPCinfo->locate(QStringLiteral("Code"), code);
    // A character never stored has nothing to go back to: the row at the character table's cursor is shown.
    if (!stored)
        code = dm.tblPCinfo && dm.tblPCinfo->isOpen() && !dm.tblPCinfo->isEmpty()
                   ? dm.tblPCinfo->asInt(QStringLiteral("Code"))
                   : -1;
    pc->SetModified(false);
    loadCharacter(code);
    showCharacterAgain(true);
    // The story and notes pages show the stored texts again, so that no edit of theirs is saved later.
    Page(StoryPage)->ShowPC();
    Page(NotesPage)->ShowPC();
}

void TfrmMain::CopyCharacter() {
    CommitPendingEdits();
    const int original = pc->Code;
    try {
        pc->SaveIfModified();
        pc->Code = -1;
        pc->SetModified(true);
        pc->Save();
    } catch (const DatabaseError& e) {
        // No copy was stored: the character is still the one it was, with its changes.
        if (pc->Code == -1)
            pc->Code = original;
        Services::error(saveFailedMessage(e.message()));
        return;
    }
    Services::information(QStringLiteral("A copy of \"") + pc->Name +
                          QStringLiteral("\" has been made.\r\r\nNote that the following items are never copied: "
                                         "Picture, Story, and Notes"));
}

void TfrmMain::DeleteCharacter(int code) {
    if (TabControl1->currentIndex() != BasicInfoPage)
        TabControl1->setCurrentIndex(BasicInfoPage);
    TableCursor* characters = dm.tblPCinfo;
    if (!characters || !characters->isOpen() || !characters->locate(QStringLiteral("Code"), code))
        return;
    if (!Services::confirm(QStringLiteral("This will delete all information about: ") +
                           characters->asString(QStringLiteral("Name")) +
                           QStringLiteral("\r\nAre you sure you want to do this?")))
        return;
    try {
        CharacterRows(dm.dbQIRO()).DeleteCharacter(code);
    } catch (const DatabaseError& e) {
        Services::error(QStringLiteral("The character could not be deleted.\r\n\n") + e.message());
        return;
    }
    dm.dbQIRO().refreshCursors({QStringLiteral("pcinfo"), QStringLiteral("pcadvdisad"), QStringLiteral("pcskills"),
                                QStringLiteral("pcquirks"), QStringLiteral("pcpossessions"),
                                QStringLiteral("pctemplateinfo")});
    pc->SetModified(false);
    pc->Reset();
    showCharacterAgain(false);
}

void TfrmMain::RecheckAllPrerequisites1Click() {
    for (int i = 0; i < pc->Skills.Count(); ++i)
        pc->Skills.Items(i)->PreReqsChecked = false;
    for (int i = 0; i < pc->AdvDisads.Count(); ++i)
        pc->AdvDisads.Items(i)->PreReqsChecked = false;
    pc->SetModified(true);
    RefreshCalculations1Click();
}

void TfrmMain::SetCustomSortx101Click() {
    renumberCustomSort(false);
}

void TfrmMain::SetCustomSortSequential1Click() {
    renumberCustomSort(true);
}

void TfrmMain::renumberCustomSort(bool sequential) {
    CharacterPage* page = EnabledPage();
    if (!page || page == Page(BasicInfoPage) || page == Page(StoryPage) || page == Page(NotesPage))
        return;
    page->CommitPendingEdit();
    QList<CharacterPage::CustomSortPair> pairs = page->CustomSortPairs();
    QList<int> values;
    for (const CharacterPage::CustomSortPair& pair : pairs)
        values << pair.sortValue;
    const std::optional<QList<int>> renumbered =
        sequential ? CustomSortRenumber::Sequential(values) : CustomSortRenumber::Times10(values);
    if (!renumbered) {
        Services::warning(CustomSortRenumber::TooLargeMessage);
        return;
    }
    for (int i = 0; i < pairs.size(); ++i)
        pairs[i].sortValue = renumbered->at(i);
    page->SetCustomSortValues(pairs);
}

void TfrmMain::AnnotatedCostBreakdown1Click() {
    QStringList lines;
    if (!Services::runShowingErrors<std::exception>([&] {
            const PointSummary& summary = LastSummary();
            lines = CostBreakdown::Lines(
                *pc, {summary.Attributes, summary.Advantages, summary.Disadvantages, summary.Quirks, summary.Skills});
        }))
        return;
    // The viewer's own caption, "View Annotated Cost Breakdown", is the breakdown's.
    TfrmViewText view(this);
    view.RestoreStateAs(QStringLiteral("ViewAnnotated"));
    view.setLines(lines);
    view.moveCaretToStart();
    view.exec();
}

void TfrmMain::VerifyCatalogs1Click() {
    QStringList lines;
    {
        const DisabledWhileOpen disabled(*this);
        TfrmProgress progress(this);
        progress.show();
        QApplication::processEvents();
        CatalogReport::Progress shown;
        shown.catalogStarted = [&progress](const QString& title, int rowCount) {
            progress.StartStep(title, rowCount);
            QApplication::processEvents();
        };
        shown.rowChecked = [&progress](int rowsDone) {
            if (rowsDone % rowsPerProgressStep != 0)
                return;
            progress.SetPosition(rowsDone);
            QApplication::processEvents();
        };
        try {
            lines = CatalogReport(dm.dbQIRO(), dm, dm).Lines(QDate::currentDate(), shown);
        } catch (const DatabaseError& e) {
            progress.hide();
            Services::error(QStringLiteral("The catalogs could not be verified.\r\n\n") + e.message());
            return;
        }
    }
    // The progress window is gone before the report shows, so it does not cover it.
    TfrmViewText view(this);
    view.setWindowTitle(QStringLiteral("View Catalog Report"));
    view.RestoreStateAs(QStringLiteral("ViewCatalogReport"));
    view.setLines(lines);
    view.moveCaretToStart();
    const DisabledWhileOpen disabled(*this);
    view.exec();
}
