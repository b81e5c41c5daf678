/*
 * Unit tests for TAdvDisad, a catalog entry. Assign copies a source row, splits its Modifiers text
 * into ModifierItems and, only when UseComplexCosts is set, parses a '|'-separated cost text into
 * LevelCosts. CostForLevel then answers the cost of a level from those costs, extending the last
 * step past the listed levels. The cases pin down trimming, bad or empty numbers, the '..' end
 * marker, levels at or below zero, and the std::overflow_error raised when a cost leaves int
 * range.
 */
#include "datastore/catalog/TAdvDisad.h"

#include "CaseTable.h"

#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>

namespace {

// Builds every cost fixture through Assign, the method that parses the cost text. The source row
// needs only UseComplexCosts set; the text goes in as Assign's second argument.
TAdvDisad withComplexCosts(const QString& costs) {
    TAdvDisad row;
    row.Code = 7;
    row.UseComplexCosts = true;
    TAdvDisad entry;
    entry.Assign(row, costs);
    return entry;
}

} // namespace

TEST(TAdvDisad, AssignCopiesValuesAndSplitsModifiers) {
    TAdvDisad row;
    row.Code = 12;
    row.Name = "Acute Hearing";
    row.CategoryCode = 3;
    row.InitCost = 2;
    row.MultiLevel = true;
    row.CostPerLevel = 2;
    row.MaxLevel = "5";
    // Modifiers are split on '|', trimmed and upper-cased, so "A| b |c " becomes A, B, C.
    row.Modifiers = "A| b |c ";
    row.Visible = true;
    // The source's own ModifierItems and LevelCosts are not copied. Items come from Modifiers and
    // costs from the text, so neither {"ignored"} nor {1, 2} may show up.
    row.ModifierItems = {"ignored"};
    row.LevelCosts = {1, 2};
    TAdvDisad entry;
    entry.Assign(row, "5|10"); // the costs count only with UseComplexCosts
    EXPECT_EQ(entry.Code, 12);
    EXPECT_EQ(entry.Name, "Acute Hearing");
    EXPECT_EQ(entry.CategoryCode, 3);
    EXPECT_EQ(entry.CostPerLevel, 2);
    EXPECT_TRUE(entry.MultiLevel);
    EXPECT_TRUE(entry.Visible);
    EXPECT_FALSE(entry.SupportEnhancementsLimits);
    EXPECT_EQ(entry.MaxLevel, "5");
    EXPECT_EQ(entry.ModifierItems, (QStringList{"A", "B", "C"}));
    // The costs text "5|10" is ignored here because the row's UseComplexCosts stays false, leaving
    // LevelCosts empty.
    EXPECT_TRUE(entry.LevelCosts.isEmpty());

    // A second Assign replaces the items instead of adding to them.
    row.Modifiers = "x";
    entry.Assign(row, "");
    EXPECT_EQ(entry.ModifierItems, QStringList{"X"});
}

TEST(TAdvDisad, NewEntryIsUnfilled) {
    const TAdvDisad entry;
    // A code of -1 marks an entry that no Assign has filled.
    EXPECT_EQ(entry.Code, -1);
    EXPECT_TRUE(entry.ModifierItems.isEmpty());
    EXPECT_TRUE(entry.LevelCosts.isEmpty());
}

TEST(TAdvDisad, ReadsComplexCostTexts) {
    // Items are trimmed. An empty item or one that is not a number reads as 0. The first item
    // containing ".." ends the list but keeps its leading number, so "30..|99" gives 30 and drops
    // 99. An empty text or a bare ".." gives a single 0.
    const TextCase<QList<int>> cases[] = {
        {"10|20|30", {10, 20, 30}},
        {"10|20|30|..", {10, 20, 30}},
        {" 10 | 20 |30 | .. ", {10, 20, 30}},
        {"10|20|30..|99", {10, 20, 30}},
        {"10|20|", {10, 20, 0}},
        {"10|x|-5", {10, 0, -5}},
        {"15", {15}},
        {"", {0}},
        {"..", {0}},
    };
    forEachCase(cases, [](const auto& c) { EXPECT_EQ(withComplexCosts(c.text).LevelCosts, c.expected); });
}

TEST(TAdvDisad, CostForLevelExtrapolatesTheLastStep) {
    // Levels past the list repeat the last step. The step is 30 - 20 = 10, so level 4 is 40 and
    // level 5 is 50. Levels of zero or below cost 0.
    const TAdvDisad costs = withComplexCosts("10|20|30|..");
    const struct {
        int level;
        int cost;
    } cases[] = {{-2, 0}, {0, 0}, {1, 10}, {2, 20}, {3, 30}, {4, 40}, {5, 50}};
    for (const auto& c : cases)
        EXPECT_EQ(costs.CostForLevel(c.level), c.cost) << "level " << c.level;

    const TAdvDisad falling = withComplexCosts("-5|-15|-20");
    // The last step is -20 - (-15) = -5, so level 6 is -20 + 3 × (-5) = -35.
    EXPECT_EQ(falling.CostForLevel(6), -35);
}

TEST(TAdvDisad, ShortCostListsAndOverflow) {
    const TAdvDisad single = withComplexCosts("25");
    // With a single cost there is no step to repeat, so every higher level costs the same 25.
    EXPECT_EQ(single.CostForLevel(1), 25);
    EXPECT_EQ(single.CostForLevel(9), 25);

    TAdvDisad none;
    // An entry with no costs at all answers 0 rather than failing.
    EXPECT_EQ(none.CostForLevel(3), 0);

    const TAdvDisad steep = withComplexCosts("0|1000000000");
    // The step is 1000000000, so level 3 is 2000000000, still below INT_MAX (2147483647). Level 4
    // would be 3000000000, which is why it throws.
    EXPECT_EQ(steep.CostForLevel(3), 2000000000);
    EXPECT_THROW(steep.CostForLevel(4), std::overflow_error);
    // A level near INT_MAX throws rather than wrapping around.
    EXPECT_THROW(steep.CostForLevel(std::numeric_limits<int>::max()), std::overflow_error);
    // Here the step itself, 2147483647 - (-2147483648) = 4294967295, does not fit in an int, so
    // even level 3 throws.
    EXPECT_THROW(withComplexCosts("-2147483648|2147483647").CostForLevel(3), std::overflow_error);
}
