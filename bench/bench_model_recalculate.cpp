// Speed of the cost run of one character of 300 skills, 100 advantages and disadvantages and 50 quirks after the user
// changed one skill level (the character is then modified, so no cached total is used): the whole run, the
// skills alone, the advantage, disadvantage and quirk sections alone, and the annotated run that fills the cost
// breakdown. The counter "per_entry" is the time per entry of the character, so growth with its size shows. The
// whole run and the skills alone also run against their floor: a walk over the same entries with each one's catalog
// entry and its entry by code looked up and its level added, without a rule.
#include "BenchCharacterSetting.h"
#include "BenchFloor.h"
#include "BenchMain.h"
#include "model/TPC.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kEntries =
    BenchCharacterSetting::kSkills + BenchCharacterSetting::kAdvDisads + BenchCharacterSetting::kQuirks;

void countPerEntry(benchmark::State& state, int entries) {
    state.counters["per_entry"] = benchmark::Counter(double(entries), benchmark::Counter::kIsIterationInvariantRate |
                                                                          benchmark::Counter::kInvert);
}

// The floor: every skill and advantage with its catalog entry and its entry by code, and every quirk, added up.
long long walkEntries(TPC& pc, bool skillsOnly) {
    long long sum = 0;
    for (int i = 0; i < pc.Skills.Count(); ++i)
        if (const auto skill = pc.Skills.CatalogSkill(i))
            sum += skill->Code + pc.Skills.IndexOfCode(pc.Skills.Items(i)->Code) + pc.Skills.Items(i)->Level;
    if (skillsOnly)
        return sum;
    for (int i = 0; i < pc.AdvDisads.Count(); ++i)
        if (const auto advDisad = pc.AdvDisads.CatalogAdvDisad(i))
            sum +=
                advDisad->Code + pc.AdvDisads.IndexOfCode(pc.AdvDisads.Items(i)->Code) + pc.AdvDisads.Items(i)->Level;
    for (int i = 0; i < pc.Quirks.Count(); ++i)
        sum += pc.Quirks.Items(i)->Description.size();
    return sum;
}

// The whole cost run after one level change, with or without the breakdown.
void recalculateAfterLevelChange(benchmark::State& state, bool annotate) {
    TPC& pc = *BenchCharacterSetting::instance().pc;
    pc.Annotate = annotate;
    RunAgainstFloor(
        state, kEntries,
        [&] {
            BenchCharacterSetting::changeOneLevel(pc);
            pc.Recalculate();
            benchmark::DoNotOptimize(pc.TotalCost);
        },
        [&] { benchmark::DoNotOptimize(walkEntries(pc, false)); });
    pc.Annotate = false;
    countPerEntry(state, kEntries);
}

void BM_RecalculateAfterLevelChange(benchmark::State& state) {
    recalculateAfterLevelChange(state, false);
}

void BM_SkillsCostAfterLevelChange(benchmark::State& state) {
    TPC& pc = *BenchCharacterSetting::instance().pc;
    pc.Annotate = false;
    RunAgainstFloor(
        state, BenchCharacterSetting::kSkills,
        [&] {
            BenchCharacterSetting::changeOneLevel(pc);
            benchmark::DoNotOptimize(pc.SkillsCost());
        },
        [&] { benchmark::DoNotOptimize(walkEntries(pc, true)); });
    countPerEntry(state, BenchCharacterSetting::kSkills);
}

void BM_AdvDisadQuirkCosts(benchmark::State& state) {
    TPC& pc = *BenchCharacterSetting::instance().pc;
    pc.Annotate = false;
    qint32 advantages = 0;
    qint32 disadvantages = 0;
    qint32 quirks = 0;
    for (auto _ : state) {
        pc.AdvDisadQuirkCosts(advantages, disadvantages, quirks);
        benchmark::DoNotOptimize(advantages);
    }
    countPerEntry(state, BenchCharacterSetting::kAdvDisads + BenchCharacterSetting::kQuirks);
}

void BM_AnnotatedRecalculateAfterLevelChange(benchmark::State& state) {
    recalculateAfterLevelChange(state, true);
}

} // namespace

BENCHMARK(BM_RecalculateAfterLevelChange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SkillsCostAfterLevelChange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AdvDisadQuirkCosts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnnotatedRecalculateAfterLevelChange)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv, [] { BenchCharacterSetting::release(); });
}
