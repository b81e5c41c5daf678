/*
 * Looks up a named user value and reads it as text, an integer or a number with "." decimals. It
 * gives nothing when the line is absent or its text does not parse, so the caller falls back to
 * its computed value.
 */
#include "model/UserValueOverride.h"

#include "datastore/text/Clipper.h"
#include "datastore/text/NumberReading.h"
#include "datastore/text/UDFs.h"
#include "model/NameValueLines.h"

std::optional<QString> UserValueOverride::Text(const QStringList& userValues, const QString& name) {
    // Checking the name first tells a missing line apart from a present line with an empty value,
    // which gives an empty text.
    if (NameValueLines::IndexOfName(userValues, name) < 0)
        return std::nullopt;
    return Trim(NameValueLines::Value(userValues, name));
}

std::optional<int> UserValueOverride::Integer(const QStringList& userValues, const QString& name) {
    const std::optional<QString> text = Text(userValues, name);
    int value = 0;
    // Both the form check and the read must pass; either failing counts as no override rather than
    // an error.
    if (!text || !IsIntegerText(*text) || !ReadInteger(*text, value))
        return std::nullopt;
    return value;
}

std::optional<double> UserValueOverride::Number(const QStringList& userValues, const QString& name) {
    const std::optional<QString> text = Text(userValues, name);
    double value = 0;
    if (!text || !IsNumberText(*text, true) || !ReadFloat(*text, QStringLiteral("."), value))
        return std::nullopt;
    return value;
}
