/*
 * Tests AttributeCosts, which prices ST, DX, IQ and HT into four floats, for the current values or
 * for the Original values when forOriginal is set. The helpers of RulesFixture (pc, giveRace,
 * catalogAdvantages, addAdvantage, exec) set up races and catalog advantages on one shared
 * character. The cases cover the fixture's level tables and their slopes, the enhanced ST table,
 * custom costs, racial adjustment under either preference, attribute bonuses and penalties from
 * advantage modifiers through AttributeBonus, No Fine Manipulators, Split ST as found by
 * FindSplitST, in-play doubling, and the Attributes block of Breakdown.
 */
#include "RulesFixture.h"

#include "CaseTable.h"
#include "PinnedLocale.h"
#include "model/SplitST.h"

namespace attribute_cost_rules_test {

struct Costs {
    float st, dx, iq, ht;
};

class AttributeCostRulesTest : public RulesFixture {
protected:
    // Zero-initialises the four costs and fills them with a single AttributeCosts call.
    Costs costs(bool forOriginal = false) {
        Costs c{};
        pc->AttributeCosts(c.st, c.dx, c.iq, c.ht, forOriginal);
        return c;
    }
    // Narrows the levels to qint16, the type of the character's attribute fields.
    void setAttributes(int st, int dx, int iq, int ht) {
        pc->ST = qint16(st);
        pc->DX = qint16(dx);
        pc->IQ = qint16(iq);
        pc->HT = qint16(ht);
    }
};

struct LevelsCase {
    int st, dx, iq, ht;
    Costs expected;
};

// The expected values show the fixture's tables: level 10 costs 100, 200, 300 and 400 (10 times
// the level times 1 to 4) up to level 20. Beyond 20, each level adds 7, 9, 11 and 13. Levels of 1
// or less cost the level-1 amount, so 0 and -3 do as well.
TEST_F(AttributeCostRulesTest, EachAttributeCostsItsTableValueWithTheSlopeBeyondTheTable) {
    const LevelsCase cases[] = {
        {10, 10, 10, 10, {100, 200, 300, 400}},
        {15, 1, 20, 19, {150, 20, 600, 760}},
        {25, 21, 22, 23, {200 + 5 * 7, 400 + 9, 600 + 2 * 11, 800 + 3 * 13}},
        {0, -3, 1, 0, {10, 20, 30, 40}},
    };
    for (const LevelsCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.st << "/" << c.dx << "/" << c.iq << "/" << c.ht);
        setAttributes(c.st, c.dx, c.iq, c.ht);
        const Costs got = costs();
        EXPECT_FLOAT_EQ(got.st, c.expected.st);
        EXPECT_FLOAT_EQ(got.dx, c.expected.dx);
        EXPECT_FLOAT_EQ(got.iq, c.expected.iq);
        EXPECT_FLOAT_EQ(got.ht, c.expected.ht);
    }
}

TEST_F(AttributeCostRulesTest, EnhancedSTUsesItsThirtyLevelTable) {
    pc->UseEnhancedST = true;
    // Enhanced ST costs 3 per level up to 30, so 12 costs 36. Beyond 30 it adds 2 per level, so 32
    // costs 94. Level 0 costs the level-1 amount of 3.
    const std::pair<int, float> cases[] = {{12, 36}, {25, 75}, {30, 90}, {32, 94}, {0, 3}};
    for (const auto& [level, expected] : cases) {
        SCOPED_TRACE(level);
        pc->ST = qint16(level);
        EXPECT_FLOAT_EQ(costs().st, expected);
    }
}

TEST_F(AttributeCostRulesTest, CustomCostsReplaceTheTablesAndOriginalValuesAreCostedOnRequest) {
    setAttributes(12, 12, 12, 12);
    pc->OriginalST = 8;
    pc->OriginalDX = 9;
    pc->OriginalIQ = 10;
    pc->OriginalHT = 11;
    // A custom cost replaces the table and may be negative.
    pc->HasCustomDXcost = true;
    pc->CustomDXcost = 7.5f;
    pc->HasCustomHTcost = true;
    pc->CustomHTcost = -4;
    const Costs current = costs();
    EXPECT_FLOAT_EQ(current.st, 120);
    EXPECT_FLOAT_EQ(current.dx, 7.5f);
    EXPECT_FLOAT_EQ(current.iq, 360);
    EXPECT_FLOAT_EQ(current.ht, -4);
    // The original levels 8 and 10 cost 80 and 300, and the custom DX cost applies to the original
    // values too.
    const Costs original = costs(true);
    EXPECT_FLOAT_EQ(original.st, 80);
    EXPECT_FLOAT_EQ(original.dx, 7.5f);
    EXPECT_FLOAT_EQ(original.iq, 300);
}

// The race has ST 12 and IQ 9, and the attributes it leaves unset are 10.
TEST_F(AttributeCostRulesTest, ARaceLowersTheLevelPaidForOrTakesItsOwnCostsOff) {
    giveRace([](TPC& race) {
        race.ST = 12;
        race.IQ = 9;
    });
    setAttributes(13, 10, 10, 10);

    // Racial attribute bonuses: the race's levels above 10 are not paid again (and a race below 10 pays back).
    Costs got = costs();
    // ST is paid at 13 - 2 = 11, which costs 110. IQ is paid at 10 + 1 = 11, which costs 330.
    EXPECT_FLOAT_EQ(got.st, 110);
    EXPECT_FLOAT_EQ(got.dx, 200);
    EXPECT_FLOAT_EQ(got.iq, 330);

    // Without them the race's own attribute costs come off.
    ModelPreferences preferences;
    preferences.RacialAttributeBonuses = false;
    // SetPreferences switches the rule on the existing character, and the next costs call uses it.
    pc->SetPreferences(preferences);
    got = costs();
    EXPECT_FLOAT_EQ(got.st, 130 - 120);
    EXPECT_FLOAT_EQ(got.dx, 0);
    EXPECT_FLOAT_EQ(got.iq, 300 - 270);
    EXPECT_FLOAT_EQ(got.ht, 0);
}

// Only "ST+2", "IQ - 1" and "st+1" take effect. Stealth is not an attribute, "x" is not a number
// and "STR" is not ST, and the expected ST shows that the blank-named advantage's ST+4 does not
// count. Tough's HT+1 has HT 10 paid at 9, which costs 360.
TEST_F(AttributeCostRulesTest, AdvantageItemsGiveAttributeBonusesAndPenalties) {
    catalogAdvantages({{501, "Strong", 10, "ST+2|IQ - 1|Stealth+1|DX+x|STR+5"},
                       {502, "Tough", 5, "st+1|HT+1"},
                       {503, " ", 5, "ST+4"}});
    addAdvantage(501);
    addAdvantage(502);
    addAdvantage(503);
    setAttributes(15, 10, 12, 10);
    const Costs got = costs();
    EXPECT_FLOAT_EQ(got.st, 120); // paid at 15 - 2 - 1
    EXPECT_FLOAT_EQ(got.dx, 200);
    EXPECT_FLOAT_EQ(got.iq, 390); // paid at 12 + 1
    EXPECT_FLOAT_EQ(got.ht, 360);

    pc->Annotate = true;
    EXPECT_EQ(pc->AttributeBonus("ST", 15), 12);
    EXPECT_EQ(pc->AttributeBonus("IQ", 12), 13);
    // An empty attribute name returns the level unchanged.
    EXPECT_EQ(pc->AttributeBonus("", 12), 12);
    // Only the ST and IQ calls are annotated, so Tough's HT bonus leaves no line here.
    EXPECT_EQ(pc->Breakdown, QStringList({"  > Strong grants bonus of +2 to ST", "  > Tough grants bonus of +1 to ST",
                                          "  > Strong gives penalty of -1 to IQ"}));
}

TEST_F(AttributeCostRulesTest, NoFineManipulatorsTakeFortyPercentOffSTTruncated) {
    catalogAdvantages({{501, "Paws", -20, "[No Fine Manipulators]"}});
    addAdvantage(501);
    PinnedLocale locale("en_US");
    pc->Annotate = true;
    pc->ST = 21; // 207 points
    // 207 less 40 % is 124.2, which is truncated to 124.
    EXPECT_FLOAT_EQ(costs().st, 124);
    EXPECT_TRUE(pc->Breakdown.contains("  > No Fine Manipulators modifier: -40% (new cost = 124"));
}

// One Split ST row. Before and after place modifiers on each side of the split entry, marker is
// the split entry's modifier text, and splitLevel is that entry's level. Split holds what
// FindSplitST is expected to report. The natural rows show that position matters: [NO FATIGUE
// BONUS] after the split leaves the reduction at 40, while before it the reduction is 30.
struct SplitCase {
    const char* name;
    QString before; // modifiers of an advantage listed before the split
    QString marker;
    int splitLevel;
    QString after; // modifiers of an advantage listed after it
    float expected;
    SplitST split;
};

TEST_F(AttributeCostRulesTest, SplitSTAveragesOrAddsTheSplitOffStrength) {
    // ST 15 costs 150; the split level costs 10 per level (3 on the enhanced table).
    const SplitCase cases[] = {
        {"plain", "", "[SPLIT ST]", 12, "", 135, {12, false, false, false, 0}},
        {"plain, truncated", "", "[Split ST]", 21, "", 178, {21, false, false, false, 0}},
        {"enhanced", "", "[SPLIT ENH ST]", 12, "", 93, {12, true, false, false, 0}},
        {"no fine manipulators",
         "[NO JUMPING BONUS]",
         "[SPLIT ST - NO FINE MANIPULATORS]",
         12,
         "",
         111,
         {12, false, false, true, 5}},
        {"enhanced, no fine manipulators",
         "",
         "[SPLIT ENH ST - NO FINE MANIPULATORS]",
         12,
         "",
         86,
         {12, true, false, true, 0}},
        // Natural: 150 - 120 = 30, less 40 % = 18; 120 + 18 + 0.5 rounds to the even 138.
        {"natural", "", "[SPLIT ST - NATURAL]", 12, "[NO FATIGUE BONUS]", 138, {12, false, true, false, 40}},
        // 30 less 30 % = 21; 141.5 rounds to 142.
        {"natural, no fatigue bonus",
         "[NO FATIGUE BONUS]",
         "[SPLIT ST - NATURAL]",
         12,
         "",
         142,
         {12, false, true, false, 30}},
        // 150 - 36 = 114, less 10 % = 102.6; 36 + 102.6 + 0.5 rounds to 139.
        {"enhanced natural",
         "[NO JUMPING BONUS]|[DOESN'T AFFECT SKILLS]",
         "[SPLIT ENH ST - NATURAL]",
         12,
         "",
         139,
         {12, true, true, false, 10}},
        // 30 less 20 % = 24; 144.5 rounds to the even 144.
        {"natural, spells only",
         "[NO FATIGUE BONUS -- SPELLS ONLY]",
         "[SPLIT ST - NATURAL]",
         12,
         "",
         144,
         {12, false, true, false, 20}},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.name);
        // pc is shared by every row, so each row removes its catalog entries and clears the
        // character's list before adding new ones.
        exec("DELETE FROM advdisad WHERE Code >= 500");
        catalogAdvantages({{501, "Before", 0, c.before}, {502, "Split", 10, c.marker}, {503, "After", 0, c.after}});
        pc->AdvDisads.Clear();
        addAdvantage(501);
        addAdvantage(502, c.splitLevel);
        addAdvantage(503);
        pc->ST = 15;
        EXPECT_FLOAT_EQ(costs().st, c.expected);
        SplitST split;
        // FindSplitST reports true when a split entry is found and fills every field checked
        // below.
        EXPECT_TRUE(pc->FindSplitST(split));
        EXPECT_EQ(split.Level, c.split.Level);
        EXPECT_EQ(split.Enhanced, c.split.Enhanced);
        EXPECT_EQ(split.Natural, c.split.Natural);
        EXPECT_EQ(split.NoFineManipulators, c.split.NoFineManipulators);
        EXPECT_EQ(split.ReductionPercent, c.split.ReductionPercent);
    }
}

// With no split entry, FindSplitST returns false and Level stays 0. ReductionPercent still sums
// the reductions of every advantage, here to 40.
TEST_F(AttributeCostRulesTest, WithoutASplitTheReductionsOfAllAdvantagesAreReported) {
    catalogAdvantages({{501, "A", 0, "[NO FATIGUE BONUS]|[NO JUMPING BONUS]"}, {502, "B", 0, "[NO JUMPING BONUS]"}});
    addAdvantage(501);
    addAdvantage(502);
    SplitST split;
    EXPECT_FALSE(pc->FindSplitST(split));
    EXPECT_EQ(split.ReductionPercent, 40);
    EXPECT_EQ(split.Level, 0);
}

TEST_F(AttributeCostRulesTest, ARaceWithSplitSTMovesTheSplitLevel) {
    catalogAdvantages({{501, "Split", 10, "[SPLIT ST]"}});
    giveRace([](TPC& race) { addAdvantage(race, 501, 11); });
    addAdvantage(501, 12);
    pc->ST = 15;
    // Split level 12 - 11 + 10 = 11 costs 110; (110 + 150) / 2.
    EXPECT_FLOAT_EQ(costs().st, 130);
}

// Differences from the cost of the original value are doubled in both directions. ST 12 over 10
// adds 2 * 20, IQ 9 under 10 takes off 2 * 30, and HT 10 over 8 adds 2 * 80.
TEST_F(AttributeCostRulesTest, InPlayRaisesAboveTheOriginalValuesCountDouble) {
    pc->UseInPlay = true;
    setAttributes(12, 10, 9, 10);
    pc->OriginalST = 10;
    pc->OriginalDX = 10;
    pc->OriginalIQ = 10;
    pc->OriginalHT = 8;
    const Costs got = costs();
    EXPECT_FLOAT_EQ(got.st, 100 + 20 * 2);
    EXPECT_FLOAT_EQ(got.dx, 200);
    EXPECT_FLOAT_EQ(got.iq, 300 - 30 * 2);
    EXPECT_FLOAT_EQ(got.ht, 320 + 80 * 2);
}

TEST_F(AttributeCostRulesTest, TheAttributesBlockOfTheBreakdown) {
    PinnedLocale locale("en_US");
    catalogAdvantages({{501, "Split", 10, "[SPLIT ST - NO FINE MANIPULATORS]"}});
    addAdvantage(501, 12);
    giveRace([](TPC& race) { race.IQ = 11; });
    ModelPreferences preferences;
    preferences.RacialAttributeBonuses = false;
    pc->SetPreferences(preferences);
    pc->UseEnhancedST = true;
    setAttributes(15, 10, 12, 10);
    pc->HasCustomDXcost = true;
    pc->CustomDXcost = 5;
    pc->Annotate = true;
    // Enhanced ST 15 costs 45 less the race's 100; the split ST of 12 costs 120 less 40 %, 72; (72 - 55) / 2 is 8.
    // The race's own costs (100, 200, 330, 400) come off each attribute, the custom DX cost aside.
    costs();
    // The race adjustment line is printed even for DX, whose custom cost of 5 is shown unchanged.
    // The block ends with an empty line.
    EXPECT_EQ(pc->Breakdown, QStringList({
                                 "Attributes",
                                 "--------------------------------",
                                 "  > Split ST adjustment: 15 + 72(no fine manipulators) / 2",
                                 "  > ST adjusted by race: 0 (cost: 100)",
                                 "[8.000  pts] Enhanced ST (level 15)",
                                 "  > DX adjusted by race: 0 (cost: 200)",
                                 "[5.000  pts] DX (level 10)",
                                 "  > IQ adjusted by race: 0 (cost: 330)",
                                 "[30.000 pts] IQ (level 12)",
                                 "  > HT adjusted by race: 0 (cost: 400)",
                                 "[0.000  pts] HT (level 10)",
                                 "",
                             }));
}

} // namespace attribute_cost_rules_test
