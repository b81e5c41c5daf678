/*
 * Drives PackageMerge::mergeAll over the live database of ExchangeFixture, building each package
 * with makePackage and reading results back with liveRows. ScriptedAsker answers conflict
 * questions from a list and records each question, so a test fixes both what is asked and how it
 * is answered. The cases cover equal, replaced, kept and added catalog rows, and package codes
 * mapped to live codes. They also cover rows refused along with every row that needs them,
 * character and template rows, rollback of the whole merge on failure, and the calls made on a
 * ProgressSink.
 */
#include "exchange/TableMerge.h"
#include "CaseTable.h"
#include "ExchangeFixture.h"
#include "LocalTimeZone.h"
#include "ScriptedAsker.h"
#include "datastore/sql/Database.h"
#include "datastore/sql/DatabaseError.h"
#include "exchange/PackageError.h"
#include "exchange/PackageMerge.h"
#include "exchange/PackageReader.h"
#include "exchange/ProgressSink.h"

#include <QSqlQuery>

namespace {

using Rows = QList<QVariantList>;
// Column list of a full package Skills table; kShortSkillFields drops Sources, CategorySort and
// LastModified for tests that do not look at them.
const QStringList kSkillFields{"Code",    "Name",         "Type",         "Description",
                               "Sources", "CategorySort", "LastModified", "CategoryCode"};
const QStringList kShortSkillFields{"Code", "Name", "Type", "Description", "CategoryCode"};

class TableMergeTest : public ExchangeFixture {
protected:
    void SetUp() override {
        ExchangeFixture::SetUp();
        // Karate as code 1 and Staff as code 2 are the stored rows that package skills meet as
        // equals or conflicts in the tests below.
        live->insertRows("skills", kSkillFields,
                         {{1, "Karate", "P", "Kicks", 0, 1, "2020-01-01 00:00:00.000", 0},
                          {2, "Staff", "P", "Sticks", 0, 1, "2020-01-01 00:00:00.000", 0}});
    }

    // Builds the package and merges it with no progress reporting; confirm is passed through and
    // is true unless a case sets it.
    PackageMerge::Result merge(const QList<PackageTable>& tables, ScriptedAsker& asker, bool confirm = true) {
        auto package = makePackage(tables);
        return PackageMerge::mergeAll(*live, *package, asker, ProgressSink::none(), confirm);
    }
};

struct SkillCase {
    const char* what;
    QVariantList packageSkill; // Code 500, in the order of kSkillFields
    // With false, the "same name, other data" case adds the row beside the stored one without
    // asking and lists it as a duplicate.
    bool confirm;
    QList<ConflictAsker::Answer> answers;
    Rows liveSkillsAfter;          // Code, Name, Description
    QVariantList sourceSkillCodes; // SkillCode of the stored skill source rows: the map of code 500
    QStringList asked;
    QStringList duplicates;
    QString error; // part of the only error line, or empty
};

TEST_F(TableMergeTest, SkillRowsAreReusedReplacedKeptOrAdded) {
    const QString longName = QString(70, u'n');
    const Rows unchanged{{1, "Karate", "Kicks"}, {2, "Staff", "Sticks"}};
    // Traced: a row differing from Karate only in Code, CategorySort and LastModified is equal, so
    // 500 maps to the stored 1 and nothing is asked. KARATE is found as the same item yet not
    // equal, so it is asked about. Replace rewrites row 1 in place, Add inserts 1712 and lists a
    // duplicate, a 70-character name is cut to 60, and "many" in an integer field refuses the row
    // and its link.
    const SkillCase cases[] = {
        {"equal but code, time and category order",
         {500, "Karate", "P", "Kicks", 0, 9, "2024-05-05 10:00:00.000", 0},
         true,
         {},
         unchanged,
         {1},
         {},
         {},
         {}},
        {"same name, other data, not confirmed",
         {500, "Karate", "P", "Chops", 0, 1, QVariant(), 0},
         false,
         {},
         unchanged + Rows{{1712, "Karate", "Chops"}},
         {1712},
         {},
         {"Skills.DAT | Karate"},
         {}},
        {"name in other case is a conflict",
         {500, "KARATE", "P", "Kicks", 0, 1, QVariant(), 0},
         true,
         {{ConflictAsker::Keep, false}},
         unchanged,
         {1},
         {"Skills.DAT: KARATE"},
         {},
         {}},
        {"replace",
         {500, "Karate", "P", "Chops", 0, 1, QVariant(), 0},
         true,
         {{ConflictAsker::Replace, false}},
         {{1, "Karate", "Chops"}, {2, "Staff", "Sticks"}},
         {1},
         {"Skills.DAT: Karate"},
         {},
         {}},
        {"add beside",
         {500, "Karate", "P", "Chops", 0, 1, QVariant(), 0},
         true,
         {{ConflictAsker::Add, false}},
         unchanged + Rows{{1712, "Karate", "Chops"}},
         {1712},
         {"Skills.DAT: Karate"},
         {"Skills.DAT | Karate"},
         {}},
        {"long name cut to the field",
         {500, longName, "P", "x", 0, 1, QVariant(), 0},
         true,
         {},
         unchanged + Rows{{1712, longName.left(60), "x"}},
         {1712},
         {},
         {},
         {}},
        {"misfit value refuses the row and its links",
         {500, "Judo", "P", "x", "many", 1, QVariant(), 0},
         true,
         {},
         unchanged,
         {},
         {},
         {},
         "Skills.DAT (insert): 'many' is not a valid integer value for field 'Sources'"},
    };
    for (const SkillCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts alike: skills a previous case added are removed, a Replace is undone,
        // links are cleared and the sequence is set so the next new skill gets 1712.
        live->exec("DELETE FROM skills WHERE Code > 2");
        live->exec("UPDATE skills SET Description = 'Kicks' WHERE Code = 1");
        live->exec("DELETE FROM skillsources");
        live->setSequenceValue("skills", 1711);
        ScriptedAsker asker;
        asker.answers = c.answers;
        // The single SkillSources row names package skill 500, so the SkillCode it is stored with
        // shows which live code 500 became; no row is stored when 500 was refused.
        const PackageMerge::Result result =
            merge({{"Skills", kSkillFields, {c.packageSkill}},
                   {"SkillSources", {"Code", "SkillCode", "SourceCode", "SourcePage"}, {{900, 500, 0, 7}}}},
                  asker, c.confirm);
        EXPECT_EQ(liveRows("skills", {"Code", "Name", "Description"}), c.liveSkillsAfter);
        QVariantList sourceCodes;
        for (const QVariantList& row : liveRows("skillsources", {"SkillCode"}))
            sourceCodes << row[0];
        EXPECT_EQ(sourceCodes, c.sourceSkillCodes);
        QStringList asked;
        for (const auto& q : asker.asked) {
            asked << q.itemText;
            // Every conflict question must offer Add as its preselected answer.
            EXPECT_EQ(q.preselected, ConflictAsker::Add);
        }
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(result.duplicates, c.duplicates);
        // This count must equal the skill rows past the two stored ones: 1 when the case adds a
        // row, 0 when it reuses, replaces or refuses.
        EXPECT_EQ(result.added[2], c.liveSkillsAfter.size() - 2);
        if (c.error.isEmpty()) {
            EXPECT_TRUE(result.errors.isEmpty()) << result.errors.join("\n").toStdString();
        } else {
            ASSERT_FALSE(result.errors.isEmpty());
            EXPECT_TRUE(result.errors.first().startsWith(c.error)) << result.errors.first().toStdString();
            // The error line ends by naming the refused row, here by its Name.
            EXPECT_TRUE(result.errors.first().contains("[Name: \"Judo\"]")) << result.errors.first().toStdString();
        }
    }
}

TEST_F(TableMergeTest, AllAnswersTheLaterConflictsOfOneTable) {
    live->insertRows("advdisad", {"Code", "Name", "InitCost"}, {{1, "Luck", 15}});
    ScriptedAsker asker;
    // The flag true applies the answer to the later conflicts of that table: Keep for Karate also
    // keeps Staff unasked, while AdvDisad asks again.
    asker.answers = {{ConflictAsker::Keep, true}, {ConflictAsker::Add, false}};
    const PackageMerge::Result result =
        merge({{"Skills", kShortSkillFields, {{10, "Karate", "P", "x", 0}, {11, "Staff", "P", "y", 0}}},
               {"AdvDisad", {"Code", "Name", "InitCost", "CategoryCode", "MultiLevel"}, {{20, "Luck", 10, 0, false}}}},
              asker);
    // Two questions, not three: Staff is never asked.
    ASSERT_EQ(asker.asked.size(), 2);
    EXPECT_EQ(asker.asked[0].itemText, "Skills.DAT: Karate");
    EXPECT_EQ(asker.asked[1].itemText, "AdvDisad.DAT: Luck");
    EXPECT_EQ(asker.asked[1].preselected, ConflictAsker::Add);
    EXPECT_EQ(liveRows("skills", {"Code", "Description"}), (Rows{{1, "Kicks"}, {2, "Sticks"}}));
    // Add stores Luck with the package cost 10 under a new code, beside the stored row with 15,
    // and reports it as a duplicate.
    EXPECT_EQ(liveRows("advdisad", {"Code", "InitCost"}), (Rows{{1, 15}, {1263, 10}}));
    EXPECT_EQ(result.duplicates, QStringList{"AdvDisad.DAT | Luck"});
}

TEST_F(TableMergeTest, TheConflictQuestionNamesTheTableAndTheWholeStoredName) {
    const QString longName = "Broadsword of the northern marches, basket hilt, engraved blade and scabbard of dark red "
                             "leather";
    const QString overlong = "Karate" + QString(80, u'!');
    live->insertRows("possessions", {"Code", "Name", "ItemType"}, {{1, longName, 2}});
    // The stored skill holds the overlong name cut to 60 characters, as the package name would be
    // stored, so the package row with Type M meets it as a conflict.
    live->insertRows("skills", {"Code", "Name", "Type"}, {{3, overlong.left(60), "P"}});
    ScriptedAsker asker;
    asker.answers = {{ConflictAsker::Keep, false}, {ConflictAsker::Keep, false}};
    merge({{"Skills", {"Code", "Name", "Type", "CategoryCode"}, {{10, overlong, "M", 0}}},
           {"Possessions", {"Code", "Name", "ItemType"}, {{70, longName, 3}}}},
          asker);
    ASSERT_EQ(asker.asked.size(), 2);
    // A name longer than its field is named as it would be stored.
    EXPECT_EQ(asker.asked[0].itemText, "Skills.DAT: " + overlong.left(60));
    // The possession name appears in the question in full.
    EXPECT_EQ(asker.asked[1].itemText, "Possessions.DAT: " + longName);
}

TEST_F(TableMergeTest, CodesMissingFromTheirMapNeverPointAtUnrelatedRows) {
    live->insertRows("sources", {"Code", "Name"}, {{7, "Basic Set"}});
    live->insertRows("skillgroups", {"Code", "Description"}, {{3, "Fighting"}});
    live->insertRows("enhancementslimitations", {"Code", "Name", "SourceCode"}, {{1, "Area", 7}});
    ScriptedAsker asker;
    // Package source 70 and skill 10 are new and get 122 and 1712; group 30 matches the stored
    // group 3 by description. Every other code these rows name is missing from the package.
    const PackageMerge::Result result =
        merge({{"Sources", {"Code", "Name"}, {{70, "Magic"}}},
               {"Skills", {"Code", "Name", "CategoryCode", "Type"}, {{10, "Judo", 55, "P"}}},
               {"SkillGroups", {"Code", "Description"}, {{30, "Fighting"}}},
               {"SkillGroupsItems", {"Code", "GroupCode", "SkillCode"}, {{1, 30, 10}, {2, 30, 2}}},
               {"SkillSources", {"Code", "SkillCode", "SourceCode"}, {{1, 10, 70}, {2, 10, 7}}},
               {"EnhancementsLimitations", {"Code", "Name", "SourceCode"}, {{5, "Aura", 70}, {6, "Beam", 7}}}},
              asker);
    // The category the package does not carry becomes -1; the skill itself is added.
    EXPECT_EQ(liveRows("skills", {"Name", "CategoryCode"}).last(), (QVariantList{"Judo", -1}));
    // The group member 2 is not in the package: that item is left out, the other joins the stored group.
    EXPECT_EQ(liveRows("skillgroupsitems", {"GroupCode", "SkillCode"}), (Rows{{3, 1712}}));
    // Source 7 is not in the package: that link is left out rather than pointing at "Basic Set".
    EXPECT_EQ(liveRows("skillsources", {"SkillCode", "SourceCode"}), (Rows{{1712, 122}}));
    // An enhancement with a missing source keeps its row with SourceCode -1, unlike the skill
    // source link, which is dropped.
    EXPECT_EQ(liveRows("enhancementslimitations", {"Name", "SourceCode"}),
              (Rows{{"Area", 7}, {"Aura", 122}, {"Beam", -1}}));
    // Three lines only: the dropped group member raises no error of its own.
    ASSERT_EQ(result.errors.size(), 3) << result.errors.join("\n").toStdString();
    EXPECT_TRUE(result.errors[0].startsWith("Skills.DAT: CategoryCode 55 is not in the package; it was set to -1."));
    EXPECT_TRUE(result.errors[1].startsWith("SkillSources.DAT: SourceCode 7 is not in the package; the row was left"));
    EXPECT_TRUE(result.errors[2].startsWith("EnhancementsLimitations.DAT: SourceCode 7 is not in the package"));
}

TEST_F(TableMergeTest, ACatalogRowWithoutARequiredFieldIsRefusedWithItsLinks) {
    struct MissingFieldCase {
        const char* what;
        PackageTable item; // Code 10, named "Judo"
        QString table;     // the live table of the item
        QString error;     // the start of the error line
    };
    const MissingFieldCase cases[] = {
        {"skill without a category value",
         {"Skills", {"Code", "Name", "CategoryCode", "Type"}, {{10, "Judo", QVariant(), "P"}}},
         "skills",
         "Skills.DAT (insert): Field 'CategoryCode' must have a value"},
        {"skill without a type",
         {"Skills", {"Code", "Name", "CategoryCode", "Type"}, {{10, "Judo", 0, QVariant()}}},
         "skills",
         "Skills.DAT (insert): Field 'Type' must have a value"},
        {"advantage without an initial cost",
         {"AdvDisad", {"Code", "Name", "CategoryCode", "InitCost", "MultiLevel"}, {{10, "Judo", 0, QVariant(), 0}}},
         "advdisad",
         "AdvDisad.DAT (insert): Field 'InitCost' must have a value"},
    };
    for (const MissingFieldCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The item's live table is compared whole, so a refused insert must add nothing.
        const Rows before = liveRows(c.table, {"Code", "Name"});
        // The link table and its column follow from the item's table; the link names item 10 and
        // source 70 and must go with the refused item.
        const QString links = c.item.table == "Skills" ? "SkillSources" : "AdvDisadSources";
        const QString link = c.item.table == "Skills" ? "SkillCode" : "AdvDisadCode";
        ScriptedAsker asker;
        const PackageMerge::Result result = merge({{"Sources", {"Code", "Name"}, {{70, "Magic"}}},
                                                   c.item,
                                                   {links, {"Code", link, "SourceCode"}, {{1, 10, 70}}}},
                                                  asker);
        EXPECT_EQ(liveRows(c.table, {"Code", "Name"}), before);
        EXPECT_TRUE(liveRows(links.toLower(), {"Code"}).isEmpty());
        ASSERT_FALSE(result.errors.isEmpty());
        EXPECT_TRUE(result.errors[0].startsWith(c.error)) << result.errors.join("\n").toStdString();
        // The error names the refused row by both Code and Name.
        EXPECT_TRUE(result.errors[0].contains("[Code: \"10\"][Name: \"Judo\"]")) << result.errors[0].toStdString();
    }
}

TEST_F(TableMergeTest, EveryMergedTableRefusesARowWithoutARequiredFieldAndTheRowsThatNeedIt) {
    struct RefusedRowCase {
        const char* what;
        QList<PackageTable> package;
        QString table;        // a live table that must stay as it was
        QStringList errors;   // the start of each error line, in order
        QString leftOutTable; // a live table that must receive no row of the package, if any
    };
    // Only control characters, a tab and a space; the second case shows such a name counts as
    // missing.
    const QString nameless = QStringLiteral("\x01\t\x02 ");
    // A refused source drops the skill link naming it and sets the enhancement's source to -1. A
    // refused category takes its skills and their links along. A refused character takes its rows
    // with no line per row, only one line saying it was left out.
    const RefusedRowCase cases[] = {
        {"source without a name: its links go, an enhancement loses it",
         {{"Sources", {"Code", "Name"}, {{70, QVariant()}}},
          {"Skills", kShortSkillFields, {{10, "Judo", "P", "Throws", 0}}},
          {"SkillSources", {"Code", "SkillCode", "SourceCode"}, {{1, 10, 70}}},
          {"EnhancementsLimitations", {"Code", "Name", "SourceCode"}, {{5, "Aura", 70}}}},
         "sources",
         {"Sources.DAT (insert): Field 'Name' must have a value [Code: \"70\"]",
          "SkillSources.DAT: SourceCode 70 was refused; the row was left out. [Code: \"1\"]",
          "EnhancementsLimitations.DAT: SourceCode 70 was refused; it was set to -1. [Code: \"5\"]"},
         "skillsources"},
        {"skill category named by control characters: its skills and their links go",
         {{"Sources", {"Code", "Name"}, {{70, "Magic"}}},
          {"SkillCategories", {"Code", "Name"}, {{5, nameless}}},
          {"Skills", kShortSkillFields, {{10, "Judo", "P", "Throws", 5}}},
          {"SkillSources", {"Code", "SkillCode", "SourceCode"}, {{1, 10, 70}}}},
         "skillcategories",
         {"SkillCategories.DAT (insert): Field 'Name' must have a value [Code: \"5\"]",
          "Skills.DAT: CategoryCode 5 was refused; the row was left out. [Code: \"10\"][Name: \"Judo\"]",
          "SkillSources.DAT: SkillCode 10 was refused; the row was left out."},
         "skillsources"},
        {"advantage category without a name: its advantages go",
         {{"AdvDisadCategories", {"Code"}, {{3}}},
          {"AdvDisad", {"Code", "Name", "CategoryCode", "InitCost", "MultiLevel"}, {{10, "Bold", 3, 5, 0}}}},
         "advdisadcategories",
         {"AdvDisadCategories.DAT (insert): Field 'Name' must have a value [Code: \"3\"]",
          "AdvDisad.DAT: CategoryCode 3 was refused; the row was left out."},
         "advdisad"},
        {"quirk without a name",
         {{"Quirks", {"Code", "Name", "CategoryCode"}, {{4, "", 0}}}},
         "quirks",
         {"Quirks.DAT (insert): Field 'Name' must have a value [Code: \"4\"]"},
         {}},
        {"enhancement without a name",
         {{"EnhancementsLimitations", {"Code", "Name", "SourceCode"}, {{5, " ", 0}}}},
         "enhancementslimitations",
         {"EnhancementsLimitations.DAT (insert): Field 'Name' must have a value"},
         {}},
        {"advantage source without its source",
         {{"AdvDisad", {"Code", "Name", "CategoryCode", "InitCost", "MultiLevel"}, {{10, "Bold", 0, 5, 0}}},
          {"AdvDisadSources", {"Code", "AdvDisadCode", "SourceCode"}, {{1, 10, QVariant()}}}},
         "advdisadsources",
         {"AdvDisadSources.DAT (insert): Field 'SourceCode' must have a value"},
         "advdisadsources"},
        {"skill group member without its group",
         {{"Skills", kShortSkillFields, {{10, "Judo", "P", "Throws", 0}}},
          {"SkillGroupsItems", {"Code", "GroupCode", "SkillCode"}, {{1, QVariant(), 10}}}},
         "skillgroupsitems",
         {"SkillGroupsItems.DAT (insert): Field 'GroupCode' must have a value"},
         "skillgroupsitems"},
        {"character without a name: its rows go with it, without a word",
         {{"Skills", kShortSkillFields, {{10, "Judo", "P", "Throws", 0}}},
          {"PCinfo", {"Code", "Name", "ST"}, {{4, QVariant(), 12}}},
          {"PCskills", {"Code", "PCcode", "SkillCode", "Level"}, {{1, 4, 10, 12}}},
          {"PCTemplateInfo", {"Code", "PCcode", "Picks"}, {{1, 4, "x"}}}},
         "pcinfo",
         {"PCinfo.DAT (insert): Field 'Name' must have a value [Code: \"4\"][Name: \"\"]",
          "PCinfo.DAT: \"(no name, code 4)\" was left out whole"},
         "pcskills"},
    };
    for (const RefusedRowCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The codes of the watched table, taken before the merge, must be the same after it.
        const Rows before = liveRows(c.table, {"Code"});
        ScriptedAsker asker;
        const PackageMerge::Result result = merge(c.package, asker);
        EXPECT_EQ(liveRows(c.table, {"Code"}), before);
        if (!c.leftOutTable.isEmpty()) {
            EXPECT_TRUE(liveRows(c.leftOutTable, {"Code"}).isEmpty());
        }
        // The number of error lines must match exactly, and each must start as listed, in the same
        // order.
        ASSERT_EQ(result.errors.size(), c.errors.size()) << result.errors.join("\n").toStdString();
        for (int i = 0; i < c.errors.size(); ++i)
            EXPECT_TRUE(result.errors[i].startsWith(c.errors[i])) << result.errors[i].toStdString();
    }

    // A character built on a refused race is left out with it, and both are named.
    ScriptedAsker asker;
    // Character 4 has an empty name and UseAsRace 1; character 5 names it as its race.
    const PackageMerge::Result result =
        merge({{"PCinfo", {"Code", "Name", "RaceCode", "UseAsRace"}, {{4, "", 0, 1}, {5, "Hero", 4, 0}}}}, asker);
    EXPECT_TRUE(liveRows("pcinfo", {"Name"}).isEmpty());
    EXPECT_EQ(result.leftOut, (QStringList{"(no name, code 4)", "Hero"}));
    // Of the four lines, errors[1] is not checked here; the others name the refused race, the
    // refused RaceCode and Hero left out whole.
    ASSERT_EQ(result.errors.size(), 4) << result.errors.join("\n").toStdString();
    EXPECT_TRUE(result.errors[0].startsWith("PCinfo.DAT (insert): Field 'Name' must have a value [Code: \"4\"]"));
    EXPECT_TRUE(result.errors[2].startsWith("PCinfo.DAT: RaceCode 4 was refused; the row was left out. [Code: \"5\"]"));
    EXPECT_EQ(result.errors[3], "PCinfo.DAT: \"Hero\" was left out whole: some of its rows could not be imported.");
}

TEST_F(TableMergeTest, APackageTableLackingAColumnTheCatalogNeedsIsRefusedWholeBeforeAnyMerge) {
    struct MissingColumnCase {
        const char* what;
        PackageTable damaged;
        QString message; // what the refusal names
    };
    const MissingColumnCase cases[] = {
        {"skills without their type",
         {"Skills", {"Code", "Name", "CategoryCode"}, {{10, "Judo", 0}}, true},
         "Skills.DAT lacks the column \"Type\" that every row of Skills needs"},
        {"skills without their category",
         {"Skills", {"Code", "Name", "Type"}, {{10, "Judo", "P"}}, true},
         "Skills.DAT lacks the column \"CategoryCode\""},
        {"advantages without their initial cost",
         {"AdvDisad", {"Code", "Name", "CategoryCode", "MultiLevel"}, {{10, "Bold", 0, 0}}, true},
         "AdvDisad.DAT lacks the column \"InitCost\""},
        {"character skills without the character they belong to",
         {"PCskills", {"Code", "SkillCode", "Level"}, {{1, 10, 12}}, true},
         "PCskills.DAT lacks the column \"PCcode\""},
        {"skill groups without codes",
         {"SkillGroups", {"Description"}, {{"Melee"}}, true},
         "SkillGroups.DAT lacks the column \"Code\""},
    };
    for (const MissingColumnCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Sound tables before and after the damaged one: not one of their rows may arrive.
        auto package = makePackage({{"Sources", {"Code", "Name"}, {{70, "Magic"}}},
                                    {"SkillCategories", {"Code", "Name"}, {{5, "Combat"}}},
                                    c.damaged,
                                    {"PCinfo", {"Code", "Name"}, {{4, "Hero"}}}});
        const QStringList before = liveSnapshot();
        // missingColumn reports the refusal without merging; the same text must appear in the
        // PackageError that mergeAll throws.
        const QString missing = PackageMerge::missingColumn(*package);
        EXPECT_TRUE(missing.contains(c.message)) << missing.toStdString();
        ScriptedAsker asker;
        try {
            PackageMerge::mergeAll(*live, *package, asker, ProgressSink::none(), true);
            // ADD_FAILURE, not FAIL, so the snapshot is still compared after an unexpected merge.
            ADD_FAILURE() << "the package was merged";
        } catch (const PackageError& error) {
            EXPECT_TRUE(error.message().contains(c.message)) << error.message().toStdString();
        }
        // Unchanged snapshot: Sources and SkillCategories before the damaged table and PCinfo
        // after it add nothing.
        EXPECT_EQ(liveSnapshot(), before);
    }
    // Columns a new row fills may be missing: older packages lack them.
    auto older = makePackage({{"PCinfo", {"Code", "Name"}, {{4, "Hero"}}, true}});
    // PCinfo with only Code and Name passes, since every other column is one a new row fills.
    EXPECT_EQ(PackageMerge::missingColumn(*older), QString());
}

TEST_F(TableMergeTest, ACharacterWithARefusedRowIsLeftOutWholeAndNamed) {
    const QStringList pcFields{"Code", "Name", "PlayerName", "UseAsTemplate"};
    live->insertRows("pcinfo", pcFields, {{1, "Rogue", "Bob", 0}});
    live->insertRows("pcskills", {"Code", "PCcode", "SkillCode", "Level"}, {{1, 1, 1, 11}});
    const Rows storedCharacters = liveRows("pcinfo", {"Code", "Name", "PlayerName"});
    ScriptedAsker asker;
    asker.answers = {{ConflictAsker::Replace, false}}; // Rogue: asked once, though the characters merge twice
    // Skill 11 has an empty name and is refused. Hero and Rogue each have a skill row naming 11,
    // and Soldier's template names 11 in both columns, so all three characters are left out and
    // only Sidekick arrives.
    const PackageMerge::Result result = merge(
        {{"Skills", kShortSkillFields, {{10, "Judo", "P", "Throws", 0}, {11, "", "P", "Refused: no name", 0}}},
         {"PCinfo",
          pcFields,
          {{4, "Hero", "Ann", 0},     // a skill row names the refused skill
           {5, "Rogue", "Cy", 0},     // would replace the stored Rogue, but one of its skills is refused
           {6, "Sidekick", "Dee", 0}, // whole
           {7, "Soldier", "", 1}}},   // a template whose lines name the refused skill
         {"PCskills",
          {"Code", "PCcode", "SkillCode", "Level"},
          {{1, 4, 10, 12}, {2, 4, 11, 10}, {3, 5, 11, 14}, {4, 6, 10, 9}}},
         {"PCadvDisad", {"Code", "PCcode", "AdvDisadCode", "Level"}, {}},
         {"PCtemplateInfo", {"Code", "PCcode", "Picks", "Groups"}, {{1, 7, "PS(1)=10|11", "PS=10|11"}}}},
        asker);
    EXPECT_EQ(asker.asked.size(), 1);
    // Only the whole character arrived; the stored Rogue and its skill are as they were.
    const Rows characters = liveRows("pcinfo", {"Code", "Name", "PlayerName"});
    ASSERT_EQ(characters.size(), 2);
    // The stored Rogue is unchanged although Replace was answered: the replacing character was
    // left out.
    EXPECT_EQ(characters[0], storedCharacters[0]);
    EXPECT_EQ(characters[1].mid(1), (QVariantList{"Sidekick", "Dee"}));
    const qint64 sidekick = characters[1][0].toLongLong();
    const qint64 judo = liveRows("skills", {"Code", "Name"}).last()[0].toLongLong();
    // The stored Rogue keeps its skill row; Sidekick's row has package skill 10 mapped to Judo's
    // new code.
    EXPECT_EQ(liveRows("pcskills", {"PCcode", "SkillCode", "Level"}), (Rows{{1, 1, 11}, {sidekick, judo, 9}}));
    EXPECT_TRUE(liveRows("pctemplateinfo", {"Code"}).isEmpty());
    EXPECT_EQ(result.added[17], 1);
    EXPECT_EQ(result.added[20], 1);
    // No character counts as replaced, since the only replacement was left out.
    EXPECT_TRUE(result.replacedCharacters.isEmpty());

    EXPECT_EQ(result.leftOut, (QStringList{"Hero", "Rogue", "Soldier"}));
    // Each is named with what was refused of it.
    for (const char* name : {"Hero", "Rogue", "Soldier"})
        EXPECT_TRUE(result.errors.contains(QStringLiteral("PCinfo.DAT: \"%1\" was left out whole: some of its rows "
                                                          "could not be imported.")
                                               .arg(QLatin1String(name))))
            << name;
    // Two skill rows name 11: Hero's second row and Rogue's row.
    EXPECT_EQ(result.errors.filter("SkillCode 11 was refused; the row was left out.").size(), 2)
        << result.errors.join("\n").toStdString();
    // Soldier's template names 11 once in Picks and once in Groups.
    EXPECT_EQ(result.errors.filter("skill code 11 was refused; it was left out of the template's lines.").size(), 2)
        << result.errors.join("\n").toStdString();
}

TEST_F(TableMergeTest, ATemplateLineNeverNamesAGroupThatWasLeftOut) {
    // The package carries skill 12 only: group PSG1 loses every member and goes; PSG2 keeps its member.
    ScriptedAsker asker;
    // Traced: PS(2)=PSG1|12 drops PSG1 and maps 12. PS(1)=psg1 matches PSG1 without case and,
    // losing its only entry, goes whole. In SS the PSG1 of the dotted list goes, leaving (1)=code,
    // and BS(1)=PSG3 stays as written. In Groups the PSG1 line goes.
    merge({{"Skills", kShortSkillFields, {{12, "Judo", "P", "x", 0}}},
           {"PCinfo", {"Code", "Name", "UseAsTemplate"}, {{3, "Soldier", 1}}},
           {"PCtemplateInfo",
            {"Code", "PCcode", "Picks", "Groups"},
            {{1, 3, "PS(2)=PSG1|12\r\nPS(1)=psg1\r\nSS(1)=PSG2|(1)=PSG1\u00b712\r\nBS(1)=PSG3",
              "PSG1=5|6\r\nPSG2=12\r\nPS=12"}}}},
          asker);
    const Rows judo = liveRows("skills", {"Code"});
    // The code Judo received is read back rather than assumed.
    const QString code = judo.last()[0].toString();
    EXPECT_EQ(liveRows("pctemplateinfo", {"Picks", "Groups"}),
              (Rows{{QString("PS(2)=%1\r\nSS(1)=PSG2|(1)=%1\r\nBS(1)=PSG3").arg(code),
                     QString("PSG2=%1\r\nPS=%1").arg(code)}}));
}

TEST_F(TableMergeTest, ARequiredFieldANewRowFillsTakesThatValue) {
    const QList<PackageTable> tables = {
        {"AdvDisad", {"Code", "Name", "CategoryCode", "InitCost"}, {{10, "Bold", 0, 5}}},
        {"PCinfo", {"Code", "Name", "DX", "PointTotal"}, {{4, "Hero", 13, QVariant()}}}};
    ScriptedAsker asker;
    const PackageMerge::Result result = merge(tables, asker);
    EXPECT_TRUE(result.errors.isEmpty()) << result.errors.join("\n").toStdString();
    EXPECT_EQ(liveRows("advdisad", {"Name", "MultiLevel"}), (Rows{{"Bold", 0}}));
    // Absent or null, each required field takes the value a new row fills: MultiLevel 0, ST, IQ
    // and HT 10, PointTotal 100, while DX keeps the package's 13.
    EXPECT_EQ(liveRows("pcinfo", {"Name", "ST", "DX", "IQ", "HT", "PointTotal"}),
              (Rows{{"Hero", 10, 13, 10, 10, 100}}));

    // Merged again, the stored rows are found equal: nothing is added or asked.
    merge(tables, asker);
    EXPECT_EQ(liveRows("pcinfo", {"Name"}).size(), 1);
    EXPECT_EQ(liveRows("advdisad", {"Name"}).size(), 1);
    EXPECT_TRUE(asker.asked.isEmpty());

    // A package whose tables lack those columns altogether (an older layout) gives the same values.
    live->exec("DELETE FROM pcinfo");
    live->exec("DELETE FROM advdisad");
    auto package = makePackage(tables);
    {
        Database advantages(package->tableFilePath("AdvDisad.DAT"));
        // Dropping columns from the package's own files gives the older layout without building
        // another package.
        advantages.exec("ALTER TABLE advdisad DROP COLUMN MultiLevel");
        Database characters(package->tableFilePath("PCinfo.DAT"));
        characters.exec("ALTER TABLE pcinfo DROP COLUMN ST");
        characters.exec("ALTER TABLE pcinfo DROP COLUMN PointTotal");
    }
    const PackageMerge::Result older = PackageMerge::mergeAll(*live, *package, asker, ProgressSink::none(), true);
    EXPECT_TRUE(older.errors.isEmpty()) << older.errors.join("\n").toStdString();
    EXPECT_EQ(liveRows("advdisad", {"Name", "MultiLevel"}), (Rows{{"Bold", 0}}));
    EXPECT_EQ(liveRows("pcinfo", {"Name", "ST", "DX", "PointTotal"}), (Rows{{"Hero", 10, 13, 100}}));
}

TEST_F(TableMergeTest, CharacterRowsFollowTheirCharacter) {
    // Characters as the editor stores them, with their attributes and points.
    const QStringList pcFields{"Code", "Name", "RaceCode", "UseAsRace", "PlayerName",
                               "ST",   "DX",   "IQ",       "HT",        "PointTotal"};
    live->insertRows("pcinfo", pcFields,
                     {{1, "Hero", 0, 0, "Ann", 10, 10, 10, 10, 100},
                      {2, "Rogue", 0, 0, "Bob", 10, 10, 10, 10, 100},
                      {3, "Mage", 0, 0, "Cy", 10, 10, 10, 10, 100}});
    live->insertRows("pcskills", {"Code", "PCcode", "SkillCode", "Level"},
                     {{1, 1, 1, 13}, {2, 2, 1, 11}, {3, 3, 2, 9}});
    ScriptedAsker asker;
    asker.answers = {{ConflictAsker::Replace, false}, {ConflictAsker::Keep, false}};
    // Hero is equal, so its package skill row is not merged. Rogue is replaced by the first
    // answer, so its stored skill row gives way. Mage is kept by the second answer, dropping its
    // package row. Elf names Fae, later in the table, as its race.
    const PackageMerge::Result result =
        merge({{"Skills", kSkillFields, {{10, "Karate", "P", "Kicks", 0, 1, QVariant(), 0}}},
               {"PCinfo",
                pcFields,
                {{4, "Hero", 0, 0, "Ann", 10, 10, 10, 10, 100},      // equal: its rows are not merged
                 {5, "Rogue", 0, 0, "Someone", 10, 10, 10, 10, 100}, // replaced: its stored rows give way
                 {6, "Mage", 0, 0, "Other", 10, 10, 10, 10, 100},    // kept
                 {7, "Elf", 9, 1, "", 10, 10, 10, 10, 100},          // a race built on a race that comes later
                 {8, "Newbie", 7, 0, "Dee", 10, 10, 10, 10, 100},    // a character of that race
                 {9, "Fae", 0, 1, "", 10, 10, 10, 10, 100}}},
               {"PCskills",
                {"Code", "PCcode", "SkillCode", "Level"},
                {{1, 4, 10, 12}, {2, 5, 10, 14}, {3, 6, 10, 15}, {4, 8, 10, 10}, {5, 99, 10, 10}}}},
              asker);
    // Fae is stored first as 366 so that Elf, 367, can point at it; Newbie then takes 368 with
    // race 367.
    EXPECT_EQ(liveRows("pcinfo", {"Code", "Name", "RaceCode", "PlayerName"}), (Rows{{1, "Hero", 0, "Ann"},
                                                                                    {2, "Rogue", 0, "Someone"},
                                                                                    {3, "Mage", 0, "Cy"},
                                                                                    {366, "Fae", 0, ""},
                                                                                    {367, "Elf", 366, ""},
                                                                                    {368, "Newbie", 367, "Dee"}}));
    // Package skill 10 equals stored Karate, so every merged row names skill 1; the stored Rogue
    // row is removed and its replacement comes after the rows that stayed.
    EXPECT_EQ(liveRows("pcskills", {"PCcode", "SkillCode", "Level"}),
              (Rows{{1, 1, 13}, {3, 2, 9}, {2, 1, 14}, {368, 1, 10}}));
    ASSERT_EQ(result.errors.size(), 1);
    // The row naming character 99 has no character in the package and is the only error.
    EXPECT_TRUE(result.errors[0].startsWith("PCskills.DAT: the character 99 is not in the package"));
    EXPECT_EQ(result.added[17], 3);
    EXPECT_EQ(result.added[20], 2);
}

TEST_F(TableMergeTest, FailureUndoesTheWholeMerge) {
    ScriptedAsker asker; // no answers: the first question fails
    const Rows before = liveRows("skills", {"Code", "Name", "Description"});
    EXPECT_THROW(merge({{"Sources", {"Code", "Name"}, {{70, "Magic"}}},
                        {"Skills", kShortSkillFields, {{10, "Judo", "P", "x", 0}, {11, "Karate", "P", "Chops", 0}}}},
                       asker),
                 std::runtime_error);
    EXPECT_EQ(liveRows("skills", {"Code", "Name", "Description"}), before);
    // Source 70, merged before the failing question, is rolled back too.
    EXPECT_TRUE(liveRows("sources", {"Code"}).isEmpty());
}

TEST_F(TableMergeTest, OrphanGroupItemsGoAndPossessionTypesAreFilled) {
    // Items naming skill 44, which is not stored, or no skill at all must go; the item naming
    // skill 2 stays.
    live->insertRows("skillgroupsitems", {"Code", "GroupCode", "SkillCode"},
                     {{1, 1, 2}, {2, 1, 44}, {3, 1, QVariant()}});
    // No advantage is stored, so this item names none and must go.
    live->insertRows("advdisadgroupsitems", {"Code", "GroupCode", "AdvDisadCode"}, {{1, 1, 5}});
    live->exec("DELETE FROM possessiontypes");
    ScriptedAsker asker;
    // A package with an empty Sources table is enough to run the steps that fix groups and
    // possession types.
    merge({{"Sources", {"Code", "Name"}, {}}}, asker);
    EXPECT_EQ(liveRows("skillgroupsitems", {"Code"}), (Rows{{1}}));
    EXPECT_TRUE(liveRows("advdisadgroupsitems", {"Code"}).isEmpty());
    EXPECT_EQ(liveRows("possessiontypes", {"Code", "Name"}),
              (Rows{{1, "Armor"}, {2, "Weapon"}, {3, "Shield"}, {4, "Other"}}));
    live->exec("UPDATE possessiontypes SET Name = 'Gear' WHERE Code = 4");
    merge({{"Sources", {"Code", "Name"}, {}}}, asker);
    // A second merge leaves a renamed possession type as it is.
    EXPECT_EQ(liveRows("possessiontypes", {"Name"}).last(), QVariantList{"Gear"});
}

TEST_F(TableMergeTest, TemplateRowsAreRewrittenThroughTheMergedMaps) {
    ScriptedAsker asker;
    // Skill 12, advantage 40 and character 3 become 1712, 1263 and 366; the template row follows
    // its character and its Picks are rewritten code by code.
    merge({{"Skills", kShortSkillFields, {{12, "Judo", "P", "x", 0}}},
           {"AdvDisad", {"Code", "Name", "InitCost", "CategoryCode", "MultiLevel"}, {{40, "Luck", 5, 0, false}}},
           {"PCinfo", {"Code", "Name", "UseAsTemplate"}, {{3, "Soldier", 1}}},
           {"PCtemplateInfo", {"Code", "PCcode", "Picks", "Groups"}, {{1, 3, "S(1)=12|AG1\r\nA(1)=40", "nothing"}}}},
          asker);
    EXPECT_EQ(liveRows("pctemplateinfo", {"PCcode", "Picks", "Groups"}),
              (Rows{{366, "S(1)=1712|AG1\r\nA(1)=1263", "nothing"}}));
}

TEST_F(TableMergeTest, TemplateCodesThePackageDoesNotCarryAreLeftOutAndReported) {
    // Live skill 1 (Karate) must not be offered in place of the package's skill 1, which the package lacks; an older
    // package without group tables merges all the same.
    ScriptedAsker asker;
    const PackageMerge::Result result =
        merge({{"Skills", kShortSkillFields, {{12, "Judo", "P", "x", 0}}},
               {"AdvDisad", {"Code", "Name", "InitCost", "CategoryCode", "MultiLevel"}, {{40, "Luck", 5, 0, false}}},
               {"PCinfo", {"Code", "Name", "UseAsTemplate"}, {{3, "Soldier", 1}}},
               {"PCtemplateInfo",
                {"Code", "PCcode", "Picks", "Groups"},
                {{1, 3, "S(1)=12|1\r\nA(1)=2|(1)=41\r\nD(1)=40|(1)=41\u00b742", "PS=1|12\r\nAG1=2"}}}},
              asker);
    // Traced: S(1)=12|1 loses 1 and maps 12, A(1)=2|(1)=41 loses every entry and goes, and
    // D(1)=40|(1)=41·42 loses its sublist. In Groups, PS=1|12 loses 1 and AG1=2 goes whole.
    EXPECT_EQ(liveRows("pctemplateinfo", {"Picks", "Groups"}), (Rows{{"S(1)=1712\r\nD(1)=1263", "PS=1712"}}));
    // One line per code left out, naming it and the row.
    QStringList reported;
    for (const QString& line : result.errors) {
        // Every line names the template row by Code 1 and its mapped PCcode 366.
        EXPECT_TRUE(line.endsWith(" is not in the package; it was left out of the template's lines. [Code: \"1\"]"
                                  "[PCcode: \"366\"]"))
            << line.toStdString();
        // The text before " is not" names the code, as in "PCTemplateInfo.DAT: skill code 1".
        reported << line.section(" is not", 0, 0);
    }
    // Sorted so the order of reports does not matter; codes 1, 2 and 41 each appear in two places
    // and so are reported twice.
    reported.sort();
    EXPECT_EQ(reported, (QStringList{"PCTemplateInfo.DAT: adv/disad code 2", "PCTemplateInfo.DAT: adv/disad code 2",
                                     "PCTemplateInfo.DAT: adv/disad code 41", "PCTemplateInfo.DAT: adv/disad code 41",
                                     "PCTemplateInfo.DAT: adv/disad code 42", "PCTemplateInfo.DAT: skill code 1",
                                     "PCTemplateInfo.DAT: skill code 1"}));
}

TEST_F(TableMergeTest, ATemplateLineNestedTooDeeplyRefusesTheWholePackage) {
    // 20000 repeats of "(=(=" nest 40000 levels, far past 64.
    const QString nesting = QStringLiteral("(=(=").repeated(20000);
    ScriptedAsker asker;
    const Rows before = liveRows("skills", {"Code", "Name"});
    try {
        merge({{"Skills", kShortSkillFields, {{12, "Judo", "P", "x", 0}}},
               {"PCinfo", {"Code", "Name", "UseAsTemplate"}, {{3, "Soldier", 1}}},
               {"PCtemplateInfo", {"Code", "PCcode", "Picks"}, {{1, 3, QString("A(1)=" + nesting)}}}},
              asker);
        FAIL() << "the package was merged";
    } catch (const PackageError& error) {
        EXPECT_TRUE(error.message().startsWith("PCTemplateInfo.DAT: a template line nests lists deeper than 64 "
                                               "levels."))
            << error.message().toStdString();
    }
    // The skill and the character that came before the refused template are rolled back with it.
    EXPECT_EQ(liveRows("skills", {"Code", "Name"}), before);
    EXPECT_TRUE(liveRows("pcinfo", {"Code"}).isEmpty());
}

} // namespace

namespace {

class RecordingProgress : public ProgressSink {
public:
    QStringList labels;
    int steps = 0;
    int maximum = 0;
    QStringList calls; // every call in order: the labels, "maximum <m>", "step", "pulse"
    void setLabel(const QString& label) override {
        labels << label;
        calls << label;
    }
    void setMaximum(int m) override {
        // Adds every setMaximum call, so after a merge it holds the total across all tables.
        maximum += m;
        calls << QStringLiteral("maximum %1").arg(m);
    }
    void step() override {
        ++steps;
        calls << "step";
    }
    void pulse() override { calls << "pulse"; }
};

TEST_F(TableMergeTest, AFullDiskUndoesTheWholeMergeAndProgressCountsEveryRow) {
    QList<QVariantList> many;
    // 3000 skills with 200-character descriptions, far more than twenty free pages can hold.
    for (int i = 0; i < 3000; ++i)
        many << QVariantList{i + 10, QStringLiteral("Skill %1").arg(i), "P", QString(200, u'd'), 0};
    auto package = makePackage({{"Sources", {"Code", "Name"}, {{70, "Magic"}}}, {"Skills", kShortSkillFields, many}});
    const Rows before = liveRows("skills", {"Code", "Name", "Description"});
    // The setting may not grow past what it holds now: the first rows fit in free pages, later ones fail.
    const int pages = live->scalar("PRAGMA page_count").toInt();
    live->select(QStringLiteral("PRAGMA max_page_count = %1").arg(pages + 20)).next();
    ScriptedAsker asker;
    RecordingProgress progress;
    EXPECT_THROW(PackageMerge::mergeAll(*live, *package, asker, progress, true), DatabaseError);
    EXPECT_EQ(liveRows("skills", {"Code", "Name", "Description"}), before);
    EXPECT_TRUE(liveRows("sources", {"Code"}).isEmpty());
    // The first three labels show that the sources and skills steps had begun before the failure.
    EXPECT_EQ(progress.labels.mid(0, 3),
              (QStringList{"Importing sources...", "Importing skill categories...", "Importing skills..."}));

    // The page limit is raised again for the complete merge.
    live->select(QStringLiteral("PRAGMA max_page_count = 1073741823")).next();
    RecordingProgress complete;
    const PackageMerge::Result result = PackageMerge::mergeAll(*live, *package, asker, complete, true);
    EXPECT_EQ(result.added[0], 1);
    EXPECT_EQ(result.added[2], 3000);
    // 3001 steps, one per source row and one per skill row; the maxima add up to the same total.
    EXPECT_EQ(complete.steps, 3001);
    EXPECT_EQ(complete.maximum, 3001);
    EXPECT_EQ(complete.labels.last(), "Fixing groups and possession types... Please wait");
}

TEST_F(TableMergeTest, ReadingATableBeforeItsStepsPulsesTheProgressAtEveryRow) {
    // Three package skills, two stored ones: each row read, of the package and of the setting, lets a window paint.
    auto package = makePackage({{"Skills",
                                 kShortSkillFields,
                                 {{10, "Axe", "P", "Chops", 0}, {11, "Bow", "P", "Shoots", 0}, {12, "Club", "P", "Bashes", 0}}}});
    ScriptedAsker asker;
    RecordingProgress progress;
    PackageMerge::mergeAll(*live, *package, asker, progress, true);
    const qsizetype skills = progress.calls.indexOf("Importing skills...");
    ASSERT_GE(skills, 0);
    // Five pulses, one for each of the three package rows and two stored rows read, come before
    // setMaximum(3); then one step follows per package row.
    EXPECT_EQ(progress.calls.mid(skills, 10), (QStringList{"Importing skills...", "pulse", "pulse", "pulse", "pulse",
                                                           "pulse", "maximum 3", "step", "step", "step"}));
}

} // namespace

TEST_F(TableMergeTest, MoneyKeepsItsAmountAndAnEqualRowIsFoundAgain) {
    // $60.00 and $0.25, held in ten-thousandths as the export copies them.
    const PackageTable possessions{"Possessions",
                                   {"Code", "Name", "ItemType", "Cost", "CostPerShot", "Weight"},
                                   {{70, "Padded Jack", 1, 600000, 2500, 6.0}}};
    ScriptedAsker asker;
    PackageMerge::Result first = merge({possessions}, asker);
    EXPECT_EQ(first.added[15], 1);
    // The amounts are stored exactly as carried, which lets the second merge find the row equal.
    EXPECT_EQ(liveRows("possessions", {"Name", "Cost", "CostPerShot", "Weight"}),
              (Rows{{"Padded Jack", 600000, 2500, 6.0}}));

    // The same package again: every row equal, nothing asked, nothing added.
    const PackageMerge::Result again = merge({possessions}, asker);
    EXPECT_TRUE(asker.asked.isEmpty());
    EXPECT_EQ(again.added[15], 0);
    EXPECT_TRUE(again.duplicates.isEmpty());
    EXPECT_EQ(liveRows("possessions", {"Name", "Cost"}), (Rows{{"Padded Jack", 600000}}));
}

TEST_F(TableMergeTest, EveryRowStoresTheStampItsPackageRowCarriesOrIsRefusedForIt) {
    // In central Europe 02:30 on 29 March 2026 never happened: a row with that stamp is refused, each time the text
    // comes back; a stamp that exists is stored as written by each row that carries it.
    LocalTimeZone inZone("Europe/Berlin");
    const QString skipped = "2026-03-29 02:30:00.000";
    // Rows 501 and 504 carry the skipped stamp; the others carry real stamps or none.
    const PackageTable skills{"Skills",
                              kSkillFields,
                              {{500, "Axe", "P", "Chops", 0, 1, "2024-05-05 10:00:00.000", 0},
                               {501, "Bow", "P", "Shoots", 0, 1, skipped, 0},
                               {502, "Club", "P", "Bashes", 0, 1, "2024-05-05 10:00:00.000", 0},
                               {503, "Dart", "P", "Throws", 0, 1, "2025-01-02 03:04:05.006", 0},
                               {504, "Epee", "P", "Fences", 0, 1, skipped, 0},
                               {505, "Flail", "P", "Swings", 0, 1, QVariant(), 0}}};
    ScriptedAsker asker;
    const QStringList errors = merge({skills}, asker).errors;
    // Bow and Epee are missing; every other row keeps its stamp as written, and Flail was passed
    // none.
    EXPECT_EQ(liveRows("skills", {"Name", "LastModified"}),
              (Rows{{"Karate", "2020-01-01 00:00:00.000"},
                    {"Staff", "2020-01-01 00:00:00.000"},
                    {"Axe", "2024-05-05 10:00:00.000"},
                    {"Club", "2024-05-05 10:00:00.000"},
                    {"Dart", "2025-01-02 03:04:05.006"},
                    {"Flail", QString()}}));
    // One error per refused row, in table order: Bow first, then Epee.
    ASSERT_EQ(errors.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(errors[i].startsWith("Skills.DAT (insert): '2026-03-29 02:30:00.000' is not a valid date and time "
                                         "value for field 'LastModified'"))
            << errors[i].toStdString();
        EXPECT_TRUE(errors[i].contains(i == 0 ? "[Name: \"Bow\"]" : "[Name: \"Epee\"]")) << errors[i].toStdString();
    }
}
