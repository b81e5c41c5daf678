#pragma once

#include <QList>
#include <QString>

// One item of an armour's Covers text: a hit-location number or a range "a-b" (blanks around items and numbers do
// not count).
struct CoverItem {
    QString text;         // the item as written, trimmed
    bool isRange = false; // the item holds a "-"
    bool valid = false;   // the number, or both ends of the range, are whole numbers
    int first = 0;        // the locations covered, first to last (a reversed range covers none: first > last)
    int last = 0;

    // Whether the item covers a location of first..last (both included). Ranges are compared, never expanded.
    bool covers(int from, int to) const { return valid && first <= last && first <= to && from <= last; }
};

// The items of a Covers text, separated by ",". Empty items are left out.
class CoversText {
public:
    static QList<CoverItem> Items(const QString& covers);
};
