/*
 * Evaluates a formula text against one character with a new interpreter. An EvaluationError or
 * ConversionError is shown through Services::error and gives 0, as does a result that is infinite
 * or NaN; other exceptions pass to the caller.
 */
#include "model/CharacterFormula.h"

#include "datastore/platform/Services.h"
#include "datastore/text/ConversionError.h"
#include "model/EvaluationError.h"
#include "model/TQIROInterpreter.h"

#include <cmath>

double CharacterFormula::Evaluate(TPC& pc, const QString& text) {
    double value = 0;
    try {
        TQIROInterpreter interpreter(pc);
        value = interpreter.Evaluate(text);
    } catch (const EvaluationError& error) {
        Services::error(error.message());
        return 0;
    } catch (const ConversionError& error) {
        Services::error(QString::fromStdString(error.what()));
        return 0;
    }
    if (!std::isfinite(value)) {
        Services::error("The formula gives no number: " + text);
        return 0;
    }
    return value;
}
