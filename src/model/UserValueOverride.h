#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// A user value of the character that replaces a derived value of the same name. User values are stored as
// name=value lines with "." decimals, so the value reads the same under every locale.
class UserValueOverride {
public:
    // The trimmed value of the first line of that name (letter case ignored); nothing when there is no such line.
    static std::optional<QString> Text(const QStringList& userValues, const QString& name);
    // The value when it is an integer text; nothing otherwise (the computed value is used then).
    static std::optional<int> Integer(const QStringList& userValues, const QString& name);
    // The value when it is a number with "." decimals; nothing otherwise.
    static std::optional<double> Number(const QStringList& userValues, const QString& name);
};
