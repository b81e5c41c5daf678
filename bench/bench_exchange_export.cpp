// Speed of File > Export on a setting of 10,000 skills and 3,000 possessions with their categories and source links:
// Export > Catalogs with all six catalogs, and a book package of one book that lists every skill and possession,
// each from the command to the closing box (the file choice scripted). The floor, side by side: prepared selects of
// the same rows and prepared inserts into unsynced table files in one transaction each, and libzip packing them.
#include "BenchFloor.h"
#include "BenchMain.h"
#include "BenchTableCopy.h"
#include "FakeChoosers.h"
#include "FakeServices.h"
#include "SettingBuilder.h"
#include "TempDataFolder.h"
#include "datastore/platform/AppPaths.h"
#include "datastore/platform/ZipArchive.h"
#include "datastore/sql/Database.h"
#include "datastore/sql/SchemaUpgrade.h"
#include "datastore/sql/SqlSyntax.h"
#include "datastore/sql/Transaction.h"
#include "exchange/CatalogPackageExport.h"
#include "exchange/TfrmExportingBooks.h"
#include "exchange/TfrmExportingCatalogs.h"

#include <QDir>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kSkills = 10000;
constexpr int kPossessions = 3000;
constexpr int kSources = 200;
constexpr int kRows = kSkills * 2 + kPossessions * 2;

struct ExportSetting {
    TempDataFolder home;
    std::unique_ptr<Database> db;
    FakeServices services;
    FakeChoosers choosers;

    ExportSetting() {
        AppPaths::initialise();
        SettingBuilder().createSettingFolder("Source");
        db = std::make_unique<Database>(Database::settingFilePath(SettingBuilder::settingFolder("Source")));
        SchemaUpgrade::UpgradeDatabase(*db);
        Transaction transaction(*db);
        const auto fill = [&](const QString& table, const QStringList& fields, int count,
                              const std::function<QVariantList(int)>& row) {
            db->exec("DELETE FROM " + SqlSyntax::quote(db->storedTableName(table)));
            QList<QVariantList> rows;
            for (int i = 0; i < count; ++i)
                rows << row(i);
            db->insertRows(table, fields, rows);
        };
        fill("Sources", {"Code", "Name"}, kSources, [](int i) { return QVariantList{i + 1, QString("Book %1").arg(i)}; });
        fill("SkillCategories", {"Code", "Name"}, 80, [](int i) { return QVariantList{i + 1, QString("Cat %1").arg(i)}; });
        fill("PossessionCategories", {"Code", "Name"}, 20,
             [](int i) { return QVariantList{i + 1, QString("Gear cat %1").arg(i)}; });
        fill("Skills", {"Code", "Name", "CategoryCode", "Description"}, kSkills, [](int i) {
            return QVariantList{i + 1, QString("Skill %1").arg(i), i % 80 + 1, QString("A skill, number %1.").arg(i)};
        });
        // Book 1 lists everything; every item names a second book too.
        fill("SkillSources", {"Code", "SkillCode", "SourceCode"}, kSkills,
             [](int i) { return QVariantList{i + 1, i + 1, 1}; });
        fill("Possessions", {"Code", "Name", "Category", "RelatedSkillCode"}, kPossessions,
             [](int i) { return QVariantList{i + 1, QString("Gear %1").arg(i), i % 20 + 1, i % kSkills + 1}; });
        fill("PossessionSources", {"Code", "PossessionCode", "SourceCode"}, kPossessions,
             [](int i) { return QVariantList{i + 1, i + 1, 1}; });
        transaction.commit();
    }
};

using Shared = SharedSetting<ExportSetting>;

// The floor: the tables' rows copied into unsynced staging files, then packed by libzip (BenchStageAndZip).
void floorCopy(ExportSetting& s, const QStringList& tables) {
    BenchStageAndZip(*s.db, tables, s.home.file("floor.zip"));
}

void BM_ExportAllCatalogs(benchmark::State& state) {
    ExportSetting& s = Shared::instance();
    const CatalogPackageExport::Choice all = {true, true, true, true, true, true};
    RunAgainstFloor(
        state, kRows,
        [&] {
            s.choosers.fileAnswers.append({s.home.file("all.ECT"), 0});
            TfrmExportingCatalogs window(*s.db);
            if (!window.ExportCatalogs(all))
                state.SkipWithError("the export failed");
        },
        [&] { floorCopy(s, CatalogPackageExport::tablesOf(all)); });
}

void BM_ExportOneBookOfEverything(benchmark::State& state) {
    ExportSetting& s = Shared::instance();
    RunAgainstFloor(
        state, kRows,
        [&] {
            s.choosers.fileAnswers.append({s.home.file("book.EBK"), 0});
            TfrmExportingBooks window(*s.db);
            if (!window.ExportBooks({"1"}))
                state.SkipWithError("the export failed");
        },
        [&] {
            floorCopy(s, {"Skills", "SkillSources", "SkillCategories", "Possessions", "PossessionSources",
                          "PossessionCategories", "Sources"});
        });
}

} // namespace

BENCHMARK(BM_ExportAllCatalogs)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExportOneBookOfEverything)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
    return RunWidgetBenchmarks(argc, argv, [] { Shared::release(); });
}
