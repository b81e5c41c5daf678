/*
 * Checks the three package exports: characters with their races and every catalog row they reach,
 * whole catalog tables chosen by flag, and books chosen by source. SetUp empties the exchange
 * tables and seeds a small graph of characters, skills, possessions, advantages, categories and
 * source links. Each test exports to a file under home, then readBack unpacks it with the import's
 * PackageReader and lists the codes in each table file. expectTables requires exactly the table
 * list of the package kind, with any table a case does not name left empty. The last tests show
 * that a failed export leaves an older package byte for byte.
 */
#include "ExchangeFixture.h"
#include "FullDisk.h"
#include "datastore/sql/Database.h"
#include "datastore/sql/DatabaseError.h"
#include "exchange/BookPackageExport.h"
#include "exchange/CatalogPackageExport.h"
#include "exchange/PackageError.h"
#include "exchange/PackageReader.h"
#include "exchange/PcPackageExport.h"
#include "exchange/ProgressSink.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <map>

namespace {

using Codes = QList<qint64>;

class PackageExportTest : public ExchangeFixture {
public:
    void SetUp() override {
        ExchangeFixture::SetUp();
        // SkillGroupsItems, AdvDisadGroupsItems and PCtemplateInfo are not in this list, which is
        // why the group test empties SkillGroupsItems itself.
        for (const QString table :
             {"PCinfo", "PCskills", "PCpossessions", "PCadvDisad", "Skills", "SkillSources", "SkillCategories",
              "Possessions", "PossessionSources", "PossessionCategories", "AdvDisad", "AdvDisadSources",
              "AdvDisadCategories", "Sources", "SkillGroups", "AdvDisadGroups", "Quirks", "QuirkCategories"})
            live->exec("DELETE FROM " + live->storedTableName(table));
        // 10 a race, 11 a character of race 10, 12 a character without race.
        live->insertRows("PCinfo", {"Code", "Name", "RaceCode"}, {{10, "Elf", 0}, {11, "Ana", 10}, {12, "Bo", 0}});
        // Both characters hold skill 100, so exporting both must still carry that skill once.
        live->insertRows("PCskills", {"Code", "PCcode", "SkillCode"}, {{1, 11, 100}, {2, 12, 100}});
        live->insertRows("PCpossessions", {"Code", "PCcode", "PossessionCode"}, {{1, 11, 200}});
        live->insertRows("Skills", {"Code", "Name", "CategoryCode", "Sources"},
                         {{100, "Staff", 7, 99}, {101, "Bow", 8, 0}, {102, "Throwing", 7, 0}, {103, "Unused", 9, 0}});
        live->insertRows("SkillCategories", {"Code", "Name"}, {{7, "Combat"}, {8, "Ranged"}, {9, "Other"}});
        live->insertRows("SkillSources", {"Code", "SkillCode", "SourceCode"}, {{1, 101, 3}, {2, 103, 4}});
        // The spear names skill 101 as related and skill 102 as its throwing skill, so any export
        // that carries the spear must carry both skills.
        live->insertRows("Possessions", {"Code", "Name", "Category", "RelatedSkillCode", "ThrowingSkillCode"},
                         {{200, "Spear", 5, 101, 102}, {201, "Rope", 6, 0, 0}});
        live->insertRows("PossessionCategories", {"Code", "Name"}, {{5, "Weapons"}, {6, "Gear"}});
        live->insertRows("PossessionSources", {"Code", "PossessionCode", "SourceCode"}, {{1, 200, 4}, {2, 201, 5}});
        live->insertRows("AdvDisad", {"Code", "Name", "CategoryCode"}, {{300, "Luck", 2}, {301, "Fear", 2}});
        live->insertRows("AdvDisadCategories", {"Code", "Name"}, {{2, "Mental"}});
        live->insertRows("AdvDisadSources", {"Code", "AdvDisadCode", "SourceCode"}, {{1, 300, 3}, {2, 300, 4}});
        // Source 99 is named only by the Sources field of skill 100 and by no link table. The
        // cases below show that this field is never followed.
        live->insertRows("Sources", {"Code", "Name"},
                         {{3, "Basic"}, {4, "Magic"}, {5, "Gear Book"}, {99, "Skill field only"}});
        live->insertRows("SkillGroups", {"Code", "Description"}, {{1, "Fighters"}});
        live->insertRows("AdvDisadGroups", {"Code", "Description"}, {{1, "Traits"}});
    }

    // The codes of each table of a package, read back by the import's reader.
    std::map<QString, Codes> readBack(const QString& package) {
        // The package is unpacked into importFolder, and each table file name minus its
        // four-character extension gives the table name.
        const auto extracted = PackageReader::extract(package, importFolder(), ProgressSink::none());
        std::map<QString, Codes> tables;
        for (const QString& file : extracted->tableFiles()) {
            const QString table = file.chopped(4);
            Database db(extracted->tableFilePath(table), Database::OpenMode::ReadOnly);
            // Codes are sorted so the comparison does not depend on the order of the copy.
            QSqlQuery q = db.select("SELECT Code FROM \"" + table + "\" ORDER BY Code");
            Codes codes;
            while (q.next())
                codes << q.value(0).toLongLong();
            tables[table] = codes;
        }
        return tables;
    }

    // Every table of the kind is in the package, those not expected empty.
    static void expectTables(const std::map<QString, Codes>& tables, const QStringList& all,
                             const std::map<QString, Codes>& expected) {
        // The table counts must match too, so an extra table in the package fails even when every
        // listed table is right.
        EXPECT_EQ(int(tables.size()), int(all.size()));
        for (const QString& table : all) {
            const auto got = tables.find(table);
            ASSERT_NE(got, tables.end()) << table.toStdString();
            const auto it = expected.find(table);
            EXPECT_EQ(got->second, it == expected.end() ? Codes{} : it->second) << table.toStdString();
        }
    }

    QString packagePath(const QString& name) const { return home.path() + name; }
};

TEST_F(PackageExportTest, CharactersCarryTheirRacesEntriesAndEveryCatalogRowTheyName) {
    struct Case {
        const char* what;
        QStringList chosen;
        // The count that ExportPCs returns, with any race pulled in counted: choosing only 11
        // reports 2.
        int reported;
        std::map<QString, Codes> expected; // tables not named are empty
    };
    // Character 11 brings race 10, its skill 100, its spear 200 and the spear's skills 101 and
    // 102. It also brings their categories 7, 8 and 5, and sources 3 and 4 through the skill and
    // possession link rows.
    const std::map<QString, Codes> withRace = {
        {"PCinfo", {10, 11}},         {"PCskills", {1}},           {"PCpossessions", {1}},
        {"Skills", {100, 101, 102}},  {"SkillCategories", {7, 8}}, {"SkillSources", {1}},
        {"Possessions", {200}},       {"PossessionCategories", {5}}, {"PossessionSources", {1}},
        {"Sources", {3, 4}}};
    const std::map<QString, Codes> sharedSkill = {
        {"PCinfo", {10, 11, 12}},     {"PCskills", {1, 2}},        {"PCpossessions", {1}},
        {"Skills", {100, 101, 102}},  {"SkillCategories", {7, 8}}, {"SkillSources", {1}},
        {"Possessions", {200}},       {"PossessionCategories", {5}}, {"PossessionSources", {1}},
        {"Sources", {3, 4}}};
    // Marking the race as well changes nothing, and the race alone carries no entries. A skill
    // shared by characters 11 and 12 appears once, with both PCskills rows.
    const Case cases[] = {
        {"a character on a stored race", {"11"}, 2, withRace},
        {"the race marked too", {"11", "10"}, 2, withRace},
        {"the race alone, no entries", {"10"}, 1, {{"PCinfo", {10}}}},
        {"a skill shared by two characters", {"11", "12"}, 3, sharedSkill},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString package = packagePath("pcs.EPC");
        // Each case writes to the same path, so it overwrites the package of the case before.
        EXPECT_EQ(PcPackageExport::ExportPCs(*live, c.chosen, package, ProgressSink::none()), c.reported);
        expectTables(readBack(package), PackageFormat::characterTables(), c.expected);
    }
}

TEST_F(PackageExportTest, TemplatesCarryTheEntriesTheirPickAndGroupLinesName) {
    // Character 13 is a template, so codes are read from its PCtemplateInfo pick and group lines.
    live->insertRows("PCinfo", {"Code", "Name", "UseAsTemplate"}, {{13, "Squire", 1}});
    // 999 names no stored skill: nothing to carry.
    live->insertRows("PCtemplateInfo", {"Code", "PCcode", "Picks", "Groups"},
                     {{1, 13, "S(1)=101|(1)=103\u00b7999\r\nA(1)=301", "PS=101\r\nAG1=300{Dice}"}});
    const QString package = packagePath("t.EPC");
    EXPECT_EQ(PcPackageExport::ExportPCs(*live, {"13"}, package, ProgressSink::none()), 1);
    // Picks 101 and 103 bring categories 8 and 9 and links 1 and 2. Pick 301 and group entry 300
    // bring advantages in the shared category 2. Code 999 is skipped, and no category 7 skill is
    // carried.
    expectTables(readBack(package), PackageFormat::characterTables(),
                 {{"PCinfo", {13}},
                  {"PCtemplateInfo", {1}},
                  {"Skills", {101, 103}},
                  {"SkillCategories", {8, 9}},
                  {"SkillSources", {1, 2}},
                  {"AdvDisad", {300, 301}},
                  {"AdvDisadCategories", {2}},
                  {"AdvDisadSources", {1, 2}},
                  {"Sources", {3, 4}}});

    // A line no editor writes, nested past any real template, writes no package.
    live->exec("UPDATE " + live->storedTableName("PCtemplateInfo") + " SET Picks = ?",
               {QVariant("A(1)=" + QStringLiteral("(1)=").repeated(65) + "300")});
    // The pick line is nested 65 levels deep through "(1)=", which is enough for ExportPCs to
    // throw PackageError.
    EXPECT_THROW(PcPackageExport::ExportPCs(*live, {"13"}, packagePath("deep.EPC"), ProgressSink::none()),
                 PackageError);
    EXPECT_FALSE(QFile::exists(packagePath("deep.EPC")));
}

TEST_F(PackageExportTest, CharactersCarryTheSkillGroupsAndCategoriesTheirRuleTextsName) {
    // SetUp does not clear this table, so it is emptied before the test adds its own group
    // members.
    live->exec("DELETE FROM " + live->storedTableName("SkillGroupsItems"));
    // Staff names the group Fighters, whose member Bow names Casters in turn; Bo's own default names Smiths; Luck
    // names the category Lore. Nothing names Idle or Unnamed.
    live->exec("UPDATE " + live->storedTableName("Skills") + " SET Modifiers = ? WHERE Code = 100",
               {QVariant("Bow+1|[SG:fighters]+1")});
    live->exec("UPDATE " + live->storedTableName("Skills") + " SET Defaults = ? WHERE Code = 101",
               {QVariant("DX-5|[SG:Casters]-2")});
    live->exec("UPDATE " + live->storedTableName("AdvDisad") + " SET Modifiers = ? WHERE Code = 300",
               {QVariant("[SC: lore ]+1")});
    live->exec("UPDATE " + live->storedTableName("PCskills") + " SET CustomDefault = ? WHERE Code = 2",
               {QVariant("[SG:Smiths]-3")});
    live->insertRows("Skills", {"Code", "Name", "CategoryCode"}, {{104, "Forge", 7}});
    live->insertRows("SkillCategories", {"Code", "Name"}, {{10, "Lore"}, {11, "Unnamed"}});
    live->insertRows("SkillGroups", {"Code", "Description"}, {{2, "Casters"}, {3, "Smiths"}, {4, "Idle"}});
    // Group 4, Idle, holds skill 100, which is carried anyway. Idle itself and its item 5 stay out
    // because no text names the group.
    live->insertRows("SkillGroupsItems", {"Code", "GroupCode", "SkillCode"},
                     {{1, 1, 101}, {2, 1, 102}, {3, 2, 103}, {4, 3, 104}, {5, 4, 100}});
    live->insertRows("PCadvDisad", {"Code", "PCcode", "AdvDisadCode"}, {{1, 12, 300}});
    const QString package = packagePath("g.EPC");
    // Naming a group carries all its members, and their texts are followed in turn. Fighters
    // brings 101 and 102, Bow's default then brings Casters and 103, and Bo's custom default
    // brings Smiths and 104.
    PcPackageExport::ExportPCs(*live, {"12"}, package, ProgressSink::none());
    // Categories 7 to 10 come from the carried skills and from the Lore reference in Luck's
    // modifiers, while Unnamed, code 11, is left out.
    expectTables(readBack(package), PackageFormat::characterTables(),
                 {{"PCinfo", {12}},
                  {"PCskills", {2}},
                  {"PCadvDisad", {1}},
                  {"AdvDisad", {300}},
                  {"AdvDisadCategories", {2}},
                  {"AdvDisadSources", {1, 2}},
                  {"Skills", {100, 101, 102, 103, 104}},
                  {"SkillSources", {1, 2}},
                  {"SkillCategories", {7, 8, 9, 10}},
                  {"SkillGroups", {1, 2, 3}},
                  {"SkillGroupsItems", {1, 2, 3, 4}},
                  {"Sources", {3, 4}}});
}

TEST_F(PackageExportTest, RowsAreCopiedWithEveryFieldUnchanged) {
    // A memo with a line break checks that multi-line text survives the copy.
    live->exec("UPDATE " + live->storedTableName("Skills") + " SET Description = ? WHERE Code = 100",
               {QString("A long\nmemo")});
    const QString package = packagePath("pcs.EPC");
    PcPackageExport::ExportPCs(*live, {"12"}, package, ProgressSink::none());
    const auto extracted = PackageReader::extract(package, importFolder(), ProgressSink::none());
    Database db(extracted->tableFilePath("Skills"), Database::OpenMode::ReadOnly);
    // The Sources field keeps its 99 as stored, even though the export never follows it to a
    // Sources row.
    QSqlQuery q = db.select("SELECT Name, CategoryCode, Sources, Description FROM Skills WHERE Code = 100");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "Staff");
    EXPECT_EQ(q.value(1).toInt(), 7);
    EXPECT_EQ(q.value(2).toInt(), 99);
    EXPECT_EQ(q.value(3).toString(), "A long\nmemo");
}

TEST_F(PackageExportTest, CatalogChoicesListEachTableOnceInCatalogOrder) {
    using C = CatalogPackageExport::Choice;
    // The cases map the six flags to skills, advantages, enhancements and limitations,
    // possessions, sources and quirks. Each table appears once, in the order of the set flags.
    const struct {
        C chosen;
        QStringList tables;
    } cases[] = {
        {{false, false, false, false, false, true}, {"Quirks", "QuirkCategories"}},
        {{false, true, false, false, false, true},
         {"AdvDisad", "AdvDisadCategories", "AdvDisadGroups", "AdvDisadGroupsItems", "AdvDisadSources", "Quirks",
          "QuirkCategories"}},
        {{true, false, false, true, true, false},
         {"Skills", "SkillCategories", "SkillGroups", "SkillGroupsItems", "SkillSources", "Possessions",
          "PossessionCategories", "PossessionSources", "Sources"}},
        {{false, false, true, false, false, false}, {"EnhancementsLimitations"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CatalogPackageExport::tablesOf(c.chosen), c.tables);
}

TEST_F(PackageExportTest, CatalogPackageHoldsTheWholeTables) {
    const QString package = packagePath("c.ECT");
    // Whole tables are copied, so skill 103 and source 99, which no character reaches, are in the
    // package.
    CatalogPackageExport::ExportCatalogs(*live, {true, false, false, false, true, false}, package,
                                         ProgressSink::none());
    const auto tables = readBack(package);
    const std::map<QString, Codes> expected = {{"Skills", {100, 101, 102, 103}},
                                               {"SkillCategories", {7, 8, 9}},
                                               {"SkillGroups", {1}},
                                               {"SkillGroupsItems", {}},
                                               {"SkillSources", {1, 2}},
                                               {"Sources", {3, 4, 5, 99}}};
    // Comparing the whole map means the package holds these six tables and no others.
    EXPECT_EQ(tables, expected);
}

TEST_F(PackageExportTest, BooksCarryTheirItemsWithWholeSourceLinks) {
    struct Case {
        const char* what;
        QStringList sources;
        std::map<QString, Codes> expected; // tables not named are empty
    };
    // Source 3 links advantage 300 and skill 101. Their link rows are copied whole, so
    // AdvDisadSources row 2 pulls in source 4 as well. Source 99 is reached only through a skill's
    // Sources field, so the book of nothing leaves even the Sources table empty.
    const Case cases[] = {
        {"an advantage in two books, one chosen",
         {"3"},
         {{"AdvDisad", {300}},
          {"AdvDisadCategories", {2}},
          {"AdvDisadSources", {1, 2}},
          {"AdvDisadGroups", {1}},
          {"Skills", {101}},
          {"SkillCategories", {8}},
          {"SkillSources", {1}},
          {"SkillGroups", {1}},
          {"Sources", {3, 4}}}},
        {"a book of possessions only",
         {"5"},
         {{"Possessions", {201}}, {"PossessionCategories", {6}}, {"PossessionSources", {2}}, {"Sources", {5}}}},
        {"a book of nothing", {"99"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString package = packagePath("b.EBK");
        BookPackageExport::ExportBooks(*live, c.sources, package, ProgressSink::none());
        expectTables(readBack(package), PackageFormat::bookTables(), c.expected);
    }
}

TEST_F(PackageExportTest, AWeaponBookBringsItsRelatedSkillsAndWholeSkillGroups) {
    // Linking the spear to source 5 as well makes the book carry the spear and, through it, skills
    // 101 and 102.
    live->insertRows("PossessionSources", {"Code", "PossessionCode", "SourceCode"}, {{3, 200, 5}});
    const QString package = packagePath("b.EBK");
    BookPackageExport::ExportBooks(*live, {"5"}, package, ProgressSink::none());
    const auto tables = readBack(package);
    EXPECT_EQ(tables.at("AdvDisad"), Codes{});
    EXPECT_EQ(tables.at("AdvDisadGroups"), Codes{});
    EXPECT_EQ(tables.at("Skills"), (Codes{101, 102}));
    EXPECT_EQ(tables.at("SkillGroups"), Codes{1});
    EXPECT_EQ(tables.at("PossessionSources"), (Codes{1, 2, 3}));
    // Source 4 comes back through the spear's other link row, and source 3 through skill 101's
    // link row.
    EXPECT_EQ(tables.at("Sources"), (Codes{3, 4, 5}));
}

TEST_F(PackageExportTest, AFailedExportLeavesTheOlderPackageAndWritesNone) {
    // A file that cannot be opened reads as empty bytes, so the comparisons below would show it.
    const auto bytesOf = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QString package = packagePath("old.EPC");
    PcPackageExport::ExportPCs(*live, {"12"}, package, ProgressSink::none());
    const QByteArray older = bytesOf(package);
    ASSERT_FALSE(older.isEmpty());

    // A database error while copying.
    live->exec("DROP TABLE " + live->storedTableName("PCskills"));
    // PCskills has just been dropped, so the copy fails with DatabaseError, and the file at the
    // path must keep the earlier package.
    EXPECT_THROW(PcPackageExport::ExportPCs(*live, {"11"}, package, ProgressSink::none()), DatabaseError);
    EXPECT_EQ(bytesOf(package), older);

    // An archive that cannot be written: its folder is a file.
    QFile blocker(packagePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_THROW(BookPackageExport::ExportBooks(*live, {"3"}, packagePath("blocker/b.EBK"), ProgressSink::none()),
                 PackageError);

    // A catalog table that cannot be copied names its file.
    const CatalogPackageExport::Choice sources = {false, false, false, false, true, false};
    CatalogPackageExport::ExportCatalogs(*live, sources, package, ProgressSink::none());
    const QByteArray catalog = bytesOf(package);
    // The catalog export overwrites the character package, so the final check can tell the last
    // good package from the first.
    EXPECT_NE(catalog, older);
    live->exec("DROP TABLE " + live->storedTableName("Sources"));
    try {
        CatalogPackageExport::ExportCatalogs(*live, sources, package, ProgressSink::none());
        ADD_FAILURE() << "no error";
    } catch (const PackageError& error) {
        // The message names the table file that failed, here Sources.DAT.
        EXPECT_TRUE(error.message().startsWith("Error copying Sources.DAT (")) << error.message().toStdString();
    }
    EXPECT_EQ(bytesOf(package), catalog);
}

TEST_F(PackageExportTest, APackageOnAFullDiskNamesTheFileTheCauseAndThatNothingWasExported) {
    // SKIP_WITHOUT_FULL_DISK skips the test when no such disk is available.
    FullDisk disk;
    SKIP_WITHOUT_FULL_DISK(disk);
    // An older package is written before the disk is filled, so the failing export must leave it
    // as it was.
    disk.write("pcs.EPC", "older");
    disk.fill();
    const QString package = disk.file("pcs.EPC");
    try {
        PcPackageExport::ExportPCs(*live, {"12"}, package, ProgressSink::none());
        ADD_FAILURE() << "the package was written";
    } catch (const PackageError& error) {
        // The message shows the path with native separators, then gives the cause in parentheses.
        EXPECT_TRUE(error.message().startsWith("The package \"" + QDir::toNativeSeparators(package) +
                                               "\" could not be written: the disk is full ("))
            << error.message().toStdString();
        EXPECT_TRUE(error.message().endsWith("Nothing was exported; a file of that name was left as it was."))
            << error.message().toStdString();
    }
    EXPECT_EQ(disk.read("pcs.EPC"), "older");
}

} // namespace
