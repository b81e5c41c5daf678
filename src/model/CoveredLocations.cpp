#include "model/CoveredLocations.h"

#include "datastore/Clipper.h"
#include "datastore/NumberReading.h"

#include <QStringList>
#include <array>

namespace {

struct LocationGroup {
    int location;
    int group; // from 0
};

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

bool readNumber(const QString& text, int& value) {
    const QString trimmed = Trim(text);
    return !trimmed.isEmpty() && ReadInteger(trimmed, value);
}

// The first and last location of an item; false for an item that is neither a number nor a range.
bool readItem(const QString& item, int& first, int& last) {
    const qsizetype dash = item.indexOf(u'-');
    if (dash < 0) {
        if (!readNumber(item, first))
            return false;
        last = first;
        return true;
    }
    return readNumber(item.left(dash), first) && readNumber(item.mid(dash + 1), last);
}

} // namespace

unsigned CoveredLocations::Groups(const QString& covers) {
    if (Trim(covers).isEmpty())
        return 1u << 1;
    unsigned groups = 0;
    for (const QString& item : covers.split(u',')) {
        int first = 0;
        int last = 0;
        if (!readItem(item, first, last))
            continue;
        for (const LocationGroup& location : kLocations)
            if (first <= location.location && location.location <= last)
                groups |= 1u << location.group;
    }
    return groups;
}
