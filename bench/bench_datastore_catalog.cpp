// Speed of building the catalog reference lists and the buy-by-category trees from a setting with a large catalog
// (10,000 skills, 3,000 advantages and disadvantages, 3,000 possessions, 200 sources), and of creating the data module
// on it (opening every cursor, the upgrade check, all lists and trees), each side by side with reading the same rows
// through plain queries.
#include "BenchCatalogRows.h"
#include "BenchFloor.h"
#include "BenchMain.h"
#include "SettingBuilder.h"
#include "TempDataFolder.h"
#include "TempProgramFolder.h"
#include "datastore/SettingSelection.h"
#include "datastore/TDM1.h"
#include "datastore/catalog/CatalogLists.h"
#include "datastore/sql/Database.h"
#include "datastore/sql/TableCursor.h"
#include "datastore/sql/Transaction.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kSkills = 10000;
constexpr int kAdvDisads = 3000;
constexpr int kPossessions = 3000;
constexpr int kSources = 200;
constexpr int kSkillCategories = 80;
constexpr int kAdvDisadCategories = 30;

// The start setting "Default" with the generated catalog, shared by all benchmarks, with the program folder the data
// module reads its cost files from.
struct CatalogSetting {
    TempDataFolder home;
    TempProgramFolder program;
    std::unique_ptr<Database> db;
    // The tables of the data module's cursors on the setting, in the order it opens them.
    QStringList cursorTables;

    CatalogSetting() {
        SettingBuilder().addSetting(QStringLiteral("Default"), QStringLiteral("Default"));
        db = std::make_unique<Database>(
            Database::settingFilePath(SettingSelection::settingFolder(QStringLiteral("Default"))));
        Transaction transaction(*db);
        FillRows(*db, QStringLiteral("INSERT INTO \"sources\" (\"Code\", \"Name\") VALUES (?, ?)"), kSources,
                 [](int i) {
                     return QVariantList{i + 1, ScrambledName("Book", i)};
                 });
        FillRows(*db, QStringLiteral("INSERT INTO \"skillcategories\" (\"Code\", \"Name\") VALUES (?, ?)"),
                 kSkillCategories, [](int i) {
                     const char* prefix = i % 8 == 0 ? "Spells: College" : i % 8 == 1 ? "Psi: Power" : "Skills of kind";
                     return QVariantList{i + 1, ScrambledName(prefix, i)};
                 });
        FillRows(*db, QStringLiteral("INSERT INTO \"advdisadcategories\" (\"Code\", \"Name\") VALUES (?, ?)"),
                 kAdvDisadCategories, [](int i) {
                     return QVariantList{i + 1, ScrambledName("Traits", i)};
                 });
        FillRows(*db,
                 QStringLiteral("INSERT INTO \"skills\" (\"Name\", \"CategoryCode\", \"Type\", \"MinLevel\", "
                                "\"LevelLimit\", \"Defaults\", \"Modifiers\", \"PreRequisites\", \"Description\") "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 kSkills, [](int i) {
                     static const char* types[] = {"PE", "PA", "PH", "ME", "MA", "MH", "MV", "SA"};
                     return QVariantList{ScrambledName("Skill", i),
                                         i % kSkillCategories + 1,
                                         QLatin1String(types[i % 8]),
                                         QString(),
                                         i % 5 == 0 ? QStringLiteral("Skill 000001+4") : QString(),
                                         QStringLiteral("DX-5|IQ-4|Skill 000002-3"),
                                         i % 3 == 0 ? QStringLiteral("Sword+1|Dodge+1") : QString(),
                                         i % 7 == 0 ? QStringLiteral("Trained by a master") : QStringLiteral("IQ 10"),
                                         QStringLiteral("A skill of the catalog, described at some length.")};
                 });
        FillRows(
            *db,
            QStringLiteral("INSERT INTO \"advdisad\" (\"Name\", \"CategoryCode\", \"InitCost\", \"MultiLevel\", "
                           "\"CostPerLevel\", \"MinLevel\", \"MaxLevel\", \"PreRequisites\", \"Modifiers\", "
                           "\"ReactionModifier\", \"Visible\", \"SupportEnhancementsLimits\", \"UseComplexCosts\", "
                           "\"ComplexCosts\", \"Description\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            kAdvDisads, [](int i) {
                return QVariantList{ScrambledName("Trait", i),
                                    i % kAdvDisadCategories + 1,
                                    (i % 11) * 5 - 25,
                                    i % 2,
                                    5,
                                    QStringLiteral("1"),
                                    QStringLiteral("5"),
                                    QStringLiteral("IQ 10"),
                                    QStringLiteral("Skill 000001+2|Reaction+1|Fright Check-2"),
                                    i % 4 == 0 ? QStringLiteral("+1 from all") : QString(),
                                    1,
                                    i % 3 == 0,
                                    i % 5 == 0,
                                    i % 5 == 0 ? QStringLiteral("5|10|20|40|..") : QString(),
                                    QStringLiteral("A trait of the catalog.")};
            });
        FillRows(*db,
                 QStringLiteral("INSERT INTO \"possessions\" (\"Name\", \"ItemType\", \"Category\", \"Cost\", "
                                "\"Weight\", \"DmgType\", \"Description\") VALUES (?, ?, ?, ?, ?, ?, ?)"),
                 kPossessions, [](int i) {
                     return QVariantList{ScrambledName("Item", i),  i % 4 + 1, i % 40 + 1,
                                         qlonglong(i) * 10000,      1.5,       QStringLiteral("sw+1 cut"),
                                         QStringLiteral("An item.")};
                 });
        transaction.commit();

        // The first start upgrades the setting; the benchmarks see the check of an upgraded one, as every later
        // start does.
        TDM1 dm;
        for (const DataModuleCursors::OpeningStep& step : dm.openingOrder())
            cursorTables << step.cursor->tableName();
    }

    // Made by the first benchmark that needs it; released before the application goes (its folders use it).
    static std::unique_ptr<CatalogSetting>& shared() {
        static std::unique_ptr<CatalogSetting> setting;
        return setting;
    }
    static CatalogSetting& instance() {
        if (!shared())
            shared() = std::make_unique<CatalogSetting>();
        return *shared();
    }
};

// Every list and both trees, built afresh as at start-up (the trees are created by the first loads).
// Against the budget of the catalog lists and trees (100 ms).
void BM_BuildAllListsAndTrees(benchmark::State& state) {
    Database& db = *CatalogSetting::instance().db;
    RunWithinBudget(state, 100, [&db] {
        CatalogLists lists(fixedDatabase(db));
        lists.LoadAdvDisadList();
        lists.LoadSkillList();
        lists.LoadSourceList();
        benchmark::DoNotOptimize(lists.Skills().Count() + lists.AdvDisads().Count() + lists.Sources().Count());
    });
    state.SetItemsProcessed(state.iterations() * (kSkills + kAdvDisads + kSources));
}
BENCHMARK(BM_BuildAllListsAndTrees)->Unit(benchmark::kMillisecond);

// Every value of a query's rows taken once as text, nothing built.
void readAll(QSqlQuery&& query, int columns, qint64& sum) {
    while (query.next())
        for (int c = 0; c < columns; ++c)
            sum += query.value(c).toString().size();
}

// The rows and columns the three list loaders read.
void readListRows(const Database& db, qint64& sum) {
    auto read = [&db, &sum](const char* sql, int columns) { readAll(db.select(QLatin1String(sql)), columns, sum); };
    read("SELECT \"Code\", \"Name\" FROM \"advdisadcategories\"", 2);
    read("SELECT \"Code\", \"Name\", \"CategoryCode\", \"InitCost\", \"MultiLevel\", \"CostPerLevel\", "
         "\"UseComplexCosts\", \"ComplexCosts\", \"MinLevel\", \"MaxLevel\", \"PreRequisites\", \"Modifiers\", "
         "\"ReactionModifier\", \"Visible\", \"SupportEnhancementsLimits\" FROM \"advdisad\" ORDER BY \"Code\"",
         15);
    read("SELECT \"Code\", \"Name\" FROM \"skillcategories\"", 2);
    read("SELECT \"Code\", \"Name\", \"CategoryCode\", \"Type\", \"MinLevel\", \"LevelLimit\", \"Defaults\", "
         "\"PreRequisites\", \"Modifiers\" FROM \"skills\" ORDER BY \"Code\"",
         9);
    read("SELECT \"Code\", \"Name\" FROM \"sources\" ORDER BY \"Name\" COLLATE NOCASE, \"Code\"", 2);
}

// The same rows and columns read with plain queries.
void BM_ReadSameRowsPlainQueries(benchmark::State& state) {
    Database& db = *CatalogSetting::instance().db;
    for (auto _ : state) {
        qint64 sum = 0;
        readListRows(db, sum);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * (kSkills + kAdvDisads + kSources));
}
BENCHMARK(BM_ReadSameRowsPlainQueries)->Unit(benchmark::kMillisecond);

// The data module's creation as at program start: the setting chosen, the cost files read, every cursor opened
// after the upgrade check, the category name lists, all reference lists and both trees.
void BM_CreateDataModule(benchmark::State& state) {
    CatalogSetting::instance();
    for (auto _ : state) {
        TDM1 dm;
        if (dm.DatabaseOpenFailed || dm.Skills().Count() != kSkills)
            state.SkipWithError("the data module did not start");
    }
    state.SetItemsProcessed(state.iterations() * (kSkills + kAdvDisads + kPossessions + kSources));
}
BENCHMARK(BM_CreateDataModule)->Unit(benchmark::kMillisecond);

// Every row and column of a table.
void readTable(const Database& db, const QString& table, qint64& sum) {
    QSqlQuery query = db.select(QStringLiteral("SELECT * FROM \"%1\"").arg(table));
    const int columns = query.record().count();
    readAll(std::move(query), columns, sum);
}

// What the creation reads, through plain queries on connections opened each time: the settings list for its two
// cursors, every row and column of each setting cursor's table, then the rows of the lists.
void BM_ReadSameRowsAsTheDataModulePlainQueries(benchmark::State& state) {
    const CatalogSetting& setting = CatalogSetting::instance();
    for (auto _ : state) {
        qint64 sum = 0;
        Database list(Database::settingsListPath(SettingSelection::settingsFolder()));
        readTable(list, QStringLiteral("Settings"), sum);
        readTable(list, QStringLiteral("Settings"), sum);
        Database db(setting.db->filePath());
        for (const QString& table : setting.cursorTables)
            readTable(db, table, sum);
        readListRows(db, sum);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * (kSkills + kAdvDisads + kPossessions + kSources));
}
BENCHMARK(BM_ReadSameRowsAsTheDataModulePlainQueries)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv, [] { CatalogSetting::shared().reset(); });
}
