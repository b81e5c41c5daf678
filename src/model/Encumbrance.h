#pragma once

#include <QtGlobal>
#include <array>

class TPC;

// How much a character carries: the five weight limits from ST and the level (0 to 5) that the possessions in use
// reach. Advantages may carry "[ENCUMBRANCE:a,b,c,d,e]" in their catalog modifiers to replace the multipliers of ST.
class Encumbrance {
public:
    using Thresholds = std::array<qint16, 5>;

    explicit Encumbrance(TPC& character) : pc(character) {}

    // ST times 2, 4, 6, 12 and 20, or times the multipliers of the last advantage that names its own; a limit beyond
    // the 16-bit range stays at its edge instead of wrapping.
    Thresholds Limits() const;
    // The weight of the possessions in use: quantity times the custom weight per item when one is used, else the
    // catalog weight (0 for a possession missing from the catalog).
    double WeightInUse() const;
    // 0 while the weight is within the first limit, 1 within the second, ... 5 above the fifth.
    int Level() const;

    // The level of a weight against the limits.
    static int LevelOf(double weight, const Thresholds& limits);

private:
    TPC& pc;
};
