// Speed of the main window's summary recalculation of one character of 300 skills, 100 advantages and
// disadvantages, 50 quirks and 100 possessions after the user changed one skill level (so no cached skill total is
// used), with the summary and additional-information windows open, against its floor (floor_us, x_floor): the
// model's cost run (TPC::Recalculate) of the same character after the same change. The summary recalculation costs
// every section as the cost run does, and also the speed, move and encumbrance of the additional-information window.
#include "BenchCharacterSetting.h"
#include "BenchFloor.h"
#include "BenchMain.h"
#include "datastore/platform/AppPaths.h"
#include "datastore/platform/IniFile.h"
#include "model/TPC.h"
#include "shell/StartCreations.h"
#include "shell/TfrmMain.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

// The main window on the benchmark character, with its summary and additional-information windows.
struct SummaryWindows {
    std::unique_ptr<TfrmMain> main;
    std::unique_ptr<QObject> summary;
    std::unique_ptr<QObject> info;

    SummaryWindows() {
        BenchCharacterSetting& setting = BenchCharacterSetting::instance();
        IniFile ini = IniFile::forBasePath(IniBasePath);
        ini.writeInteger(QStringLiteral("Tables"), QStringLiteral("LastPC"), setting.code);
        main = std::make_unique<TfrmMain>(*setting.dm);
        summary = StartCreations::createSummary(main.get());
        info = StartCreations::createAdditionalInfo(main.get());
    }
    ~SummaryWindows() {
        info.reset();
        summary.reset();
        main.reset();
    }
};
using SharedWindows = SharedSetting<SummaryWindows>;

void BM_RecalculateSummaryAfterLevelChange(benchmark::State& state) {
    TfrmMain& main = *SharedWindows::instance().main;
    TPC& pc = main.PC();
    constexpr int entries =
        BenchCharacterSetting::kSkills + BenchCharacterSetting::kAdvDisads + BenchCharacterSetting::kQuirks;
    RunAgainstFloor(
        state, entries,
        [&] {
            BenchCharacterSetting::changeOneLevel(pc);
            main.RecalculateSummary();
            benchmark::DoNotOptimize(main.LastSummary().Total);
        },
        [&] {
            BenchCharacterSetting::changeOneLevel(pc);
            pc.Recalculate();
            benchmark::DoNotOptimize(pc.TotalCost);
        });
}

} // namespace

BENCHMARK(BM_RecalculateSummaryAfterLevelChange)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return RunWidgetBenchmarks(argc, argv, [] {
        SharedWindows::release();
        BenchCharacterSetting::release();
    });
}
