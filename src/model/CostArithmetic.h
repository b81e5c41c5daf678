#pragma once

#include <QtGlobal>

// Whole-number arithmetic of the point-cost rules. Costs of advantages and quirks are 32-bit integers; sums and
// products that could leave that range are formed in 64 bits (or as double) and brought back through these checks,
// which raise std::overflow_error ("Integer overflow") instead of wrapping.

// The value when it fits in 32 bits.
qint32 CheckedInt32(qint64 value);
// The value truncated toward zero, when that fits in 32 bits (not a number raises too).
qint32 TruncToInt32(double value);
// The nearest whole number, a value exactly halfway going to the even neighbour (2.5 gives 2, 3.5 gives 4, -2.5 -2).
double RoundHalfToEven(double value);
