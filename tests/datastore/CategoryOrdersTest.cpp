/*
 * Checks the category name lists of skills and advantages and the CategorySort value they give
 * catalog rows. buildCatalog seeds categories whose name order differs from their code order, rows
 * with a stale CategorySort of 0, and a row whose category does not exist. A category's sort value
 * is its position in the name list sorted without case, and an unknown code gets the largest int.
 * Posting a catalog row stores that value, and ResortSkills/ResortAdvDisads rewrite it for every
 * row while keeping the cursor on its row.
 */
#include "DataModuleFixture.h"

#include "datastore/sql/TableCursor.h"

namespace {

// Renders each entry as name=code in list order, so order and codes are compared at once.
QStringList listed(const CategoryNameList& list) {
    QStringList items;
    for (const CategoryNameList::Entry& e : list.entries())
        items << e.name + "=" + QString::number(e.code);
    return items;
}

} // namespace

class CategoryOrdersTest : public DataModuleFixture {
protected:
    // Categories whose name order differs from their code order, with one name twice (in two letter cases).
    void buildCatalog() {
        settings.addSetting("Default", "Default")
            .addRows("Default", "skillcategories", {"Code", "Name"},
                     {{1, "Melee"}, {2, "athletic"}, {3, "Craft"}, {4, "craft"}})
            .addRows("Default", "advdisadcategories", {"Code", "Name"}, {{5, "Social"}, {6, "Mental"}, {7, "Physical"}})
            // Every stored CategorySort is stale: 0 for all.
            .addRows("Default", "skills", {"Code", "Name", "CategoryCode", "Type", "CategorySort"},
                     {{10, "Axe", 1, "P", 0},
                      {11, "Bow", 2, "P", 0},
                      {12, "Carving", 3, "P", 0},
                      {13, "Dance", 2, "P", 0},
                      {14, "Etching", 4, "P", 0},
                      {15, "Lost", 99, "P", 0}})
            .addRows("Default", "advdisad", {"Code", "Name", "CategoryCode", "InitCost", "MultiLevel", "CategorySort"},
                     {{20, "Ally", 5, 5, 0, 0}, {21, "Brave", 6, 5, 0, 0}, {22, "Claws", 7, 5, 0, 0}});
    }
};

TEST_F(CategoryOrdersTest, TheNameListsAreSortedWithoutCaseAndKeepDuplicateNames) {
    buildCatalog();
    TDM1& dm = start();
    EXPECT_EQ(listed(dm.SkillCategoryNames()), (QStringList{"athletic=2", "Craft=3", "craft=4", "Melee=1"}));
    EXPECT_EQ(listed(dm.AdvDisadCategoryNames()), (QStringList{"Mental=6", "Physical=7", "Social=5"}));
    // Sorted, the list is athletic 0, Craft 1, craft 2, Melee 3, so code 4 ("craft") sorts at 2.
    // Code 99 is not listed and gets the largest int.
    EXPECT_EQ(dm.SkillCategoryNames().sortValue(4), 2);
    EXPECT_EQ(dm.SkillCategoryNames().sortValue(99), 2147483647);

    // The lists follow the category tables only when rebuilt.
    dm.tblSkillCategories->append();
    dm.tblSkillCategories->setValue("Name", "Arcane");
    dm.tblSkillCategories->post();
    EXPECT_EQ(dm.SkillCategoryNames().count(), 4);
    dm.tblSkillCategories->last();
    dm.RebuildSkillCategoryNames();
    // The new row sorts first because "Arcane" precedes "athletic" without case.
    EXPECT_EQ(listed(dm.SkillCategoryNames()).first(), "Arcane=84");
    EXPECT_EQ(dm.tblSkillCategories->asString("Name"), "Melee"); // the walk does not move the cursor
}

TEST_F(CategoryOrdersTest, PostingACatalogRowStoresItsCategorysPosition) {
    buildCatalog();
    TDM1& dm = start();
    struct Case {
        TableCursor* catalog;
        int code;
        int categoryCode;
        int expected;
    };
    // Skill 10 moved to Melee gets 3. Advantage 20 in Social comes third after Mental and
    // Physical, so it gets 2. Codes 99 and 42 match no category.
    const Case cases[] = {{dm.tblSkills, 10, 1, 3},
                          {dm.tblSkills, 15, 99, 2147483647},
                          {dm.tblSkills, 11, 4, 2},
                          {dm.tblAdvDisad, 20, 5, 2},
                          {dm.tblAdvDisad, 21, 42, 2147483647}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ASSERT_TRUE(c.catalog->locate("Code", c.code));
        c.catalog->edit();
        c.catalog->setValue("CategoryCode", c.categoryCode);
        // The value is read before post, from the category code just set in the edit buffer.
        EXPECT_EQ(c.catalog == dm.tblSkills ? dm.SkillCategorySortValue() : dm.AdvDisadCategorySortValue(), c.expected);
        c.catalog->post();
        EXPECT_EQ(c.catalog->asInt("CategorySort"), c.expected);
    }
}

TEST_F(CategoryOrdersTest, ResortingInTheOrderTheNewValuesChangeSkipsNoRow) {
    buildCatalog();
    TDM1& dm = start();
    // Under this index the cursor walks by CategorySort, with Name breaking ties, as the walk
    // below shows; that is the very value the resort rewrites.
    dm.tblSkills->setIndexName("idxCategorySortName");
    dm.tblAdvDisad->setIndexName("idxCategorySortName");
    ASSERT_TRUE(dm.tblSkills->locate("Name", "Carving"));
    // Only the busy calls made by the two resorts are counted.
    services.calls.clear();

    dm.ResortSkills();
    dm.ResortAdvDisads();

    // Axe: Melee 3; Bow, Dance: athletic 0; Carving: Craft 1; Etching: craft 2; Lost: unknown category.
    EXPECT_EQ(column("skills", "CategorySort"), (QVariantList{3, 0, 1, 0, 2, 2147483647}));
    EXPECT_EQ(column("advdisad", "CategorySort"), (QVariantList{2, 0, 1}));
    QStringList walk;
    for (dm.tblSkills->first(); !dm.tblSkills->eof(); dm.tblSkills->next())
        walk << dm.tblSkills->asString("Name");
    EXPECT_EQ(walk, (QStringList{"Bow", "Dance", "Carving", "Etching", "Axe", "Lost"}));
    // Each resort brackets its work with exactly one beginBusy and one endBusy.
    EXPECT_EQ(services.count("beginBusy"), 2);
    EXPECT_EQ(services.count("endBusy"), 2);
}

TEST_F(CategoryOrdersTest, TheResortEndsOnTheRowItStartedOn) {
    buildCatalog();
    TDM1& dm = start();
    dm.tblSkills->setIndexName("idxCategorySortName");
    ASSERT_TRUE(dm.tblSkills->locate("Name", "Carving"));
    dm.ResortSkills();
    EXPECT_EQ(dm.tblSkills->asString("Name"), "Carving");
}

TEST_F(CategoryOrdersTest, TheResortStampsEveryRowAndPostsTheAdvantagesWhoseComplexCostsGiveTheirLevels) {
    buildCatalog();
    // Dual's ComplexCosts holds three costs, and after the resort it is multi-level with MaxLevel
    // 3. Plain's holds one cost, and it stays single-level with an empty MaxLevel.
    settings.addRows("Default", "advdisad",
                     {"Code", "Name", "CategoryCode", "InitCost", "MultiLevel", "CategorySort", "UseComplexCosts",
                      "ComplexCosts"},
                     {{23, "Dual", 7, 5, 0, 0, 1, "5|10|15"}, {24, "Plain", 6, 5, 0, 0, 1, "5"}});
    TDM1& dm = start();
    dm.tblAdvDisad->setIndexName("idxCategorySortName");
    ASSERT_TRUE(dm.tblAdvDisad->locate("Name", "Dual"));

    dm.ResortAdvDisads();
    dm.ResortSkills();

    // Ally, Brave, Claws, Dual, Plain.
    EXPECT_EQ(column("advdisad", "CategorySort"), (QVariantList{2, 0, 1, 1, 0}));
    EXPECT_EQ(column("advdisad", "MultiLevel"), (QVariantList{0, 0, 0, 1, 0}));
    QStringList maxLevels;
    for (const QVariant& level : column("advdisad", "MaxLevel"))
        maxLevels << level.toString();
    EXPECT_EQ(maxLevels, (QStringList{"", "", "", "3", ""}));
    for (const char* table : {"advdisad", "skills"})
        for (const QVariant& stamp : column(table, "LastModified"))
            EXPECT_FALSE(stamp.isNull()) << table;
    // The cursor shows the stored rows in their new order and stays on its row.
    EXPECT_EQ(dm.tblAdvDisad->asString("Name"), "Dual");
    EXPECT_EQ(dm.tblAdvDisad->asInt("CategorySort"), 1);
    QStringList walk;
    for (dm.tblAdvDisad->first(); !dm.tblAdvDisad->eof(); dm.tblAdvDisad->next())
        walk << dm.tblAdvDisad->asString("Name");
    // By CategorySort and then name: Brave and Plain (Mental, 0), Claws and Dual (Physical, 1),
    // then Ally (Social, 2).
    EXPECT_EQ(walk, (QStringList{"Brave", "Plain", "Claws", "Dual", "Ally"}));
}

TEST_F(CategoryOrdersTest, WithoutCategoriesEveryRowIsUnlisted) {
    settings.addSetting("Default", "Default")
        .addRows("Default", "skills", {"Code", "Name", "CategoryCode", "Type", "CategorySort"},
                 {{10, "Axe", 1, "P", 0}, {11, "Bow", QVariant(), "P", 0}});
    TDM1& dm = start();
    // With no categories, every code is unknown, Bow's null one included, so both rows get the
    // largest int.
    ASSERT_EQ(dm.SkillCategoryNames().count(), 0);
    dm.ResortSkills();
    EXPECT_EQ(column("skills", "CategorySort"), (QVariantList{2147483647, 2147483647}));
}
