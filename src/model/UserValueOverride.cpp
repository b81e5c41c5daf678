#include "model/UserValueOverride.h"

#include "datastore/Clipper.h"
#include "datastore/NumberReading.h"
#include "datastore/UDFs.h"

std::optional<QString> UserValueOverride::Text(const QStringList& userValues, const QString& name) {
    for (const QString& line : userValues) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals >= 0 && line.left(equals).compare(name, Qt::CaseInsensitive) == 0)
            return Trim(line.mid(equals + 1));
    }
    return std::nullopt;
}

std::optional<int> UserValueOverride::Integer(const QStringList& userValues, const QString& name) {
    const std::optional<QString> text = Text(userValues, name);
    int value = 0;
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
