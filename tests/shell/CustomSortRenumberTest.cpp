/*
 * Checks the renumbering of custom sort values: one pass ranks rows from 1 upward, the other
 * multiplies by ten unless a value would overflow.
 */
#include "shell/CustomSortRenumber.h"
#include "QStringPrinting.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

// Equal values keep their row order: in {7, 3, 7, 3} the two 3s get 1 and 2, and the two 7s get 3
// and 4.
TEST(CustomSortRenumber, SequentialNumbersRowsByValueWithTiesInRowOrder) {
    const struct {
        QList<int> values;
        QList<int> expected;
    } cases[] = {
        {{20, 5, 50}, {2, 1, 3}},
        {{7, 3, 7, 3}, {3, 1, 4, 2}},
        {{-5, 0, INT_MAX, INT_MIN}, {2, 3, 4, 1}},
        {{}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CustomSortRenumber::Sequential(c.values), c.expected);
}

// The whole list is refused if any one value would overflow; 214748364 × 10 = 2147483640 still
// fits.
TEST(CustomSortRenumber, TimesTenMultipliesOrChangesNothingNearTheLimits) {
    const struct {
        QList<int> values;
        std::optional<QList<int>> expected;
    } cases[] = {
        {{2, 3}, QList<int>{20, 30}},
        {{-4, 0}, QList<int>{-40, 0}},
        {{214748364, -214748364}, QList<int>{2147483640, -2147483640}},
        {{1, 214748365}, std::nullopt}, // 2,147,483,650 would wrap
        {{-214748365, 1}, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CustomSortRenumber::Times10(c.values), c.expected);
}

} // namespace
