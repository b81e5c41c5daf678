// Speed of deep and long inputs: formulas nested 1,000 and 10,000 deep (brackets, and MAX calls of the game
// interpreter), formulas of 100 KB and 1 MB, and rule texts of 100 KB and 1 MB split as the rules split them. Each
// result is printed per character of input ("per_char"), beside its floor ("floor_per_char"): one plain pass over
// the same text (counting a character in it), measured in the same run. Time linear in the text keeps the two a
// steady factor apart at every size.
#include "BenchCharacterSetting.h"
#include "BenchMain.h"
#include "model/EnhLimitText.h"
#include "model/PreRequisiteText.h"
#include "model/SkillDefaultRules.h"
#include "model/TInterpreter.h"
#include "model/TPC.h"
#include "model/TQIROInterpreter.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>

namespace {

// The character the game interpreter is bound to.
using Shared = SharedSetting<BenchCharacterSetting>;

// The floor: seconds per character of one plain pass over the text.
double floorPerChar(const QString& text) {
    const auto start = std::chrono::steady_clock::now();
    constexpr int kPasses = 20;
    qsizetype found = 0;
    for (int i = 0; i < kPasses; ++i) {
        found += text.count(u'(');
        benchmark::DoNotOptimize(found);
    }
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / kPasses / double(std::max<qsizetype>(text.size(), 1));
}

void report(benchmark::State& state, const QString& text) {
    state.counters["chars"] = double(text.size());
    state.counters["per_char"] = benchmark::Counter(double(text.size()), benchmark::Counter::kIsIterationInvariantRate |
                                                                             benchmark::Counter::kInvert);
    state.counters["floor_per_char"] = floorPerChar(text);
}

QString repeated(const QString& piece, qsizetype bytes) {
    QString text;
    text.reserve(bytes + piece.size());
    while (text.size() < bytes)
        text += piece;
    return text;
}

void BM_NestedBrackets(benchmark::State& state) {
    const int depth = int(state.range(0));
    const QString text = QString(depth, u'(') + QStringLiteral("1+2") + QString(depth, u')');
    TInterpreter interpreter;
    for (auto _ : state)
        benchmark::DoNotOptimize(interpreter.Evaluate(text));
    report(state, text);
}
BENCHMARK(BM_NestedBrackets)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(500000)->Unit(benchmark::kMillisecond);

void BM_NestedMaxCalls(benchmark::State& state) {
    const int depth = int(state.range(0));
    QString text;
    for (int i = 0; i < depth; ++i)
        text += QStringLiteral("MAX(ST,");
    text += QStringLiteral("DX") + QString(depth, u')');
    TQIROInterpreter interpreter(*Shared::instance().pc);
    for (auto _ : state)
        benchmark::DoNotOptimize(interpreter.Evaluate(text));
    report(state, text);
}
BENCHMARK(BM_NestedMaxCalls)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_LongFormula(benchmark::State& state) {
    const QString text = repeated(QStringLiteral("(ST+2)*3-MAX(DX,4)/2+"), state.range(0)) + QStringLiteral("1");
    TQIROInterpreter interpreter(*Shared::instance().pc);
    for (auto _ : state)
        benchmark::DoNotOptimize(interpreter.Evaluate(text));
    report(state, text);
}
BENCHMARK(BM_LongFormula)->Arg(100 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

// A prerequisite text split into its groups, items and name@level parts.
void BM_LongPrerequisiteText(benchmark::State& state) {
    const QString text = QStringLiteral("{") + repeated(QStringLiteral("Brawling@12|ST@10|Karate|"), state.range(0)) +
                         QStringLiteral("}{Judo@3}");
    for (auto _ : state) {
        int levels = 0;
        for (const QString& group : PreRequisiteText::Groups(text))
            for (const QString& item : PreRequisiteText::Items(group))
                levels += PreRequisiteText::SplitLevel(item).level;
        benchmark::DoNotOptimize(levels);
    }
    report(state, text);
}
BENCHMARK(BM_LongPrerequisiteText)->Arg(100 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

// A defaults text searched for the item of a skill named at its end.
void BM_LongDefaultsText(benchmark::State& state) {
    const QString text = repeated(QStringLiteral("DX-5|Knife-4|"), state.range(0)) + QStringLiteral("Brawling-2");
    for (auto _ : state)
        benchmark::DoNotOptimize(SkillDefaultRules::ApplyDefaultItem(
            SkillDefaultRules::DefaultItemNaming(text, QStringLiteral("Brawling")), 12));
    report(state, text);
}
BENCHMARK(BM_LongDefaultsText)->Arg(100 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

// An enhancement/limitation text split into its items and summed.
void BM_LongEnhancementText(benchmark::State& state) {
    const QString text = repeated(QStringLiteral("Extra range{+20%}|Only at night{-25}|"), state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(EnhLimitTotalPercent(EnhLimitLines(text)));
    report(state, text);
}
BENCHMARK(BM_LongEnhancementText)->Arg(100 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv, [] { Shared::release(); });
}
