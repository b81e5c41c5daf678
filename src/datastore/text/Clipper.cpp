/*
 * Text helpers in the manner of an old database language: two trims that differ only in what
 * counts as a blank, emptiness tests built on them, and cutting and padding that treat counts of
 * zero or below as empty. PadLeft and PadRight rely on LeftChars and Spaces for this.
 */
#include "datastore/text/Clipper.h"

#include <algorithm>

namespace {

bool isRunTimeBlank(QChar c) {
    // Codes 0 to 32 cover space, tab, line breaks, NUL and the other controls.
    return c.unicode() <= 32;
}

} // namespace

// For empty text, last starts at -1, both loops are skipped, and mid(0, 0) returns empty. For
// example, " \tab\n" gives "ab".
QString Trim(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size() - 1;
    while (first <= last && isRunTimeBlank(text.at(first)))
        ++first;
    while (last >= first && isRunTimeBlank(text.at(last)))
        --last;
    return text.mid(first, last - first + 1);
}

QString AllTrim(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size() - 1;
    while (first <= last && text.at(first) == u' ')
        ++first;
    while (last >= first && text.at(last) == u' ')
        --last;
    return text.mid(first, last - first + 1);
}

bool IsBlank(const QString& text) {
    return AllTrim(text).isEmpty();
}

bool IsTrimmedEmpty(const QString& text) {
    return std::all_of(text.cbegin(), text.cend(), isRunTimeBlank);
}

QString IIfStr(bool flag, const QString& whenTrue, const QString& whenFalse) {
    return flag ? whenTrue : whenFalse;
}

int IIfInt(bool flag, int whenTrue, int whenFalse) {
    return flag ? whenTrue : whenFalse;
}

// QString::left/right return the whole text for a negative count, so the counts are checked here first.
QString LeftChars(const QString& text, int n) {
    return n <= 0 ? QString() : text.left(n);
}

QString RightChars(const QString& text, int n) {
    return n <= 0 ? QString() : text.right(n);
}

QString PadLeft(const QString& text, int n) {
    // This branch also catches n <= 0, where LeftChars returns empty. For example,
    // PadLeft("abcdef", 3) gives "abc" and PadLeft("ab", 4) gives "  ab".
    if (text.size() >= n)
        return LeftChars(text, n);
    return Spaces(n - int(text.size())) + text;
}

QString PadRight(const QString& text, int n) {
    if (text.size() >= n)
        return LeftChars(text, n);
    return text + Spaces(n - int(text.size()));
}

QString Replicate(QChar character, int n) {
    return n <= 0 ? QString() : QString(n, character);
}

QString Spaces(int n) {
    return Replicate(u' ', n);
}
