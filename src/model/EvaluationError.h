#pragma once

#include "datastore/text/UserError.h"

#include <QString>

// The error of a formula that cannot be read or evaluated; its text is shown to the user as it is.
class EvaluationError : public UserError {
public:
    using UserError::UserError;
};

// A value that is infinite or not a number arose while a formula was evaluated. The evaluation that meets it gives
// not-a-number as its result, so that the whole formula counts as giving no number.
class NonFiniteValue : public EvaluationError {
public:
    NonFiniteValue() : EvaluationError(QStringLiteral("The formula gives no number")) {}
};
