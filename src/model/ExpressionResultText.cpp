/*
 * Builds a fresh interpreter on the character for each call and formats its result; errors are not
 * caught here.
 */
#include "model/ExpressionResultText.h"

#include "datastore/text/NumberFormat.h"
#include "model/TQIROInterpreter.h"

QString ExpressionResultText(TPC& character, const QString& expression) {
    TQIROInterpreter interpreter(character);
    return FloatToStrGeneral(interpreter.Evaluate(expression));
}
