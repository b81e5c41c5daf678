#pragma once

#include <QString>

// The location groups an armour's Covers text protects. Covers lists hit-location numbers and ranges "a-b",
// separated by ","; blanks around items and numbers do not count. A range is compared with the groups' locations, never
// expanded, so any range is cheap. Items that are no number or range are skipped.
class CoveredLocations {
public:
    static constexpr int kGroupCount = 6;

    // Bit g (from 0) is set when the text covers a location of group g+1: (1) 3-5, (2) 9-11 and 17, (3) 6 and 8,
    // (4) 12-14, (5) 7, (6) 15-16. A blank text counts as covering group 2.
    static unsigned Groups(const QString& covers);
};
