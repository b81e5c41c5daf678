/*
 * Tests closing the main window. They check when a modified character is saved, asked about or
 * kept after a failed save. They check which ini sections (Tables, Windows, Preferences, Filter) a
 * close writes, and how stored preferences are read, applied to the window and the character, and
 * written back. They also cover how the side-window toggles default from the screen width, and
 * what is kept after a failed start. Each test builds a setting through the fixture, opens the
 * window, acts on it, then reads the ini file and the stored character back.
 */
#include "MainWindowFixture.h"

#include "SettingBuilder.h"
#include "datastore/sql/DatabaseError.h"
#include "model/TPC.h"
#include "shell/MainToolbar.h"
#include "shell/StatusClock.h"

#include <QAction>
#include <QTest>
#include <QToolButton>

namespace {

using MainWindowClose = MainWindowFixture;

// The keys and values of a section, in file order.
QStringList sectionLines(const IniFile& ini, const QString& section) {
    QStringList lines;
    // Every value is read as a string, so the tests compare booleans in their stored form, such as
    // Summary=0.
    for (const QString& key : ini.readSection(section))
        lines << key + u'=' + ini.readString(section, key);
    return lines;
}

// The 30 keys a close writes to Preferences, in the order it must write them; the comparison
// against readSection also fails on any extra or missing key.
const QStringList preferenceKeys = {"CheckDefaults",
                                    "CheckManeuverDefaults",
                                    "CheckModifiers",
                                    "AutoAdjustLevels",
                                    "AutoHidePossessionItems",
                                    "ImportConfirmAction",
                                    "AutoQPSelect",
                                    "AutoSave",
                                    "FatigueAttribute",
                                    "FatigueModifier",
                                    "WillAttribute",
                                    "WillModifier",
                                    "HitPointsAttribute",
                                    "HitPointsModifier",
                                    "AutoShowClock",
                                    "ShowImportErrors",
                                    "WarnPreReqs",
                                    "LimitMax75",
                                    "SpellCostLessThan1",
                                    "AlwaysUseEnhLimits",
                                    "addBehavior",
                                    "prevSelectionOption",
                                    "RacialAttributeBonuses",
                                    "ShowDefaultBlock",
                                    "DoubleInPlayAttributeCost",
                                    "showBtnLabels",
                                    "UseDeleteKey",
                                    "AutoUseADWizards",
                                    "nameChange",
                                    "showFlatButtons"};

TEST_F(MainWindowClose, AModifiedCharacterIsSavedAsTheAnswerOrAutoSaveSays) {
    // asked says whether a save confirmation is expected; saved says whether character 2 must read
    // back with the new name.
    struct Case {
        const char* what;
        bool autoSave;
        Services::Button answer;
        bool asked;
        bool saved;
    };
    const Case cases[] = {
        {"answered Yes", false, Services::Button::Yes, true, true},
        {"answered No: closed without saving", false, Services::Button::No, true, false},
        {"AutoSave: saved without a question", true, Services::Button::None, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own data folder and FakeServices, and its checks read caseServices,
        // so no stored character or queued answer carries over from an earlier case.
        TempDataFolder caseHome;
        FakeServices caseServices;
        buildSetting({{1, "Alpha"}, {2, "Beta"}});
        // LastPC 2 makes the window open Beta, the character each case modifies.
        ini().writeInteger("Tables", "LastPC", 2);
        ini().writeBool("Preferences", "AutoSave", c.autoSave);
        TfrmMain& w = open();
        showActive();
        w.PC().Name = "Beta the Brave";
        w.PC().SetModified(true);

        // An answer is queued only when a question is expected; the AutoSave case then checks that
        // no message appeared at all.
        if (c.asked)
            caseServices.answerNext(c.answer);
        EXPECT_TRUE(closeWindow());
        EXPECT_FALSE(w.isVisible());
        if (c.asked) {
            ASSERT_EQ(caseServices.messages(), QStringList{saveQuestion});
            EXPECT_EQ(caseServices.calls.last().kind, Services::MessageKind::Confirmation);
            EXPECT_EQ(caseServices.calls.last().buttons, Services::Button::Yes | Services::Button::No);
        } else {
            EXPECT_EQ(caseServices.messages(), QStringList());
        }
        // Character 2 reads back as "Beta the Brave" only in the Yes and AutoSave cases; after No
        // the database still holds "Beta".
        EXPECT_EQ(storedName(2), c.saved ? "Beta the Brave" : "Beta");
        // LastPC is written as 2 in every case, also when the character was not saved.
        EXPECT_EQ(ini().readInteger("Tables", "LastPC", 0), 2);
        // The window is released first, then the data module, so the next case opens both afresh.
        window.reset();
        dm.reset();
    }
}

TEST_F(MainWindowClose, ASaveThatFailsKeepsTheWindowOpenAndWritesNothing) {
    buildSetting({{1, "Alpha"}});
    TfrmMain& w = open();
    showActive();
    w.PC().Name = "Alpha the Bold";
    w.PC().SetModified(true);
    // Throwing DatabaseError from this callback makes the save fail, which the close must report
    // while staying open.
    w.PC().SetSkillsPageCallback([](TPC&) { throw DatabaseError("The disk is full."); });

    EXPECT_FALSE(closeWindow());
    // The save question comes first, then the error, which joins the character's name and the
    // exception text with "\r\n\n".
    EXPECT_EQ(services.messages(),
              QStringList({saveQuestion, "The character \"Alpha the Bold\" could not be saved.\r\n\nThe disk is full."}));
    EXPECT_EQ(services.calls.last().kind, Services::MessageKind::Error);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.PC().Modified());
    EXPECT_TRUE(w.RzToolbar1->sbSave->isEnabled());
    // A refused close writes nothing, so neither Tables nor Preferences exists in the ini file
    // yet.
    EXPECT_FALSE(ini().sectionExists("Tables"));
    EXPECT_FALSE(ini().sectionExists("Preferences"));

    // Once saving works again the same close saves and ends.
    w.PC().SetSkillsPageCallback({});
    EXPECT_TRUE(closeWindow());
    EXPECT_EQ(storedName(1), "Alpha the Bold");
    EXPECT_EQ(ini().readInteger("Tables", "LastPC", 0), 1);
}

TEST_F(MainWindowClose, AnEditStillHeldByAPageIsHandedOverAndSaved) {
    buildSetting({{1, "Alpha"}});
    TfrmMain& w = open();
    showActive();
    // The pending edit runs only when the close asks the pages to commit; it is what makes the
    // character modified and so triggers the question.
    page(TfrmMain::NotesPage)->pendingEdit = [&w] {
        w.PC().Name = "Alpha of the Notes";
        w.PC().SetModified(true);
    };
    EXPECT_TRUE(closeWindow());
    EXPECT_EQ(services.messages(), QStringList{saveQuestion});
    EXPECT_EQ(storedName(1), "Alpha of the Notes");
    // CommitPendingEdit is logged once per page, so every page is asked, not only the one shown.
    EXPECT_EQ(takePageLog().filter("CommitPendingEdit").size(), TfrmMain::PageCount);
}

TEST_F(MainWindowClose, CloseWritesTheCharacterTheToggleStatesEveryPreferenceAndTheFilter) {
    buildSetting({{1, "Alpha"}, {7, "Sample Character"}});
    TfrmMain& w = open();
    showActive();
    // Checking AddInfo here is what makes the Windows section below read AddInfo=1 while the
    // others keep their width default.
    w.RzToolbar1->ebAddInfo->setChecked(true);
    ASSERT_TRUE(closeWindow());

    const IniFile file = ini();
    // Tables holds a single line, LastPC=7.
    EXPECT_EQ(sectionLines(file, "Tables"), QStringList{"LastPC=7"});
    // The offscreen screen is 800 pixels wide: the side windows start hidden.
    EXPECT_EQ(sectionLines(file, "Windows"), QStringList({"Summary=0", "AddInfo=1", "QuickRoll=0"}));
    EXPECT_EQ(file.readSection("Preferences"), preferenceKeys);
    // The filter condition is written even when empty.
    EXPECT_EQ(sectionLines(file, "Filter"), QStringList{"Condition="});
}

TEST_F(MainWindowClose, StoredPreferencesAreHonouredAndWrittenBackUnchangedAlsoWithoutCharacters) {
    // Every key away from its default.
    const QStringList stored = {"CheckDefaults=0",
                                "CheckManeuverDefaults=0",
                                "CheckModifiers=0",
                                "AutoAdjustLevels=0",
                                "AutoHidePossessionItems=0",
                                "ImportConfirmAction=0",
                                "AutoQPSelect=0",
                                "AutoSave=1",
                                "FatigueAttribute=1",
                                "FatigueModifier=-2",
                                "WillAttribute=3",
                                "WillModifier=4",
                                "HitPointsAttribute=0",
                                "HitPointsModifier=-5",
                                "AutoShowClock=0",
                                "ShowImportErrors=1",
                                "WarnPreReqs=0",
                                "LimitMax75=0",
                                "SpellCostLessThan1=0",
                                "AlwaysUseEnhLimits=0",
                                "addBehavior=2",
                                "prevSelectionOption=1",
                                "RacialAttributeBonuses=0",
                                "ShowDefaultBlock=0",
                                "DoubleInPlayAttributeCost=0",
                                "showBtnLabels=0",
                                "UseDeleteKey=1",
                                "AutoUseADWizards=0",
                                "nameChange=2",
                                "showFlatButtons=0"};
    buildSetting();
    // Each line is split at its first '=': "FatigueModifier=-2" gives the key FatigueModifier and
    // the value "-2".
    for (const QString& line : stored)
        ini().writeString("Preferences", line.section(u'=', 0, 0), line.section(u'=', 1));
    TfrmMain& w = open();

    const MainPreferences& p = w.Preferences();
    EXPECT_TRUE(p.model.AutoSave);
    EXPECT_FALSE(p.model.CheckDefaults);
    EXPECT_FALSE(p.model.RacialAttributeBonuses);
    EXPECT_EQ(p.model.FatigueAttribute, 1);
    EXPECT_EQ(p.model.HitPointsModifier, -5);
    EXPECT_EQ(p.addBehavior, 2);
    EXPECT_EQ(p.nameChange, 2);
    EXPECT_FALSE(p.DoubleInPlayAttributeCost);
    // The character follows the model's part.
    EXPECT_TRUE(w.PC().Preferences().AutoSave);
    EXPECT_FALSE(w.PC().Preferences().ShowDefaultBlock);
    // The two limits the model reads from the window's part as well.
    EXPECT_FALSE(w.PC().Preferences().LimitMax75);
    EXPECT_FALSE(w.PC().Preferences().WarnPreReqs);
    // The window follows its own part: no clock, the Delete key, icon-only raised buttons.
    EXPECT_TRUE(w.RzClockStatus1->isHidden());
    EXPECT_FALSE(w.RzClockStatus1->isRunning());
    EXPECT_EQ(w.Delete1->shortcut(), QKeySequence(Qt::Key_Delete));
    EXPECT_EQ(w.RzToolbar1->sbNew->toolButtonStyle(), Qt::ToolButtonIconOnly);
    EXPECT_FALSE(w.RzToolbar1->sbNew->autoRaise());
    EXPECT_TRUE(takePageLog().contains("frmPageSkills.ApplyToolbarStyle(plain,raised)"));

    ASSERT_TRUE(closeWindow());
    // The Preferences section reads back line for line as stored, in the same order, so no value
    // was changed by reading and writing it.
    EXPECT_EQ(sectionLines(ini(), "Preferences"), stored);
    // With no characters in the setting, LastPC is written as -1.
    EXPECT_EQ(ini().readInteger("Tables", "LastPC", 0), -1);
}

TEST_F(MainWindowClose, TheDefaultsShowTheClockCaptionsFlatButtonsAndCtrlDel) {
    buildSetting();
    TfrmMain& w = open();
    EXPECT_FALSE(w.RzClockStatus1->isHidden());
    EXPECT_TRUE(w.RzClockStatus1->isRunning());
    EXPECT_FALSE(w.RzClockStatus1->text().isEmpty());
    EXPECT_EQ(w.Delete1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    EXPECT_EQ(w.RzToolbar1->sbNew->text(), "New");
    EXPECT_TRUE(w.RzToolbar1->sbNew->autoRaise());
    EXPECT_TRUE(takePageLog().contains("frmPageEquip.ApplyToolbarStyle(labels,flat)"));

    // The preferences dialog hands changes back: clock, Delete key and toolbar follow.
    MainPreferences changed = w.Preferences();
    changed.AutoShowClock = false;
    changed.UseDeleteKey = true;
    changed.showBtnLabels = false;
    changed.model.AutoSave = true;
    w.SetPreferences(changed);
    EXPECT_TRUE(w.RzClockStatus1->isHidden());
    EXPECT_EQ(w.Delete1->shortcut(), QKeySequence(Qt::Key_Delete));
    EXPECT_EQ(w.RzToolbar1->sbNew->text(), QString());
    EXPECT_TRUE(w.PC().Preferences().AutoSave);
}

TEST_F(MainWindowClose, TheToggleStatesComeFromTheFileElseFromTheScreenWidth) {
    // The side windows are shown by default only on screens wider than 800 pixels: 800 gives
    // false, 801 gives true.
    for (const auto& [width, shown] : {std::pair{640, false}, {800, false}, {801, true}, {1920, true}})
        EXPECT_EQ(TfrmMain::sideWindowsShownByDefault(width), shown) << width;

    buildSetting();
    // A value written as a bool and one written as the string "0" are both read.
    ini().writeBool("Windows", "Summary", true);
    ini().writeString("Windows", "AddInfo", "0");
    TfrmMain& w = open();
    EXPECT_TRUE(w.RzToolbar1->ebSummary->isChecked());
    EXPECT_FALSE(w.RzToolbar1->ebAddInfo->isChecked());
    EXPECT_FALSE(w.RzToolbar1->ebQuickRoll->isChecked()); // missing: the 800-pixel screen's default
    // The View menu items mirror the toolbar toggles.
    EXPECT_TRUE(w.Summary1->isChecked());
    EXPECT_FALSE(w.AdditionalInformation1->isChecked());
    EXPECT_FALSE(w.QuickRoll1->isChecked());
}

// The data module could not open the setting: the window closes at its first activation, and the stored
// preferences and LastPC survive the failed start.
TEST_F(MainWindowClose, AfterAFailedStartTheWindowClosesAtActivationAndKeepsTheStoredSections) {
    // The setting's start list names a setting "Broken", which the data module then fails to open,
    // as the assertion below requires.
    SettingBuilder().addListRow("Broken", "Broken").startWith("Broken");
    IniFile file = ini();
    file.writeInteger("Tables", "LastPC", 12);
    file.writeBool("Windows", "Summary", true);
    file.writeBool("Preferences", "AutoSave", true);
    file.writeString("Preferences", "nameChange", "2");
    file.writeString("Filter", "Condition", "Name = 'X'");
    // The four sections are snapshotted before the window opens, to show the failed start leaves
    // them as they were.
    const QStringList kept = {"Tables", "Windows", "Preferences", "Filter"};
    QList<QStringList> before;
    for (const QString& section : kept)
        before << sectionLines(file, section);

    // The data module is created only after the ini file is written, so it starts from these
    // stored values.
    dm = std::make_unique<TDM1>();
    ASSERT_TRUE(dm->DatabaseOpenFailed);
    // The message count is taken before open(), so any message the window itself adds would raise
    // it.
    const int messages = services.messages().size();
    TfrmMain& w = open();
    // No character is loaded, so the code is -1.
    EXPECT_EQ(w.PC().Code, -1);
    EXPECT_EQ(services.messages().size(), messages); // the data module told why; the window adds nothing

    w.show();
    w.activateWindow();
    // The close comes after activation rather than during it, so the test waits for the window to
    // hide.
    EXPECT_TRUE(QTest::qWaitFor([&w] { return !w.isVisible(); }));
    // The window is freed before reading, so anything written on its destruction is included in
    // the comparison.
    freeWindow();
    for (int i = 0; i < kept.size(); ++i)
        EXPECT_EQ(sectionLines(ini(), kept[i]), before[i]) << kept[i].toStdString();
}

} // namespace
