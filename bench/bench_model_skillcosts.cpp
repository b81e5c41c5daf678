// Speed of costing the skills of a character of 200 skills and 60 advantages whose catalog entries carry defaults
// (attributes, other skills, a group, a category) and modifiers (by name, by category, by group, a named modifier),
// as the skills page and the cost total do after every change: the whole total of a modified character, one skill,
// and the named modifier the derived values sum. Each runs against its floor: the same walk over the character's
// entries with the same catalog and hash look-ups and additions, without evaluating a rule.
#include "BenchFloor.h"
#include "BenchMain.h"
#include "SettingBuilder.h"
#include "TempDataFolder.h"
#include "TempProgramFolder.h"
#include "datastore/TDM1.h"
#include "model/TPC.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kSkills = 200;
constexpr int kAdvDisads = 60;
constexpr int kGroupSize = 10;

struct SkillSetting {
    TempDataFolder home;
    TempProgramFolder program;
    std::unique_ptr<TDM1> dm;
    std::unique_ptr<TPC> pc;

    SkillSetting() {
        SettingBuilder builder;
        builder.addSetting("Default", "Default");
        builder.addRows("Default", "skillcategories", {"Code", "Name"}, {{1, "Combat"}, {2, "Science"}});
        const char* types[] = {"PA", "MH", "PE", "MA", "H"};
        QList<QVariantList> skills;
        for (int i = 1; i <= kSkills; ++i)
            skills << QVariantList{i,
                                   QStringLiteral("Skill %1").arg(i),
                                   1 + i % 2,
                                   types[i % 5],
                                   QStringLiteral("DX-5|Skill %1-3|[SG:Group %2]-4|[SC:Combat]-6")
                                       .arg(1 + (i + 7) % kSkills)
                                       .arg(1 + i % 5),
                                   i % 4 ? QString() : QStringLiteral("Skill %1+1|Move+1").arg(1 + (i + 3) % kSkills)};
        builder.addRows("Default", "skills", {"Code", "Name", "CategoryCode", "Type", "Defaults", "Modifiers"}, skills);
        QList<QVariantList> groups, members;
        for (int g = 1; g <= 5; ++g) {
            groups << QVariantList{g, QStringLiteral("Group %1").arg(g)};
            for (int m = 0; m < kGroupSize; ++m)
                members << QVariantList{g, 1 + (g * 13 + m * 7) % kSkills};
        }
        builder.addRows("Default", "skillgroups", {"Code", "Description"}, groups);
        builder.addRows("Default", "skillgroupsitems", {"GroupCode", "SkillCode"}, members);
        QList<QVariantList> advDisads;
        for (int i = 1; i <= kAdvDisads; ++i)
            advDisads << QVariantList{i, QStringLiteral("Trait %1").arg(i), 1, i % 2 ? 5 : -5,
                                      i % 3 == 0   ? QStringLiteral("[SC:Combat]+1|Dodge+1")
                                      : i % 3 == 1 ? QStringLiteral("Skill %1+2|Skill %2-1").arg(i).arg(i + 1)
                                                   : QStringLiteral("[SG:Group %1]+{level}").arg(1 + i % 5)};
        builder.addRows("Default", "advdisad", {"Code", "Name", "CategoryCode", "InitCost", "Modifiers"}, advDisads);
        dm = std::make_unique<TDM1>();

        pc = std::make_unique<TPC>(*dm);
        pc->DX = 12;
        pc->IQ = 11;
        for (int i = 1; i <= kSkills; ++i)
            pc->Skills.Add({.code = QString::number(i), .level = 8 + i % 9});
        for (int i = 1; i <= kAdvDisads; ++i)
            pc->AdvDisads.Add({.code = QString::number(i), .level = 1 + i % 3});
    }

    static std::unique_ptr<SkillSetting>& shared() {
        static std::unique_ptr<SkillSetting> setting;
        return setting;
    }
    static SkillSetting& instance() {
        if (!shared())
            shared() = std::make_unique<SkillSetting>();
        return *shared();
    }
    static void release() { shared().reset(); }
};

// The floor of one skill: the skill's catalog entry and its own entry by code, then every advantage and skill that
// may give it a modifier, each with its catalog entry and its level added.
long long walkGivers(TPC& pc, int index) {
    long long sum = pc.Skills.CatalogSkill(index)->Code + pc.Skills.IndexOfCode(pc.Skills.Items(index)->Code);
    for (int i = 0; i < pc.AdvDisads.Count(); ++i)
        if (const auto giver = pc.AdvDisads.CatalogAdvDisad(i))
            sum += giver->Code + pc.AdvDisads.Items(i)->Level;
    for (int i = 0; i < pc.Skills.Count(); ++i)
        if (const auto giver = pc.Skills.CatalogSkill(i))
            sum += giver->Code + pc.Skills.Items(i)->Level;
    return sum;
}

void BM_SkillsCostOfAModifiedCharacter(benchmark::State& state) {
    TPC& pc = *SkillSetting::instance().pc;
    RunAgainstFloor(
        state, kSkills,
        [&] {
            pc.SetModified(true);
            benchmark::DoNotOptimize(pc.SkillsCost());
        },
        [&] {
            long long sum = 0;
            for (int i = 0; i < pc.Skills.Count(); ++i)
                sum += walkGivers(pc, i);
            benchmark::DoNotOptimize(sum);
        });
}

void BM_OneSkillCost(benchmark::State& state) {
    TPC& pc = *SkillSetting::instance().pc;
    int index = 0;
    int floorIndex = 0;
    RunAgainstFloor(
        state, 1,
        [&] {
            benchmark::DoNotOptimize(pc.SkillCost(index));
            index = (index + 1) % kSkills;
        },
        [&] {
            benchmark::DoNotOptimize(walkGivers(pc, floorIndex));
            floorIndex = (floorIndex + 1) % kSkills;
        });
}

void BM_NamedModifier(benchmark::State& state) {
    TPC& pc = *SkillSetting::instance().pc;
    RunAgainstFloor(
        state, kSkills + kAdvDisads, [&] { benchmark::DoNotOptimize(pc.Modifier("Move")); },
        [&] { benchmark::DoNotOptimize(walkGivers(pc, 0)); });
}

BENCHMARK(BM_SkillsCostOfAModifiedCharacter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneSkillCost)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NamedModifier)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv, [] { SkillSetting::release(); });
}
