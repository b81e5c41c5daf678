/*
 * Checks CatalogReferences against a small setting of sources, skill categories, skills,
 * possessions and one player character. A reference set is built for one catalog table from the
 * checks that checksOf returns. listing then names the rows that point at a code, and removeAll or
 * replaceAll deletes, clears or moves those pointers. The fixture seeds every row before start(),
 * and each test reads the affected columns back to see which rows changed. The last test needs no
 * database: it counts the checks of each catalog table and reads the ClearOnly flag of the first.
 */
#include "DataModuleFixture.h"

#include "datastore/CatalogReferences.h"
#include "datastore/catalog/CategoryNameList.h"
#include "datastore/sql/Database.h"
#include "datastore/sql/DatabaseError.h"
#include "datastore/sql/TableCursor.h"

namespace {

class CatalogReferencesTest : public DataModuleFixture {
protected:
    void SetUp() override {
        // The pcskills row with PCcode 999 has no pcinfo owner, so listing must fall back to its
        // code. Climbing is the only skill of source 2 and of category 2, which lets the tests see
        // that other codes stay untouched.
        settings.addSetting("Default", "Default")
            .addRows("Default", "sources", {"Code", "Name"}, {{1, "Basic Set"}, {2, "Magic"}})
            .addRows("Default", "skillcategories", {"Code", "Name"}, {{1, "Combat"}, {2, "Athletics"}})
            .addRows("Default", "skills", {"Code", "Name", "CategoryCode", "Type", "CategorySort"},
                     {{10, "Axe", 1, "P/A", 1}, {11, "Bow", 1, "P/A", 1}, {12, "Climbing", 2, "P/A", 0}})
            .addRows("Default", "skillsources", {"Code", "SkillCode", "SourceCode"},
                     {{1, 10, 1}, {2, 11, 1}, {3, 12, 2}})
            .addRows("Default", "possessions", {"Code", "Name", "ItemType", "ThrowingSkillCode"},
                     {{20, "Hatchet", 2, 10}})
            .addRows("Default", "possessionsources", {"Code", "PossessionCode", "SourceCode"}, {{1, 20, 1}})
            .addRows("Default", "pcinfo", {"Code", "Name"}, {{5, "Hero"}})
            .addRows("Default", "pcskills", {"Code", "PCcode", "SkillCode"}, {{1, 5, 10}, {2, 999, 10}});
        start();
    }
    // Forwards to the fixture's column reader; despite its name it adds no condition of its own.
    QVariantList where(const QString& table, const QString& field) { return column(table, field); }
};

} // namespace

TEST_F(CatalogReferencesTest, ASourceListsItsLinksAndRemovingThemKeepsTheRows) {
    // The catalog is named "Sources" here and "sources" in the last test, and both find checks.
    // Source 1 reaches Axe and Bow through skillsources and Hatchet through possessionsources.
    const CatalogReferences refs(*dm, CatalogReferences::checksOf("Sources"));
    EXPECT_EQ(refs.listing(1), QStringList({"Skills: Axe", "Skills: Bow", "Possessions: Hatchet"}));
    EXPECT_EQ(refs.listing(2), QStringList({"Skills: Climbing"}));

    // Of the three skillsources rows, the two with SourceCode 1 are deleted, leaving only
    // SourceCode 2.
    refs.removeAll(1);
    EXPECT_EQ(where("skillsources", "SourceCode"), QVariantList({2}));
    EXPECT_TRUE(where("possessionsources", "Code").isEmpty());
    EXPECT_EQ(where("skills", "Code").size(), 3);
    EXPECT_EQ(where("possessions", "Code").size(), 1);
    EXPECT_TRUE(refs.listing(1).isEmpty());
}

TEST_F(CatalogReferencesTest, AMissingOwnerIsListedByItsCode) {
    // Skill 10 is held by pcskills rows 1 and 2. Row 2's PCcode 999 matches no pcinfo row, so it
    // is named by its code, and Hatchet appears through its ThrowingSkillCode.
    const CatalogReferences refs(*dm, CatalogReferences::checksOf("skills"));
    EXPECT_EQ(refs.listing(10),
              QStringList({"Player Character: Hero", "Player Character: code (999) not found in ref. table",
                           "Possession: Hatchet"}));
}

TEST_F(CatalogReferencesTest, SkillReferencesAreDeletedOrCleared) {
    const CatalogReferences refs(*dm, CatalogReferences::checksOf("skills"));
    // Both pcskills rows of skill 10 go, including the one whose owner 999 does not exist.
    refs.removeAll(10);
    EXPECT_TRUE(where("pcskills", "Code").isEmpty());
    // The possession stays with its throwing skill emptied and its change stamped.
    EXPECT_EQ(where("possessions", "Code"), QVariantList({20}));
    EXPECT_TRUE(where("possessions", "ThrowingSkillCode").at(0).isNull());
    EXPECT_FALSE(where("possessions", "LastModified").at(0).isNull());
}

TEST_F(CatalogReferencesTest, MovedOrClearedCategoriesGiveTheSkillsTheirSortValue) {
    struct Case {
        bool replace;
        QVariant categoryCode;
        QVariant categorySort;
    };
    // Athletics (code 2) sorts first; no category sorts after all.
    const Case cases[] = {{true, 2, 0}, {false, QVariant(), CategoryNameList::kUnlisted}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.replace ? "replace" : "clear");
        // Resets skills 10 and 11 to category 1 with a null stamp before each case, so the clear
        // case does not start from the replace case's results; skill 12 keeps category 2.
        dm->dbQIRO().exec("UPDATE skills SET CategoryCode = 1, CategorySort = 1, LastModified = NULL WHERE Code < 12");
        const CatalogReferences refs(*dm, CatalogReferences::checksOf("skillcategories"));
        EXPECT_EQ(refs.listing(1), QStringList({"Skills: Axe", "Skills: Bow"}));
        if (c.replace)
            refs.replaceAll(1, 2);
        else
            refs.removeAll(1);
        const QVariantList codes = where("skills", "CategoryCode");
        const QVariantList sorts = where("skills", "CategorySort");
        const QVariantList stamps = where("skills", "LastModified");
        for (int row = 0; row < 2; ++row) {
            EXPECT_EQ(codes[row].isNull(), c.categoryCode.isNull());
            if (!c.categoryCode.isNull()) {
                EXPECT_EQ(codes[row].toInt(), c.categoryCode.toInt());
            }
            EXPECT_EQ(sorts[row].toInt(), c.categorySort.toInt());
            EXPECT_FALSE(stamps[row].isNull());
        }
        // The skill of the other category is untouched.
        EXPECT_EQ(codes[2].toInt(), 2);
        EXPECT_TRUE(stamps[2].isNull());
    }
}

TEST_F(CatalogReferencesTest, ChecksNamingUnknownTablesOrFieldsAreRefused) {
    // One check names a table that does not exist; the other names a field that carries a second
    // SQL statement.
    const TCheckTableInfo unknownTable{"X: ", "nosuchtable", "SkillCode", "Code", "skills", "Name", false};
    const TCheckTableInfo unknownField{"X: ",  "pcskills", "SkillCode; DROP TABLE skills", "PCcode", "pcinfo",
                                       "Name", false};
    for (const TCheckTableInfo& check : {unknownTable, unknownField})
        EXPECT_THROW(CatalogReferences(*dm, {check}), DatabaseError);
    // A catalog with no referring tables gets an empty list, not an exception.
    EXPECT_TRUE(CatalogReferences::checksOf("quirks").isEmpty());
    // skills still holds its three rows, so nothing in the second check's field name was run.
    EXPECT_EQ(where("skills", "Code").size(), 3);
}

TEST(CatalogChecks, EveryCatalogWithReferringTablesHasItsChecks) {
    struct Case {
        const char* table;
        int checks;
        bool clearOnly;
    };
    // The category tables are the ones whose first check only clears, matching the test above,
    // where removeAll on skillcategories emptied CategoryCode instead of deleting skills.
    const Case cases[] = {{"sources", 3, false},
                          {"advdisadcategories", 1, true},
                          {"advdisad", 1, false},
                          {"skills", 4, false},
                          {"skillcategories", 1, true},
                          {"possessions", 1, false},
                          {"possessioncategories", 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        const QList<TCheckTableInfo> checks = CatalogReferences::checksOf(c.table);
        // ASSERT ends the case before first() can be called on a list of the wrong size, which
        // might be empty.
        ASSERT_EQ(checks.size(), c.checks);
        EXPECT_EQ(checks.first().ClearOnly, c.clearOnly);
    }
}
