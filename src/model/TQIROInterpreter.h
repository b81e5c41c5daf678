#pragma once

#include "model/TInterpreter.h"

#include <QString>
#include <QStringList>

class TPC;

// The formula interpreter bound to one character: the attributes ST, DX, HT and IQ are its variables, the name
// PARRY_SKILL stands for the character's parry skill, and the game functions of the user-value formulas read the
// character's skills and the catalog's skill groups. The character is not owned and must outlive the interpreter.
//
// Functions (names without regard to case; n a number, s a skill or group name; true is 1, false 0):
//   MAX(n,n) MIN(n,n) EQUAL(n,n) LT(n,n) LE(n,n) GT(n,n) GE(n,n) IIF(n,n,n) POWER(n,n) ROUNDDOWN(n) ROUNDUP(n)
//   SKILLINGROUP(s,s) HASSKILL(s) SKILLCOST(s) SKILLLEVEL(s)
// A numeric argument is evaluated again as a formula of its own (variables, no functions), so a string such as
// "ST*2" handed to a numeric function counts as its value.
class TQIROInterpreter : public TInterpreter {
public:
    explicit TQIROInterpreter(TPC& character);

    // Raises "Unknown function: <name>" for a name that is none of the above, and a message naming the function when
    // it is given fewer arguments than it reads. Arguments beyond those are ignored.
    double CallFunction(const QString& name, const QStringList& arguments) override;

    // The value of the text after the attributes are set as variables and every PARRY_SKILL (any case) is replaced by
    // the character's parry skill as a string literal. With no parry skill the name stays and counts as a variable
    // (0).
    double Evaluate(const QString& text) override;
    double EvaluateTraced(const QString& text, QStringList& lines) override;

    TPC& Character() const { return pc; }

private:
    QString Prepare(const QString& text);

    TPC& pc;
};
