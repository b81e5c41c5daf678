// Speed of the data module's longer jobs: numbering the custom sort values of 20,000 character skills (the one-time
// upgrade of an older setting), and re-sorting a catalog of 2,000 skills through the module's cursor in the order that
// every new value changes.
#include "SettingBuilder.h"
#include "TempDataFolder.h"
#include "TempProgramFolder.h"
#include "datastore/SettingSelection.h"
#include "datastore/TDM1.h"
#include "datastore/sql/Database.h"
#include "datastore/sql/SchemaUpgrade.h"
#include "datastore/sql/TableCursor.h"
#include "datastore/sql/TableRestructure.h"
#include "datastore/sql/Transaction.h"

#include <QApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace {

constexpr int kCharacterSkills = 20000;
constexpr int kCharacters = 500;
constexpr int kCatalogSkills = 2000;
constexpr int kCategories = 40;

void fill(Database& db, const QString& sql, int count, const std::function<QVariantList(int)>& row) {
    Transaction transaction(db);
    QSqlQuery insert = db.prepare(sql);
    for (int i = 0; i < count; ++i)
        Database::execPrepared(insert, row(i));
    insert.finish();
    transaction.commit();
}

// Adds CustomSortValue and CustomName to pcskills and numbers its 20,000 rows, each posted on its own.
void BM_NumberCharacterSkills(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        TempDataFolder home;
        SettingBuilder().createSettingFolder(QStringLiteral("Bench"));
        Database db(Database::settingFilePath(SettingSelection::settingFolder(QStringLiteral("Bench"))));
        fill(db, QStringLiteral("INSERT INTO \"pcskills\" (\"PCcode\", \"SkillCode\") VALUES (?, ?)"), kCharacterSkills,
             [](int i) {
                 return QVariantList{(i * 7) % kCharacters, i};
             });
        state.ResumeTiming();
        SchemaUpgrade::AddCustomSortFields(db, QStringLiteral("pcskills"));
    }
    state.SetItemsProcessed(state.iterations() * kCharacterSkills);
}
BENCHMARK(BM_NumberCharacterSkills)->Unit(benchmark::kMillisecond);

// ResortSkills on 2,000 skills ordered by CategorySort and Name, all stored with a stale CategorySort.
void BM_ResortSkills(benchmark::State& state) {
    TempDataFolder home;
    TempProgramFolder program;
    SettingBuilder().addSetting(QStringLiteral("Default"), QStringLiteral("Default"));
    {
        Database db(Database::settingFilePath(SettingSelection::settingFolder(QStringLiteral("Default"))));
        fill(db, QStringLiteral("INSERT INTO \"skillcategories\" (\"Code\", \"Name\") VALUES (?, ?)"), kCategories,
             [](int i) {
                 return QVariantList{i + 1, QStringLiteral("Category %1").arg((i * 17) % kCategories)};
             });
        fill(db,
             QStringLiteral("INSERT INTO \"skills\" (\"Name\", \"CategoryCode\", \"Type\", \"CategorySort\") "
                            "VALUES (?, ?, 'P', 0)"),
             kCatalogSkills, [](int i) {
                 return QVariantList{QStringLiteral("Skill %1").arg(i), 1 + i % kCategories};
             });
    }
    TDM1 dm;
    dm.tblSkills->setIndexName(QStringLiteral("idxCategorySortName"));
    for (auto _ : state) {
        state.PauseTiming();
        dm.dbQIRO().exec(QStringLiteral("UPDATE \"skills\" SET \"CategorySort\" = 0"));
        dm.tblSkills->refresh();
        state.ResumeTiming();
        dm.ResortSkills();
    }
    state.SetItemsProcessed(state.iterations() * kCatalogSkills);
}
BENCHMARK(BM_ResortSkills)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
