/*
 * Tests CharacterSheet, which draws the front and back pages of a character sheet through a
 * QPainter. The target is a RecordingPaintDevice of 860 x 1050 pixels, laid out on a 203 x 260
 * design grid. The fixture builds a small catalog with SettingBuilder, opens TDM1 over it and
 * passes a TPC, SheetValues and PrintOptions to each page call. SheetCounters carries state
 * between page calls: a call leaves the index where a list stopped (-1 when finished), and the
 * next call resumes there until done(). Tests locate texts by design point and check their text,
 * colour, font, page counts, totals and the messages of a run.
 */
#include "output/CharacterSheet.h"
#include "FakeServices.h"
#include "PinnedLocale.h"
#include "RecordingPageTarget.h"
#include "SettingBuilder.h"
#include "TempDataFolder.h"
#include "TempProgramFolder.h"
#include "datastore/TDM1.h"
#include "datastore/sql/Database.h"
#include "model/TPC.h"
#include "output/PrintOptions.h"
#include "output/SheetPrintJob.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <memory>

namespace character_sheet_test {

// Catalog codes of the fixture.
constexpr int kSplitStrength = 60;
constexpr int kReputation = 61;
constexpr int kStatus = 62;
constexpr int kCharisma = 63;
constexpr int kAppearance = 64;
// Generic advantages take codes 1 to 50, skills 1 to 60, and possessions start at 100, so these
// named codes do not collide within their tables.
constexpr int kFireball = 80;
constexpr int kArmLock = 81;
constexpr int kFlight = 82;
constexpr int kKnife = 83;
constexpr int kThrowing = 84;
constexpr int kDagger = 100;
constexpr int kHalberd = 101;
constexpr int kSpear = 102;
constexpr int kRope = 103;
constexpr int kClub = 104;
constexpr int kBow = 105;

const QColor red(255, 0, 0);    // the default positive colour
const QColor green(0, 128, 0);  // the default negative colour
const QColor blue(0, 0, 255);   // the default text colour

// The design point of a device point on 860 x 1050.
QPoint scaled(int x, int y) {
    // Integer division truncates, e.g. scaled(42, 32) gives (36120 / 203, 33600 / 260) = (177,
    // 129). textsAt therefore allows one pixel either way.
    return {x * 860 / 203, y * 1050 / 260};
}

// The sheet drawn on a recording device of 860 x 1050 pixels, for a character over a small catalog.
class CharacterSheetTest : public ::testing::Test {
protected:
    // Fifty generic advantages and sixty generic skills are enough to overflow the sheet's list
    // areas. A possession's DmgType holds '|'-separated Type/damage modes, one sheet line each,
    // and Reach holds matching '|'-separated values. The catalog is written before TDM1 is
    // created, and TDM1 must open without failure.
    void SetUp() override {
        QList<QVariantList> advantages;
        for (int code = 1; code <= 50; ++code)
            advantages << QVariantList{code, QStringLiteral("Advantage %1").arg(code), 1, "", ""};
        advantages << QVariantList{kSplitStrength, "Split Strength", 1, "[Split ST]", ""}
                   << QVariantList{kReputation, "Reputation", 1, "", ""}
                   << QVariantList{kStatus, "Status (Wealth)", 1, "", ""}
                   << QVariantList{kCharisma, "Charisma", 1, "", ""}
                   << QVariantList{kAppearance, "Appearance - Handsome", 1, "", "+2 to same sex"};
        QList<QVariantList> skills;
        for (int code = 1; code <= 60; ++code)
            skills << QVariantList{code, QStringLiteral("Skill %1").arg(code), 1, "PE"};
        skills << QVariantList{kFireball, "Fireball", 2, "MH"} << QVariantList{kArmLock, "Arm Lock", 1, "A"}
               << QVariantList{kFlight, "Flight", 1, "P"} << QVariantList{kKnife, "Knife", 1, "PE"}
               << QVariantList{kThrowing, "Spear Throwing", 1, "PE"};
        SettingBuilder()
            .addSetting("Default", "Default")
            .addRows("Default", "skillcategories", {"Code", "Name"}, {{1, "Combat"}, {2, "Spells: Fire"}})
            .addRows("Default", "skills", {"Code", "Name", "CategoryCode", "Type"}, skills)
            .addRows("Default", "advdisadcategories", {"Code", "Name"}, {{1, "Physical"}})
            .addRows("Default", "advdisad", {"Code", "Name", "CategoryCode", "Modifiers", "ReactionModifier"},
                     advantages)
            .addRows("Default", "possessions",
                     {"Code", "Name", "ItemType", "Cost", "Weight", "DmgType", "Reach", "SnapShot", "Accuracy",
                      "MaxRange", "RelatedSkillCode", "ThrowingSkillCode", "MALF"},
                     {{kDagger, "Dagger", 2, 200000, 0.25, "Imp/1d-1|Cut/1d-2", "C|1", "", "", "", kKnife, 0, ""},
                      {kHalberd, "Halberd", 2, 1500000, 12, "Cut/sw+5|Imp/sw+4|Imp/thr+3|Cut/sw+2|Cut/sw+1|Cr/sw|Cr/thr",
                       "2|3", "", "", "", 0, 0, ""},
                      {kSpear, "Spear", 2, 400000, 4, "Cut/sw+1|Imp/thr+2", "", "11", "+1", "ST", 0, kThrowing, "16"},
                      {kRope, "Rope", 4, 100000, 1.5, "", "", "", "", "", 0, 0, ""},
                      {kClub, "Club", 2, 100000, 3, "Cr/sw+1", "1", "", "", "", 0, 0, ""},
                      {kBow, "Bow", 2, 1000000, 2, "Imp/thr+1", "", "0", "", "", 0, 0, ""}});
        dm = std::make_unique<TDM1>();
        ASSERT_FALSE(dm->DatabaseOpenFailed);
        pc = std::make_unique<TPC>(*dm);
        pc->Name = "Sir Rupert";
        sheet = std::make_unique<CharacterSheet>(*pc);
        // The painter is begun once. Each page call reuses it after clearing the recorded
        // operations.
        painter.begin(&device);
        values.edName = "Sir Rupert";
    }
    // Teardown releases the sheet before the character and the character before TDM1, since each
    // was built over the next.
    void TearDown() override {
        if (painter.isActive())
            painter.end();
        sheet.reset();
        pc.reset();
        dm.reset();
    }

    // Draws one page of the side on a fresh recording.
    void front(SheetCounters& counters) {
        device.records.clear();
        sheet->PrintFrontPage(painter, QSize(860, 1050), QSize(203, 260), options, values, counters);
    }
    // Same as front, for the back side.
    void back(SheetCounters& counters) {
        device.records.clear();
        sheet->PrintBackPage(painter, QSize(860, 1050), QSize(203, 260), options, values, counters);
    }
    // The texts whose top-left corner lies on the design point.
    QList<RecordingPaintDevice::Record> textsAt(int x, int y) const {
        const QPoint point = scaled(x, y);
        QList<RecordingPaintDevice::Record> found;
        for (const auto& record : device.of(RecordingPaintDevice::Record::Text))
            if (std::abs(record.topLeft.x() - point.x()) <= 1 && std::abs(record.topLeft.y() - point.y()) <= 1)
                found << record;
        return found;
    }
    // The one text on the design point; empty when there is none.
    QString textAt(int x, int y) const {
        // Several texts on one point are joined with " | ", so an overlap shows up as a mismatch.
        QStringList texts;
        for (const auto& record : textsAt(x, y))
            texts << record.text;
        return texts.join(" | ");
    }
    // The colour of the first text at the point, or an invalid QColor when there is none.
    QColor colorAt(int x, int y) const {
        const auto found = textsAt(x, y);
        return found.isEmpty() ? QColor() : found.first().color;
    }
    // The cost is set on the stored item after Add. The tests expect positive costs in red and
    // negative in green.
    int addAdvantage(int code, int level = 0, float cost = 5, const QString& description = QString()) {
        const int index =
            pc->AdvDisads.Add({.code = QString::number(code), .description = description, .level = level});
        pc->AdvDisads.Items(index)->Cost = cost;
        return index;
    }
    int addSkill(int code, int level = 12, float cost = 2, const QString& description = QString()) {
        const int index = pc->Skills.Add({.code = QString::number(code), .description = description, .level = level});
        pc->Skills.Items(index)->Cost = cost;
        return index;
    }
    // Only the code, carried flag, quantity and description vary; the other arguments are fixed.
    int addPossession(int code, double quantity = 1, bool carried = false, const QString& description = QString()) {
        return pc->Possessions.Add(code, false, carried, false, 0, false, 0, quantity, 0, description);
    }
    // Gives the character a stored race of that name.
    void giveRace(const QString& name) {
        // The race is saved to get a Code that SetRace can refer to.
        TPC race(*dm);
        race.Name = name;
        race.UseAsRace = true;
        race.SetModified(true);
        race.Save();
        pc->SetRace(race.Code);
        ASSERT_NE(pc->Race(), nullptr);
    }
    // The pages of a side, each page's texts (first page first).
    QList<QStringList> run(bool frontSide) {
        QList<QStringList> pages;
        SheetCounters counters;
        // The loop always draws at least one page. It stops when the counters are done, when a
        // page leaves unfinished counters unchanged (which would repeat forever), or at 10 pages.
        do {
            const SheetCounters given = counters;
            frontSide ? front(counters) : back(counters);
            pages << device.texts();
            if (!counters.done() && counters == given)
                break;
        } while (!counters.done() && pages.size() < 10);
        return pages;
    }

    // The en_US locale lives as long as the fixture, so amounts such as "1,024.50" format the same
    // everywhere.
    PinnedLocale locale{"en_US"};
    TempProgramFolder program;
    TempDataFolder home;
    FakeServices services;
    std::unique_ptr<TDM1> dm;
    std::unique_ptr<TPC> pc;
    RecordingPaintDevice device{QSize(860, 1050)};
    QPainter painter;
    PrintOptions options;
    SheetValues values;
    std::unique_ptr<CharacterSheet> sheet;
};

// SheetValues supply the label texts. lblSkills "1,002" reads as 1002 and lblQuirks "oops" as 0,
// so the summary total is 0 + 25 - 30 + 0 + 1002 = 997.
TEST_F(CharacterSheetTest, TheFrontPageShowsTheValuesAtTheirPlacesInTheirColours) {
    pc->DX = 6;
    pc->HT = 4; // basic speed 2.5
    addAdvantage(kSplitStrength, 14, 10);
    values.edST = "12";
    values.edDX = "6";
    values.edIQ = "10";
    values.edHT = "4";
    values.lblST = "20";
    values.lblDX = "0";
    values.lblIQ = "0.5";
    values.lblHT = "-10";
    values.edPlayerName = "Anna";
    values.edPointTotal = "100";
    values.lblAvailPoints = "15";
    values.lblAttributes = "0";
    values.lblAdvantages = "25";
    values.lblDisadvantages = "-30";
    values.lblQuirks = "oops"; // not a number: counts 0
    values.lblSkills = "1,002";
    values.dbeBasicSpeed = "2.5";
    values.dbeEncNone = "20";
    values.dbeEncXHvy = "200";
    pc->DateCreated = QDateTime(QDate(2026, 3, 7), QTime(10, 0));
    SheetCounters counters;
    front(counters);

    EXPECT_TRUE(counters.done());
    // With Split Strength at level 14, edST "12" prints as "12/14".
    EXPECT_EQ(textAt(42, 32), "12/14"); // split ST
    EXPECT_EQ(textAt(44, 46), "6");
    EXPECT_EQ(textAt(77, 13), "Sir Rupert");
    EXPECT_EQ(textAt(125, 13), "Anna");
    EXPECT_EQ(textAt(188, 24), "100");
    EXPECT_EQ(textAt(172, 24), "15");
    EXPECT_EQ(textAt(167, 14), "7-Mar-26");
    EXPECT_EQ(textAt(55, 91), "2.5");
    EXPECT_EQ(textAt(57, 124), "20");
    EXPECT_EQ(textAt(57, 140), "200");
    // The five encumbrance moves for basic speed 2.5, printed 4 design units apart.
    const QString moves[] = {"2", "1", "0", "0", "-1"};
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(textAt(74, 124 + 4 * k), moves[k]) << "encumbrance " << k;

    // Attribute costs below 1 are negative points; the summary's attributes only below 0.
    const struct {
        int x, y;
        QString text;
        QColor color;
    } coloured[] = {{25, 40, " 20", red},          {25, 54, "  0", green},  {25, 68, "0.5", green},
                    {25, 81, "-10", green},        {188, 223, "0", red},    {188, 227, "25", red},
                    {188, 231, "-30", green},      {188, 235, "oops", green}, {188, 239, "1,002", red},
                    {188, 244, "997", blue},       {44, 46, "6", blue}};
    for (const auto& row : coloured) {
        SCOPED_TRACE(row.text.toStdString());
        EXPECT_EQ(textAt(row.x, row.y), row.text);
        EXPECT_EQ(colorAt(row.x, row.y), row.color);
    }
    // The summary total is bold, and the attribute values are 18 points.
    EXPECT_TRUE(textsAt(188, 244).first().font.bold());
    EXPECT_EQ(textsAt(44, 46).first().font.pointSize(), 18);
    EXPECT_EQ(services.messages(), QStringList());

    // Without colour everything is black.
    options.printInColor = false;
    front(counters);
    for (const auto& record : device.of(RecordingPaintDevice::Record::Text))
        EXPECT_EQ(record.color, QColor(Qt::black)) << record.text.toStdString();
}

// Block is printed by default and disappears with ShowDefaultBlock off, while Dodge on the same
// row stays.
TEST_F(CharacterSheetTest, BlockShowsWithThePreferenceOrAShield) {
    SheetCounters counters;
    front(counters);
    EXPECT_FALSE(textAt(71, 157).isEmpty());

    ModelPreferences preferences = pc->Preferences();
    preferences.ShowDefaultBlock = false;
    pc->SetPreferences(preferences);
    front(counters);
    EXPECT_EQ(textAt(71, 157), "");
    EXPECT_FALSE(textAt(37, 157).isEmpty()); // dodge stays
}

// With blankSheet, each side is one page even with lists that would overflow. Only the form's own
// texts appear, none of the character's values.
TEST_F(CharacterSheetTest, ABlankSheetIsOnePageWithoutValuesOnBothSides) {
    for (int i = 0; i < 30; ++i)
        addAdvantage(i + 1);
    for (int i = 0; i < 60; ++i)
        addSkill(i + 1);
    for (int i = 0; i < 30; ++i)
        addPossession(kRope);
    values.edST = "12";
    options.blankSheet = true;
    for (bool frontSide : {true, false}) {
        SCOPED_TRACE(frontSide ? "front" : "back");
        const QList<QStringList> pages = run(frontSide);
        ASSERT_EQ(pages.size(), 1);
        EXPECT_FALSE(pages.first().contains("Sir Rupert"));
        EXPECT_FALSE(pages.first().contains("12"));
        EXPECT_FALSE(pages.first().contains("Rope"));
        EXPECT_FALSE(pages.first().contains("ADVANTAGE 1"));
        EXPECT_TRUE(pages.first().contains("Character Sheet")); // the form itself
    }
}

// Advantages run down column 33, then column 87; a race other than human takes the last line of each column.
TEST_F(CharacterSheetTest, TheAdvantageListFillsTwoColumnsAndGoesOnUnderTheContinuedName) {
    struct Case {
        int advantages;
        QString race;
        int inFirstColumn;
        int inSecondColumn;
        int next;
    };
    // Traces: 20 advantages give 18 + 2. " human " counts as no race, so 30 give 18 + 12 and take
    // no race line. With Elf, each column gives its last line to the race: 17 + 17 print and the
    // next index is 34, the 35th advantage, shown by "more..." at (130, 171).
    const Case cases[] = {{20, "", 18, 2, -1}, {30, " human ", 18, 12, -1}, {40, "Elf", 17, 17, 34}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.advantages << " advantages, race " << c.race.toStdString());
        pc->AdvDisads.Clear();
        // Clears the race left by the previous case.
        pc->SetRace(-1);
        if (!c.race.isEmpty())
            giveRace(c.race);
        for (int i = 0; i < c.advantages; ++i)
            addAdvantage(i + 1, 0, i % 2 ? -5 : 5);
        SheetCounters counters;
        front(counters);
        int first = 0, second = 0;
        for (int line = 1; line <= 18; ++line) {
            first += textAt(41, 176 + 4 * (line - 1)).startsWith("ADVANTAGE") ? 1 : 0;
            second += textAt(95, 176 + 4 * (line - 1)).startsWith("ADVANTAGE") ? 1 : 0;
        }
        EXPECT_EQ(first, c.inFirstColumn);
        EXPECT_EQ(second, c.inSecondColumn);
        EXPECT_EQ(counters.first, c.next);
        EXPECT_EQ(textAt(130, 171) == "more...", c.next >= 0);
        // Costs by sign, right-aligned in three characters.
        EXPECT_EQ(textAt(33, 176), "  5");
        EXPECT_EQ(colorAt(33, 176), red);
        EXPECT_EQ(textAt(33, 180), " -5");
        EXPECT_EQ(colorAt(33, 180), green);
    }

    // The 40 with the elf: the second page starts with the 35th under the continued name, nothing twice.
    const QList<QStringList> pages = run(true);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages.at(1).contains("Sir Rupert (cont'd)"));
    EXPECT_FALSE(pages.at(0).contains("Sir Rupert (cont'd)"));
    for (int i = 1; i <= 40; ++i) {
        const QString name = QStringLiteral("ADVANTAGE %1").arg(i);
        EXPECT_EQ(int(pages.at(0).count(name) + pages.at(1).count(name)), 1) << name.toStdString();
    }
    // Counters starting at 34 resume the advantages there, and the race line is not repeated.
    SheetCounters second{34, -1, -1};
    front(second);
    EXPECT_EQ(textAt(41, 176), "ADVANTAGE 35");
    EXPECT_TRUE(textAt(41, 244).isEmpty()); // the race line is on the first page only
}

// 36 advantages fill both 18-line columns, so the quirks start the next page. The counters then
// read {-1, -1, 0}, and a single "more..." is drawn.
TEST_F(CharacterSheetTest, QuirksFollowTheAdvantagesAndStartThePageAfterAFullAreaAtTheirFirstEntry) {
    for (int i = 0; i < 36; ++i)
        addAdvantage(i + 1);
    pc->Quirks.Add(1, "Hums", false, 0);
    pc->Quirks.Add(2, "Likes cats", false, 0);
    pc->Quirks.Items(0)->Cost = -1;
    pc->Quirks.Items(1)->Cost = -1;
    SheetCounters counters;
    front(counters);
    EXPECT_EQ(counters, (SheetCounters{-1, -1, 0}));
    EXPECT_EQ(int(device.texts().count("more...")), 1);

    front(counters);
    EXPECT_TRUE(counters.done());
    EXPECT_EQ(textAt(41, 176), "HUMS");
    EXPECT_EQ(textAt(33, 176), " -1");
    EXPECT_EQ(colorAt(33, 176), green);
    EXPECT_EQ(textAt(41, 180), "LIKES CATS");
    EXPECT_FALSE(device.texts().contains("ADVANTAGE 1"));

    // With room left the quirks follow on the same page, not upper-cased without the option.
    pc->AdvDisads.Clear();
    addAdvantage(1);
    options.uppercase = false;
    counters = {};
    // One advantage leaves room, so the quirks follow it on the same page.
    front(counters);
    EXPECT_TRUE(counters.done());
    EXPECT_EQ(textAt(41, 176), "Advantage 1");
    EXPECT_EQ(textAt(41, 180), "Hums");
}

// Level appends as "+3" and the description after " / ", all upper-cased. The unknown code 999
// prints as "<<error: 999>>". With printEnhLimits, the modifiers get their own indented line in
// parentheses, pushing later lines down 4 design units.
TEST_F(CharacterSheetTest, AdvantageNamesCarryLevelDescriptionAndTheirModifierLine) {
    addAdvantage(1, 3, 15, "Swords");
    const int withItems = addAdvantage(2, 0, 10);
    pc->AdvDisads.Items(withItems)->EnhancementsLimitations = QStringList{"Extra{+20%}", "Slow{-10%}"};
    pc->AdvDisads.Add({.code = "999"});
    SheetCounters counters;
    front(counters);
    EXPECT_EQ(textAt(41, 176), "ADVANTAGE 1+3 / SWORDS");
    EXPECT_EQ(textAt(41, 180), "ADVANTAGE 2");
    EXPECT_EQ(textAt(41, 184), "<<error: 999>>");

    options.printEnhLimits = true;
    front(counters);
    EXPECT_EQ(textAt(41, 180), "ADVANTAGE 2");
    EXPECT_EQ(textAt(41, 184), "  (Extra{+20%}, Slow{-10%})");
    EXPECT_EQ(textAt(41, 188), "<<error: 999>>");
}

// Skill lines run at x 150 from y 39, 4 units apart. 44 fit, then an italic "more..." takes the
// 45th line. The counters then point at index 44, Skill 45. Cost 2 prints "2.0" in red and level
// 10 as " 10".
TEST_F(CharacterSheetTest, FiftySkillsFillFortyFourLinesAndTheSecondPageStartsWithTheFortyFifth) {
    for (int i = 0; i < 50; ++i)
        addSkill(i + 1, 10 + i % 3, 2);
    SheetCounters counters;
    front(counters);
    EXPECT_EQ(counters, (SheetCounters{-1, 44, -1}));
    EXPECT_EQ(textAt(150, 39), "SKILL 1");
    EXPECT_EQ(textAt(150, 35 + 4 * 44), "SKILL 44");
    ASSERT_EQ(textAt(150, 35 + 4 * 45), "more...");
    EXPECT_TRUE(textsAt(150, 35 + 4 * 45).first().font.italic());
    EXPECT_EQ(textAt(183, 39), "2.0");
    EXPECT_EQ(colorAt(183, 39), red);
    EXPECT_EQ(textAt(192, 39), " 10");

    front(counters);
    EXPECT_TRUE(counters.done());
    EXPECT_EQ(textAt(150, 39), "SKILL 45");
    EXPECT_EQ(textAt(150, 59), "SKILL 50");
    EXPECT_EQ(textAt(77, 13), "Sir Rupert (cont'd)");
}

// With dontPrintSpells, Fireball and Arm Lock take no line. The 44 lines then end before Skill 45
// at index 46. Without the option the two use lines, and the next index is 44.
TEST_F(CharacterSheetTest, SpellsAndManeuversTakeNoLineWithoutThemAndNeverContinueTheList) {
    for (int i = 0; i < 44; ++i)
        addSkill(i + 1);
    addSkill(kFireball);
    addSkill(kArmLock);
    addSkill(45);
    options.dontPrintSpells = true;
    SheetCounters counters;
    front(counters);
    EXPECT_EQ(counters.second, 46); // Skill 45, after the two skipped
    EXPECT_FALSE(device.texts().contains("FIREBALL"));
    EXPECT_FALSE(device.texts().contains("ARM LOCK"));

    options.dontPrintSpells = false;
    counters = {};
    front(counters);
    EXPECT_EQ(counters.second, 44);
}

// Cost 16 prints "16.". The description takes its own italic line, indented three spaces.
// SuperPowerLevel 2 appends "(+2)", cost -1 is green, and unknown code 998 prints an error text.
// stdShowSkillAttribute moves the cost to x 180 at 7 points and adds the relative-level text at x
// 191.
TEST_F(CharacterSheetTest, SkillLinesShowCostLevelAttributeDescriptionAndSuperPowerLevels) {
    addSkill(1, 13, 16, "Broadsword");
    const int flight = addSkill(kFlight, 11, -1);
    pc->Skills.Items(flight)->SuperPowerLevel = 2;
    pc->Skills.Add({.code = "998", .level = 5});
    SheetCounters counters;
    front(counters);
    EXPECT_EQ(textAt(150, 39), "SKILL 1");
    EXPECT_EQ(textAt(183, 39), "16.");
    EXPECT_EQ(textAt(150, 43), "   Broadsword");
    EXPECT_TRUE(textsAt(150, 43).first().font.italic());
    EXPECT_EQ(textAt(150, 47), "FLIGHT(+2)");
    EXPECT_EQ(colorAt(183, 47), green);
    EXPECT_EQ(textAt(150, 51), "<<error: 998>>");

    options.stdShowSkillAttribute = true;
    front(counters);
    EXPECT_EQ(textAt(180, 39), "16.");
    EXPECT_EQ(textsAt(180, 39).first().font.pointSize(), 7);
    EXPECT_EQ(textAt(187, 39), " 13");
    EXPECT_EQ(textAt(191, 39), "[DX+3] ");
}

// SkillCostText keeps three characters of the formatted cost, e.g. 1000 gives "1,0" and -4 gives
// "-4.". LabelValue reads group separators, and an empty or non-numeric text counts as 0.
TEST(CharacterSheetTextTest, SkillCostsAreCutToThreeCharactersAndLabelsReadAsNumbers) {
    PinnedLocale locale("en_US");
    const std::pair<float, QString> rows[] = {{2, "2.0"}, {0.5f, "0.5"}, {16, "16."}, {1000, "1,0"}, {-4, "-4."}};
    for (const auto& [cost, text] : rows)
        EXPECT_EQ(CharacterSheet::SkillCostText(cost), text) << cost;
    EXPECT_EQ(CharacterSheet::LabelValue("1,234.5"), 1234.5);
    EXPECT_EQ(CharacterSheet::LabelValue(""), 0);
    EXPECT_EQ(CharacterSheet::LabelValue("n/a"), 0);
}

// The dagger shows its quantity in parentheses and one line per mode (type, damage and reach),
// then parry 11, the description, cost and Knife level 13. The rope is index 1, so the halberd at
// index 2 is where the next page starts.
TEST_F(CharacterSheetTest, HandWeaponsShowTheirModesReachesParryAndSkill) {
    pc->ST = 11;
    addSkill(kKnife, 13, 0, "");
    addPossession(kDagger, 2, true, "Left hand");
    addPossession(kRope);
    addPossession(kHalberd); // seven attack modes
    SheetCounters counters;
    back(counters);
    EXPECT_EQ(textAt(17, 32), "Sir Rupert");
    EXPECT_EQ(textAt(54, 18), "Dagger (2)");
    EXPECT_EQ(textAt(89, 18), "Imp");
    EXPECT_EQ(textAt(99, 18), "1d-1");
    EXPECT_EQ(textAt(89, 22), "Cut");
    EXPECT_EQ(textAt(99, 22), "1d-2");
    EXPECT_EQ(textAt(111, 18), "C");
    EXPECT_EQ(textAt(111, 22), "1");
    EXPECT_EQ(textAt(123, 18), "11");
    EXPECT_EQ(textAt(130, 18), "Left hand");
    EXPECT_FALSE(textAt(160, 18).isEmpty());
    EXPECT_EQ(textAt(171, 18), "0"); // a skill cost of 0 is negative points here
    EXPECT_EQ(colorAt(171, 18), green);
    EXPECT_EQ(textAt(184, 18), "13");
    // The halberd does not fit below the dagger: it opens the next page, where it comes first and shows three of
    // its modes, so the run ends.
    EXPECT_EQ(counters.first, 2);
    back(counters);
    EXPECT_EQ(textAt(17, 37), "(cont'd)");
    EXPECT_EQ(textAt(54, 18), "Halberd");
    EXPECT_EQ(textAt(99, 26), "thr+3");
    EXPECT_EQ(textAt(99, 30), "");
    EXPECT_EQ(counters.first, -1);
}

// Clubs sit at even indexes, so the seventh club is index 12. Six clubs fill the weapon area and
// the run needs two pages.
TEST_F(CharacterSheetTest, TheSeventhOneModeHandWeaponOpensTheSecondPageAcrossOtherPossessions) {
    for (int i = 0; i < 7; ++i) {
        addPossession(kClub);
        addPossession(kRope);
    }
    SheetCounters counters;
    back(counters);
    EXPECT_EQ(counters.first, 12);
    EXPECT_EQ(textAt(54, 38), "Club");
    EXPECT_EQ(int(device.texts().count("Club")), 6 + 7); // six in the weapon area, all seven in the list
    const QList<QStringList> pages = run(false);
    EXPECT_EQ(pages.size(), 2);

    // A weapon of more modes than its area has lines no longer stops the list from moving on.
    pc->Possessions.Clear();
    for (int i = 0; i < 3; ++i)
        addPossession(kHalberd);
    // Each halberd takes a page of its own.
    EXPECT_EQ(run(false).size(), 3);
}

// The spear's swing mode is skipped, leaving its second line empty. It shows malf 16, snap shot
// 11, accuracy +1 and a maximum range of ST evaluated to 12, with Spear Throwing at cost 4 in red
// and level 14.
TEST_F(CharacterSheetTest, RangedWeaponsSkipASwingModeAndFindTheirThrowingSkill) {
    pc->ST = 12;
    addSkill(kThrowing, 14, 4);
    addPossession(kSpear);
    addPossession(kBow); // a snap shot of "0" is no ranged weapon
    SheetCounters counters;
    back(counters);
    EXPECT_EQ(textAt(10, 58), "Spear");
    EXPECT_EQ(textAt(47, 58), "16");
    EXPECT_EQ(textAt(56, 58), "Imp");
    EXPECT_EQ(textAt(66, 58), "thr+2");
    EXPECT_EQ(textAt(66, 62), "");
    EXPECT_EQ(textAt(79, 58), "11");
    EXPECT_EQ(textAt(86, 58), "+1");
    EXPECT_EQ(textAt(104, 58), "12"); // ST evaluated for the character
    EXPECT_EQ(textAt(171, 58), "4");
    EXPECT_EQ(colorAt(171, 58), red);
    EXPECT_EQ(textAt(184, 58), "14");
    EXPECT_EQ(textAt(10, 62), "");
    EXPECT_TRUE(counters.done());
}

// 26 ropes, four of them carried. The first page lists 20 and stops at index 20, marking carried
// items with a bold double bullet. Page subtotals: 20 x 10 = 200.00 and 20 x 1.5 = 30.00. The
// carried and total rows defer to the last page.
TEST_F(CharacterSheetTest, TwentyFivePossessionsGiveTwoPagesWithSubTotalsAndTheTotalsOfAll) {
    for (int i = 0; i < 25; ++i)
        addPossession(kRope, 1, i < 3); // $10, 1.5 lbs each
    const int custom = addPossession(kRope, 1, true);
    pc->Possessions.Items(custom)->UsesCustomCost = true;
    pc->Possessions.Items(custom)->CustomCostPerItem = 974.5;
    SheetCounters counters;
    back(counters);
    EXPECT_EQ(counters, (SheetCounters{-1, -1, 20}));
    EXPECT_EQ(textAt(79, 158), "Rope");
    EXPECT_EQ(textAt(77, 158), QString(2, QChar(0x2022)));
    EXPECT_TRUE(textsAt(77, 158).first().font.bold());
    EXPECT_EQ(textAt(127, 158), "10");
    EXPECT_EQ(textAt(140, 158), "1.5");
    EXPECT_EQ(textAt(106, 238), "    200.00");
    EXPECT_EQ(textAt(124, 238), "     30.00");
    EXPECT_EQ(textAt(109, 241), "<< see last page >>");
    EXPECT_EQ(textAt(109, 244), "<< see last page >>");

    back(counters);
    EXPECT_TRUE(counters.done());
    // The last page lists 6. Its subtotal is 5 x 10 + 974.5 = 1,024.50, carried is 3 x 10 + 974.5
    // = 1,004.50 over 4 x 1.5 = 6.00, and the totals are 25 x 10 + 974.5 = 1,224.50 and 26 x 1.5 =
    // 39.00.
    EXPECT_EQ(textAt(79, 158 + 4 * 5), "Rope");
    EXPECT_EQ(textAt(106, 238), "  1,024.50");
    EXPECT_EQ(textAt(106, 241), "  1,004.50"); // carried: three ropes and the custom one
    EXPECT_EQ(textAt(124, 241), "      6.00");
    EXPECT_EQ(textAt(106, 244), "  1,224.50");
    EXPECT_EQ(textAt(124, 244), "     39.00");

    // A page after the one that ended the list carries the totals again.
    pc->Possessions.Clear();
    for (int i = 0; i < 8; ++i)
        addPossession(kClub);
    counters = {};
    back(counters);
    back(counters);
    EXPECT_EQ(textAt(106, 244), "     80.00");
    EXPECT_EQ(textAt(79, 158), "");
}

// Reputation prints its level with the description in parentheses, and the second reputation shows
// as -1. Appearance shows the catalog's ReactionModifier text, Status prints +3, and Charisma gets
// its own labelled line.
TEST_F(CharacterSheetTest, TheReactionTextsComeFromTheAdvantagesAndTheStoryAndNotesFromTheValues) {
    addAdvantage(kReputation, 2, 5, "Hero of the north");
    addAdvantage(kReputation, 1, -5, "");
    addAdvantage(kStatus, 3, 15);
    addAdvantage(kCharisma, 2, 10);
    addAdvantage(kAppearance, 0, 5);
    values.story = "Born in a barn & raised\tby wolves.";
    values.notes = "Owes 5 gold.";
    SheetCounters counters;
    back(counters);
    EXPECT_EQ(textAt(97, 102), "+2 (Hero of the north)");
    EXPECT_EQ(textAt(28, 102), "+2 to same sex");
    EXPECT_EQ(textAt(20, 106), "+3");
    EXPECT_EQ(textAt(10, 118), "Charisma: +2");
    const QStringList texts = device.texts();
    EXPECT_TRUE(texts.contains("-1")) << texts.join(", ").toStdString();
    EXPECT_TRUE(texts.join(" ").contains("Born in a barn & raised"));
    EXPECT_TRUE(texts.join(" ").contains("Owes 5 gold."));

    // Nothing when the character has none of them; a later page has no story.
    pc->AdvDisads.Clear();
    values.story.clear();
    back(counters);
    EXPECT_EQ(textAt(97, 102), "");
    EXPECT_EQ(textAt(10, 118), "");
    // Counters resuming the possessions at 0 make this a later page, so the story is not printed.
    SheetCounters later{-1, -1, 0};
    addPossession(kRope);
    values.story = "Born in a barn";
    back(later);
    EXPECT_FALSE(device.texts().join(" ").contains("Born"));
}

// 24 possessions need two back pages. Code 777 prints by its custom name and 778 as "<<error>>".
// Nothing is reported until EndRun, which gives one message listing both codes. A second EndRun
// adds nothing.
TEST_F(CharacterSheetTest, APossessionMissingFromTheCatalogPrintsByNameAndIsReportedOnceARun) {
    for (int i = 0; i < 22; ++i)
        addPossession(kRope);
    const int missing = addPossession(777);
    addPossession(778);
    pc->Possessions.Items(missing)->CustomName = "Grandfather's sword";
    sheet->BeginRun();
    const QList<QStringList> pages = run(false);
    EXPECT_EQ(services.messages(), QStringList()); // nothing while the pages are drawn
    sheet->EndRun();
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages.at(1).contains("Grandfather's sword"));
    EXPECT_TRUE(pages.at(1).contains("<<error>>"));
    ASSERT_EQ(services.messages().size(), 1);
    EXPECT_EQ(services.messages().first(), CharacterSheet::MissingPossessionsText({777, 778}));
    EXPECT_TRUE(services.messages().first().contains("777, 778"));
    sheet->EndRun();
    EXPECT_EQ(services.messages().size(), 1);
}

// SheetPrintJob calls the writer once per page inside the busy indicator, which is back to 0
// afterwards. The target logs one begin, a newPage between the two pages, and one end.
TEST_F(CharacterSheetTest, OneRunOfASidePrintsAllItsPagesAsOneJob) {
    for (int i = 0; i < 50; ++i)
        addSkill(i + 1);
    RecordingPageTarget target;
    QList<int> busy;
    auto writer = [this, &busy](QPainter& canvas, QSize deviceSize, QSize design, const PrintOptions& given,
                                SheetCounters& counters) {
        busy << services.busyDepth;
        sheet->PrintFrontPage(canvas, deviceSize, design, given, values, counters);
    };
    const SheetPrintJob::Result result = SheetPrintJob::run(target, writer, QSize(203, 260), options);
    EXPECT_TRUE(result.ok()) << result.error.toStdString();
    EXPECT_EQ(busy, QList<int>({1, 1}));
    EXPECT_EQ(services.busyDepth, 0);
    EXPECT_EQ(result.pages, 2);
    EXPECT_EQ(target.log, QStringList({"begin", "newPage", "end"}));
}

// No image is drawn for an unsaved character. Once pcinfo holds a picture, it is stretched into
// the box from scaled(83, 30) to one pixel short of scaled(147, 120).
TEST_F(CharacterSheetTest, TheStoredPictureIsStretchedIntoItsBoxOnTheFirstPage) {
    SheetCounters counters;
    front(counters);
    EXPECT_TRUE(device.of(RecordingPaintDevice::Record::Image).isEmpty()); // not stored yet

    pc->SetModified(true);
    pc->Save();
    ASSERT_GE(pc->Code, 0);
    QImage picture(20, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    dm->dbQIRO().exec("UPDATE \"pcinfo\" SET \"Picture\" = ? WHERE \"Code\" = ?", {png, pc->Code});
    front(counters);
    const auto images = device.of(RecordingPaintDevice::Record::Image);
    ASSERT_EQ(images.size(), 1);
    EXPECT_EQ(images.first().rect, QRect(scaled(83, 30), scaled(147, 120) - QPoint(1, 1)));
}

// Each run reads the catalog anew, so edits made between runs show in the breastplate's PD and DR
// and in the dagger's name and first damage.
TEST_F(CharacterSheetTest, APossessionEditedBetweenTwoRunsPrintsItsNewValues) {
    constexpr int kBreastplate = 90;
    Database& db = dm->dbQIRO();
    db.exec("INSERT INTO \"possessions\" (\"Code\", \"Name\", \"ItemType\", \"PD\", \"DR\") VALUES (?, ?, 1, 2, 3)",
            {kBreastplate, "Breastplate"});
    pc->Possessions.Items(addPossession(kBreastplate, 1, true))->InUse = true;
    addPossession(kDagger, 1, true);
    // One run of each side: the body's PD and DR on the front, the dagger's first attack mode on the back.
    const auto printed = [&] {
        QStringList texts;
        SheetCounters counters;
        sheet->BeginRun();
        front(counters);
        texts << textAt(100, 133) << textAt(100, 141);
        sheet->EndRun();
        sheet->BeginRun();
        back(counters);
        texts << textAt(54, 18) << textAt(99, 18);
        sheet->EndRun();
        return texts;
    };
    EXPECT_EQ(printed(), QStringList({"2", "3", "Dagger", "1d-1"}));
    db.exec("UPDATE \"possessions\" SET \"PD\" = 5, \"DR\" = 1 WHERE \"Code\" = ?", {kBreastplate});
    db.exec("UPDATE \"possessions\" SET \"Name\" = 'Long knife', \"DmgType\" = 'Imp/2d' WHERE \"Code\" = ?", {kDagger});
    EXPECT_EQ(printed(), QStringList({"5", "1", "Long knife", "2d"}));

    // Outside a run, and once a sheet that was left in the middle of a run is gone, the character reads the catalog.
    db.exec("UPDATE \"possessions\" SET \"PD\" = 4 WHERE \"Code\" = ?", {kBreastplate});
    // ArmourPD reads the catalog at once outside a run, including after a sheet destroyed mid-run,
    // and no message is raised.
    EXPECT_EQ(pc->ArmourPD()[1], 4);
    sheet->BeginRun();
    sheet.reset();
    db.exec("UPDATE \"possessions\" SET \"PD\" = 7 WHERE \"Code\" = ?", {kBreastplate});
    EXPECT_EQ(pc->ArmourPD()[1], 7);
    EXPECT_EQ(services.messages(), QStringList());
}

} // namespace character_sheet_test
