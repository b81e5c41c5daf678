#pragma once

#include "model/OwnedEntries.h"
#include "model/TQuirk.h"

#include <QString>

// The owning list of a character's quirks.
class TPCQuirks : public OwnedEntries<TQuirk> {
public:
    TPCQuirks() = default;

    // Appends a quirk and returns its index; its order key is one above the largest of the list (at least 2) and its
    // Cost stays 0.
    int Add(int code, const QString& description, bool usesCustomCost, qint16 customCost);
    // Takes the quirk at `from` out and puts it in at `to` (counted after the removal) with all its fields. Nothing
    // unless both positions are in the list.
    void Move(int from, int to) { moveEntry(from, to); }
    // The first quirk whose description, trimmed and without regard to case, equals the text trimmed.
    int IndexOfText(const QString& text) const;
};
