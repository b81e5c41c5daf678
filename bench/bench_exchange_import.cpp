// Speed of File > Import > Catalogs on a package of every catalog of a big setting (the shipped rows repeated to
// 10,000 skills in 96 categories, 3,000 advantages/disadvantages, 3,000 possessions, 200 sources, two source links
// each): into an empty setting, and again into the filled setting (every row equal), each from the command to the
// report with the file choice scripted, the reopening of the tables, the list loads and the resorts included.
// The floor, side by side: libzip unpacking the same archive plus prepared inserts of the same rows in one
// transaction into a copy of an empty setting. The merge, the reopening (tables, lists, current character) and the
// resorts are also shown apart.
//
// Each benchmark runs several iterations, each a run of the floor and an import side by side; what an iteration needs
// before it starts (a fresh data folder with the program's windows, the empty setting file of the floor) is made
// outside its timing. The figures are the medians of the iterations, which a passing load on the machine moves least.
#include "BenchMain.h"
#include "BenchShippedRows.h"
#include "BenchTableCopy.h"
#include "FakeChoosers.h"
#include "FakeServices.h"
#include "SettingBuilder.h"
#include "TempDataFolder.h"
#include "TempProgramFolder.h"
#include "datastore/TDM1.h"
#include "datastore/platform/AppPaths.h"
#include "datastore/platform/ZipArchive.h"
#include "datastore/sql/Database.h"
#include "datastore/sql/SchemaUpgrade.h"
#include "datastore/sql/SqlSyntax.h"
#include "datastore/sql/Transaction.h"
#include "exchange/CatalogPackageExport.h"
#include "exchange/ExchangeCommands.h"
#include "exchange/ProgressSink.h"
#include "shell/TfrmMain.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

namespace {

constexpr int kSkills = 10000;
constexpr int kSkillCategories = 96;
constexpr int kAdvDisads = 3000;
constexpr int kPossessions = 3000;
constexpr int kSources = 200;
constexpr int kIterations = 7;
constexpr CatalogPackageExport::Choice kEveryCatalog = {true, true, true, true, true, true};

double median(QList<double> values) {
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const qsizetype middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The package of every catalog, made once for the program: the shipped rows repeated to the big setting's sizes in a
// setting of its own, exported by the program's export. Also an empty setting file, the start of every floor.
class CatalogPackage {
public:
    CatalogPackage() {
        TempDataFolder home;
        SettingBuilder().createSettingFolder("Source").createSettingFolder("Empty");
        Database source(Database::settingFilePath(SettingBuilder::settingFolder("Source")));
        SchemaUpgrade::UpgradeDatabase(source);
        BenchShippedRows::fillCatalog(source, kSkills, kAdvDisads, kPossessions, kSkillCategories, kSources);
        for (const QString& table : CatalogPackageExport::tablesOf(kEveryCatalog))
            rows += int(source.scalar("SELECT count(*) FROM " + SqlSyntax::quote(table)).toLongLong());
        path = QDir(folder.path()).filePath("catalog.ECT");
        CatalogPackageExport::ExportCatalogs(source, kEveryCatalog, path, ProgressSink::none());
        {
            Database empty(Database::settingFilePath(SettingBuilder::settingFolder("Empty")));
            SchemaUpgrade::UpgradeDatabase(empty);
        }
        emptySetting = QDir(folder.path()).filePath("empty.db");
        QFile::copy(Database::settingFilePath(SettingBuilder::settingFolder("Empty")), emptySetting);
    }

    static const CatalogPackage& instance() {
        static const CatalogPackage package;
        return package;
    }

    QTemporaryDir folder;
    QString path;
    QString emptySetting;
    int rows = 0; // the rows of the package's tables
};

// The services of the benchmark: scripted like the tests' fake, and noting when each stage of the import ends. The
// merge ends where the reopening starts (its busy cursor), the reopening with the report, the resorts with the
// wrapping-up box closed.
class StageClock : public FakeServices {
public:
    void start() {
        clock.start();
        reopenStart = reportShown = wrapStart = wrapEnd = -1;
    }
    void beginBusy() override {
        if (reopenStart < 0)
            reopenStart = clock.nsecsElapsed();
        FakeServices::beginBusy();
    }
    Button messageBox(const QString& text, MessageKind kind, Buttons buttons) override {
        if (kind == MessageKind::Information && reportShown < 0)
            reportShown = clock.nsecsElapsed();
        return FakeServices::messageBox(text, kind, buttons);
    }
    void showInformation(const QString& text) override {
        if (text.startsWith("Wrapping up"))
            wrapStart = clock.nsecsElapsed();
        FakeServices::showInformation(text);
    }
    void hideInformation() override {
        if (wrapStart >= 0)
            wrapEnd = clock.nsecsElapsed();
        FakeServices::hideInformation();
    }

    double mergeMs() const { return reopenStart / 1e6; }
    double reopenMs() const { return (reportShown - reopenStart) / 1e6; }
    double resortMs() const { return (wrapEnd - wrapStart) / 1e6; }

private:
    QElapsedTimer clock;
    qint64 reopenStart = -1, reportShown = -1, wrapStart = -1, wrapEnd = -1;
};

// A fresh data folder with the running data module on the empty setting "Default" and the main window with the
// exchange commands.
struct ImportSetting {
    TempDataFolder home;
    TempProgramFolder program;
    StageClock services;
    FakeChoosers choosers;
    std::unique_ptr<TDM1> dm;
    std::unique_ptr<TfrmMain> main;

    ImportSetting() {
        AppPaths::initialise();
        SettingBuilder().addSetting("Default", "Default");
        dm = std::make_unique<TDM1>();
        DM1 = dm.get();
        main = std::make_unique<TfrmMain>(*dm);
        connectExchangeCommands(*main);
    }
    ~ImportSetting() {
        main.reset();
        dm.reset();
        DM1 = nullptr;
    }

    // File > Import > Catalogs on the package; the seconds it took.
    double import(benchmark::State& state) {
        choosers.answerFileNext(CatalogPackage::instance().path);
        services.start();
        QElapsedTimer clock;
        clock.start();
        const bool ran = main->RunItem("ImportCatalogs1");
        const double seconds = clock.nsecsElapsed() / 1e9;
        if (!ran || !services.messages().filter("Import finished.").size())
            state.SkipWithError("the import failed");
        services.calls.clear();
        return seconds;
    }
};

// The floor: libzip unpacking the package, then its rows inserted by prepared statements in one transaction into a
// copy of an empty setting (made before the clock starts); the seconds it took.
double floorRun() {
    const CatalogPackage& package = CatalogPackage::instance();
    QTemporaryDir folder;
    const QString target = QDir(folder.path()).filePath("floor.db");
    QFile::copy(package.emptySetting, target);
    Database into(target);

    QElapsedTimer clock;
    clock.start();
    ZipArchive archive = ZipArchive::openForReading(package.path);
    const QList<ZipArchive::Entry> entries = archive.entries();
    QStringList tables;
    for (int i = 0; i < entries.size(); ++i) {
        QFile out(QDir(folder.path()).filePath(QString::fromLatin1(entries[i].rawName)));
        out.open(QIODevice::WriteOnly);
        archive.readEntry(i, [&](const char* data, qint64 size) { return out.write(data, size) == size; });
        if (out.fileName().endsWith(".DAT"))
            tables << QFileInfo(out.fileName()).completeBaseName();
    }
    Transaction transaction(into);
    for (const QString& table : tables) {
        Database file(QDir(folder.path()).filePath(table + ".DAT"), Database::OpenMode::ReadOnly);
        into.exec("DELETE FROM " + SqlSyntax::quote(table)); // the few rows a new setting starts with
        BenchCopyRows(file, into, table);
    }
    transaction.commit();
    return clock.nsecsElapsed() / 1e9;
}

// Each iteration times one run of the floor and then one import (given its own setting by `run`), side by side, so
// that a load passing over the machine weighs on both alike; the figures are medians over the iterations:
//   floor_us      the floor's time, in microseconds
//   x_floor       the import's time over the floor's run next to it
//   per_entry_us  the import's time per row of the package, in microseconds
//   merge_ms, reopen_ms, resort_ms   the stages of the import
void runAgainstFloor(benchmark::State& state, const std::function<double(StageClock*&)>& run) {
    QList<double> floors, works, ratios, merges, reopens, resorts;
    for (auto _ : state) {
        const double floor = floorRun();
        StageClock* stages = nullptr;
        const double seconds = run(stages);
        state.SetIterationTime(seconds);
        floors << floor;
        works << seconds;
        ratios << seconds / floor;
        merges << stages->mergeMs();
        reopens << stages->reopenMs();
        resorts << stages->resortMs();
    }
    state.counters["floor_us"] = median(floors) * 1e6;
    state.counters["x_floor"] = median(ratios);
    state.counters["per_entry_us"] = median(works) * 1e6 / CatalogPackage::instance().rows;
    state.counters["merge_ms"] = median(merges);
    state.counters["reopen_ms"] = median(reopens);
    state.counters["resort_ms"] = median(resorts);
}

void BM_ImportCatalogsIntoEmptySetting(benchmark::State& state) {
    CatalogPackage::instance();
    std::unique_ptr<ImportSetting> setting;
    runAgainstFloor(state, [&](StageClock*& stages) {
        // A fresh empty setting for every import, made and dropped outside the timing.
        setting.reset();
        setting = std::make_unique<ImportSetting>();
        stages = &setting->services;
        return setting->import(state);
    });
}

void BM_ImportCatalogsAgain(benchmark::State& state) {
    CatalogPackage::instance();
    ImportSetting setting;
    setting.import(state);
    runAgainstFloor(state, [&](StageClock*& stages) {
        stages = &setting.services;
        return setting.import(state);
    });
}

} // namespace

BENCHMARK(BM_ImportCatalogsIntoEmptySetting)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kIterations);
BENCHMARK(BM_ImportCatalogsAgain)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kIterations);

int main(int argc, char** argv) {
    return RunWidgetBenchmarks(argc, argv);
}
