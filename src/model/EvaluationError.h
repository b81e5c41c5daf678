#pragma once

#include <QString>
#include <stdexcept>

// The error of a formula that cannot be read or evaluated; its text is shown to the user as it is.
class EvaluationError : public std::runtime_error {
public:
    explicit EvaluationError(const QString& message) : std::runtime_error(message.toStdString()) {}

    QString message() const { return QString::fromStdString(what()); }
};

// A value that is infinite or not a number arose while a formula was evaluated. The evaluation that meets it gives
// not-a-number as its result, so that the whole formula counts as giving no number.
class NonFiniteValue : public EvaluationError {
public:
    NonFiniteValue() : EvaluationError(QStringLiteral("The formula gives no number")) {}
};
