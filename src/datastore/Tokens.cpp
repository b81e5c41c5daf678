/*
 * Splits "|"-separated text into fields numbered from 1, each trimmed.
 */
#include "Tokens.h"

#include "Clipper.h"

namespace {

constexpr QChar separator = u'|';

} // namespace

int TokenCount(const QString& text) {
    if (text.isEmpty())
        return 0;
    // Empty text has no fields; otherwise the count is separators plus one, so "a|b" gives 2.
    return int(text.count(separator)) + 1;
}

QString GetToken(const QString& text, int n) {
    // Only the characters before the last one can separate fields.
    const qsizetype separatorEnd = text.size() - 1;
    qsizetype start = 0;
    int counted = 0;
    // A field number past the count stops at the last field: "a|b" with n=5 gives "b".
    for (qsizetype i = 0; i < separatorEnd && counted < n - 1; ++i) {
        if (text.at(i) == separator) {
            ++counted;
            start = i + 1;
        }
    }
    qsizetype end = text.size();
    for (qsizetype i = start; i < separatorEnd; ++i) {
        if (text.at(i) == separator) {
            end = i;
            break;
        }
    }
    return Trim(text.mid(start, end - start));
}
