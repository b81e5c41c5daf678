#pragma once

#include <QString>
#include <stdexcept>

// The error of a formula that cannot be read or evaluated; its text is shown to the user as it is.
class EvaluationError : public std::runtime_error {
public:
    explicit EvaluationError(const QString& message) : std::runtime_error(message.toStdString()) {}

    QString message() const { return QString::fromStdString(what()); }
};
