#include "model/CostArithmetic.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

[[noreturn]] void integerOverflow() {
    throw std::overflow_error("Integer overflow");
}

} // namespace

qint32 CheckedInt32(qint64 value) {
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        integerOverflow();
    return qint32(value);
}

qint32 TruncToInt32(double value) {
    const double whole = std::trunc(value);
    // NaN fails both comparisons and is refused with the values out of range.
    if (!(whole >= double(std::numeric_limits<qint32>::min()) && whole <= double(std::numeric_limits<qint32>::max())))
        integerOverflow();
    return qint32(whole);
}

double RoundHalfToEven(double value) {
    const double nearest = std::round(value); // halves away from zero
    if (std::fabs(value - std::trunc(value)) == 0.5)
        return 2.0 * std::round(value / 2.0);
    return nearest;
}
