#pragma once

#include <algorithm>
#include <climits>

// A level or bonus summed in 64 bits brought back into the 32-bit range of the entries' fields.
inline int ClampToInt(long long value) {
    return int(std::clamp<long long>(value, INT_MIN, INT_MAX));
}
