#pragma once

#include "BenchShippedRows.h"
#include "SettingBuilder.h"
#include "TempDataFolder.h"
#include "TempProgramFolder.h"
#include "datastore/TDM1.h"
#include "datastore/sql/Database.h"
#include "model/TPC.h"

#include <memory>

// The character of the model benchmarks: 300 skills, 100 advantages and disadvantages, 50 quirks and 100
// possessions, stored once in the setting "Default", whose catalog holds just those entries, with the data module on
// it. The catalog is the shipped one, its skills, advantages and possessions repeated and renamed to those sizes (with
// their defaults, prerequisites, modifiers, categories and sources; BenchShippedRows). One instance is shared by the
// benchmarks of a program and released by its main.
struct BenchCharacterSetting {
    static constexpr int kSkills = 300;
    static constexpr int kAdvDisads = 100;
    static constexpr int kQuirks = 50;
    static constexpr int kPossessions = 100;

    TempDataFolder home;
    TempProgramFolder program;
    std::unique_ptr<TDM1> dm;
    std::unique_ptr<TPC> pc;
    int code = -1;

    BenchCharacterSetting() {
        SettingBuilder().addSetting("Default", "Default");
        {
            Database setting(Database::settingFilePath(SettingBuilder::settingFolder("Default")));
            BenchShippedRows::fillCatalog(setting, kSkills, kAdvDisads, kPossessions);
        }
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
