#include "shell/TfrmMain.h"

#include "shell/TfrmFullSummary.h"

#include "datastore/DatabaseError.h"
#include "datastore/Globals.h"
#include "datastore/IniFile.h"
#include "datastore/Services.h"
#include "datastore/TDM1.h"
#include "datastore/TableCursor.h"
#include "datastore/VersionText.h"
#include "datastore/ui/FormPlacement.h"
#include "model/TPC.h"
#include "shell/ApplicationTitle.h"
#include "shell/AutomationServer.h"
#include "shell/CharacterPage.h"
#include "shell/ColorScheme.h"
#include "shell/EmptyCharacterPage.h"
#include "shell/MainToolbar.h"
#include "shell/StatusClock.h"
#include "shell/TfrmAdditionalInfo.h"
#include "shell/TfrmPreferences.h"
#include "shell/TfrmQuickRoll.h"
#include "shell/TfrmSummary.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString sectionTables = QStringLiteral("Tables");
const QString sectionWindows = QStringLiteral("Windows");
const QString sectionFilter = QStringLiteral("Filter");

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
    connectSideWindowToggles();
    // The toolbar's "View" is the menu's Quick View PC.
    connect(RzToolbar1->sbQuickView, &QToolButton::clicked, QuickViewPC1, &QAction::trigger);
    createStatusBar();
    spSetting->setText(dm.SelectedSettingName());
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
    LoadLastCharacter();
    // Stored values the load had to replace leave the character modified, so the user can save the change; the
    // pages' refresh changes nothing.
    const bool changedByLoad = pc->Modified();
    refreshListPages();
    pc->SetModified(changedByLoad);

    RzToolbar1->rlVersion->setText(GetShortVersionText());
    applyClock();
    ApplyToolbarStyle();
    connect(TabControl1, &QTabBar::currentChanged, this, &TfrmMain::TabControl1Change);
    connect(Preferences1, &QAction::triggered, this, &TfrmMain::Preferences1Click);
    connect(RzToolbar1->sbPreferences, &QToolButton::clicked, Preferences1, &QAction::trigger);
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
    auto addMenu = [this](const char* name, const QString& caption) {
        QMenu* menu = MainMenu1->addMenu(caption);
        menu->setObjectName(QString::fromLatin1(name));
        return menu;
    };
    auto addItem = [this](QMenu* menu, const char* name, const QString& caption) {
        QAction* item = menu->addAction(caption);
        item->setObjectName(QString::fromLatin1(name));
        return item;
    };
    File1 = addMenu("File1", QStringLiteral("&File"));
    View1 = addMenu("View1", QStringLiteral("&View"));
    Action1 = addMenu("Action1", QStringLiteral("&Action"));
    Catalogs1 = addMenu("Catalogs1", QStringLiteral("&Catalogs"));
    Settings1 = addMenu("Settings1", QStringLiteral("&Settings"));
    Tools1 = addMenu("Tools1", QStringLiteral("&Tools"));
    Help1 = addMenu("Help1", QStringLiteral("&Help"));

    Save1 = addItem(File1, "Save1", QStringLiteral("&Save"));
    Save1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    Save1->setEnabled(false);
    Preferences1 = addItem(File1, "Preferences1", QStringLiteral("Pre&ferences..."));
    AdditionalInformation1 = addItem(View1, "AdditionalInformation1", QStringLiteral("&Additional Information"));
    Summary1 = addItem(View1, "Summary1", QStringLiteral("&Summary"));
    QuickRoll1 = addItem(View1, "QuickRoll1", QStringLiteral("Quick Roll"));
    QuickViewPC1 = addItem(View1, "QuickViewPC1", QStringLiteral("&Quick View PC"));
    QuickViewRace1 = addItem(View1, "QuickViewRace1", QStringLiteral("Quick View &Race"));
    connect(QuickViewPC1, &QAction::triggered, this, &TfrmMain::QuickViewPC1Click);
    connect(QuickViewRace1, &QAction::triggered, this, &TfrmMain::QuickViewRace1Click);
    for (QAction* item : {AdditionalInformation1, Summary1, QuickRoll1}) {
        item->setCheckable(true);
        item->setChecked(true);
    }
    Delete1 = addItem(Action1, "Delete1", QStringLiteral("&Delete"));
    QuickDiceRollAndCopy1 = addItem(Tools1, "QuickDiceRollAndCopy1", QStringLiteral("Quick Dice Roll and Copy"));
    QuickDiceRollAndCopy1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(QuickDiceRollAndCopy1, &QAction::triggered, this, &TfrmMain::QuickDiceRollAndCopy);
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

    Panel1 = new QStackedWidget(area);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    layout->addWidget(Panel1, 1);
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
    return FrameInside(QRect(available.topLeft(),
                             QSize(screenBounds.width() - screenMargin, screenBounds.height() - screenMargin)),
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
    const std::pair<QAction*, const char*> toggles[] = {
        {Summary1, "Summary"}, {AdditionalInformation1, "AddInfo"}, {QuickRoll1, "QuickRoll"}};
    for (const auto& [item, key] : toggles)
        item->setChecked(ini.readBool(sectionWindows, QString::fromLatin1(key), shownByDefault));

    preferences.read(ini);
    pc->SetPreferences(preferences.modelRules());
    applyDeleteShortcut();
}

bool TfrmMain::writeConfiguration() {
    IniFile ini = IniFile::forBasePath(IniBasePath);
    ini.beginUpdate();
    bool written = ini.writeInteger(sectionTables, QStringLiteral("LastPC"), pc->Code);
    written = ini.writeBool(sectionWindows, QStringLiteral("Summary"), Summary1->isChecked()) && written;
    written = ini.writeBool(sectionWindows, QStringLiteral("AddInfo"), AdditionalInformation1->isChecked()) && written;
    written = ini.writeBool(sectionWindows, QStringLiteral("QuickRoll"), QuickRoll1->isChecked()) && written;
    written = preferences.write(ini) && written;
    // Nothing filters the character table cursor so far: its filter condition is empty.
    written = ini.writeString(sectionFilter, QStringLiteral("Condition"), QString()) && written;
    return ini.endUpdate() && written;
}

// The character of [Tables] LastPC; on a first start (no LastPC) the sample character, else the first row. A LastPC
// that names no row gives the first row too. Nothing is loaded when the table is empty or could not be opened.
void TfrmMain::LoadLastCharacter() {
    TableCursor* characters = dm.tblPCinfo;
    if (dm.DatabaseOpenFailed || !characters || !characters->isOpen())
        return;
    characters->first();
    if (characters->isEmpty())
        return;

    const int lastPC = IniFile::forBasePath(IniBasePath).readInteger(sectionTables, QStringLiteral("LastPC"), -1);
    if (lastPC == -1)
        characters->locate(QStringLiteral("Name"), SampleCharacterName, RecordSet::Case::Insensitive);
    else
        characters->locate(QStringLiteral("Code"), lastPC);
    const int code = characters->asInt(QStringLiteral("Code"));
    if (dm.workPCinfo && dm.workPCinfo->isOpen())
        dm.workPCinfo->locate(QStringLiteral("Code"), code);

    // A character that cannot be read must not keep the program from starting: the error is shown and the pages
    // show an empty character.
    try {
        pc->Load(code);
    } catch (const DatabaseError& e) {
        pc->Clear();
        Services::error(e.message());
    }
    Page(BasicInfoPage)->ShowPC();
    RecalculateSummary();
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
    const QString what = pc->Name.isEmpty() ? QStringLiteral("The character")
                                            : QStringLiteral("The character \"%1\"").arg(pc->Name);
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
    const bool modified = pc->Modified();
    RzToolbar1->sbSave->setEnabled(modified);
    Save1->setEnabled(modified);
}

void TfrmMain::PCRecalcNeeded() {
    // The lists change while the character loads, before the pages exist.
    if (pages.size() == PageCount)
        RefreshCalculations1Click();
}

void TfrmMain::RecalculateSummary() {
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
    for (CharacterPage* page : pages)
        page->CommitPendingEdit();
    try {
        pc->SaveIfModified();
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
    if (isActiveWindow())
        FormActivate();
    else
        SaveFormPlacement(IniBasePath, this);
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
