/*
 * Checks that RoundHalfToEven sends exact halves to the even neighbour and everything else to the
 * nearest whole number. It also checks that the int32 helpers pass values through or truncate
 * them, but throw std::overflow_error outside the 32-bit range or on NaN.
 */
#include "model/CostArithmetic.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>

// 1e15 + 0.5 is exact in a double, so it is a true half and goes to the even 1e15. 2.4999 and
// 2.5001 show that values near a half round to the nearest.
TEST(CostArithmetic, RoundHalfToEvenRoundsHalvesToTheEvenNeighbour) {
    const struct {
        double value;
        double expected;
    } cases[] = {{0.5, 0},   {1.5, 2},    {2.5, 2},    {3.5, 4},      {-0.5, 0}, {-1.5, -2},
                 {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {-2.5001, -3}, {7, 7},    {1e15 + 0.5, 1e15}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(RoundHalfToEven(c.value), c.expected);
    }
}

TEST(CostArithmetic, Int32ChecksRaiseOutsideTheRange) {
    EXPECT_EQ(CheckedInt32(2147483647LL), 2147483647);
    EXPECT_EQ(CheckedInt32(-2147483648LL), std::numeric_limits<qint32>::min());
    EXPECT_THROW(CheckedInt32(2147483648LL), std::overflow_error);
    EXPECT_THROW(CheckedInt32(-2147483649LL), std::overflow_error);

    // Truncation goes toward zero, so -7.9 gives -7, and 2147483647.9 still fits once truncated.
    EXPECT_EQ(TruncToInt32(7.9), 7);
    EXPECT_EQ(TruncToInt32(-7.9), -7);
    EXPECT_EQ(TruncToInt32(2147483647.9), 2147483647);
    EXPECT_THROW(TruncToInt32(2147483648.0), std::overflow_error);
    EXPECT_THROW(TruncToInt32(-2147483649.0), std::overflow_error);
    EXPECT_THROW(TruncToInt32(std::nan("")), std::overflow_error);
}
