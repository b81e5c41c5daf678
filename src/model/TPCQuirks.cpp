/*
 * Adds quirks to the list with the next order key and finds a quirk by its description text.
 */
#include "model/TPCQuirks.h"

#include "datastore/text/Clipper.h"

int TPCQuirks::Add(int code, const QString& description, bool usesCustomCost, qint16 customCost) {
    // The key is taken before the append, so the new quirk is not counted when the largest key is
    // found.
    const int sortValue = NextSortValue();
    auto [quirk, index] = append();
    quirk->Code = code;
    quirk->Description = description;
    quirk->UsesCustomCost = usesCustomCost;
    quirk->CustomCost = customCost;
    quirk->CustomSortValue = sortValue;
    return index;
}

// Both sides are trimmed and upper-cased, so " bad temper" finds "Bad Temper"; -1 when no quirk
// matches or the list is empty.
int TPCQuirks::IndexOfText(const QString& text) const {
    const QString wanted = Trim(text).toUpper();
    for (int i = 0; i < Count(); ++i)
        if (Trim(Items(i)->Description).toUpper() == wanted)
            return i;
    return -1;
}
