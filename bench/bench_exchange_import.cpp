// Speed of File > Import > Catalogs on a catalog package of 10,000 skills and 3,000 possessions with their categories
// and source links: into an empty setting, and again into the filled setting (every row equal), each from the command
// to the report with the file choice scripted, the reopening of the tables, the list loads and the resorts included.
// The floor, side by side: libzip unpacking the same archive plus prepared inserts of the same rows in one
// transaction. The merge, the reopening (tables, lists, current character) and the resorts are also shown apart.
#include "BenchCatalogRows.h"
#include "BenchFloor.h"
#include "BenchMain.h"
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
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kSkills = 10000;
constexpr int kPossessions = 3000;
constexpr int kSources = 200;
constexpr int kSkillCategories = 80;
constexpr int kPossessionCategories = 20;
constexpr int kRows = kSkills * 2 + kPossessions * 2 + kSources + kSkillCategories + kPossessionCategories;
constexpr CatalogPackageExport::Choice kSkillsAndPossessions = {true, false, false, true, true, false};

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

    double mergeMs = 0, reopenMs = 0, resortMs = 0;
    int runs = 0;
    void clear() {
        mergeMs = reopenMs = resortMs = 0;
        runs = 0;
    }
    void add() {
        mergeMs += reopenStart / 1e6;
        reopenMs += (reportShown - reopenStart) / 1e6;
        resortMs += (wrapEnd - wrapStart) / 1e6;
        ++runs;
    }

private:
    QElapsedTimer clock;
    qint64 reopenStart = -1, reportShown = -1, wrapStart = -1, wrapEnd = -1;
};

// A data folder with the running data module on the empty setting "Default", the main window with the exchange
// commands, and the catalog package exported from the setting "Source".
struct ImportSetting {
    TempDataFolder home;
    TempProgramFolder program;
    StageClock services;
    FakeChoosers choosers;
    QString package;
    QString emptySetting;
    std::unique_ptr<TDM1> dm;
    std::unique_ptr<TfrmMain> main;

    ImportSetting() {
        AppPaths::initialise();
        SettingBuilder().addSetting("Default", "Default").createSettingFolder("Source").createSettingFolder("Empty");
        {
            Database empty(Database::settingFilePath(SettingBuilder::settingFolder("Empty")));
            SchemaUpgrade::UpgradeDatabase(empty);
        }
        emptySetting = Database::settingFilePath(SettingBuilder::settingFolder("Empty"));
        Database source(Database::settingFilePath(SettingBuilder::settingFolder("Source")));
        SchemaUpgrade::UpgradeDatabase(source);
        fill(source);
        package = home.file("catalog.ECT");
        CatalogPackageExport::ExportCatalogs(source, kSkillsAndPossessions, package, ProgressSink::none());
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

    static void fill(Database& source) {
        Transaction transaction(source);
        const QString now = "2026-01-01 00:00:00.000";
        QList<QVariantList> rows;
        for (int i = 0; i < kSources; ++i)
            rows << QVariantList{i + 1, ScrambledName("Book", i), now};
        source.insertRows("sources", {"Code", "Name", "LastModified"}, rows);
        rows.clear();
        for (int i = 0; i < kSkillCategories; ++i)
            rows << QVariantList{i + 1, ScrambledName("Skill category", i), now};
        source.insertRows("skillcategories", {"Code", "Name", "LastModified"}, rows);
        rows.clear();
        for (int i = 0; i < kPossessionCategories; ++i)
            rows << QVariantList{i + 1, 4, ScrambledName("Gear category", i), now};
        source.insertRows("possessioncategories", {"Code", "Type", "Name", "LastModified"}, rows);
        rows.clear();
        for (int i = 0; i < kSkills; ++i)
            rows << QVariantList{i + 1,
                                 ScrambledName("Skill", i),
                                 i % kSkillCategories + 1,
                                 "M",
                                 "IQ-5",
                                 now,
                                 QStringLiteral("A skill of the catalog, number %1.").arg(i)};
        source.insertRows("skills", {"Code", "Name", "CategoryCode", "Type", "Defaults", "LastModified", "Description"},
                          rows);
        rows.clear();
        for (int i = 0; i < kSkills; ++i)
            rows << QVariantList{i + 1, i + 1, i % kSources + 1, i % 300, now};
        source.insertRows("skillsources", {"Code", "SkillCode", "SourceCode", "SourcePage", "LastModified"}, rows);
        rows.clear();
        for (int i = 0; i < kPossessions; ++i)
            rows << QVariantList{i + 1, ScrambledName("Gear", i), 4, i % kPossessionCategories + 1, i % kSkills + 1,
                                 now};
        source.insertRows("possessions", {"Code", "Name", "ItemType", "Category", "RelatedSkillCode", "LastModified"},
                          rows);
        rows.clear();
        for (int i = 0; i < kPossessions; ++i)
            rows << QVariantList{i + 1, i + 1, i % kSources + 1, now};
        source.insertRows("possessionsources", {"Code", "PossessionCode", "SourceCode", "LastModified"}, rows);
        transaction.commit();
    }

    // File > Import > Catalogs on the package, the stages timed.
    void import(benchmark::State& state) {
        choosers.answerFileNext(package);
        services.start();
        if (!main->RunItem("ImportCatalogs1") || !services.messages().filter("Import finished.").size())
            state.SkipWithError("the import failed");
        services.add();
        services.calls.clear();
    }

    // The floor: libzip unpacking the package, then the rows inserted by prepared statements in one transaction into
    // a fresh empty setting.
    void floor() {
        const QString target = home.file("floor.db");
        QFile::remove(target);
        QFile::copy(emptySetting, target);
        Database into(target);
        QTemporaryDir folder;
        ZipArchive archive = ZipArchive::openForReading(package);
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
    }
};

void reportStages(benchmark::State& state, const StageClock& clock) {
    if (clock.runs == 0)
        return;
    state.counters["merge_ms"] = clock.mergeMs / clock.runs;
    state.counters["reopen_ms"] = clock.reopenMs / clock.runs;
    state.counters["resort_ms"] = clock.resortMs / clock.runs;
}

void BM_ImportCatalogsIntoEmptySetting(benchmark::State& state) {
    // A setting of its own, empty before the one timed import.
    ImportSetting s;
    RunAgainstFloor(
        state, kRows, [&] { s.import(state); }, [&] { s.floor(); });
    reportStages(state, s.services);
}

void BM_ImportCatalogsAgain(benchmark::State& state) {
    ImportSetting s;
    s.import(state);
    s.services.clear();
    RunAgainstFloor(
        state, kRows, [&] { s.import(state); }, [&] { s.floor(); });
    reportStages(state, s.services);
}

} // namespace

BENCHMARK(BM_ImportCatalogsIntoEmptySetting)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ImportCatalogsAgain)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
    return RunWidgetBenchmarks(argc, argv);
}
