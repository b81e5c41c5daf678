#pragma once

#include "CharacterFixture.h"

#include <QString>

// Catalog advantages of the cost tests.
namespace CostCatalog {
constexpr int kPlain = 1;      // 10
constexpr int kScaled = 2;     // multi-level: 10, then 5 per level; supports enhancements/limitations
constexpr int kComplex = 3;    // complex costs 10|20|30
constexpr int kLiterate = 4;   // 5, cases by society literacy
constexpr int kSelfDenial = 5; // 15, nullifies itself
constexpr int kGiver = 6;      // 5, nullifies Victim
constexpr int kVictim = 7;     // 20
constexpr int kFlaw = 8;       // -10
constexpr int kWeakness = 9;   // multi-level: -5, then -5 per level
constexpr int kQuirks = 10;    // "Quirks", -1
constexpr int kSmall = 11;     // 5
constexpr int kOtherCase = 12; // 5, a case of another value
constexpr int kSkill = 21;     // a skill "Fencing", physical average
} // namespace CostCatalog

// A test of costs: the character fixture's catalog (attribute level 10 costs 0, each level 10 more) with advantages
// of levels, complex costs, cases, nullifiers and plain costs, and one skill.
class CostCatalogFixture : public CharacterFixture {
protected:
    void SetUp() override;

    // Appends an advantage entry of the catalog code and returns its index.
    static int addAdvDisad(TPC& pc, int code, int level = 1, const QString& enhLimits = QString(),
                           const QString& description = QString());
    // Stores the character as a race and returns its code.
    static int storeRace(TPC& race);
    // Makes the stored race the character's race (loaded, not applied).
    static void attachRace(TPC& pc, int raceCode);
};
