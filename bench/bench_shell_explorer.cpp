// Speed of the character explorer: listing 5,000 stored characters, races and templates and ordering them by name and
// by points, side by side with a plain query that fills the same items into a plain item model without ordering.
#include "BenchMain.h"
#include "SettingBuilder.h"
#include "TempDataFolder.h"
#include "TempProgramFolder.h"
#include "datastore/SettingSelection.h"
#include "datastore/TDM1.h"
#include "datastore/sql/Database.h"
#include "datastore/sql/Transaction.h"
#include "shell/GenusListModel.h"
#include "shell/TfrmOpenGenus.h"

#include <QApplication>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kCharacters = 5000;

struct ExplorerSetting {
    TempDataFolder home;
    TempProgramFolder program;
    std::unique_ptr<TDM1> dm;

    ExplorerSetting() {
        SettingBuilder().addSetting(QStringLiteral("Default"), QStringLiteral("Default"));
        {
            Database db(Database::settingFilePath(SettingSelection::settingFolder(QStringLiteral("Default"))));
            Transaction transaction(db);
            QSqlQuery insert = db.prepare(QStringLiteral(
                "INSERT INTO \"pcinfo\" (\"Name\", \"PlayerName\", \"GameName\", \"PointTotal\", \"UseAsRace\", "
                "\"UseAsTemplate\") VALUES (?, ?, ?, ?, ?, ?)"));
            for (int i = 0; i < kCharacters; ++i) {
                // Names and points whose order is unrelated to the code, as in a real setting.
                const int scrambled = (i * 7919) % 100003;
                Database::execPrepared(insert, {QStringLiteral("Character %1").arg(scrambled, 6, 10, QLatin1Char('0')),
                                                QStringLiteral("Player %1").arg(i % 37),
                                                QStringLiteral("Game %1").arg(i % 11), scrambled % 500,
                                                i % 10 == 0, i % 15 == 0});
            }
            transaction.commit();
        }
        dm = std::make_unique<TDM1>();
    }
};

using Setting = SharedSetting<ExplorerSetting>;

void BM_ExplorerFillAndOrderByPoints(benchmark::State& state) {
    ExplorerSetting& setting = Setting::instance();
    TfrmOpenGenus explorer(setting.dm->dbQIRO());
    for (auto _ : state) {
        explorer.Fill();
        explorer.SortBy(GenusListModel::PointsColumn);
        benchmark::DoNotOptimize(explorer.Model()->rowCount());
    }
    state.counters["rows"] = explorer.Model()->rowCount();
    state.counters["per_row_us"] =
        benchmark::Counter(double(explorer.Model()->rowCount()), benchmark::Counter::kIsIterationInvariantRate |
                                                                     benchmark::Counter::kInvert);
}
BENCHMARK(BM_ExplorerFillAndOrderByPoints)->Unit(benchmark::kMillisecond);

// The floor: the same columns read by a plain query into a plain item model, in the database's order.
void BM_FloorPlainQueryIntoItemModel(benchmark::State& state) {
    ExplorerSetting& setting = Setting::instance();
    QStandardItemModel model;
    for (auto _ : state) {
        model.clear();
        QSqlQuery query = setting.dm->dbQIRO().select(QStringLiteral(
            "SELECT \"Code\", \"Name\", \"PlayerName\", \"GameName\", \"PointTotal\" FROM \"pcinfo\""));
        while (query.next()) {
            QList<QStandardItem*> row;
            for (int column : {1, 3, 2, 4, 0})
                row << new QStandardItem(query.value(column).toString());
            model.appendRow(row);
        }
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.counters["rows"] = model.rowCount();
}
BENCHMARK(BM_FloorPlainQueryIntoItemModel)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Setting::release();
    return 0;
}
