/*
 * Looks up the points a skill level costs in fixed columns, one column per kind and difficulty.
 * Each public function picks a column by the difficulty letter and the row that the column's first
 * cost stands for. costOf then turns the level into a position in that column. An unlisted letter
 * returns 0 without reading any table.
 */
#include "model/SkillCostTables.h"

#include <array>

namespace {

// Costs from the lowest row upwards, and the step per level beyond the last row.
template <size_t Rows> struct CostColumn {
    std::array<double, Rows> costs;
    double step;
};

// Position counts rows from the column's first row. Below it the cost is 0, within it the listed
// cost, and beyond it the last cost plus the step per extra row. Example: mental average at
// relative +7 gives position 11, two past the last, so 12 + 2 × 2 = 16.
template <size_t Rows> float costOf(const CostColumn<Rows>& column, long long lowestRow, long long row) {
    constexpr long long lastPosition = static_cast<long long>(Rows) - 1;
    const long long position = row - lowestRow;
    if (position < 0)
        return 0;
    if (position <= lastPosition)
        return float(column.costs[size_t(position)]);
    return float(column.costs[Rows - 1] + column.step * double(position - lastPosition));
}

constexpr CostColumn<10> kMentalEasy{{0, 0, 0, 0.5, 1, 2, 4, 6, 8, 10}, 2};
constexpr CostColumn<10> kMentalAverage{{0, 0, 0.5, 1, 2, 4, 6, 8, 10, 12}, 2};
constexpr CostColumn<10> kMentalHard{{0, 0.5, 1, 2, 4, 6, 8, 10, 12, 14}, 2};
constexpr CostColumn<10> kMentalVeryHard{{0.5, 1, 2, 4, 8, 12, 16, 20, 24, 28}, 4};

constexpr CostColumn<9> kPhysicalEasy{{0, 0, 0.5, 1, 2, 4, 8, 16, 24}, 8};
constexpr CostColumn<9> kPhysicalAverage{{0, 0.5, 1, 2, 4, 8, 16, 24, 32}, 8};
constexpr CostColumn<9> kPhysicalHard{{0.5, 1, 2, 4, 8, 16, 24, 32, 40}, 8};

constexpr CostColumn<12> kSuperPower{{0.5, 1, 2, 4, 8, 12, 16, 20, 24, 28, 32, 36}, 4};

constexpr CostColumn<4> kManeuverEasy{{0.5, 1, 2, 3}, 1};
constexpr CostColumn<4> kManeuverAverage{{0.5, 1, 2, 4}, 2};
constexpr CostColumn<4> kManeuverHard{{1, 2, 4, 6}, 2};

} // namespace

float SkillCostTables::Mental(long long relativeLevel, QChar difficulty) {
    switch (difficulty.unicode()) {
    case u'E':
        return costOf(kMentalEasy, -4, relativeLevel);
    case u'A':
        return costOf(kMentalAverage, -4, relativeLevel);
    case u'H':
        return costOf(kMentalHard, -4, relativeLevel);
    case u'V':
        return costOf(kMentalVeryHard, -4, relativeLevel);
    default:
        return 0;
    }
}

float SkillCostTables::Physical(long long relativeLevel, QChar difficulty) {
    switch (difficulty.unicode()) {
    case u'E':
        return costOf(kPhysicalEasy, -3, relativeLevel);
    case u'A':
        return costOf(kPhysicalAverage, -3, relativeLevel);
    case u'H':
        return costOf(kPhysicalHard, -3, relativeLevel);
    default:
        return 0;
    }
}

float SkillCostTables::SuperPower(long long relativeLevel) {
    return costOf(kSuperPower, -4, relativeLevel);
}

float SkillCostTables::Maneuver(long long levelsAboveDefault, QChar difficulty) {
    switch (difficulty.unicode()) {
    case u'E':
        // Maneuver rows start at 1, so a maneuver at its default (0 levels above) costs 0, and one
        // level above costs the column's first entry.
        return costOf(kManeuverEasy, 1, levelsAboveDefault);
    case u'A':
        return costOf(kManeuverAverage, 1, levelsAboveDefault);
    case u'H':
        return costOf(kManeuverHard, 1, levelsAboveDefault);
    default:
        return 0;
    }
}
