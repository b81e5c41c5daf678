/*
 * Turns an armour's Covers text into a bit set of location groups. CoversText splits the text into
 * items, and each item is tested against the fixed table of locations, setting the bit of every
 * group that one of its locations falls in.
 */
#include "model/CoveredLocations.h"

#include "datastore/text/Clipper.h"
#include "model/CoversText.h"

#include <array>

namespace {

struct LocationGroup {
    int location;
    int group; // from 0
};

// Each location appears once; a group may hold several locations.
constexpr std::array<LocationGroup, 15> kLocations{{{3, 0},
                                                    {4, 0},
                                                    {5, 0},
                                                    {9, 1},
                                                    {10, 1},
                                                    {11, 1},
                                                    {17, 1},
                                                    {6, 2},
                                                    {8, 2},
                                                    {12, 3},
                                                    {13, 3},
                                                    {14, 3},
                                                    {7, 4},
                                                    {15, 5},
                                                    {16, 5}}};

} // namespace

unsigned CoveredLocations::Groups(const QString& covers) {
    if (Trim(covers).isEmpty())
        return 1u << 1;
    unsigned groups = 0;
    // Example: "3-5, 17" sets bit 0 through 3..5 and bit 1 through 17, giving 3. An invalid or
    // reversed item sets nothing.
    for (const CoverItem& item : CoversText::Items(covers))
        for (const LocationGroup& location : kLocations)
            if (item.covers(location.location, location.location))
                groups |= 1u << location.group;
    return groups;
}
