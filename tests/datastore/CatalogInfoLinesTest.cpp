/*
 * Checks the information lines shown for a skill, an advantage or a possession, which
 * CatalogInfoLines builds from rows inserted into the catalog tables. Each test inserts its rows,
 * loads the fixture's lists and compares the exact list of lines, so the expectations fix the
 * labels, their order, which lines are left out when a field is empty, and how missing references
 * are shown.
 */
#include "CatalogFixture.h"

#include "PinnedLocale.h"

#include <gtest/gtest.h>

using CatalogInfoLinesTest = CatalogFixture;

TEST_F(CatalogInfoLinesTest, SkillLines) {
    // Climbing has category 0, which no row holds.
    insertRows("skillcategories", {"Code", "Name"}, {{1, "Combat"}});
    insertRows("sources", {"Code", "Name"}, {{1, "Basic Set"}});
    insertRows(
        "skills",
        {"Code", "Name", "Type", "CategoryCode", "Defaults", "PreRequisites", "Modifiers", "LevelLimit", "Description"},
        {{7, "Climbing", "PA", 0, "", "", "", "", ""},
         {8, "Sword", "PA", 1, "DX-5", "  ", "Sword+1", "12", "  Blades of all kinds.\r\n"}});
    insertRows("skillsources", {"Code", "SkillCode", "SourceCode", "SourcePage"}, {{1, 8, 1, 20}});
    loadAll();

    // A missing category still names itself.
    EXPECT_EQ(infoLines->SkillInfoLines("7"), (QStringList{"Climbing (PA)", "category: <<unknown category>>"}));
    // The code text " 8" is still found despite its leading space. A prerequisite of only spaces
    // gives no line, and the description is trimmed of its spaces and CR LF and set apart by an
    // empty line.
    EXPECT_EQ(infoLines->SkillInfoLines(" 8"),
              (QStringList{"Sword (PA)", "category: Combat", "defaults: DX-5", "modifiers: Sword+1", "level limit: 12",
                           "see Basic Set (p.20).", "", "description: Blades of all kinds."}));
    // An unknown code gives no lines at all.
    EXPECT_TRUE(infoLines->SkillInfoLines("9").isEmpty());
}

TEST_F(CatalogInfoLinesTest, AdvantageLines) {
    insertRows("advdisadcategories", {"Code", "Name"}, {{1, "Mental"}});
    insertRows(
        "advdisad",
        {"Code", "Name", "CategoryCode", "PreRequisites", "Modifiers", "ReactionModifier", "MaxLevel", "Description"},
        {{4, "Charisma", 1, "IQ 10", "Reaction+1", "+1 from all", "5", " Likeable. "},
         {5, "Luck", 1, "", "", "", "", ""}});
    insertRows("sources", {"Code", "Name"}, {{1, "Basic Set"}});
    insertRows("advdisadsources", {"Code", "AdvDisadCode", "SourceCode", "SourcePage"}, {{1, 4, 1, 0}});
    loadAll();

    // A source page of 0 drops the page number from the "see" line, and unlike a skill's, the
    // advantage's description keeps its surrounding spaces.
    EXPECT_EQ(infoLines->AdvDisadInfoLines("4"),
              (QStringList{"Charisma", "category: Mental", "pre-requisites: IQ 10", "modifiers: Reaction+1",
                           "reaction modifiers: +1 from all", "max. level: 5", "see Basic Set.", "",
                           "description:  Likeable. "}));
    // Empty fields and a missing source leave only the name and category lines.
    EXPECT_EQ(infoLines->AdvDisadInfoLines("5"), (QStringList{"Luck", "category: Mental"}));
    EXPECT_TRUE(infoLines->AdvDisadInfoLines("6").isEmpty());
}

TEST_F(CatalogInfoLinesTest, PossessionLines) {
    // US formatting fixes comma grouping and a dot decimal, so the stored cost 12345000 is shown
    // as $1,234.50, that is, divided by 10000.
    PinnedLocale locale("en_US");
    insertRows("possessioncategories", {"Code", "Type", "Name"}, {{1, 1, "Helmets"}});
    insertRows("sources", {"Code", "Name"}, {{1, "Arms"}});
    insertRows("possessionsources", {"Code", "PossessionCode", "SourceCode", "SourcePage"}, {{1, 3, 1, 7}});
    insertRows("possessions",
               {"Code", "Name", "ItemType", "Category", "TechLevel", "Cost", "Weight", "PD", "PD vs Impaling", "DR",
                "DR vs Impaling", "DmgType", "MALF", "SnapShot", "Reach", "Description"},
               {{3, "Pot Helm", 1, 1, "3", 12345000, 2.25, 0, 2, 3, 0, "", "", "0", "", "Iron."},
                {4, "Bow", 2, 9, "", 0, 0, 0, 0, 0, 0, "imp", "16", "12", "C", ""}});
    loadAll();

    // The name line ends with a space; PD and DR show the general value, then the value against
    // impaling.
    EXPECT_EQ(infoLines->PossessionInfoLines(3),
              (QStringList{"Pot Helm ", "category: Helmets", "TL: 3    Cost: $1,234.50    Weight: 2.25 lb", "PD: 0/2",
                           "DR: 3/0", "see Arms (p.7).", "Description: Iron."}));
    // Category 9 does not exist and shows as "<<unknown>>", unlike the skill wording "<<unknown
    // category>>".
    EXPECT_EQ(infoLines->PossessionInfoLines(4),
              (QStringList{"Bow ", "category: <<unknown>>", "TL:     Cost: $0.00    Weight: 0 lb", "Damage: imp",
                           "MALF: 16", "SnapShot: 12", "Reach: C"}));
    // Found possessions report nothing through the fake user interface.
    EXPECT_TRUE(ui.messages().isEmpty());

    // A missing possession still yields a blank name line and the TL line, and reports one
    // message.
    EXPECT_EQ(infoLines->PossessionInfoLines(5), (QStringList{" ", "TL:     Cost: $0.00    Weight: 0 lb"}));
    EXPECT_EQ(ui.messages(), QStringList{"Could not find possession with code 5"});
}
