#pragma once

#include "BenchBigSetting.h"
#include "TempDataFolder.h"
#include "TempProgramFolder.h"
#include "datastore/TDM1.h"
#include "datastore/sql/Database.h"
#include "model/TPC.h"

#include <memory>

// The character of the model benchmarks, the big setting's character shown: 300 skills, 100 advantages and
// disadvantages, 50 quirks and 100 possessions, stored once in the setting "Default", which is the big setting
// (BenchBigSetting: its catalog the shipped one grown to 10,000 skills, 3,000 advantages and 3,000 possessions with
// their defaults, prerequisites, modifiers, categories and sources, and 5,000 characters), with the data module on
// it. The character's entries are the catalog's first entries of each kind. One instance is shared by the benchmarks
// of a program and released by its main.
struct BenchCharacterSetting {
    static constexpr int kSkills = BenchBigSetting::kShownSkills;
    static constexpr int kAdvDisads = BenchBigSetting::kShownAdvDisads;
    static constexpr int kQuirks = BenchBigSetting::kShownQuirks;
    static constexpr int kPossessions = BenchBigSetting::kShownPossessions;

    TempDataFolder home;
    TempProgramFolder program;
    std::unique_ptr<TDM1> dm;
    std::unique_ptr<TPC> pc;
    int code = -1;

    BenchCharacterSetting() {
        BenchBigSetting::addDefaultSetting();
        dm = std::make_unique<TDM1>();

        pc = std::make_unique<TPC>(*dm);
        pc->Name = "Benchmark";
        pc->UserValues = {"Luck=2", "Move=7"};
        for (int i = 1; i <= kSkills; ++i)
            pc->Skills.Add({.code = QString::number(i),
                            .description = i % 3 ? QString() : QStringLiteral("Special"),
                            .level = 10 + i % 8,
                            .usesCustomCost = i % 5 == 0,
                            .customCost = 1.5f,
                            .enhLimitsText = i % 4 ? QString() : QStringLiteral("Extra{+20%}|Slow{-10}"),
                            .customDefault = "DX-5"});
        for (int i = 1; i <= kAdvDisads; ++i)
            pc->AdvDisads.Add({.code = QString::number(i),
                               .level = i % 4,
                               .enhLimitsText = i % 3 ? QString() : QStringLiteral("Range{+10%}")});
        for (int i = 1; i <= kQuirks; ++i)
            pc->Quirks.Add(0, QStringLiteral("Quirk number %1").arg(i), i % 2, -1);
        for (int i = 1; i <= kPossessions; ++i)
            pc->Possessions.Add(i, i % 2, true, i % 3 == 0, 12.5, false, 0, 1 + i % 4, 0,
                                QStringLiteral("Possession %1").arg(i));
        pc->SetModified(true);
        pc->Save();
        code = pc->Code;
    }

    Database& db() const { return dm->dbQIRO(); }


    // What the skills page does when the user changes a skill's level: a new level for the first skill, and the
    // character modified (so no cached skill total is used).
    static void changeOneLevel(TPC& character) {
        TAbility* skill = character.Skills.Items(0);
        skill->Level = skill->Level == 12 ? 13 : 12;
        character.SetModified(true);
    }

    static std::unique_ptr<BenchCharacterSetting>& shared() {
        static std::unique_ptr<BenchCharacterSetting> setting;
        return setting;
    }
    static BenchCharacterSetting& instance() {
        if (!shared())
            shared() = std::make_unique<BenchCharacterSetting>();
        return *shared();
    }
    // Releases the setting while the application still exists.
    static void release() { shared().reset(); }
};
