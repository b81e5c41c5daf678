/*
 * Tests the catalog side of TDM1 through DataModuleFixture. The settings builder seeds rows into
 * the Default setting's tables, and start() constructs the module over them. The tests check the
 * reference lists and category trees built at start, lookups by code and by name, and that lookups
 * leave the table cursors where they stand. Skill renames show in the lists after LoadSkillList,
 * while group and category edits posted through the cursors reach the lookups at once. After a
 * failed opening the lists stay empty, and lookups that need the database throw DatabaseError.
 */
#include "DataModuleFixture.h"
#include "datastore/catalog/CategoryTreeModel.h"
#include "datastore/sql/DatabaseError.h"
#include "datastore/sql/TableCursor.h"

#include <gtest/gtest.h>

using DataModuleCatalog = DataModuleFixture;

TEST_F(DataModuleCatalog, StartLoadsTheReferenceListsAndTrees) {
    settings.addSetting("Default", "Default")
        .addRows("Default", "sources", {"Code", "Name"}, {{1, "Basic Set"}})
        .addRows("Default", "skillcategories", {"Code", "Name"}, {{1, "Spells: Fire"}, {2, "Scholarly"}})
        .addRows("Default", "skills", {"Code", "Name", "CategoryCode", "Type"},
                 {{10, "Fireball", 1, "MH"}, {9, "Guns/TL", 2, "PE"}, {11, "History", 2, "MH"}})
        .addRows("Default", "skillsources", {"Code", "SkillCode", "SourceCode", "SourcePage"}, {{1, 9, 1, 20}})
        .addRows("Default", "advdisad", {"Code", "Name", "CategoryCode", "InitCost", "MultiLevel"},
                 {{3, "Luck", 7, 15, 0}});
    TDM1& dm = start();
    ASSERT_FALSE(dm.DatabaseOpenFailed);
    // The catalog rows do not change the splash count: a successful start takes the same 33 steps
    // as an empty setting.
    EXPECT_EQ(splashSteps(), 33);

    EXPECT_EQ(dm.Skills().Count(), 3);
    // Entries in the skill list are held by their code as text.
    EXPECT_EQ(dm.Skills().Strings(0), "10");
    EXPECT_EQ(dm.AdvDisads().Count(), 1);
    EXPECT_EQ(dm.Sources().Count(), 1);
    // Only skill 10, the one skill in category 1, is listed as a spell. Skill 11 is the only MH
    // skill in the eidetic list; Fireball is MH too but is not included.
    EXPECT_EQ(dm.SpellSkillCodes(), QStringList{"10"});
    EXPECT_EQ(dm.EideticAffectedSkillCodes(), QStringList{"11"});
    ASSERT_NE(dm.SkillTree(), nullptr);
    // One top-level row per skill category: two categories, two rows.
    EXPECT_EQ(dm.SkillTree()->rowCount(), 2);
    ASSERT_NE(dm.AdvDisadTree(), nullptr);
    // The one advdisad row has CategoryCode 7, which no category row matches, so it is filed under
    // the "<<unknown category>>" node.
    EXPECT_EQ(dm.AdvDisadTree()->index(0, 0).data().toString(), "<<unknown category>>");

    // With true, "guns" finds "Guns/TL" although the full names differ. The later test shows that
    // with false a match still ignores case ("CLUB" finds "Club").
    EXPECT_EQ(dm.FindSkillCode("guns", true), 9);
    EXPECT_EQ(dm.GetSkill("9")->Name, "Guns/TL");
    // The text is built from skillsources row 1 (skill 9, source 1, page 20) as the source name,
    // the page in brackets and a full stop.
    EXPECT_EQ(dm.SourcesText(*dm.GetSkill("9")), "Basic Set (p.20).");
    // The first line is the name with its type in brackets; the second names the category by its
    // name, not its code.
    EXPECT_EQ(dm.SkillInfoLines("11"), (QStringList{"History (MH)", "category: Scholarly"}));
    EXPECT_EQ(dm.GetAdvDisad("3")->InitCost, 15);
    // A good start shows no message at all.
    EXPECT_TRUE(services.messages().isEmpty());
}

TEST_F(DataModuleCatalog, CatalogChangesShowAfterTheReloadAndLookupsMoveNoCursor) {
    settings.addSetting("Default", "Default")
        .addRows("Default", "skillcategories", {"Code", "Name"}, {{1, "Combat"}})
        .addRows("Default", "skills", {"Code", "Name", "CategoryCode", "Type"},
                 {{1, "Axe", 1, "PA"}, {2, "Bow", 1, "PH"}, {3, "Club", 1, "PA"}});
    TDM1& dm = start();
    // This entry is taken before the rename and reload, to show that an entry already held
    // survives LoadSkillList.
    const auto axe = dm.GetSkill("1");
    dm.tblSkills->first();
    // The cursor is moved to the second row, Bow, so the checks below can show that lookups leave
    // it there.
    dm.tblSkills->next();
    ASSERT_EQ(dm.tblSkills->asString("Name"), "Bow");
    EXPECT_EQ(dm.FindSkillCode("CLUB", false), 3);
    EXPECT_EQ(dm.GetSkillName(1), "Axe");
    EXPECT_EQ(dm.GetSkillsInCategory("Combat").size(), 3);
    // FindSkillCode, GetSkillName and GetSkillsInCategory all answered without moving tblSkills.
    EXPECT_EQ(dm.tblSkills->asString("Name"), "Bow");

    dm.tblSkills->first();
    dm.tblSkills->edit();
    dm.tblSkills->setValue("Name", "Battle Axe");
    dm.tblSkills->post();
    // The posted rename reaches GetSkill after LoadSkillList rebuilds the list from the table.
    dm.LoadSkillList();
    EXPECT_EQ(dm.GetSkill("1")->Name, "Battle Axe");
    EXPECT_EQ(axe->Name, "Axe"); // the entry taken before the reload is still whole
    // Under category row 0, the first child shows the renamed skill with its type in brackets.
    EXPECT_EQ(dm.SkillTree()->index(0, 0, dm.SkillTree()->index(0, 0)).data().toString(), "Battle Axe [PA]");
}

TEST_F(DataModuleCatalog, AfterAFailedOpeningTheListsStayEmptyAndLookupsRaise) {
    // The only list row points to folder "Gone", which does not exist, so the opening fails.
    settings.addListRow("Default", "Gone");
    TDM1& dm = start();
    ASSERT_TRUE(dm.DatabaseOpenFailed);
    EXPECT_EQ(dm.Skills().Count(), 0);
    // No tree is built after a failed opening, so callers must check for nullptr.
    EXPECT_EQ(dm.SkillTree(), nullptr);
    // GetSkill on the empty catalog still returns an entry, one whose Code is 0, rather than null.
    EXPECT_EQ(dm.GetSkill("1")->Code, 0);
    // Lookups and reloads that go to the database throw DatabaseError instead of answering from
    // the empty lists.
    EXPECT_THROW(dm.FindSkillCode("Axe", false), DatabaseError);
    EXPECT_THROW(dm.LoadSkillList(), DatabaseError);
}

TEST_F(DataModuleCatalog, LookupsSeeGroupAndCategoryEditsMadeThroughTheCursorsWithoutAReload) {
    settings.addSetting("Default", "Default")
        .addRows("Default", "skillcategories", {"Code", "Name"}, {{1, "Combat"}})
        .addRows("Default", "skills", {"Code", "Name", "CategoryCode", "Type"},
                 {{1, "Axe", 1, "PA"}, {2, "Bow", 1, "PH"}})
        .addRows("Default", "skillgroups", {"Code", "Description"}, {{3, "Weapons"}})
        .addRows("Default", "skillgroupsitems", {"Code", "GroupCode", "SkillCode"}, {{1, 3, 1}});
    TDM1& dm = start();
    const auto bow = dm.GetSkill("2");
    // Every lookup is asked once first, so its rows are held when the edits come.
    EXPECT_EQ(dm.GetSkillGroupSkills("weapons"), (QList<NamedCode>{{"Axe", 1}}));
    EXPECT_FALSE(dm.InGroup(*bow, "Weapons"));
    EXPECT_FALSE(dm.InGroup(*bow, "Ranged"));
    EXPECT_EQ(dm.GetSkillsInCategory("Combat").size(), 2);
    EXPECT_TRUE(dm.GetSkillsInCategory("Melee").isEmpty());
    EXPECT_EQ(dm.CategoryName(*bow), "Combat");

    // A member added to a group.
    ASSERT_TRUE(dm.tblSkillGroups->locate("Description", "Weapons"));
    dm.tblSkillGroupsItems->append();
    dm.tblSkillGroupsItems->setValue("SkillCode", 2);
    dm.tblSkillGroupsItems->post();
    // The posted item shows up without any reload call.
    EXPECT_EQ(dm.GetSkillGroupSkills("weapons"), (QList<NamedCode>{{"Axe", 1}, {"Bow", 2}}));
    EXPECT_TRUE(dm.InGroup(*bow, "Weapons"));

    // A new group with a member.
    dm.tblSkillGroups->append();
    dm.tblSkillGroups->setValue("Description", "Ranged");
    dm.tblSkillGroups->post();
    // The new group is the current row of tblSkillGroups after its post, so this item joins
    // "Ranged".
    dm.tblSkillGroupsItems->append();
    dm.tblSkillGroupsItems->setValue("SkillCode", 2);
    dm.tblSkillGroupsItems->post();
    EXPECT_TRUE(dm.InGroup(*bow, "Ranged"));

    // A member deleted.
    ASSERT_TRUE(dm.tblSkillGroups->locate("Description", "Weapons"));
    // Searched among the items of the located Weapons group, so this finds Bow's membership there
    // and not the one in Ranged.
    ASSERT_TRUE(dm.tblSkillGroupsItems->locate("SkillCode", 2));
    dm.tblSkillGroupsItems->deleteRecord();
    EXPECT_FALSE(dm.InGroup(*bow, "Weapons"));
    EXPECT_EQ(dm.GetSkillGroupSkills("Weapons"), (QList<NamedCode>{{"Axe", 1}}));

    // A category renamed.
    ASSERT_TRUE(dm.tblSkillCategories->locate("Name", "Combat"));
    dm.tblSkillCategories->edit();
    dm.tblSkillCategories->setValue("Name", "Melee");
    dm.tblSkillCategories->post();
    // The rename is seen at once: the skills follow the new name, and the old name finds none.
    EXPECT_EQ(dm.GetSkillsInCategory("Melee").size(), 2);
    EXPECT_TRUE(dm.GetSkillsInCategory("Combat").isEmpty());
    EXPECT_EQ(dm.CategoryName(*bow), "Melee");
}
