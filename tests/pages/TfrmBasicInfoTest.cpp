/*
 * Drives the basic information page through the real main window, where only that page is real.
 * Every other tab is a RecordingPage appending "page.Call" strings to a shared log. Tests type,
 * click, step arrows and send focus events as a user would. They then compare the character (TPC),
 * the page's controls, the toolbar's available points and the log. The setting holds Hero, the
 * races Elf and Dwarf, and Ranger built on the elf; en_US is pinned so money and dates format
 * predictably. SocietyLiteracyTest instead uses ListPageFixture's pages to follow a
 * literacy-dependent disadvantage into the available points.
 */
#include "pages/TfrmBasicInfo.h"
#include "CaseTable.h"
#include "FakeChoosers.h"
#include "FakeServices.h"
#include "ListPageFixture.h"
#include "PinnedLocale.h"
#include "RecordingPage.h"
#include "SettingBuilder.h"
#include "TempDataFolder.h"
#include "TempProgramFolder.h"
#include "WhileModal.h"
#include "datastore/TDM1.h"
#include "datastore/platform/AppPaths.h"
#include "datastore/platform/IniFile.h"
#include "datastore/sql/Database.h"
#include "datastore/sql/DatabaseError.h"
#include "datastore/text/UDFs.h"
#include "model/PointSummary.h"
#include "model/TPC.h"
#include "pages/TTmEdit.h"
#include "pages/UpDownButtons.h"
#include "shell/ColorScheme.h"
#include "shell/MainToolbar.h"
#include "shell/TfrmMain.h"
#include "shell/TfrmPicture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace {

// Money 10000000 in ten-thousandths is 10000000 / 10000 = 1000, shown as "$1,000.00".
constexpr int kHero = 1;   // ST/DX/IQ/HT 10, 12 points, $1,000 (stored in ten-thousandths), no race
constexpr int kElf = 2;    // a race: ST 12
constexpr int kDwarf = 3;  // a race: HT 12
constexpr int kRanger = 4; // built on the elf

// The real main window on a small setting with two races, the basic page real and the other pages recording what the
// main window asks of them; en_US pinned, services and choosers scripted.
class BasicInfoPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Elf and Dwarf have UseAsRace 1, and the race combo later holds exactly these two, Dwarf
        // first. Ranger's RaceCode kElf makes it a raced character. Only Hero has a LastModified
        // value.
        SettingBuilder()
            .addSetting("Default", "Default")
            .addRows("Default", "pcinfo",
                     {"Code", "Name", "PlayerName", "ST", "DX", "IQ", "HT", "InPlayST", "InPlayDX", "InPlayIQ",
                      "InPlayHT", "PointTotal", "RaceCode", "UseAsRace", "Money", "TechLevel", "SocietyLiteracy",
                      "LastModified"},
                     {{kHero, "Hero", "Pat", 10, 10, 10, 10, 10, 10, 10, 10, 12, -1, 0, 10000000, 3, 1,
                       "2020-03-04 05:06:07.000"},
                      {kElf, "Elf", "", 12, 10, 10, 10, 12, 10, 10, 10, 0, -1, 1, 0, 7, 2, QVariant()},
                      {kDwarf, "Dwarf", "", 10, 10, 10, 12, 10, 10, 10, 12, 0, -1, 1, 0, 7, 2, QVariant()},
                      {kRanger, "Ranger", "", 10, 10, 10, 10, 10, 10, 10, 10, 100, kElf, 0, 0, 7, 2, QVariant()}});
        IniFile::forBasePath(IniBasePath).writeInteger("Tables", "LastPC", kHero);
        dm = std::make_unique<TDM1>();
        // A failed open stops SetUp before the global DM1 is pointed at the new module.
        ASSERT_FALSE(dm->DatabaseOpenFailed);
        // DM1 is replaced for the test's length; TearDown puts the saved pointer back.
        previousDM1 = DM1;
        DM1 = dm.get();
        createWindow();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // Two rounds of events let the work queued by the show run before any test looks.
        processEvents();
    }

    // A new main window, not shown yet.
    void createWindow() {
        // The old window is destroyed before the new one is built, so no two windows exist at
        // once.
        window.reset();
        // Called per tab: the basic info tab gets the real TfrmBasicInfo, every other tab a
        // RecordingPage named by TfrmMain::pageName that appends to log.
        auto factory = [this](int tabIndex, TfrmMain& main) -> std::unique_ptr<CharacterPage> {
            if (tabIndex == TfrmMain::BasicInfoPage)
                return std::make_unique<TfrmBasicInfo>(main);
            return std::make_unique<RecordingPage>(TfrmMain::pageName(tabIndex), log);
        };
        window = std::make_unique<TfrmMain>(*dm, factory);
    }

    void TearDown() override {
        // The window was built on *dm, so it goes first, while DM1 still points at the module;
        // then the global is restored and the module freed.
        window.reset();
        DM1 = previousDM1;
        dm.reset();
    }

    // The factory makes a TfrmBasicInfo for this tab, so the cast finds it.
    TfrmBasicInfo& page() const { return *qobject_cast<TfrmBasicInfo*>(window->Page(TfrmMain::BasicInfoPage)); }
    TPC& pc() const { return window->PC(); }

    static void processEvents() {
        // The second round runs work that handlers in the first round queued in turn.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    // Replaces the edit's text by typing, as the user does.
    static void type(QLineEdit* edit, const QString& text) {
        // Selecting all first makes the keystrokes replace the whole text. An empty text becomes a
        // Delete of the selection, since keyClicks with no characters sends nothing. Each
        // character is a separate edit, so "11" over "10" passes through "1".
        edit->selectAll();
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        else
            QTest::keyClicks(edit, text);
        processEvents();
    }

    static void focus(QWidget* widget, QEvent::Type type) {
        // The event is sent straight to the widget, so its focus handlers run without the widget
        // really gaining or losing focus.
        QFocusEvent event(type, Qt::TabFocusReason);
        QApplication::sendEvent(widget, &event);
    }

    // The user takes the race combo's item of that name.
    void chooseRace(const QString& name) {
        QComboBox* combo = page().icRace;
        const int index = combo->findText(name);
        ASSERT_GE(index, 0) << name.toStdString();
        combo->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which only user interaction sends, so it is
        // emitted by hand to run the page's handler.
        Q_EMIT combo->activated(index);
        processEvents();
    }

    // Loads another stored character as the open command does.
    void load(int code) {
        // Modified is cleared last, so the test starts from an unmodified character whatever the
        // recalculation or ShowPC marked.
        ASSERT_TRUE(pc().Load(code));
        window->RecalculateSummary();
        page().ShowPC();
        pc().SetModified(false);
        processEvents();
    }

    void switchInPlayOn() {
        // The click toggles the box, so this expects UseInPlay to be off beforehand; the ASSERT
        // catches the opposite.
        page().cbUseInPlay->click();
        processEvents();
        ASSERT_TRUE(pc().UseInPlay);
    }

    float attributeCost(int attribute) {
        float costs[4] = {};
        // Fills four cost outputs at once; the attribute index, such as TfrmBasicInfo::AttrST,
        // picks one of them.
        pc().AttributeCosts(costs[0], costs[1], costs[2], costs[3], false);
        return costs[attribute];
    }

    // Members are built in declaration order: the locale is pinned and the folders and fakes exist
    // before SetUp runs. They are destroyed in reverse, after TearDown.
    PinnedLocale locale{QStringLiteral("en_US")};
    TempDataFolder home;
    TempProgramFolder program;
    FakeServices services;
    FakeChoosers choosers;
    QStringList log;
    std::unique_ptr<TDM1> dm;
    std::unique_ptr<TfrmMain> window;
    TDM1* previousDM1 = nullptr;
};

TEST_F(BasicInfoPageTest, EveryControlIsThereByNameAndTheEditsKeepTheSchemeColours) {
    const char* names[] = {"edName",        "edPlayerName",    "edAppearance",   "edGameName",      "edST",
                           "edDX",          "edIQ",            "edHT",           "edNewCostST",     "edNewCostDX",
                           "edNewCostIQ",   "edNewCostHT",     "edPointTotal",   "edUnspent",       "edMoney"};
    // All fifteen edits are TTmEdits with focus colouring off, so they keep the colour scheme's
    // colours rather than switching with the focus.
    for (const char* name : names) {
        auto* edit = page().findChild<TTmEdit*>(QString::fromLatin1(name));
        ASSERT_NE(edit, nullptr) << name;
        EXPECT_FALSE(edit->UseFocusColor()) << name;
    }
    const char* others[] = {"lblDateCreated", "cbTemplate", "cbRace",     "pnlRace",         "icRace",
                            "lblRaceCost",    "sbShowRaceInfo", "udST",   "udHT",            "lblST",
                            "lblHT",          "edInPlayST", "udInPlayHT", "udPointTotal",    "pnlUnspent",
                            "btnChangeUnspent", "mbTemplateOptions", "sbUserValues", "sbPicture", "rpPicture",
                            "shpPicture",     "icTL",       "icLiteracy", "cbUseEnhancedST", "cbUseInPlay"};
    for (const char* name : others)
        EXPECT_NE(page().findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_EQ(page().objectName(), "frmBasicInfo");
    // The listing panel and the Add button stay hidden on this page, and edInPlayST is hidden at
    // the start.
    EXPECT_FALSE(page().pnlListing->isVisible());
    EXPECT_FALSE(page().sbAdd->isVisible());
    EXPECT_FALSE(page().edInPlayST->isVisible());
}

TEST_F(BasicInfoPageTest, ShowsTheCharacterWithoutMarkingItModified) {
    EXPECT_FALSE(pc().Modified());
    // The title is the base caption, " - " and the character's name.
    EXPECT_EQ(window->windowTitle(), window->BaseCaption() + " - Hero");
    EXPECT_EQ(page().edName->text(), "Hero");
    EXPECT_EQ(page().edPlayerName->text(), "Pat");
    EXPECT_EQ(page().edST->text(), "10");
    EXPECT_EQ(page().edPointTotal->text(), "12");
    EXPECT_EQ(page().edMoney->text(), "$1,000.00");
    EXPECT_EQ(page().icTL->currentIndex(), 3);
    EXPECT_EQ(page().icLiteracy->currentIndex(), 1);
    // Hero's RaceCode is -1, so the combo shows no text and the race cost is "0". The combo lists
    // only the two UseAsRace rows, each item's data holding its race code.
    EXPECT_EQ(page().icRace->currentText(), "");
    EXPECT_EQ(page().lblRaceCost->text(), "0");
    EXPECT_EQ(page().icRace->count(), 2);
    EXPECT_EQ(page().icRace->itemText(0), "Dwarf");
    EXPECT_EQ(page().icRace->itemData(1).toInt(), kElf);
    // The label starts with the creation date in the locale's short format, followed by " (".
    const QString created = QLocale().toString(pc().DateCreated.date(), QLocale::ShortFormat);
    EXPECT_TRUE(page().lblDateCreated->text().startsWith(created + " (")) << page().lblDateCreated->text().toStdString();
    EXPECT_FALSE(page().pnlUnspent->isVisible());

    // ShowPC keeps the Modified state it finds, whether true or false.
    pc().SetModified(true);
    page().ShowPC();
    EXPECT_TRUE(pc().Modified());
    pc().SetModified(false);
    page().ShowPC();
    EXPECT_FALSE(pc().Modified());
}

TEST_F(BasicInfoPageTest, ShowingThePageKeepsTheCharactersState) {
    // Without a stored placement the new window stays hidden until it is shown.
    window.reset();
    IniFile::forBasePath(IniBasePath).eraseSection("frmMain");
    createWindow();
    ASSERT_FALSE(page().isVisible());
    EXPECT_FALSE(pc().Modified());
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    processEvents();
    EXPECT_FALSE(pc().Modified());
    EXPECT_EQ(page().edName->text(), "Hero");

    // A character the start left modified (stored values replaced by the load) stays so at the first show.
    window.reset();
    IniFile::forBasePath(IniBasePath).eraseSection("frmMain");
    createWindow();
    // Modified is set after the window is built but before its first show, which must keep it.
    pc().SetModified(true);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    processEvents();
    EXPECT_TRUE(pc().Modified());

    // Showing the tab again is no first show.
    pc().SetModified(true);
    // Going to the Skills tab and back shows the page again, which is not a first show.
    window->TabControl1->setCurrentIndex(TfrmMain::SkillsPage);
    window->TabControl1->setCurrentIndex(TfrmMain::BasicInfoPage);
    processEvents();
    EXPECT_TRUE(pc().Modified());
}

TEST_F(BasicInfoPageTest, TheTechLevelListHasAnItemPerLevelWithItsEra) {
    const QStringList items = TfrmBasicInfo::techLevelItems();
    // Levels 0 to 15 plus "16+" make 17 items. Each item starts with its level padded to four
    // columns: "0" plus three spaces, "10" plus two, "16+" plus one.
    ASSERT_EQ(items.size(), 17);
    const char* eras[] = {"0   Stone Age:", "1   Bronze Age (Athens):", "2   Iron Age (Rome):", "3   Medieval:",
                          "4   Renaissance/Colonial:", "5   Industrial Revolution:", "6   World War I/World War II:",
                          "7   Modern:", "8   Spacefaring:", "9   Startfaring:", "10  Antimatter:", "11  Force:",
                          "12  Gravitic:", "13  Worldbuilding:", "14  Dysonian:", "15  MT:", "16+ As you wish"};
    for (int level = 0; level < 17; ++level)
        EXPECT_TRUE(items[level].startsWith(QString::fromLatin1(eras[level]))) << items[level].toStdString();
    EXPECT_EQ(page().icTL->count(), 17);

    // Item indexes equal the levels, so index 9 sets TechLevel 9.
    page().icTL->setCurrentIndex(9);
    Q_EMIT page().icTL->activated(9);
    EXPECT_EQ(pc().TechLevel, 9);
    EXPECT_TRUE(pc().Modified());
}

TEST_F(BasicInfoPageTest, AnAttributeInPlaySpendsTheCostDifferenceOutOfPlayOnlyTheCostsFollow) {
    struct Case {
        bool inPlay;
    };
    for (const Case c : {Case{true}, Case{false}}) {
        SCOPED_TRACE(c.inPlay ? "in play" : "out of play");
        // Both cases share one fixture; reloading Hero resets ST and clears Modified before each.
        load(kHero);
        if (c.inPlay)
            switchInPlayOn();
        const float unspentBefore = pc().UnspentPoints;
        const float costBefore = attributeCost(TfrmBasicInfo::AttrST);
        log.clear();
        // Typing "11" over "10" first sets ST to 1 and then to 11; only the final state is
        // checked.
        type(page().edST, "11");
        EXPECT_EQ(pc().ST, 11);
        // The dependent skills were re-levelled after the handler returned, which refreshes the skills page.
        EXPECT_TRUE(log.contains("frmPageSkills.RefreshPage")) << log.join(", ").toStdString();
        // The difference is the rise in ST's cost from 10 to 11.
        const float difference = attributeCost(TfrmBasicInfo::AttrST) - costBefore;
        EXPECT_GT(difference, 0);
        EXPECT_EQ(page().lblST->text(), FloatToText(attributeCost(TfrmBasicInfo::AttrST)));
        // In both modes the toolbar shows Hero's 12 points minus that difference; only in play
        // does UnspentPoints drop as well.
        EXPECT_EQ(window->RzToolbar1->lblAvailPoints->text(), FloatToText(12 - difference));
        if (c.inPlay) {
            EXPECT_FLOAT_EQ(pc().UnspentPoints, unspentBefore - difference);
            EXPECT_EQ(page().edUnspent->text(), FloatToText(unspentBefore - difference));
        } else {
            EXPECT_FLOAT_EQ(pc().UnspentPoints, unspentBefore);
        }
        EXPECT_TRUE(pc().Modified());
        pc().SetModified(false);
    }
}

TEST_F(BasicInfoPageTest, TheInPlayValueFollowsOnlyWhenItEqualledTheAttribute) {
    struct Case {
        qint16 inPlayBefore;
        qint16 inPlayAfter;
    };
    for (const Case c : {Case{10, 13}, Case{9, 9}}) {
        // ST is set directly and shown, so the edit holds "10" before typing.
        pc().InPlayST = c.inPlayBefore;
        pc().ST = 10;
        page().ShowPC();
        // Case 10 to 13: "1" makes ST 1, and the in-play value equal to 10 follows to 1, then both
        // reach 13. Case 9: the in-play value never equals ST, so it stays 9.
        type(page().edST, "13");
        EXPECT_EQ(pc().ST, 13);
        EXPECT_EQ(pc().InPlayST, c.inPlayAfter) << c.inPlayBefore;
    }
}

TEST_F(BasicInfoPageTest, NumbersOutsideTheirFieldsAndTextsThatAreNoNumbersAreRefused) {
    const struct {
        QLineEdit* edit;
        const char* text;
    } cases[] = {{page().edST, "70000"}, {page().edHT, "1x"}, {page().edPointTotal, "abc"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Each refused text must raise at least one message through the scripted services.
        const int messagesBefore = services.count("message");
        type(c.edit, QString::fromLatin1(c.text));
        EXPECT_GT(services.count("message"), messagesBefore);
    }
    EXPECT_EQ(pc().ST, 7000); // every text up to "7000" was a number of the field; 70000 is not
    // "1x" sets HT to 1 on "1", and "x" is refused. In "abc" every character is refused, so
    // PointTotal stays 12.
    EXPECT_EQ(pc().HT, 1);
    EXPECT_EQ(pc().PointTotal, 12);
}

TEST_F(BasicInfoPageTest, TheArrowsStepWithinTheirRangeButATypedTotalStays) {
    page().udST->step(1);
    processEvents();
    EXPECT_EQ(pc().ST, 11);
    EXPECT_EQ(page().edST->text(), "11");

    // A typed 1500 is kept although the arrows' upper bound is 1000; the first step up then clamps
    // it to 1000.
    type(page().edPointTotal, "1500");
    EXPECT_EQ(pc().PointTotal, 1500);
    EXPECT_EQ(page().edPointTotal->text(), "1500");
    page().udPointTotal->step(1);
    EXPECT_EQ(pc().PointTotal, 1000);

    const struct {
        const char* text;
        int step;
        int expected;
    } steps[] = {{"5", 1, 6}, {"5", -1, 4}, {"1", -1, 1}, {"1000", 1, 1000}, {"1500", -1, 1000}, {"0", 1, 1},
                 {"x", 1, 2}};
    // steppedValue takes the text, the step, the minimum and the maximum. "1" down stays at the
    // minimum 1. "1500" down and "1000" up both give 1000. "0" up gives 1. "x", no number, steps
    // up to 2.
    for (const auto& s : steps)
        EXPECT_EQ(UpDownButtons::steppedValue(QString::fromLatin1(s.text), s.step, 1, 1000), s.expected) << s.text;
}

TEST_F(BasicInfoPageTest, ChangingTheUnspentPointsMovesThePointTotalByTheTruncatedDifference) {
    switchInPlayOn();
    ASSERT_EQ(page().edUnspent->text(), "12");
    // The scripted chooser answers the next text prompt with this reply.
    choosers.answerTextNext("9.5");
    page().btnChangeUnspent->click();
    processEvents();
    ASSERT_EQ(choosers.calls.size(), 1);
    EXPECT_EQ(choosers.calls[0].title, "Adjust total unspent/PC cost");
    EXPECT_EQ(choosers.calls[0].text, "Enter new value:");
    EXPECT_EQ(choosers.calls[0].value, "12");
    // Unspent goes from 12 to 9.5, a difference of -2.5 truncated to -2, so PointTotal goes from
    // 12 to 10 while the unspent edit shows 9.5 as given.
    EXPECT_EQ(pc().PointTotal, 10);
    EXPECT_EQ(page().edPointTotal->text(), "10");
    EXPECT_EQ(page().edUnspent->text(), "9.5");
    EXPECT_FLOAT_EQ(pc().UnspentPoints, 9.5f);

    pc().SetModified(false);
    const int messages = services.count("message");
    // A reply that is no number changes nothing, marks nothing modified and shows no message.
    choosers.answerTextNext("abc");
    page().btnChangeUnspent->click();
    processEvents();
    EXPECT_EQ(pc().PointTotal, 10);
    EXPECT_EQ(page().edUnspent->text(), "9.5");
    EXPECT_FALSE(pc().Modified());
    EXPECT_EQ(services.count("message"), messages);
}

TEST_F(BasicInfoPageTest, MoneyTakesOnlyDigitsAndShowsTheAmountWhenLeft) {
    // Only digits and the decimal point count. "1,234.50" gives 1234.5, "-20" loses its sign to
    // give 20, and "$ 3.25" gives 3.25.
    forEachCase<TextCase<double>>({{"1,234.50", 1234.50}, {"-20", 20}, {"$ 3.25", 3.25}}, [&](const auto& c) {
        // FocusIn is sent first, since entering the edit switches it to the bare number that is
        // then typed over.
        focus(page().edMoney, QEvent::FocusIn);
        type(page().edMoney, c.text);
        EXPECT_DOUBLE_EQ(pc().Money, c.expected);
    });
    focus(page().edMoney, QEvent::FocusIn);
    type(page().edMoney, "1,234.50");
    pc().SetModified(false);
    // Leaving formats the amount as currency and entering again shows the bare number with two
    // decimals. Neither changes Money nor marks the character modified.
    focus(page().edMoney, QEvent::FocusOut);
    EXPECT_EQ(page().edMoney->text(), "$1,234.50");
    focus(page().edMoney, QEvent::FocusIn);
    EXPECT_EQ(page().edMoney->text(), "1234.50");
    EXPECT_FALSE(pc().Modified());
    EXPECT_DOUBLE_EQ(pc().Money, 1234.50);
}

TEST_F(BasicInfoPageTest, ACustomCostShowsThreeDecimalsAndEmptyingItSwitchesItOff) {
    type(page().edNewCostST, "2.5");
    EXPECT_TRUE(pc().HasCustomSTcost);
    EXPECT_FLOAT_EQ(pc().CustomSTcost, 2.5f);
    EXPECT_EQ(page().lblST->text(), FloatToText(attributeCost(TfrmBasicInfo::AttrST)));
    page().ShowPC();
    // Shown again, the custom cost takes three decimals.
    EXPECT_EQ(page().edNewCostST->text(), "2.500");

    // Emptying the edit switches HasCustomSTcost off but keeps the last CustomSTcost of 2.5; the
    // edit then shows nothing.
    type(page().edNewCostST, "");
    EXPECT_FALSE(pc().HasCustomSTcost);
    EXPECT_FLOAT_EQ(pc().CustomSTcost, 2.5f);
    page().ShowPC();
    EXPECT_EQ(page().edNewCostST->text(), "");
}

TEST_F(BasicInfoPageTest, TheRaceAndTemplateFlagsExcludeEachOther) {
    // Each click toggles its flag and marks the character modified. A second click of the same box
    // restores the other box's enabled state.
    page().cbRace->click();
    EXPECT_TRUE(pc().UseAsRace);
    EXPECT_TRUE(pc().Modified());
    EXPECT_FALSE(page().pnlRace->isVisible());
    EXPECT_FALSE(page().pnlRace->isEnabled());
    EXPECT_FALSE(page().cbTemplate->isEnabled());
    page().cbRace->click();
    EXPECT_FALSE(pc().UseAsRace);
    EXPECT_TRUE(page().pnlRace->isVisible());
    EXPECT_TRUE(page().pnlRace->isEnabled());
    EXPECT_TRUE(page().cbTemplate->isEnabled());

    page().cbTemplate->click();
    EXPECT_TRUE(pc().UseAsTemplate);
    EXPECT_FALSE(page().cbRace->isEnabled());
    page().cbTemplate->click();
    EXPECT_TRUE(page().cbRace->isEnabled());
}

TEST_F(BasicInfoPageTest, ChoosingARaceAppliesItAndShowsItsCost) {
    chooseRace("Elf");
    EXPECT_EQ(pc().RaceCode, kElf);
    ASSERT_NE(pc().Race(), nullptr);
    EXPECT_TRUE(pc().Modified());
    // The label shows the race's total cost through FloatToText. The page ends enabled and
    // repainting after the race is applied.
    EXPECT_EQ(page().lblRaceCost->text(), FloatToText(pc().Race()->GetTotalCost()));
    EXPECT_NE(page().lblRaceCost->text(), "0");
    EXPECT_EQ(page().icRace->currentText(), "Elf");
    EXPECT_TRUE(page().isEnabled());
    EXPECT_TRUE(page().updatesEnabled());
}

// What the start shows of a raced character in play, the load's own recalculation and the summary's included, is what
// a recalculation of the settled character shows.
TEST_F(BasicInfoPageTest, TheStartShowsARacedCharacterInPlayAsARecalculationDoes) {
    // The window is freed before the stored row is changed, so the next window loads Ranger in
    // play with InPlayST 13 at the start.
    window.reset();
    dm->dbQIRO().exec("UPDATE pcinfo SET UseInPlay = 1, InPlayST = 13 WHERE Code = ?", {kRanger});
    IniFile::forBasePath(IniBasePath).writeInteger("Tables", "LastPC", kRanger);
    // The log is cleared before creation, so it holds only the start's calls.
    log.clear();
    createWindow();
    ASSERT_EQ(pc().Code, kRanger);
    ASSERT_NE(pc().Race(), nullptr);
    ASSERT_TRUE(pc().UseInPlay);

    // Index 0 is the toolbar's available points, 1 to 4 the attribute costs, 5 the unspent points,
    // 6 the point total, and 7 the race cost. Index 8 is the race combo's text and 9 every combo
    // item as "name=code".
    const auto shown = [this] {
        const TfrmBasicInfo& p = page();
        QStringList races;
        for (int i = 0; i < p.icRace->count(); ++i)
            races << p.icRace->itemText(i) + QLatin1Char('=') + p.icRace->itemData(i).toString();
        return QStringList{window->RzToolbar1->lblAvailPoints->text(),
                           p.lblST->text(),
                           p.lblDX->text(),
                           p.lblIQ->text(),
                           p.lblHT->text(),
                           p.edUnspent->text(),
                           p.edPointTotal->text(),
                           p.lblRaceCost->text(),
                           p.icRace->currentText(),
                           races.join(QLatin1Char(','))};
    };
    const QStringList atStart = shown();
    EXPECT_FALSE(atStart.at(0).isEmpty());
    EXPECT_EQ(atStart.at(5), atStart.at(0)) << "in play the unspent points are the available points";
    EXPECT_EQ(atStart.at(8), "Elf");
    EXPECT_EQ(atStart.at(9), QStringLiteral("Dwarf=%1,Elf=%2").arg(kDwarf).arg(kElf));
    EXPECT_FALSE(pc().Modified());
    // The load's recalculation is the start's own refresh of the pages: each list page is refreshed once.
    QStringList refreshes = log.filter(QStringLiteral(".RefreshPage"));
    // The order is skills, quirks, advantages and equipment, the equipment page refreshed without
    // the "(full)" mark.
    EXPECT_EQ(refreshes, QStringList({"frmPageSkills.RefreshPage(full)", "frmPageQuirks.RefreshPage(full)",
                                      "frmPageADs.RefreshPage(full)", "frmPageEquip.RefreshPage"}));

    // Recalculating the settled character must reproduce every text of the start and leave it
    // unmodified.
    window->RefreshCalculations1Click();
    EXPECT_EQ(shown(), atStart);
    EXPECT_FALSE(pc().Modified());
}

TEST_F(BasicInfoPageTest, LeavingTheRaceComboUnchangedAfterARecalculationKeepsTheRace) {
    for (const int code : {kRanger, kHero}) {
        SCOPED_TRACE(code);
        load(code);
        const int race = pc().RaceCode;
        window->RecalculateSummary();
        // Entering and leaving the combo without an edit must neither reapply nor remove the race.
        focus(page().icRace, QEvent::FocusIn);
        focus(page().icRace, QEvent::FocusOut);
        processEvents();
        EXPECT_EQ(pc().RaceCode, race);
        EXPECT_FALSE(pc().Modified());
    }
    // Hero is loaded last, so the combo's text is empty.
    EXPECT_EQ(page().icRace->currentText(), "");
}

TEST_F(BasicInfoPageTest, ClearingTheRaceTextAndLeavingRemovesTheRace) {
    load(kRanger);
    ASSERT_EQ(page().icRace->currentText(), "Elf");
    ASSERT_NE(page().lblRaceCost->text(), "0");
    // An emptied text, once left, removes the race: RaceCode becomes -1, Race() is null and the
    // cost shows "0".
    page().icRace->setEditText("");
    focus(page().icRace, QEvent::FocusOut);
    processEvents();
    EXPECT_EQ(pc().RaceCode, -1);
    EXPECT_EQ(pc().Race(), nullptr);
    EXPECT_EQ(page().lblRaceCost->text(), "0");
    EXPECT_TRUE(pc().Modified());

    // A text that names no race puts back the character's race.
    pc().SetModified(false);
    // The race was removed just above, so putting back the character's race leaves the text empty
    // and nothing modified.
    page().icRace->setEditText("Orc");
    focus(page().icRace, QEvent::FocusOut);
    processEvents();
    EXPECT_EQ(pc().RaceCode, -1);
    EXPECT_EQ(page().icRace->currentText(), "");
    EXPECT_FALSE(pc().Modified());
}

TEST_F(BasicInfoPageTest, AFailingRaceLeavesThePageUsable) {
    // Without the pcskills table, applying a race meets a database failure. The page must report
    // it and still be enabled and repainting, with the combo's signals unblocked.
    dm->dbQIRO().exec("DROP TABLE pcskills");
    const int messages = services.count("message");
    chooseRace("Dwarf");
    EXPECT_GT(services.count("message"), messages);
    EXPECT_TRUE(page().isEnabled());
    EXPECT_TRUE(page().updatesEnabled());
    EXPECT_FALSE(page().icRace->signalsBlocked());
}

// A save the database refuses (a full disk, say) stores nothing, so the page shows what it showed: no date of a save,
// no name given to the unnamed character. Each way to save is tried.
TEST_F(BasicInfoPageTest, ARefusedSaveLeavesEveryShownValueAsItWas) {
    // Ctrl+S on the edit reaches the shortcut only while the window is active.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // Every save now meets a DatabaseError thrown from the character's skills page callback.
    pc().SetSkillsPageCallback([](TPC&) { throw DatabaseError("database or disk is full"); });
    page().edName->setFocus();
    // Emptying the name marks the character modified and leaves it unnamed, which the title shows
    // as " - " with nothing after.
    type(page().edName, "");
    ASSERT_TRUE(pc().Modified());
    const QString dates = page().lblDateCreated->text();
    // The label ends with the stored last modification in parentheses, the text each refused save
    // must leave as it is.
    ASSERT_TRUE(dates.endsWith("(3/4/20)")) << dates.toStdString();

    const std::pair<const char*, std::function<void()>> saves[] = {
        {"Ctrl+S", [&] { QTest::keyClick(page().edName, Qt::Key_S, Qt::ControlModifier); }},
        {"toolbar", [&] { QTest::mouseClick(window->RzToolbar1->sbSave, Qt::LeftButton); }},
        {"menu", [&] { window->Save1->trigger(); }},
    };
    for (const auto& [way, save] : saves) {
        SCOPED_TRACE(way);
        // Exactly one new message per attempt; the Code stays kHero, and Save stays enabled for
        // another try.
        const qsizetype told = services.messages().size();
        save();
        processEvents();
        ASSERT_EQ(services.messages().size(), told + 1);
        EXPECT_TRUE(services.messages().last().contains("could not be saved")) << services.messages().last().toStdString();
        // The page is shown again, as when the message box closes.
        window->TabControl1->setCurrentIndex(TfrmMain::SkillsPage);
        window->TabControl1->setCurrentIndex(TfrmMain::BasicInfoPage);
        processEvents();
        EXPECT_EQ(page().lblDateCreated->text(), dates);
        EXPECT_EQ(page().edName->text(), "");
        EXPECT_EQ(window->windowTitle(), window->BaseCaption() + " - ");
        EXPECT_EQ(pc().Code, kHero);
        EXPECT_TRUE(pc().Modified());
        EXPECT_TRUE(window->Save1->isEnabled());
    }
}

TEST_F(BasicInfoPageTest, ASaveReloadsTheListPages) {
    type(page().edName, "Hero the Second");
    EXPECT_EQ(pc().Name, "Hero the Second");
    log.clear();
    // After the save every list page is reloaded, each fully but the equipment page, and the title
    // takes the new name.
    pc().Save();
    processEvents();
    EXPECT_TRUE(log.contains("frmPageADs.RefreshPage(full)")) << log.join(", ").toStdString();
    EXPECT_TRUE(log.contains("frmPageSkills.RefreshPage(full)"));
    EXPECT_TRUE(log.contains("frmPageQuirks.RefreshPage(full)"));
    EXPECT_TRUE(log.contains("frmPageEquip.RefreshPage"));
    EXPECT_EQ(window->windowTitle(), window->BaseCaption() + " - Hero the Second");
}

TEST_F(BasicInfoPageTest, ButtonsFollowTheMainWindowsCommandsAndJumpToNameFocusesTheName) {
    // Without their commands (no user-values dialog or template options handed) the buttons are disabled; the
    // picture is the shell's own command.
    for (QToolButton* button : {page().mbTemplateOptions, page().sbUserValues})
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
    EXPECT_TRUE(page().sbPicture->isEnabled());
    page().cbTemplate->click();
    EXPECT_FALSE(page().mbTemplateOptions->isEnabled());

    // Once the main window has a command, its button runs it.
    int pictures = 0;
    window->SetCommand("Picture1", [&pictures] {
        ++pictures;
        return true;
    });
    // The picture button is enabled both before and after the command is handed.
    EXPECT_TRUE(page().sbPicture->isEnabled());
    page().sbPicture->click();
    EXPECT_EQ(pictures, 1);
    // The template options have no item: the button follows the handed command, on a template only.
    int options = 0;
    window->SetCommand("SetTemplateOptions1", [&options] {
        ++options;
        return true;
    });
    EXPECT_TRUE(page().mbTemplateOptions->isEnabled());
    page().mbTemplateOptions->click();
    EXPECT_EQ(options, 1);
    // The first click above made the character a template; this one clears it, so the button is
    // disabled again despite the command.
    page().cbTemplate->click();
    EXPECT_FALSE(page().mbTemplateOptions->isEnabled());
    // The race information button is the quick view of the race, which the main window always offers.
    EXPECT_TRUE(page().sbShowRaceInfo->isEnabled());
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    page().edMoney->setFocus();
    window->RunItem("JumptoName1"); // Action > Jump to 'Name'
    EXPECT_TRUE(page().edName->hasFocus());
    // Tab goes down the attributes, then down their custom costs.
    page().edIQ->setFocus();
    // From IQ, Tab goes to HT, and from HT to ST's custom cost.
    QTest::keyClick(page().edIQ, Qt::Key_Tab);
    EXPECT_TRUE(page().edHT->hasFocus());
    QTest::keyClick(page().edHT, Qt::Key_Tab);
    EXPECT_TRUE(page().edNewCostST->hasFocus());

    page().ApplyToolbarStyle(true, true);
    EXPECT_EQ(page().sbUserValues->text(), "Values");
    EXPECT_EQ(page().mbTemplateOptions->text(), "Options");
    EXPECT_EQ(page().sbPicture->text(), "Picture");
    // The frame is 45 high and at least 43 wide, as wide as its captioned button needs, which it holds whole.
    EXPECT_EQ(page().rpPicture->height(), 45);
    EXPECT_GE(page().rpPicture->width(), 43);
    EXPECT_TRUE(page().rpPicture->rect().contains(page().sbPicture->geometry()));
    EXPECT_GE(page().sbPicture->width(), page().sbPicture->sizeHint().width());
    // With the first argument false the captions go and the frame shrinks to 30 by 29.
    page().ApplyToolbarStyle(false, true);
    EXPECT_EQ(page().sbUserValues->text(), "");
    EXPECT_EQ(page().rpPicture->size(), QSize(30, 29));
}

TEST_F(BasicInfoPageTest, ThePictureFrameShowsWhenTheRowHasAPicture) {
    EXPECT_FALSE(page().shpPicture->isVisibleTo(page().rpPicture));
    // Any stored Picture bytes, even bytes that are no image, make the frame show once the page is
    // shown again.
    dm->dbQIRO().exec("UPDATE pcinfo SET Picture = ? WHERE Code = ?", {QByteArray("png"), kHero});
    page().ShowPC();
    EXPECT_TRUE(page().shpPicture->isVisibleTo(page().rpPicture));
}

TEST_F(BasicInfoPageTest, ThePictureButtonLoadsAndClearsThePictureAndTheFrameFollows) {
    QTemporaryDir folder;
    const QString path = folder.filePath("hero.png");
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(path, "PNG"));
    // Clicks the picture button; whileModal runs act on the modal TfrmPicture and then accepts it,
    // and its result is asserted true.
    const auto picture = [this](const std::function<void(TfrmPicture&)>& act) {
        return whileModal<TfrmPicture>([this] { page().sbPicture->click(); },
                                       [&act](TfrmPicture& window) {
                                           act(window);
                                           window.accept();
                                       });
    };
    ASSERT_TRUE(picture([&path](TfrmPicture& window) { EXPECT_TRUE(window.LoadFromFile(path)); }));
    EXPECT_TRUE(page().shpPicture->isVisibleTo(page().rpPicture));
    ASSERT_TRUE(picture([](TfrmPicture& window) { window.Clear1->trigger(); }));
    EXPECT_FALSE(page().shpPicture->isVisibleTo(page().rpPicture));
    // Neither loading nor clearing the picture shows any message.
    EXPECT_EQ(services.messages(), QStringList());
}

} // namespace

namespace {

TEST_F(BasicInfoPageTest, InPlayThePointTotalIsReadOnlyAndBothPointEditsTakeTheReadOnlyColours) {
    const ColorScheme& scheme = ColorScheme::current();
    EXPECT_FALSE(page().pnlUnspent->isVisible());
    EXPECT_FALSE(page().edUnspent->isEnabled());
    EXPECT_FALSE(page().edPointTotal->isReadOnly());
    // Out of play the point total is editable and takes the edit box background.
    EXPECT_EQ(page().edPointTotal->palette().color(QPalette::Base), scheme.qColor(ColorScheme::EditBoxBackground));

    switchInPlayOn();
    EXPECT_TRUE(pc().Modified());
    EXPECT_TRUE(page().pnlUnspent->isVisible());
    EXPECT_TRUE(page().edUnspent->isEnabled());
    EXPECT_EQ(page().edUnspent->text(), window->RzToolbar1->lblAvailPoints->text());
    EXPECT_TRUE(page().edPointTotal->isReadOnly());
    EXPECT_FALSE(page().udPointTotal->isVisible());
    // In play both point edits take the read-only background and text colours.
    for (QLineEdit* edit : {static_cast<QLineEdit*>(page().edUnspent), static_cast<QLineEdit*>(page().edPointTotal)}) {
        EXPECT_EQ(edit->palette().color(QPalette::Base), scheme.qColor(ColorScheme::ReadOnlyBackground));
        EXPECT_EQ(edit->palette().color(QPalette::Text), scheme.qColor(ColorScheme::ReadOnlyText));
    }
    // The arrows do not change a total that is read-only.
    page().udPointTotal->step(1);
    EXPECT_EQ(pc().PointTotal, 12);

    // A second click switches in play off, hiding the unspent panel and bringing the point total's
    // arrows back.
    page().cbUseInPlay->click();
    processEvents();
    EXPECT_FALSE(pc().UseInPlay);
    EXPECT_FALSE(page().pnlUnspent->isVisible());
    EXPECT_TRUE(page().udPointTotal->isVisible());
    EXPECT_EQ(page().edPointTotal->palette().color(QPalette::Base), scheme.qColor(ColorScheme::EditBoxBackground));
}

} // namespace

namespace {

// The real main window and pages over a character in an illiterate society who has the disadvantage Illiterate, which
// costs nothing where nobody reads and -10 where everybody does.
class SocietyLiteracyTest : public ListPageFixture {
protected:
    void SetUp() override {
        // Illiterate's Modifiers pick its cost by SocietyLiteracy through an IFCASE list: 0 for
        // level 0, -5 for 1 and -10 for 2. Hero starts at level 0, where the disadvantage costs
        // nothing.
        SettingBuilder()
            .addSetting("Default", "Default")
            .addRows("Default", "advdisadcategories", {"Code", "Name"}, {{1, "Mental"}})
            .addRows("Default", "advdisad", {"Code", "Name", "CategoryCode", "InitCost", "Modifiers", "Visible"},
                     {{1, "Illiterate", 1, -10, "[IFCASE:SocietyLiteracy:0@0\u00B71@-5\u00B72@-10]", 1}})
            .addRows("Default", "pcinfo",
                     {"Code", "Name", "ST", "DX", "IQ", "HT", "PointTotal", "RaceCode", "SocietyLiteracy"},
                     {{1, "Hero", 10, 10, 10, 10, 100, -1, 0}})
            .addRows("Default", "pcadvdisad", {"Code", "PCcode", "AdvDisadCode", "Level"}, {{1, 1, 1, 0}});
        IniFile::forBasePath(IniBasePath).writeInteger("Tables", "LastPC", 1);
        // The window opens on the advantages tab and then shows the basic info tab, so both pages
        // are loaded before the literacy changes.
        openPage(TfrmMain::AdvDisadsPage, {});
        window->TabControl1->setCurrentIndex(TfrmMain::BasicInfoPage);
        processEvents();
    }
};

} // namespace

TEST_F(SocietyLiteracyTest, ChoosingTheSocietysLiteracyShowsTheNewAvailablePointsAtOnce) {
    auto& basic = *qobject_cast<TfrmBasicInfo*>(window->Page(TfrmMain::BasicInfoPage));
    const QString before = window->RzToolbar1->lblAvailPoints->text();
    QComboBox* literacy = basic.icLiteracy;
    const int literate = literacy->findText("Literate Society");
    // Item index 2 is the literacy level 2 the character then holds.
    ASSERT_EQ(literate, 2);
    literacy->setCurrentIndex(literate);
    Q_EMIT literacy->activated(literate);
    EXPECT_EQ(pc().SocietyLiteracy, 2);
    // The disadvantage goes from 0 to -10 points, so the available points rise by 10 at once and
    // agree with PointSummary's own figure.
    EXPECT_EQ(window->RzToolbar1->lblAvailPoints->text(), QString::number(before.toInt() + 10));
    EXPECT_EQ(window->RzToolbar1->lblAvailPoints->text(), PointSummary::Of(pc()).AvailPoints);
}
