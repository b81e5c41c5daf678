// Speed of the prerequisite check over a character of 200 skills whose catalog texts name other skills, attributes
// and a pick from a skill group, all of them met, as the cost run checks every entry it has not checked yet. Its floor
// is the same walk with the same look-ups: each skill's catalog entry, then for each of the four skills its text
// names the catalog code by name and the character's entry by code, without reading the text.
#include "BenchFloor.h"
#include "BenchMain.h"
#include "SettingBuilder.h"
#include "TempDataFolder.h"
#include "TempProgramFolder.h"
#include "datastore/TDM1.h"
#include "model/PreRequisites.h"
#include "model/TPC.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kSkills = 200;

struct PreReqSetting {
    TempDataFolder home;
    TempProgramFolder program;
    std::unique_ptr<TDM1> dm;
    std::unique_ptr<TPC> pc;

    PreReqSetting() {
        SettingBuilder builder;
        builder.addSetting("Default", "Default");
        builder.addRows("Default", "skillcategories", {"Code", "Name"}, {{1, "Combat"}});
        const QString dot = QString(QChar(0x00B7));
        QList<QVariantList> skills;
        for (int i = 1; i <= kSkills; ++i)
            skills << QVariantList{i, QStringLiteral("Skill %1").arg(i), 1, "PA",
                                   QStringLiteral("{Missing skill}{Skill %1@10|ST@9|[PICK:1FROM:SG:Group%2Skill %3]}")
                                       .arg(1 + (i + 7) % kSkills)
                                       .arg(dot)
                                       .arg(1 + (i + 3) % kSkills)};
        builder.addRows("Default", "skills", {"Code", "Name", "CategoryCode", "Type", "PreRequisites"}, skills);
        QList<QVariantList> members;
        for (int m = 1; m <= 10; ++m)
            members << QVariantList{1, m * 3};
        builder.addRows("Default", "skillgroups", {"Code", "Description"}, {{1, "Group"}});
        builder.addRows("Default", "skillgroupsitems", {"GroupCode", "SkillCode"}, members);
        dm = std::make_unique<TDM1>();
        pc = std::make_unique<TPC>(*dm);
        for (int i = 1; i <= kSkills; ++i)
            pc->Skills.Add({.code = QString::number(i), .level = 12});
    }
};

using Shared = SharedSetting<PreReqSetting>;

void BM_CheckEverySkill(benchmark::State& state) {
    TPC& pc = *Shared::instance().pc;
    const TDM1& dm = *Shared::instance().dm;
    QStringList names;
    for (int i = 1; i <= kSkills; ++i)
        names << QStringLiteral("Skill %1").arg(i);
    RunAgainstFloor(
        state, kSkills,
        [&] {
            for (int i = 0; i < pc.Skills.Count(); ++i) {
                TAbility& entry = *pc.Skills.Items(i);
                entry.PreReqsChecked = false;
                pc.CheckPreReq(pc.Skills, entry, PreRequisites::kSkill);
            }
        },
        [&] {
            long long sum = 0;
            for (int i = 0; i < pc.Skills.Count(); ++i) {
                sum += pc.Skills.CatalogSkill(i)->Code;
                for (const int named : {i + 7, i + 3, i + 11, i + 13}) {
                    const int code = dm.FindSkillCode(names[named % kSkills], false);
                    sum += code + pc.Skills.IndexOfCode(QString::number(code));
                }
            }
            benchmark::DoNotOptimize(sum);
        });
    state.SetItemsProcessed(state.iterations() * pc.Skills.Count());
}

} // namespace

BENCHMARK(BM_CheckEverySkill)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv, &Shared::release);
}
