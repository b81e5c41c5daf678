#pragma once

#include <QString>
#include <stdexcept>

// A rule of the character model met data it cannot handle (an unknown skill type code, say). The cost run stops and
// the message reaches the user as it is.
class RuleError : public std::runtime_error {
public:
    explicit RuleError(const QString& message) : std::runtime_error(message.toStdString()) {}

    QString message() const { return QString::fromStdString(what()); }
};
