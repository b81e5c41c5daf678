/*
 * Splits a Covers text on "," into trimmed items and reads each one as a single number or as a
 * first-last range. Unreadable items are kept with valid false.
 */
#include "model/CoversText.h"

#include "datastore/text/Clipper.h"
#include "datastore/text/NumberReading.h"

namespace {

bool readNumber(const QString& text, int& value) {
    const QString trimmed = Trim(text);
    return !trimmed.isEmpty() && ReadInteger(trimmed, value);
}

} // namespace

QList<CoverItem> CoversText::Items(const QString& covers) {
    QList<CoverItem> items;
    for (const QString& piece : covers.split(u',')) {
        CoverItem item;
        item.text = Trim(piece);
        if (item.text.isEmpty())
            continue;
        // The first "-" splits a range, so "-3" reads as a range with an empty start and is
        // invalid.
        const qsizetype dash = item.text.indexOf(u'-');
        item.isRange = dash >= 0;
        if (item.isRange) {
            item.valid = readNumber(item.text.left(dash), item.first) && readNumber(item.text.mid(dash + 1), item.last);
        } else {
            item.valid = readNumber(item.text, item.first);
            item.last = item.first;
        }
        items << item;
    }
    return items;
}
