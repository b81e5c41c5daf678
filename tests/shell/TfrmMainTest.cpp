#include "MainWindowFixture.h"
#include "SettingBuilder.h"
#include "datastore/SettingSelection.h"

#include "datastore/platform/VersionText.h"
#include "datastore/sql/Database.h"
#include "datastore/sql/DatabaseError.h"
#include "datastore/sql/TableCursor.h"
#include "model/TPC.h"
#include "shell/ApplicationTitle.h"
#include "shell/MainToolbar.h"
#include "shell/StatusClock.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <optional>

namespace {

using MainWindow = MainWindowFixture;

QStringList enabledPages(const TfrmMain& w) {
    QStringList names;
    for (int i = 0; i < TfrmMain::PageCount; ++i)
        if (w.Page(i)->isEnabled())
            names << w.Page(i)->objectName();
    return names;
}

QStringList withoutToolbarStyle(const QStringList& log) {
    QStringList calls;
    for (const QString& call : log)
        if (!call.contains(QLatin1String("ApplyToolbarStyle")))
            calls << call;
    return calls;
}

TEST_F(MainWindow, CreationBuildsTheNamedControlsAndSpendsNineSplashSteps) {
    buildSetting({{1, "Alpha"}});
    dm = std::make_unique<TDM1>();
    const int stepsBefore = services.count("splashStep");
    TfrmMain& w = open();
    EXPECT_EQ(services.count("splashStep") - stepsBefore, 9);
    EXPECT_EQ(services.messages(), QStringList());

    EXPECT_EQ(w.objectName(), "frmMain");
    // The caption carries no version; the application title that captions the message boxes does.
    EXPECT_EQ(w.windowTitle(), QStringLiteral("VEXAL\u00AE Character QIRO"));
    EXPECT_EQ(w.BaseCaption(), w.windowTitle());
    EXPECT_EQ(applicationTitle(), QStringLiteral("VEXAL\u00AE Character QIRO 1.1"));
    for (const char* name : {"RzToolbar1", "TabControl1", "Panel1", "StatusBar1", "RzClockStatus1", "rzspStatus",
                             "spSetting", "MainMenu1", "lblAvailPoints", "rlVersion", "Save1", "Delete1"})
        EXPECT_NE(w.findChild<QObject*>(name), nullptr) << name;

    QStringList toolbar;
    for (QAction* action : w.RzToolbar1->actions())
        toolbar << w.RzToolbar1->widgetForAction(action)->objectName();
    EXPECT_EQ(
        toolbar,
        QStringList(
            {"sbNew",     "btnOpen",        "sbSave",      "rs1",           "sbPrint",     "rs2",
             "ebSummary", "ebAddInfo",      "ebQuickRoll", "rs3",           "sbQuickView", "sbAnnotatedCostBreakdown",
             "rs4",       "rtbRecalculate", "rs5",         "sbPreferences", "rs6",         "sbClose",
             "rs7",       "pnlPoints",      "rlVersion"}));
    EXPECT_EQ(w.RzToolbar1->rlVersion->text(), GetShortVersionText());
    EXPECT_EQ(w.spSetting->text(), "Default");

    QStringList menus;
    for (QAction* menu : w.MainMenu1->actions())
        menus << menu->text();
    EXPECT_EQ(menus, QStringList({"&File", "&View", "&Action", "&Catalogs", "&Settings", "&Tools", "&Help"}));

    QStringList tabs;
    QStringList pages;
    for (int i = 0; i < w.TabControl1->count(); ++i)
        tabs << w.TabControl1->tabText(i);
    for (int i = 0; i < w.Panel1->count(); ++i)
        pages << w.Panel1->widget(i)->objectName();
    EXPECT_EQ(tabs, QStringList({"Basic Info", "Advantages/Disadvantages", "Skills", "Quirks", "Possessions", "Story",
                                 "Notes"}));
    EXPECT_EQ(pages, QStringList({"frmBasicInfo", "frmPageADs", "frmPageSkills", "frmPageQuirks", "frmPageEquip",
                                  "frmHistory", "frmNotes"}));
    EXPECT_EQ(enabledPages(w), QStringList{"frmBasicInfo"});
    EXPECT_EQ(w.EnabledPage(), w.Page(TfrmMain::BasicInfoPage));
    EXPECT_EQ(w.Panel1->currentWidget(), w.Page(TfrmMain::BasicInfoPage));
    EXPECT_EQ(w.TabControl1->currentIndex(), 0);
}

TEST_F(MainWindow, CreationLoadsTheLastCharacterElseTheSampleElseTheFirstButNeverARaceOrTemplate) {
    struct Case {
        const char* what;
        QList<QVariantList> characters;
        std::optional<int> lastPC;
        int loaded;
        QList<int> races = {};
        QList<int> templates = {};
    };
    const QList<QVariantList> three = {{5, "Zed"}, {1, "Alpha"}, {2, "Sample Character"}};
    const Case cases[] = {
        {"first start: the sample character, whatever its case", {{1, "Alpha"}, {2, "sAMPLE cHARACTER"}}, {}, 2},
        {"first start without a sample: the first character by name", {{5, "Zed"}, {3, "Alpha"}}, {}, 3},
        {"LastPC -1 counts as a first start", three, -1, 2},
        {"the character shown at the last exit", three, 5, 5},
        {"LastPC names no row: the sample", three, 99, 2},
        {"the first character by name, letter case ignored", {{2, "Beta"}, {8, "alpha"}}, 99, 8},
        {"LastPC names a race: the sample", three, 1, 2, {1}},
        {"LastPC names a template and the sample is a race: the first character", three, 5, 1, {2}, {5}},
        {"a first start never takes a race or template for the sample or the first row",
         {{1, "Alpha"}, {2, "Sample Character"}, {3, "Beta"}}, {}, 3, {1}, {2}},
        {"only races and templates: a new character", {{1, "Elf"}, {2, "Soldier"}}, 2, -1, {1}, {2}},
        {"an empty table: an empty new character", {}, 4, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDataFolder caseHome;
        buildSetting(c.characters);
        {
            Database setting(Database::settingFilePath(SettingBuilder::settingFolder("Default")));
            for (const int code : c.races)
                setting.exec("UPDATE pcinfo SET UseAsRace = 1 WHERE Code = ?", {code});
            for (const int code : c.templates)
                setting.exec("UPDATE pcinfo SET UseAsTemplate = 1 WHERE Code = ?", {code});
        }
        if (c.lastPC)
            ini().writeInteger("Tables", "LastPC", *c.lastPC);
        TfrmMain& w = open();
        EXPECT_EQ(w.PC().Code, c.loaded);
        // Found by its code: the character tables' cursors have not read their rows for it.
        EXPECT_TRUE(dm->tblPCinfo->rowsDeferred());
        EXPECT_TRUE(dm->workPCinfo->rowsDeferred());
        w.PlaceCharacterCursors();
        if (c.loaded != -1) {
            EXPECT_EQ(w.PC().Name, storedName(c.loaded));
            EXPECT_EQ(dm->tblPCinfo->asInt("Code"), c.loaded);
            EXPECT_EQ(dm->workPCinfo->asInt("Code"), c.loaded);
            // Placed by the character's key: the cursors still have not read the other characters.
            EXPECT_TRUE(dm->tblPCinfo->rowsDeferred());
            EXPECT_TRUE(dm->workPCinfo->rowsDeferred());
            // Read, they stand on the character among all of them.
            EXPECT_EQ(dm->tblPCinfo->valueAt(dm->tblPCinfo->recNo() - 1, dm->tblPCinfo->fieldIndex("Code")).toInt(),
                      c.loaded);
        }
        EXPECT_FALSE(w.PC().Modified());
        EXPECT_FALSE(w.RzToolbar1->sbSave->isEnabled());
        EXPECT_FALSE(w.Save1->isEnabled());
        EXPECT_EQ(services.messages(), QStringList());
        window.reset();
        dm.reset();
    }
}

TEST_F(MainWindow, AllPagesShowTheLoadedCharacterBeforeAnythingCanBeSaved) {
    buildSetting({{1, "Alpha"}});
    open();
    EXPECT_EQ(withoutToolbarStyle(takePageLog()),
              QStringList({"frmBasicInfo.ShowPC", "frmPageSkills.RefreshPage(full)", "frmPageQuirks.RefreshPage(full)",
                           "frmPageADs.RefreshPage(full)", "frmPageEquip.RefreshPage"}));

    // Activation and the first idle moment show the character on the basic page again, which takes the focus.
    showActive();
    EXPECT_EQ(takePageLog(), QStringList({"frmBasicInfo.ShowPC", "frmBasicInfo.ShowPC"}));
    EXPECT_TRUE(page(TfrmMain::BasicInfoPage)->hasFocus());
}

TEST_F(MainWindow, SaveIsEnabledExactlyWhileTheCharacterIsModified) {
    buildSetting({{1, "Alpha"}});
    TfrmMain& w = open();
    showActive();
    EXPECT_FALSE(w.RzToolbar1->sbSave->isEnabled());

    w.PC().Name = "Alpha the Bold";
    w.PC().SetModified(true);
    EXPECT_TRUE(w.RzToolbar1->sbSave->isEnabled());
    EXPECT_TRUE(w.Save1->isEnabled());

    w.PC().Save();
    EXPECT_FALSE(w.RzToolbar1->sbSave->isEnabled());
    EXPECT_FALSE(w.Save1->isEnabled());
    EXPECT_EQ(storedName(1), "Alpha the Bold");
}

TEST_F(MainWindow, EveryTabShowsAndEnablesItsPageOnly) {
    struct Case {
        int tab;
        QStringList calls;
        bool statusCleared;
    };
    const Case cases[] = {
        {TfrmMain::AdvDisadsPage, {"frmPageADs.RefreshPage(full)"}, false},
        {TfrmMain::SkillsPage, {"frmPageSkills.RefreshPage(full)"}, false},
        {TfrmMain::QuirksPage, {"frmPageQuirks.RefreshPage(full)"}, false},
        {TfrmMain::PossessionsPage, {"frmPageEquip.RefreshPage"}, false},
        {TfrmMain::StoryPage, {"frmHistory.ShowPC"}, true},
        {TfrmMain::NotesPage, {"frmNotes.ShowPC"}, true},
        {TfrmMain::BasicInfoPage, {"frmBasicInfo.ShowPC"}, true},
    };
    buildSetting({{1, "Alpha"}});
    TfrmMain& w = open();
    showActive();
    for (const Case& c : cases) {
        SCOPED_TRACE(TfrmMain::tabCaption(c.tab).toStdString());
        w.rzspStatus->setText("12 skills");
        takePageLog();
        QTest::mouseClick(w.TabControl1, Qt::LeftButton, {}, w.TabControl1->tabRect(c.tab).center());
        EXPECT_EQ(w.TabControl1->currentIndex(), c.tab);
        EXPECT_EQ(takePageLog(), c.calls);
        EXPECT_EQ(enabledPages(w), QStringList{TfrmMain::pageName(c.tab)});
        EXPECT_EQ(w.Panel1->currentWidget(), w.Page(c.tab));
        EXPECT_TRUE(w.Page(c.tab)->isVisible());
        EXPECT_TRUE(w.TabControl1->isEnabled());
        EXPECT_EQ(w.rzspStatus->text().isEmpty(), c.statusCleared);
    }
    // The story and notes were shown for a character that was stored already: nothing was saved.
    EXPECT_EQ(w.PC().Code, 1);
    EXPECT_FALSE(w.PC().Modified());
}

TEST_F(MainWindow, StoryAndNotesStoreANewCharacterFirstAndStayAwayWhenThatFails) {
    buildSetting();
    TfrmMain& w = open();
    showActive();
    ASSERT_EQ(w.PC().Code, -1);

    // A save that fails leaves the basic page shown.
    w.PC().SetSkillsPageCallback([](TPC&) { throw DatabaseError("The disk is full."); });
    QTest::mouseClick(w.TabControl1, Qt::LeftButton, {}, w.TabControl1->tabRect(TfrmMain::StoryPage).center());
    // The new character has no name, and the refused save gives it none.
    EXPECT_EQ(services.messages(), QStringList{"The character could not be saved.\r\n\nThe disk is full."});
    EXPECT_EQ(services.calls.last().kind, Services::MessageKind::Error);
    EXPECT_EQ(w.TabControl1->currentIndex(), TfrmMain::BasicInfoPage);
    EXPECT_EQ(enabledPages(w), QStringList{"frmBasicInfo"});
    EXPECT_EQ(w.PC().Code, -1);
    EXPECT_EQ(w.PC().Name, "");
    // The character the user never touched is not left modified: Save stays off and closing asks nothing.
    EXPECT_FALSE(w.PC().Modified());
    EXPECT_FALSE(w.RzToolbar1->sbSave->isEnabled());
    EXPECT_FALSE(w.Save1->isEnabled());

    // Unmodified as it is, the new character is stored before the notes page shows.
    w.PC().SetSkillsPageCallback({});
    w.PC().SetModified(false);
    QTest::mouseClick(w.TabControl1, Qt::LeftButton, {}, w.TabControl1->tabRect(TfrmMain::NotesPage).center());
    EXPECT_EQ(w.TabControl1->currentIndex(), TfrmMain::NotesPage);
    EXPECT_EQ(enabledPages(w), QStringList{"frmNotes"});
    ASSERT_NE(w.PC().Code, -1);
    EXPECT_EQ(storedName(w.PC().Code), w.PC().Name);
    EXPECT_FALSE(w.PC().Modified());
}

TEST_F(MainWindow, ListsChangedRecalculatesAndShowsTheCharacterOnEveryListPage) {
    buildSetting({{1, "Alpha"}});
    TfrmMain& w = open();
    const QStringList refreshed = {"frmBasicInfo.ShowPC", "frmPageADs.RefreshPage(full)",
                                   "frmPageSkills.RefreshPage(full)", "frmPageQuirks.RefreshPage(full)",
                                   "frmPageEquip.RefreshPage"};
    takePageLog();
    const int busyBefore = services.count("beginBusy");
    w.PC().SkillsCostCache = 12;
    w.PC().OnListsChanged(w.PC());
    EXPECT_EQ(takePageLog(), refreshed);
    EXPECT_EQ(services.count("beginBusy"), busyBefore + 1);
    EXPECT_EQ(services.busyDepth, 0);
    // The toolbar's recalculation keeps the cached skill cost; the forced one drops it, so the summary counts the
    // skills again (the character has none).
    EXPECT_FLOAT_EQ(w.PC().SkillsCostCache, 12);
    EXPECT_EQ(w.LastSummary().Skills, "12");

    w.ForcesRecalculations();
    EXPECT_EQ(takePageLog(), refreshed);
    EXPECT_FLOAT_EQ(w.PC().SkillsCostCache, 0);
    EXPECT_EQ(w.LastSummary().Skills, "0");
}

TEST_F(MainWindow, PlacementIsRestoredAtCreationAndSavedWhenTheWindowGoes) {
    buildSetting();
    QSize nearlyTheScreen;
    {
        TfrmMain& w = open();
        // No stored placement: the screen less 10 pixels each way.
        nearlyTheScreen = w.screen()->geometry().size() - QSize(10, 10);
        EXPECT_EQ(w.pos(), QPoint(0, 0));
        EXPECT_EQ(w.size(), nearlyTheScreen);
        freeWindow();
    }
    EXPECT_EQ(ini().readInteger("frmMain", "Width", 0), nearlyTheScreen.width());
    EXPECT_EQ(ini().readInteger("frmMain", "Height", 0), nearlyTheScreen.height());

    ini().writeInteger("frmMain", "Left", 30);
    ini().writeInteger("frmMain", "Top", 20);
    ini().writeInteger("frmMain", "Width", 700);
    ini().writeInteger("frmMain", "Height", 500);
    TfrmMain& w = open();
    EXPECT_EQ(w.pos(), QPoint(30, 20));
    EXPECT_EQ(w.size(), QSize(700, 500));
    w.resize(650, 450);
    freeWindow();
    EXPECT_EQ(ini().readInteger("frmMain", "Width", 0), 650);
    EXPECT_EQ(ini().readInteger("frmMain", "Height", 0), 450);
    EXPECT_EQ(ini().readInteger("frmMain", "Left", 0), 30);
}

TEST_F(MainWindow, ThePageAreaKeepsTheShownPageAsLargeAsItself) {
    buildSetting();
    TfrmMain& w = open();
    showActive();
    for (const QSize size : {QSize(700, 500), QSize(760, 560)}) {
        w.resize(size);
        QCoreApplication::processEvents();
        EXPECT_EQ(w.EnabledPage()->size(), w.Panel1->contentsRect().size());
    }
}

// The page area's size limits hold every page, so a page not shown yet that needs more room than the shown one is
// never squeezed, neither before nor after its tab is chosen. The window itself may stay smaller (a small screen): the
// pages then scroll.
TEST_F(MainWindow, ThePagesAreNoSmallerThanTheLargestAndScrollInASmallerWindow) {
    buildSetting();
    TfrmMain& w = open();
    const QSize largest(1200, 900);
    page(TfrmMain::SkillsPage)->setMinimumSize(largest);
    w.resize(400, 300);
    showActive();
    EXPECT_GE(w.Panel1->minimumSizeHint().width(), largest.width());
    EXPECT_GE(w.Panel1->minimumSizeHint().height(), largest.height());
    // The layouts pass the new limits on in the message loop: the page area grows, the window keeps its size.
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.Panel1->width() >= largest.width(); }));
    EXPECT_GE(w.Panel1->height(), largest.height());
    EXPECT_LT(w.width(), largest.width());
    auto* pages = qobject_cast<QScrollArea*>(w.Panel1->parentWidget()->parentWidget());
    ASSERT_NE(pages, nullptr);
    EXPECT_TRUE(pages->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(pages->verticalScrollBar()->isVisible());
    EXPECT_EQ(w.Panel1->currentWidget(), w.Page(TfrmMain::BasicInfoPage));

    w.TabControl1->setCurrentIndex(TfrmMain::SkillsPage);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.Panel1->currentWidget(), w.Page(TfrmMain::SkillsPage));
    EXPECT_GE(w.Page(TfrmMain::SkillsPage)->width(), largest.width());
    EXPECT_GE(w.Page(TfrmMain::SkillsPage)->height(), largest.height());
    EXPECT_LT(w.width(), largest.width());
}

// The status bar names the setting that was opened, whatever [Settings] Start asked for.
TEST_F(MainWindow, TheStatusBarNamesTheSettingActuallyOpened) {
    struct Case {
        const char* start;
        const char* shown;
    };
    const Case cases[] = {
        {"Nowhere", "Default"},   // names no setting: the setting "Default" opens
        {"skirmish", "Skirmish"}, // another letter case: the row's own name
        {"Skirmish", "Skirmish"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        TempDataFolder caseHome;
        SettingBuilder().addSetting("Default", "Default").addSetting("Skirmish", "Skirmish").startWith(c.start);
        TDM1 module;
        TfrmMain w(module);
        EXPECT_EQ(w.spSetting->text(), c.shown);
        // The name asked for is kept for the rest of the program.
        EXPECT_EQ(CurrentSettingName, c.start);
    }
}

TEST_F(MainWindow, TheStatusBarShowsTheNewNameOfTheSettingInUseAtOnce) {
    buildSetting({{1, "Alpha"}});
    TfrmMain& w = open();
    ASSERT_EQ(w.spSetting->text(), "Default");
    ASSERT_TRUE(dm->tblSettings->locate("name", "Default"));
    dm->tblSettings->edit();
    dm->tblSettings->setValue("name", "Home");
    dm->tblSettings->post();
    EXPECT_EQ(w.spSetting->text(), "Home");
}

TEST_F(MainWindow, AStartOnAnotherSettingSaysWhichAndShowsNoneOfItsRowsAsTheLastCharacter) {
    // The remembered setting "Gone" was deleted; its LastPC 7 is the code of an unrelated character of "Default".
    SettingBuilder()
        .addSetting("Default", "Default")
        .addRows("Default", "pcinfo", {"Code", "Name", "UseAsTemplate", "ST", "DX", "IQ", "HT", "PointTotal"},
                 {{5, "Soldier", 1, 10, 10, 10, 10, 100},
                  {6, "Hero", 0, 10, 10, 10, 10, 100},
                  {7, "Zed", 0, 10, 10, 10, 10, 100}})
        .startWith("Gone");
    ini().writeInteger("Tables", "LastPC", 7);
    TfrmMain& w = open();
    EXPECT_EQ(services.messages(),
              QStringList{"The setting \"Gone\" that QIRO opened last is no longer in the settings list, so QIRO "
                          "opened the setting \"Default\" instead.  It opens that setting from now on; to choose "
                          "another, use Settings > Select..."});
    EXPECT_EQ(w.spSetting->text(), "Default");
    // LastPC belonged to the other setting: the first character by name opens, never the template.
    EXPECT_EQ(w.PC().Code, 6);
    EXPECT_EQ(ini().readString("Settings", "Start"), "Default");
    window.reset();
    dm.reset();

    // The next start opens the same setting without a word, and its LastPC counts again.
    services.calls.clear();
    ini().writeInteger("Tables", "LastPC", 7);
    TfrmMain& again = open();
    EXPECT_EQ(services.messages(), QStringList());
    EXPECT_EQ(again.PC().Code, 7);
}

TEST(MainWindowPlacement, TheFirstStartFrameLiesInsideTheScreensFreeArea) {
    struct Case {
        const char* what;
        QRect screen;
        QRect available;
        QRect frame;
    };
    const Case cases[] = {
        {"no panels", QRect(0, 0, 1280, 1024), QRect(0, 0, 1280, 1024), QRect(0, 0, 1270, 1014)},
        {"a panel at the bottom", QRect(0, 0, 1280, 1024), QRect(0, 0, 1280, 994), QRect(0, 0, 1270, 994)},
        {"a panel at the top", QRect(0, 0, 1280, 1024), QRect(0, 30, 1280, 994), QRect(0, 30, 1270, 994)},
        {"a dock at the left", QRect(0, 0, 1280, 1024), QRect(64, 0, 1216, 1024), QRect(64, 0, 1216, 1014)},
        {"a second screen", QRect(1280, 0, 1920, 1080), QRect(1280, 0, 1920, 1040), QRect(1280, 0, 1910, 1040)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QRect frame = TfrmMain::firstStartFrame(c.screen, c.available);
        EXPECT_EQ(frame, c.frame);
        EXPECT_TRUE(c.available.contains(frame));
    }
}

// A configuration file that cannot be written does not keep the window open; the user is told once, with the file.
TEST_F(MainWindow, AConfigurationThatCannotBeWrittenIsReportedOnceAtClose) {
    buildSetting({{1, "Alpha"}});
    open();
    showActive();
    // A folder in the file's place: no write can replace it, whoever runs the test.
    QFile::remove(home.file("QIRO.INI"));
    ASSERT_TRUE(QDir().mkpath(home.file("QIRO.INI")));
    services.calls.clear();
    EXPECT_TRUE(closeWindow());
    ASSERT_EQ(services.messages().size(), 1) << services.messages().join(" | ").toStdString();
    EXPECT_EQ(services.calls.last().kind, Services::MessageKind::Warning);
    EXPECT_TRUE(services.messages()[0].contains("\"" + QDir::toNativeSeparators(home.file("QIRO.INI")) + "\""))
        << services.messages()[0].toStdString();
    EXPECT_TRUE(services.messages()[0].contains("could not be written"));
}

} // namespace

// A last character whose stored values do not all read is shown with their defaults, the warning names them, and Save
// is enabled from the start so that the user can keep the change.
TEST_F(MainWindow, ALastCharacterWithValuesThatDoNotReadStartsModified) {
    buildSetting({{1, "Alpha"}});
    {
        Database db(Database::settingFilePath(SettingBuilder::settingFolder("Default")));
        db.exec("UPDATE pcinfo SET ST = 'x' WHERE Code = 1");
    }
    TfrmMain& w = open();
    EXPECT_EQ(w.PC().ST, 10);
    EXPECT_TRUE(w.PC().Modified());
    EXPECT_TRUE(w.RzToolbar1->sbSave->isEnabled());
    ASSERT_EQ(services.messages().size(), 1);
    EXPECT_TRUE(services.messages().first().contains("Table 'pcinfo', field 'ST': 'x'"));
}
