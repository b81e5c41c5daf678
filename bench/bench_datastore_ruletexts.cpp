// Speed of reading long catalog rule texts (100 KB and 1 MB of "|"-separated modifier items), as a catalog list load
// does for every advantage: the entry's modifier items and its compiled rule items. Each runs against its floor, a
// plain split of the same text at "|"; per_entry_us is the time per character of the text.
#include "BenchFloor.h"
#include "BenchMain.h"
#include "datastore/catalog/RuleItems.h"
#include "datastore/catalog/TAdvDisad.h"

#include <QStringList>
#include <benchmark/benchmark.h>

namespace {

QString modifierText(int characters) {
    QString text;
    text.reserve(characters + 32);
    for (int i = 0; text.size() < characters; ++i)
        text += QStringLiteral(" [SG:Group %1]+%2 |Skill %1-1|").arg(i % 97).arg(i % 5);
    return text.left(characters);
}

void BM_AdvantageWithALongModifierText(benchmark::State& state) {
    TAdvDisad row;
    row.Code = 1;
    row.Modifiers = modifierText(int(state.range(0)));
    RunAgainstFloor(
        state, int(row.Modifiers.size()),
        [&] {
            TAdvDisad entry;
            entry.Assign(row, QString());
            benchmark::DoNotOptimize(entry.ModifierRuleItems().size());
        },
        [&] { benchmark::DoNotOptimize(row.Modifiers.split(u'|').size()); });
}

void BM_SplitLongRuleText(benchmark::State& state) {
    const QString text = modifierText(int(state.range(0)));
    RunAgainstFloor(
        state, int(text.size()), [&] { benchmark::DoNotOptimize(SplitRuleTexts(text).size()); },
        [&] { benchmark::DoNotOptimize(text.split(u'|').size()); });
}

} // namespace

BENCHMARK(BM_AdvantageWithALongModifierText)->Arg(100 * 1024)->Arg(1024 * 1024)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SplitLongRuleText)->Arg(100 * 1024)->Arg(1024 * 1024)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv);
}
