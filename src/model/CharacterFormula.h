#pragma once

#include <QString>

class TPC;

// A formula of the user-value catalog evaluated against one character by a fresh game-function interpreter.
class CharacterFormula {
public:
    // The value of the text. A formula that cannot be evaluated, or whose value is infinite or not a number (a
    // division by a zero result), shows its error and gives 0.
    static double Evaluate(TPC& pc, const QString& text);
};
