#pragma once

#include "FakeServices.h"
#include "SettingBuilder.h"
#include "TempDataFolder.h"
#include "TempProgramFolder.h"
#include "datastore/TDM1.h"
#include "model/TPC.h"

#include <gtest/gtest.h>
#include <memory>

// Catalog codes of the derived-values setting.
namespace DerivedCatalog {
constexpr int kRunning = 1;
constexpr int kSwimming = 2;
constexpr int kBrawlingSkill = 3;
constexpr int kJudo = 4;
constexpr int kKarate = 5;
constexpr int kShieldSkill = 6;
constexpr int kBroadswordSkill = 7;
constexpr int kStaff = 8;
constexpr int kFencing = 9;
constexpr int kAxe = 10;

constexpr int kLifting = 21;  // [ENCUMBRANCE:3,6,9,15,25]
constexpr int kFrail = 22;    // [ENCUMBRANCE:1,x]
constexpr int kReflexes = 23; // named modifiers of every derived value

constexpr int kBroadsword = 31;   // weapon, Broadsword skill, weight 3, parry modifier 0
constexpr int kQuarterstaff = 32; // weapon, Staff skill, parry modifier 2
constexpr int kAxeItem = 33;      // weapon, Axe skill, parry modifier -1
constexpr int kRock = 34;         // other, weight 1
constexpr int kBreastplate = 35;  // armour PD 2 DR 3 covering 9-11, weight 10
constexpr int kHelmet = 36;       // armour PD 3 DR 2 DR vs imp 1 covering 3-4
constexpr int kSmallShield = 37;  // shield PD 2 covering 9
constexpr int kLargeShield = 38;  // shield PD 3 PD vs imp 1, blank covers
constexpr int kVest = 39;         // armour PD 1 DR 2 covering 9, PD vs imp 3
constexpr int kBracers = 40;      // armour PD 4 covering 6-8 (arms and hands)
} // namespace DerivedCatalog

// A character against a small catalog with the skills, advantages and possessions the derived values read, the
// installed Block and Parry formulas, and scripted services.
class DerivedValuesFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    int addSkill(int code, int level);
    int addAdvantage(int code, int level = 1);
    int addPossession(int code, bool inUse, bool carried = true, double quantity = 1);
    void setAttributes(int st, int dx, int iq, int ht);

    TempDataFolder home;
    TempProgramFolder program;
    FakeServices services;
    std::unique_ptr<TDM1> dm;
    std::unique_ptr<TPC> pc;
};
