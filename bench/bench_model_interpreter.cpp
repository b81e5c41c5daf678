// How long a user-value formula takes to evaluate: derived values run one or more per character recalculation.
#include "model/TInterpreter.h"

#include <benchmark/benchmark.h>

namespace {

// Functions that answer at once, so that only tokenizing and reduction are measured.
class ConstantFunctions : public TInterpreter {
public:
    double CallFunction(const QString& /*name*/, const QStringList& arguments) override {
        return arguments.size() == 3 ? EvaluateNested(arguments.at(2)) : 0.0;
    }
};

void EvaluateArithmetic(benchmark::State& state) {
    TInterpreter interpreter;
    interpreter.SetVariable(QStringLiteral("DX"), 12);
    const QString formula = QStringLiteral("((DX-4)*2 + 10/4 - (3*(2+1)))/2.0");
    for (auto _ : state)
        benchmark::DoNotOptimize(interpreter.Evaluate(formula));
}
BENCHMARK(EvaluateArithmetic);

void EvaluateBlockFormula(benchmark::State& state) {
    ConstantFunctions interpreter;
    interpreter.SetVariable(QStringLiteral("DX"), 12);
    const QString formula = QStringLiteral("IIF(HasSkill(\"Shield\"), SkillLevel(\"Shield\"), \r\n"
                                           "  IIF(HasSkill(\"Buckler\"), SkillLevel(\"Buckler\"),\r\n"
                                           "    IIF(HasSkill(\"Cloak\"), SkillLevel(\"Cloak\"), DX-4))) / 2.0");
    for (auto _ : state)
        benchmark::DoNotOptimize(interpreter.Evaluate(formula));
}
BENCHMARK(EvaluateBlockFormula);

} // namespace

BENCHMARK_MAIN();
