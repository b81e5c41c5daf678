#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One enhancement or limitation as the editor's grid shows it: the description, and the value (the percentage text
// without its braces, such as +10% or -25%).
struct EnhLimitRow {
    QString description;
    QString value;
    bool operator==(const EnhLimitRow&) const = default;
};

// The description is the trimmed text before the first "{" (the whole trimmed line when there is none); the value the
// trimmed text after it without its last character, the closing "}" (empty when there is no "{").
EnhLimitRow SplitEnhLimit(const QString& line);

// The lines of the rows whose trimmed description is not empty, in order: description + "{" + value + "}", the texts as
// they stand.
QStringList GetEnhLimits(const QList<EnhLimitRow>& rows);

// One more unit of a catalog line "name {p%}" or "name x n {p%}": "name x n+1 {p+p/n%}", the per-unit percentage
// p/n cut toward zero. A name ending in a blank and digits is read as already multiplied ("Name 2" counts 2); a word
// ending in a lower-case "x" keeps it ("Reflex"). Raises ConversionError (the line left to the caller unchanged) when
// the percentage or the multiplier is not a whole number, or the multiplier is 0.
QString MultiplyEnhLimit(const QString& line);
