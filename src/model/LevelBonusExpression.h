#pragma once

#include <QString>

class TPC;

// The conditions and expressions of a skill's own BONUS( condition ): expression and PENALTY( condition ): expression
// items, read against the character's attributes. Operands are "ST", "IQ", "DX", "HT" (the attribute), an integer
// text (its value) or anything else (0). All arithmetic is on integers.
class LevelBonusExpression {
public:
    explicit LevelBonusExpression(const TPC& pc) : pc(pc) {}

    // The comparison of two operands by the first of "<=", ">=", "<>", "=", "<", ">" that the text holds; false
    // when it holds none.
    bool Condition(const QString& text) const;
    // Two operands joined by the first of "-", "+", "*", "/" that the text holds (a sign in front is passed over);
    // the operand itself without an operator. "/" is integer division; a division by zero gives 0.
    long long Expression(const QString& text) const;
    // The value of one trimmed operand.
    long long Operand(const QString& text) const;

private:
    const TPC& pc;
};
