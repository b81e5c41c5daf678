// Speed of building the catalog reference lists and the buy-by-category trees from the big setting (BenchBigSetting:
// 10,000 skills in 96 categories, 3,000 advantages and disadvantages, 3,000 possessions and 200 sources, grown from
// the shipped rows, and 5,000 characters), and of creating the data module on it (opening every cursor, the upgrade
// check, all lists and trees), each against its floor, reading the same rows through plain queries, and against the
// budget of 100 ms.
#include "BenchBigSetting.h"
#include "BenchFloor.h"
#include "BenchMain.h"
#include "TempDataFolder.h"
#include "TempProgramFolder.h"
#include "datastore/SettingSelection.h"
#include "datastore/TDM1.h"
#include "datastore/catalog/CatalogLists.h"
#include "datastore/sql/Database.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kSkills = BenchBigSetting::kSkills;
constexpr int kAdvDisads = BenchBigSetting::kAdvDisads;
constexpr int kPossessions = BenchBigSetting::kPossessions;
constexpr int kSources = BenchBigSetting::kSources;
// What the lists and the trees, and the data module's creation, may take.
constexpr double kBudgetMs = 100;

// The start setting "Default" grown to the big setting, shared by all benchmarks, with the program folder the data
// module reads its cost files from.
struct CatalogSetting {
    TempDataFolder home;
    TempProgramFolder program;
    std::unique_ptr<Database> db;

    CatalogSetting() {
        BenchBigSetting::addDefaultSetting();
        db = std::make_unique<Database>(
            Database::settingFilePath(SettingSelection::settingFolder(QStringLiteral("Default"))));

        // The first start upgrades the setting; the benchmarks see the check of an upgraded one, as every later
        // start does.
        TDM1 upgrade;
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

// Every list and both trees, built afresh as at start-up (the trees are created by the first loads), against the
// floor: the same rows and columns read with plain queries.
void BM_BuildAllListsAndTrees(benchmark::State& state) {
    Database& db = *CatalogSetting::instance().db;
    RunAgainstFloor(
        state, kSkills + kAdvDisads + kSources,
        [&db] {
            CatalogLists lists(fixedDatabase(db));
            lists.LoadAdvDisadList();
            lists.LoadSkillList();
            lists.LoadSourceList();
            benchmark::DoNotOptimize(lists.Skills().Count() + lists.AdvDisads().Count() + lists.Sources().Count());
        },
        [&db] {
            qint64 sum = 0;
            readListRows(db, sum);
            benchmark::DoNotOptimize(sum);
        });
    ReportBudget(state, kBudgetMs);
    state.SetItemsProcessed(state.iterations() * (kSkills + kAdvDisads + kSources));
}
BENCHMARK(BM_BuildAllListsAndTrees)->Unit(benchmark::kMillisecond);

// Every row and column of a table.
void readTable(const Database& db, const QString& table, qint64& sum) {
    QSqlQuery query = db.select(QStringLiteral("SELECT * FROM \"%1\"").arg(table));
    const int columns = query.record().count();
    readAll(std::move(query), columns, sum);
}

// The data module's creation as at program start: the setting chosen, the cost files read, the setting file checked,
// the upgrade check, every cursor opened (their rows read when first needed), the category name lists, all reference
// lists and both trees. Its floor is what the creation reads, through plain queries on connections opened each time:
// the settings list for the choice and its two cursors, the check of the setting file, the category tables, then the
// rows of the lists.
void BM_CreateDataModule(benchmark::State& state) {
    const CatalogSetting& setting = CatalogSetting::instance();
    RunAgainstFloor(
        state, kSkills + kAdvDisads + kPossessions + kSources,
        [&state] {
            TDM1 dm;
            if (dm.DatabaseOpenFailed || dm.Skills().Count() != kSkills)
                state.SkipWithError("the data module did not start");
        },
        [&setting] {
            qint64 sum = 0;
            Database list(Database::settingsListPath(SettingSelection::settingsFolder()));
            for (int i = 0; i < 3; ++i)
                readTable(list, QStringLiteral("Settings"), sum);
            Database db(setting.db->filePath());
            sum += db.scalar(QStringLiteral("PRAGMA quick_check")).toString().size();
            readTable(db, QStringLiteral("advdisadcategories"), sum);
            readTable(db, QStringLiteral("skillcategories"), sum);
            readListRows(db, sum);
            benchmark::DoNotOptimize(sum);
        });
    ReportBudget(state, kBudgetMs);
    state.SetItemsProcessed(state.iterations() * (kSkills + kAdvDisads + kPossessions + kSources));
}
BENCHMARK(BM_CreateDataModule)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv, [] { CatalogSetting::shared().reset(); });
}
