/*
 * Splits "|"-separated fields, where a "|" as the last character adds to TokenCount yet stays
 * inside the last field's text. Both readers stop their separator search one character before the
 * end for this.
 */
#include "datastore/text/Tokens.h"

#include "datastore/text/Clipper.h"

namespace {

constexpr QChar separator = u'|';

} // namespace

int TokenCount(const QString& text) {
    if (text.isEmpty())
        return 0;
    return int(text.count(separator)) + 1;
}

QString GetToken(const QString& text, int n) {
    // Only the characters before the last one can separate fields.
    const qsizetype separatorEnd = text.size() - 1;
    qsizetype start = 0;
    int counted = 0;
    // Stops at the start of field n, or after the last separator. For "A|B|" and n 3, only the
    // first "|" separates, so start is 2 and the field is "B|". An empty text runs no loop and
    // gives an empty field.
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

QStringList GetTokens(const QString& text) {
    QStringList tokens;
    const int count = TokenCount(text);
    if (count == 0)
        return tokens;
    tokens.reserve(count);
    const qsizetype separatorEnd = text.size() - 1;
    qsizetype start = 0;
    for (qsizetype i = 0; i < separatorEnd; ++i) {
        if (text.at(i) == separator) {
            tokens.append(Trim(text.mid(start, i - start)));
            start = i + 1;
        }
    }
    tokens.append(Trim(text.mid(start)));
    // A "|" as the last character counts, but separates nothing: the last field stands for it too.
    while (tokens.size() < count)
        tokens.append(tokens.constLast());
    return tokens;
}
