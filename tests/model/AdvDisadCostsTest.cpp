/*
 * Tests AdvDisadCost, which prices one advantage/disadvantage entry of a character built with the
 * fixture's newCharacter and addAdvDisad against the CostCatalog codes. The cases cover
 * enhancement and limitation percentages with round-half-to-even and the optional -75 % floor,
 * level and complex costs, custom costs truncated toward zero, a cost chosen by SocietyLiteracy,
 * nullification by another entry, the share a race already pays, and results beyond 32 bits
 * raising std::overflow_error. Besides returning the integer cost, AdvDisadCost stores it in the
 * item's float Cost field, and while Annotate is set it appends explanation lines to Breakdown.
 */
#include "CaseTable.h"
#include "CostCatalogFixture.h"
#include "PinnedLocale.h"

#include <stdexcept>

using namespace CostCatalog;

namespace {

// One table row: what labels the failure trace, code and level pick the catalog entry, lines holds
// the enhancements and limitations as Name{±n%} items joined by '|', and the two flags go into
// ModelPreferences. For example, "both together" prices Scaled level 3 at 20, and the items total
// +50 - 20 = +30 %, so the expected cost is 26.
struct EnhLimitCase {
    const char* what;
    int code;
    int level;
    QString lines;
    // When true, total limitations cannot go below -75 %. Scaled level 3 with -90 % then costs 20
    // * 0.25 = 5 instead of 20 * 0.1 = 2.
    bool limitMax75;
    // When true, modifiers also apply to entries that do not support them: Plain with +50 % then
    // costs 15 instead of 10.
    bool alwaysUseEnhLimits;
    int expected;
};

// Base costs: Scaled 10 + 5 per level above 1 (supports enhancements/limitations), Flaw -10 and Plain 10 (neither
// supports them).
const EnhLimitCase kEnhLimitCases[] = {
    {"both together", kScaled, 3, "Extra{+50%}|Limited{-20%}", true, true, 26},
    {"2.5 rounds down to even", kScaled, 1, "Big{+25%}", true, true, 12},
    {"3.5 rounds up to even", kScaled, 1, "Bigger{+35%}", true, true, 14},
    {"0.5 rounds down to even", kScaled, 3, "Tiny{+2.5%}", true, true, 20},
    {"1.5 rounds up to even, no % sign", kScaled, 5, "Some{+5}", true, true, 32},
    {"-2.5 rounds up to even", kFlaw, 1, "Odd{+25%}", true, true, -12},
    {"-3.5 rounds down to even", kFlaw, 1, "Odd{+35%}", true, true, -14},
    {"-1.5 rounds down to even", kFlaw, 1, "Odd{+15%}", true, true, -12},
    {"-90 % floored at -75 %", kScaled, 3, "Weak{-50%}|Weaker{-40%}", true, true, 5},
    {"-90 % without the floor", kScaled, 3, "Weak{-50%}|Weaker{-40%}", false, true, 2},
    {"-100 % floored", kScaled, 3, "Gone{-100%}", true, true, 5},
    {"-100 % without the floor", kScaled, 3, "Gone{-100%}", false, true, 0},
    {"-75 % exactly", kScaled, 3, "Exactly{-75%}", true, true, 5},
    {"above the floor", kScaled, 3, "Limited{-60%}", true, true, 8},
    {"items cancel out", kScaled, 3, "Odd{+10%}|Even{-10%}", true, true, 20},
    {"no items", kScaled, 1, "", true, true, 10},
    {"unsupported, switch off", kPlain, 1, "Extra{+50%}", true, false, 10},
    {"unsupported, switch on", kPlain, 1, "Extra{+50%}", true, true, 15},
    {"supported, switch off", kScaled, 1, "Extra{+50%}", true, false, 15},
};

} // namespace

// Each row builds a fresh character because the preferences are handed over at construction.
// Halves round to even, as in Scaled level 1 with +25 %: 12.5 becomes 12.
TEST_F(CostCatalogFixture, AdvDisadCostAdjustsByEnhancementsAndLimitations) {
    for (const EnhLimitCase& c : kEnhLimitCases) {
        // The whole table runs inside one test, so each failure is tagged with its row's label.
        SCOPED_TRACE(c.what);
        ModelPreferences preferences;
        preferences.LimitMax75 = c.limitMax75;
        preferences.AlwaysUseEnhLimits = c.alwaysUseEnhLimits;
        auto pc = newCharacter(preferences);
        const int index = addAdvDisad(*pc, c.code, c.level, c.lines);
        EXPECT_EQ(pc->AdvDisadCost(index), c.expected);
        // The float Cost field of the item must hold the same value as the return.
        EXPECT_EQ(pc->AdvDisads.Items(index)->Cost, float(c.expected));
    }
}

TEST_F(CostCatalogFixture, AdvDisadCostAnnotatesTheAdjustment) {
    // Pins the number formatting so the total in the note reads "30.0%".
    PinnedLocale english(QStringLiteral("en_US"));
    auto pc = newCharacter();
    pc->Annotate = true;
    addAdvDisad(*pc, kScaled, 3, "Extra{+50%}|Limited{-20%}");
    addAdvDisad(*pc, kScaled, 3, "Odd{+10%}|Even{-10%}");
    pc->AdvDisadCost(0);
    pc->AdvDisadCost(1);
    // Only the first entry leaves a note: the second entry's +10 % and -10 % cancel, so its cost
    // stays 20 and it adds no line.
    EXPECT_EQ(pc->Breakdown, QStringList{"  >cost adjusted from 20 to 26 due to enh./limit. which total 30.0%"});

    // Breakdown is cleared first, so the empty check sees only what the next call writes.
    pc->Breakdown.clear();
    pc->Annotate = false;
    pc->AdvDisadCost(0);
    EXPECT_TRUE(pc->Breakdown.isEmpty());
}

// Scaled is 10 plus 5 per level above 1, so level 3 costs 20. Weakness level 3 costs -15. Complex
// costs come from a per-level list.
TEST_F(CostCatalogFixture, AdvDisadCostOfLevelsAndComplexCosts) {
    const struct {
        int code;
        int level;
        int expected;
    } cases[] = {
        {kPlain, 4, 10}, // not multi-level: the level does not count
        {kScaled, 1, 10},  {kScaled, 3, 20},  {kWeakness, 3, -15},
        {kComplex, 1, 10}, {kComplex, 3, 30}, {kComplex, 5, 50}, // beyond the list: the last step again
        {999, 1, 0},                                             // not in the catalog
    };
    for (const auto& c : cases) {
        // The rows have no label, so the trace is built from the code and the level.
        SCOPED_TRACE(testing::Message() << "code " << c.code << " level " << c.level);
        auto pc = newCharacter();
        EXPECT_EQ(pc->AdvDisadCost(addAdvDisad(*pc, c.code, c.level)), c.expected);
    }
}

// A custom cost is truncated toward zero in both directions: 7.9 gives 7 and -7.9 gives -7.
TEST_F(CostCatalogFixture, AdvDisadCostTruncatesACustomCost) {
    auto pc = newCharacter();
    const int up = addAdvDisad(*pc, kPlain);
    const int down = addAdvDisad(*pc, kFlaw, 1, "Extra{+50%}");
    pc->AdvDisads.Items(up)->UsesCustomCost = true;
    pc->AdvDisads.Items(up)->CustomCost = 7.9f;
    pc->AdvDisads.Items(down)->UsesCustomCost = true;
    pc->AdvDisads.Items(down)->CustomCost = -7.9f;
    EXPECT_EQ(pc->AdvDisadCost(up), 7);
    EXPECT_EQ(pc->AdvDisadCost(down), -7); // the enhancements leave a custom cost alone
    // The stored Cost also holds the truncated value, not the original -7.9.
    EXPECT_EQ(pc->AdvDisads.Items(down)->Cost, -7.0f);
    // Only indexes 0 and 1 exist; index 5 costs 0 instead of raising.
    EXPECT_EQ(pc->AdvDisadCost(5), 0);
}

// The expected values show how the case list is read. The earlier 1@-5 wins over the later 1@-7,
// a@-20 never matches, and both 3 (whose cost b is not a number) and 4 (which has no case) keep
// the base cost of 5.
TEST_F(CostCatalogFixture, AdvDisadCostTakesTheCaseOfTheSocietyLiteracy) {
    // [IFCASE:SocietyLiteracy: a@-20 · 0@-10 · 1@-5 · 2@0 · 3@b · 1@-7 ] in mixed case; the base cost is 5.
    const struct {
        int literacy;
        int expected;
    } cases[] = {{0, -10}, {1, -5}, {2, 0}, {3, 5}, {4, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.literacy);
        auto pc = newCharacter();
        // The literacy must be set before AdvDisadCost runs, since the cost is chosen from it.
        pc->SocietyLiteracy = qint16(c.literacy);
        EXPECT_EQ(pc->AdvDisadCost(addAdvDisad(*pc, kLiterate)), c.expected);
    }

    auto pc = newCharacter();
    EXPECT_EQ(pc->AdvDisadCost(addAdvDisad(*pc, kOtherCase)), 5); // a case of another value changes nothing
}

// Victim costs 20 on its own. With Self Denial and Giver beside it, Self Denial and Victim cost 0
// and Giver keeps 5. The two nullification notes name the causing entry, in call order.
TEST_F(CostCatalogFixture, AdvDisadCostIsNullifiedByAnEntryNamingIt) {
    auto alone = newCharacter();
    EXPECT_EQ(alone->AdvDisadCost(addAdvDisad(*alone, kVictim)), 20);

    auto pc = newCharacter();
    pc->Annotate = true;
    const int self = addAdvDisad(*pc, kSelfDenial);
    const int victim = addAdvDisad(*pc, kVictim);
    const int giver = addAdvDisad(*pc, kGiver);
    EXPECT_EQ(pc->AdvDisadCost(self), 0);
    EXPECT_EQ(pc->AdvDisadCost(victim), 0);
    EXPECT_EQ(pc->AdvDisadCost(giver), 5);
    EXPECT_EQ(pc->Breakdown, (QStringList{"  >cost nullified by Self Denial", "  >cost nullified by Giver"}));
}

// The race pays Plain 10, Scaled level 2 at 15 and Weakness level 2 at -10. A matching entry on
// the character pays only the difference from the race's cost, and it never crosses zero into the
// other sign.
TEST_F(CostCatalogFixture, AdvDisadCostLeavesTheRaceItsShare) {
    auto race = newCharacter();
    addAdvDisad(*race, kPlain);
    addAdvDisad(*race, kScaled, 2);   // 15
    addAdvDisad(*race, kWeakness, 2); // -10
    // Stores the race character and returns the code that attachRace links to.
    const int raceCode = storeRace(*race);

    const struct {
        const char* what;
        int code;
        int level;
        const char* description;
        int expected;
    } cases[] = {
        {"same entry", kPlain, 1, "", 0},
        {"another description", kPlain, 1, "Mine", 10},
        {"same level", kScaled, 2, "", 0},
        {"higher level: 20 - 15", kScaled, 3, "", 5},
        {"lower level: 10 - 15 stops at 0", kScaled, 1, "", 0},
        {"deeper disadvantage: -15 + 10", kWeakness, 3, "", -5},
        {"lighter disadvantage: -5 + 10 stops at 0", kWeakness, 1, "", 0},
        {"not the race's", kVictim, 1, "", 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto pc = newCharacter();
        attachRace(*pc, raceCode);
        // The description is the fifth argument, so a different description such as "Mine" no
        // longer matches the race's Plain entry and is charged in full.
        EXPECT_EQ(pc->AdvDisadCost(addAdvDisad(*pc, c.code, c.level, QString(), c.description)), c.expected);
    }
}

// Scaled at level 1e9 costs 10 + 5 * 999,999,999 = 5,000,000,005, which is past the qint32 maximum
// of 2,147,483,647. The complex cost and the huge enhancement are pushed past that maximum the
// same way.
TEST_F(CostCatalogFixture, CostsOutsideThe32BitRangeRaise) {
    const struct {
        const char* what;
        int code;
        int level;
        QString lines;
    } cases[] = {
        {"level cost", kScaled, 1000000000, ""},
        {"complex cost", kComplex, 1000000000, ""},
        {"enhancement", kScaled, 1, "Huge{+100000000000%}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto pc = newCharacter();
        EXPECT_THROW(pc->AdvDisadCost(addAdvDisad(*pc, c.code, c.level, c.lines)), std::overflow_error);
    }

    auto pc = newCharacter();
    const int index = addAdvDisad(*pc, kPlain);
    pc->AdvDisads.Items(index)->UsesCustomCost = true;
    // 3e9 is also past the qint32 maximum, so truncating this custom cost raises instead of
    // wrapping.
    pc->AdvDisads.Items(index)->CustomCost = 3e9f;
    EXPECT_THROW(pc->AdvDisadCost(index), std::overflow_error);
}
