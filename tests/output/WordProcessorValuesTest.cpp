/*
 * Checks the placeholder values that WordProcessorValues::of builds for a character against a
 * small catalog of skills, advantages and possessions that SetUp writes. SetUp writes the
 * settings, then opens the data module and builds the character over it; TearDown releases them in
 * reverse order. Each test changes the character, and the single and list helpers build the values
 * and return one placeholder's text. The temporary folders, fake services and pinned locale are
 * fixture members, so they exist before SetUp and last to the end of each test.
 */
#include "output/WordProcessorValues.h"

#include "FakeServices.h"
#include "PinnedLocale.h"
#include "SettingBuilder.h"
#include "TempDataFolder.h"
#include "TempProgramFolder.h"
#include "datastore/TDM1.h"
#include "model/TPC.h"
#include "model/TPCAdvDisads.h"
#include "model/TPCQuirks.h"
#include "model/TPCSkills.h"
#include "model/TPossessions.h"

#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace word_processor_values_test {

// These codes tie the items the tests add to the catalog rows SetUp writes; the sword's row names
// kBroadsword as its related skill, and the weapon line carries that skill's level, 12.
constexpr int kBroadsword = 11;
constexpr int kSuperJump = 12;
constexpr int kAcuteHearing = 21;
constexpr int kQuirks = 22;
constexpr int kSword = 31;
constexpr int kMail = 32;
constexpr int kScale = 33;
constexpr int kBuckler = 34;
constexpr int kRope = 35;

class WordProcessorValuesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Some names carry blanks at their ends so the expected lines show them trimmed. ItemType
        // 1 to 4 shows up in the list test as armor, weapon, shield and equipment.
        SettingBuilder()
            .addSetting("Default", "Default")
            .addRows("Default", "skillcategories", {"Code", "Name"}, {{1, "Combat"}, {2, "Super Powers"}})
            .addRows("Default", "skills", {"Code", "Name", "CategoryCode", "Type"},
                     {{kBroadsword, " Broadsword ", 1, "PA"}, {kSuperJump, "Super Jump", 2, "PH"}})
            .addRows("Default", "advdisadcategories", {"Code", "Name"}, {{1, "Physical"}})
            .addRows("Default", "advdisad", {"Code", "Name", "CategoryCode", "InitCost"},
                     {{kAcuteHearing, "Acute Hearing ", 1, 2}, {kQuirks, "Quirks", 1, -1}})
            .addRows("Default", "possessions",
                     {"Code", "Name", "ItemType", "DR", "DR vs Impaling", "PD", "PD vs Impaling", "DmgType",
                      "RelatedSkillCode"},
                     {{kSword, "Broadsword", 2, 0, 0, 0, 0, "Cut", kBroadsword},
                      {kMail, "Mail", 1, 3, 2, 0, 0, "", 0},
                      {kScale, "Scale", 1, 2, 0, 1, 0, "", 0},
                      {kBuckler, "Buckler", 3, 0, 0, 1, 0, "", 0},
                      {kRope, "Rope", 4, 0, 0, 0, 0, "", 0}});
        dm = std::make_unique<TDM1>();
        ASSERT_FALSE(dm->DatabaseOpenFailed);
        pc = std::make_unique<TPC>(*dm);
    }
    void TearDown() override {
        // The character is released before the data module it was constructed over.
        pc.reset();
        dm.reset();
    }
    // Each call builds the whole value set, with the second flag false. An absent placeholder
    // records a failure but returns an empty string, so the table loop goes on.
    QString single(const QString& placeholder, bool odt = false) {
        const WordProcessorValues values = WordProcessorValues::of(*pc, odt, false);
        for (const auto& [name, value] : values.singles)
            if (name == placeholder)
                return value;
        ADD_FAILURE() << "no " << placeholder.toStdString();
        return {};
    }
    QStringList list(const QString& placeholder, bool odt = false) {
        const WordProcessorValues values = WordProcessorValues::of(*pc, odt, false);
        for (const auto& l : values.lists)
            if (l.placeholder == placeholder)
                return l.items;
        return {"<none>"};
    }
    void addPossession(int code, double quantity, const QString& description = {}) {
        pc->Possessions.Add(code, true, true, false, 0, false, 0, quantity, 0, description);
    }

    TempProgramFolder program;
    TempDataFolder home;
    FakeServices services;
    // The expected money and date texts, such as "$1,234.50", assume this locale.
    PinnedLocale locale{"en_US"};
    std::unique_ptr<TDM1> dm;
    std::unique_ptr<TPC> pc;
};

TEST_F(WordProcessorValuesTest, SingleValues) {
    struct Case {
        const char* name;
        std::function<void(TPC&)> set;
        QString placeholder;
        QString expected;
    };
    // Any literacy other than 0 and 1, such as 7, reads as a literate society.
    const Case cases[] = {
        {"illiterate", [](TPC& c) { c.SocietyLiteracy = 0; }, "[SOCIETY LITERACY]", "Illiterate Society"},
        {"semi-literate", [](TPC& c) { c.SocietyLiteracy = 1; }, "[SOCIETY LITERACY]", "Semi-literate Society"},
        {"literate", [](TPC& c) { c.SocietyLiteracy = 2; }, "[SOCIETY LITERACY]", "Literate Society"},
        {"any other literacy", [](TPC& c) { c.SocietyLiteracy = 7; }, "[SOCIETY LITERACY]", "Literate Society"},
        {"IQ cost whole",
         [](TPC& c) {
             // The custom cost prints without trailing zeros: 20 gives "(20)", and 7.5 gives
             // "(7.5)".
             c.IQ = 12;
             c.HasCustomIQcost = true;
             c.CustomIQcost = 20;
         },
         "[IQ]", "12 (20)"},
        {"IQ cost fraction",
         [](TPC& c) {
             c.IQ = 12;
             c.HasCustomIQcost = true;
             c.CustomIQcost = 7.5f;
         },
         "[IQ]", "12 (7.5)"},
        {"no race", [](TPC&) {}, "[RACE]", ""},
        {"not a race", [](TPC&) {}, "[RACE?]", ""},
        {"a race", [](TPC& c) { c.UseAsRace = true; }, "[RACE?]", "Race"},
        {"a template", [](TPC& c) { c.UseAsTemplate = true; }, "[TEMPLATE?]", "Template"},
        {"in play", [](TPC& c) { c.UseInPlay = true; }, "[IN PLAY?]", "In Play"},
        {"created", [](TPC& c) { c.DateCreated = QDateTime(QDate(2024, 3, 5), QTime(23, 59)); }, "[DATECREATED]",
         "Tuesday, March 5, 2024"},
        {"modified", [](TPC& c) { c.LastModified = QDateTime(QDate(1999, 12, 31), QTime(0, 0)); }, "[LASTMODIFIED]",
         "Friday, December 31, 1999"},
        {"money", [](TPC& c) { c.Money = 1234.5; }, "[MONEY]", "$1,234.50"},
        {"unspent as the sheet shows it, not as stored",
         [](TPC& c) {
             // The stored UnspentPoints of 0 is not what shows: a total of 74 and a quirk worth -1
             // give 74 - (-1) = 75.
             c.PointTotal = 74;
             c.UnspentPoints = 0;
             c.Quirks.Add(1, "hums", true, -1);
         },
         "[UNSPENT POINTS]", "75"},
        {"name", [](TPC& c) { c.Name = "Holds [SKILL]"; }, "[NAME]", "Holds [SKILL]"},
    };
    // Clear() runs before each case, so no case sees an earlier case's changes.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pc->Clear();
        c.set(*pc);
        EXPECT_EQ(single(c.placeholder), c.expected);
    }
}

// Items sort ignoring case, so "Bites nails" comes before "hums". Codes missing from the catalog
// print as "<<error: code>>" and sort first. Each item ends in "\r", or in "\r\n" for
// OpenDocument.
TEST_F(WordProcessorValuesTest, ListItemsAreSortedIgnoringCaseWithTheirEnds) {
    pc->AdvDisads.Add({.code = QString::number(kAcuteHearing),
                       .description = " left ",
                       .level = 2,
                       .usesCustomCost = true,
                       .customCost = 4});
    pc->AdvDisads.Add({.code = QString::number(kQuirks), .description = " Hums "});
    // The negative custom cost puts this unknown code among the disadvantages.
    pc->AdvDisads.Add({.code = "999", .usesCustomCost = true, .customCost = -5});
    pc->Quirks.Add(1, "hums", true, -1);
    pc->Quirks.Add(2, "Bites nails", true, -1);
    pc->Skills.Add({.code = QString::number(kBroadsword), .level = 12});
    // The super power level prints as "(+2)" and the description in parentheses, both before the
    // level.
    pc->Skills.Add({.code = QString::number(kSuperJump), .description = "high", .level = 9, .superPowerLevel = 2});
    pc->Skills.Add({.code = "998", .level = 3});
    addPossession(kSword, 1);
    addPossession(kMail, 1);
    addPossession(kScale, 2);
    addPossession(kBuckler, 1);
    addPossession(kRope, 1.5);
    addPossession(77, 1); // missing from the catalog

    EXPECT_EQ(list("[ADVANTAGE]"), QStringList({"Acute Hearing+2 / left (4)\r"}));
    const QStringList disadvantages = list("[DISADVANTAGE]");
    ASSERT_EQ(disadvantages.size(), 2);
    EXPECT_EQ(disadvantages[0], "<<error: 999>> (-5)\r");
    // Only the start is checked where the cost in parentheses is not fixed by this test.
    EXPECT_TRUE(disadvantages[1].startsWith("Hums (")) << disadvantages[1].toStdString();
    EXPECT_EQ(list("[QUIRK]"), QStringList({"Bites nails (-1)\r", "hums (-1)\r"}));
    const QStringList skills = list("[SKILL]");
    ASSERT_EQ(skills.size(), 3);
    EXPECT_TRUE(skills[0].startsWith("<<error: 998>>-3 (")) << skills[0].toStdString();
    EXPECT_TRUE(skills[1].startsWith("Broadsword-12 (")) << skills[1].toStdString();
    EXPECT_TRUE(skills[2].startsWith("Super Jump(+2)(high)-9 (")) << skills[2].toStdString();
    EXPECT_EQ(list("[WEAPON]"), QStringList({"Broadsword-12 {Cut}\r"}));
    // DR differing against impaling prints as "3/2", and zero values are left out. A quantity
    // other than 1 appears in parentheses.
    EXPECT_EQ(list("[ARMOR]"), QStringList({"Mail {DR:3/2}\r", "Scale (2) {DR:2, PD:1}\r"}));
    EXPECT_EQ(list("[SHIELD]"), QStringList({"Buckler {PD:1}\r"}));
    EXPECT_EQ(list("[EQUIPMENT]"), QStringList({"Rope (1.5)\r"}));
    // The possession whose code is not in the catalog appears in no list; it is reported here.
    EXPECT_EQ(WordProcessorValues::of(*pc, false, false).missingPossessions, QList<int>({77}));

    // OpenDocument text: CR LF ends, the possession lists as well; combined categories know no super skill.
    EXPECT_EQ(list("[QUIRK]", true), QStringList({"Bites nails (-1)\r\n", "hums (-1)\r\n"}));
    EXPECT_EQ(list("[WEAPON]", true), QStringList({"Broadsword-12 {Cut}\r\n"}));
    EXPECT_EQ(list("[EQUIPMENT]", true), QStringList({"Rope (1.5)\r\n"}));
    const WordProcessorValues combined = WordProcessorValues::of(*pc, true, true);
    // This list is reached by its position, 3, with Super Jump at position 2.
    EXPECT_TRUE(combined.lists[3].items[2].startsWith("Super Jump(high)-9 ("));
}

} // namespace word_processor_values_test
