#pragma once

#include <QString>

class TPC;

// The value of an expression tried against the character, as the general number text of the current locale
// ("2.5", "-1", "1E20"). The errors of the evaluation (EvaluationError, ConversionError) pass to the caller.
QString ExpressionResultText(TPC& character, const QString& expression);
