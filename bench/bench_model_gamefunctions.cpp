// How long the installed Block and Parry formulas take against a character: every derived-value computation
// evaluates them, and their game functions look skills and groups up in the catalog. A lone skill lookup is measured
// beside them.
#include "BenchMain.h"
#include "SettingBuilder.h"
#include "TempDataFolder.h"
#include "TempProgramFolder.h"
#include "datastore/TDM1.h"
#include "model/TPC.h"
#include "model/TQIROInterpreter.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kCatalogSkills = 300;
constexpr int kCharacterSkills = 100;

// A catalog of 300 numbered skills and the shield and parry skills, opened so that the group "Parry_2_3" is installed
// with its members; a character with 100 of the skills, Cloak 11 and Karate 13 last among them.
struct FormulaSetting {
    TempDataFolder home;
    TempProgramFolder program;
    std::unique_ptr<TDM1> dm;
    std::unique_ptr<TPC> pc;

    FormulaSetting() {
        QList<QVariantList> skills;
        for (int i = 1; i <= kCatalogSkills; ++i)
            skills << QVariantList{i, QStringLiteral("Skill %1").arg(i), 1, "PA"};
        const QStringList named{"Shield", "Buckler", "Cloak", "Staff", "Fencing", "Karate"};
        for (int i = 0; i < named.size(); ++i)
            skills << QVariantList{kCatalogSkills + 1 + i, named[i], 1, "PA"};
        SettingBuilder()
            .addSetting("Default", "Default")
            .addRows("Default", "skills", {"Code", "Name", "CategoryCode", "Type"}, skills);
        dm = std::make_unique<TDM1>();

        pc = std::make_unique<TPC>(*dm);
        pc->DX = 12;
        for (int i = 1; i <= kCharacterSkills; ++i)
            pc->Skills.Add({.code = QString::number(i * 3), .level = 10});
        pc->Skills.Add({.code = QString::number(kCatalogSkills + 3), .level = 11});
        pc->Skills.Add({.code = QString::number(kCatalogSkills + 6), .level = 13});
    }
};

void BM_InstalledBlockFormula(benchmark::State& state) {
    FormulaSetting& setting = SharedSetting<FormulaSetting>::instance();
    const QString formula = setting.dm->GetUserValueFormula(QStringLiteral("Block"));
    TQIROInterpreter interpreter(*setting.pc);
    for (auto _ : state)
        benchmark::DoNotOptimize(interpreter.Evaluate(formula));
}

void BM_InstalledParryFormula(benchmark::State& state) {
    FormulaSetting& setting = SharedSetting<FormulaSetting>::instance();
    const QString formula = setting.dm->GetUserValueFormula(QStringLiteral("Parry"));
    setting.pc->ParrySkill = QStringLiteral("Karate");
    TQIROInterpreter interpreter(*setting.pc);
    for (auto _ : state)
        benchmark::DoNotOptimize(interpreter.Evaluate(formula));
}

void BM_SingleSkillLevel(benchmark::State& state) {
    FormulaSetting& setting = SharedSetting<FormulaSetting>::instance();
    TQIROInterpreter interpreter(*setting.pc);
    const QString formula = QStringLiteral("SkillLevel(\"Karate\")");
    for (auto _ : state)
        benchmark::DoNotOptimize(interpreter.Evaluate(formula));
}

} // namespace

BENCHMARK(BM_InstalledBlockFormula)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InstalledParryFormula)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SingleSkillLevel)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv, [] { SharedSetting<FormulaSetting>::release(); });
}
