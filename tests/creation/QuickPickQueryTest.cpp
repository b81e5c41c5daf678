/*
 * Tests QuickPickQuery, which turns a catalog and a Filter into SQL with bound values and runs it
 * to list items of code and display text. The Filter holds checked category codes, checked source
 * codes, an all-sources flag and an optional tech level range. The fixture builds a small Default
 * setting with SettingBuilder and opens a Database on its file; texts() keeps only the item texts,
 * in the order the query returns them. The helpers checked() and techLevels() build filters.
 * techLevels() always selects category 5, the only possession category here.
 */
#include "creation/QuickPickQuery.h"

#include "QStringPrinting.h"
#include "SettingBuilder.h"
#include "TempDataFolder.h"
#include "datastore/sql/Database.h"
#include "datastore/sql/DatabaseError.h"

#include <gtest/gtest.h>
#include <memory>

namespace quick_pick_query_test {

using Catalog = QuickPickQuery::Catalog;
using Filter = QuickPickQuery::Filter;

// Sources 1 Core and 2 Arms. Skills of Combat (1): Axe in both books, bow in Arms, Club in none; Riding of Animal
// (2) in Core. Possessions of Gear (5) at every tech level from "1" to "5", "16" and "16+" (all in Core), one stored
// with blanks around its level.
class QuickPickQueryTest : public ::testing::Test {
protected:
    void SetUp() override {
        SettingBuilder()
            .addSetting("Default", "Default")
            .addRows("Default", "sources", {"Code", "Name"}, {{1, "Core"}, {2, "Arms"}})
            .addRows("Default", "skills", {"Code", "Name", "CategoryCode", "Type"},
                     {{10, "Axe", 1, "PA"}, {11, "bow", 1, "PE"}, {12, "Riding", 2, "PA"}, {13, "Club", 1, "PA"}})
            .addRows("Default", "skillsources", {"SkillCode", "SourceCode"}, {{10, 1}, {10, 2}, {11, 2}, {12, 1}})
            .addRows("Default", "advdisad", {"Code", "Name", "CategoryCode", "InitCost"},
                     {{20, "Luck", 3, 15}, {21, "Greed", 3, -15}})
            .addRows("Default", "advdisadsources", {"AdvDisadCode", "SourceCode"}, {{20, 1}, {20, 2}, {21, 2}})
            .addRows("Default", "possessions", {"Code", "Name", "Category", "TechLevel"},
                     {{31, "Flint", 5, "1"},
                      {32, "Sling", 5, "2"},
                      {33, "Spear", 5, " 3 "},
                      {34, "Musket", 5, "4"},
                      {35, "Rifle", 5, "5"},
                      {36, "Blaster", 5, "16"},
                      {37, "Wand", 5, "16+"}})
            .addRows("Default", "possessionsources", {"PossessionCode", "SourceCode"},
                     {{31, 1}, {32, 1}, {33, 1}, {34, 1}, {35, 1}, {36, 1}, {37, 1}});
        // The database is opened after all rows are added, on that setting's file path.
        db = std::make_unique<Database>(Database::settingFilePath(SettingBuilder::settingFolder("Default")));
    }

    QStringList texts(Catalog catalog, const Filter& filter) const {
        QStringList found;
        for (const QuickPickQuery::Item& item : QuickPickQuery::items(*db, catalog, filter))
            found.append(item.text);
        return found;
    }

    TempDataFolder home;
    std::unique_ptr<Database> db;
};

// With allSources true the source list is not consulted, and entries with no source link are
// listed too, as Club shows.
Filter checked(QList<int> categories, QList<int> sources = {}, bool allSources = true) {
    Filter filter;
    filter.categories = std::move(categories);
    filter.sources = std::move(sources);
    filter.allSources = allSources;
    return filter;
}

// By default source 1 is checked with allSources true, so only the range narrows the result.
Filter techLevels(int from, int to, QList<int> sources = {1}, bool allSources = true) {
    Filter filter = checked({5}, std::move(sources), allSources);
    filter.useTechLevels = true;
    filter.techLevelFrom = from;
    filter.techLevelTo = to;
    return filter;
}

struct QueryCase {
    const char* name;
    Catalog catalog;
    Filter filter;
    QStringList expected;
};

TEST_F(QuickPickQueryTest, ListsTheEntriesOfTheCheckedCategoriesAndSourcesOnce) {
    // The expected texts show each catalog's format: skills "Name (Type)", advantages "Name
    // (InitCost)", possessions "Name (TechLevel)". The stored level " 3 " is shown as stored but
    // matched trimmed. "bow" between Axe and Club proves case-blind sorting. Axe, linked to both
    // sources, appears once. No checked category, or no source with allSources false, lists
    // nothing.
    const QueryCase cases[] = {
        {"no category", Catalog::Skills, checked({}), {}},
        {"no source", Catalog::Skills, checked({1, 2}, {}, false), {}},
        {"every source: entries without links too, sorted without regard to case",
         Catalog::Skills,
         checked({1}),
         {"Axe (PA)", "bow (PE)", "Club (PA)"}},
        {"both sources checked by code: Axe once", Catalog::Skills, checked({1, 2}, {1, 2}, false),
         {"Axe (PA)", "bow (PE)", "Riding (PA)"}},
        {"one source unchecked", Catalog::Skills, checked({1, 2}, {1}, false), {"Axe (PA)", "Riding (PA)"}},
        {"advantages, one source unchecked", Catalog::AdvDisads, checked({3}, {2}, false),
         {"Greed (-15)", "Luck (15)"}},
        {"advantages of another category", Catalog::AdvDisads, checked({1}), {}},
        {"possessions without a range", Catalog::Possessions, checked({5}),
         {"Blaster (16)", "Flint (1)", "Musket (4)", "Rifle (5)", "Sling (2)", "Spear ( 3 )", "Wand (16+)"}},
        {"TL 2 to 4, stored text trimmed", Catalog::Possessions, techLevels(2, 4),
         {"Musket (4)", "Sling (2)", "Spear ( 3 )"}},
        {"TL 15 to 16+: stored 16 and 16+", Catalog::Possessions, techLevels(15, 16), {"Blaster (16)", "Wand (16+)"}},
        {"TL range with a source unchecked", Catalog::Possessions, techLevels(1, 2, {1}, false),
         {"Flint (1)", "Sling (2)"}},
        {"reversed range", Catalog::Possessions, techLevels(4, 2), {}},
    };
    // SCOPED_TRACE names the case in any failure.
    for (const QueryCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(texts(c.catalog, c.filter), c.expected);
    }
}

TEST_F(QuickPickQueryTest, ItemsCarryTheirCatalogCodes) {
    // Riding comes from source 1; bow is left out because its only link is to source 2.
    const QList<QuickPickQuery::Item> items = QuickPickQuery::items(*db, Catalog::Skills, checked({1, 2}, {1}, false));
    EXPECT_EQ(items, (QList<QuickPickQuery::Item>{{10, "Axe (PA)"}, {12, "Riding (PA)"}}));
}

TEST_F(QuickPickQueryTest, ValuesAreBoundNotWritten) {
    QVariantList values;
    // Values are appended in placeholder order. Traced: category 5, then the level texts for 15 to
    // 16 ("15", "16+", "16"), then source 2.
    const QString sql = QuickPickQuery::sql(Catalog::Possessions, techLevels(15, 16, {2}, false), values);
    // "16" missing from the SQL text shows the levels are bound, not written into it.
    EXPECT_FALSE(sql.contains("16")) << sql.toStdString();
    EXPECT_EQ(values, (QVariantList{5, "15", "16+", "16", 2}));
}

TEST_F(QuickPickQueryTest, TechLevelsOfARange) {
    EXPECT_EQ(QuickPickQuery::techLevels(0, 1), (QStringList{"0", "1"}));
    // Level 16 stands for both "16+" and "16", in that order, and from above to gives nothing.
    EXPECT_EQ(QuickPickQuery::techLevels(16, 16), (QStringList{"16+", "16"}));
    EXPECT_EQ(QuickPickQuery::techLevels(3, 2), QStringList());
}

TEST_F(QuickPickQueryTest, AMissingTableRaisesTheDatabaseError) {
    // Dropping a link table makes the skills query fail. The failure must reach the caller as a
    // thrown DatabaseError, not as an empty list.
    db->exec("DROP TABLE skillsources");
    EXPECT_THROW(QuickPickQuery::items(*db, Catalog::Skills, checked({1}, {1}, false)), DatabaseError);
}

} // namespace quick_pick_query_test
