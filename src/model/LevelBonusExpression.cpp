/*
 * Reads the bonus and penalty texts by plain text search, not a grammar. Condition and Expression
 * each split at one operator and pass both sides to Operand, which reads attributes from the held
 * character.
 */
#include "model/LevelBonusExpression.h"

#include "datastore/text/Clipper.h"
#include "datastore/text/NumberReading.h"
#include "datastore/text/UDFs.h"
#include "model/TPC.h"

#include <array>

bool LevelBonusExpression::Condition(const QString& text) const {
    // Two-character operators come first: in ST<=12, searching for < first would leave =12 as the
    // right side, which reads as 0.
    static const std::array<QString, 6> kOperators = {QStringLiteral("<="), QStringLiteral(">="), QStringLiteral("<>"),
                                                      QStringLiteral("="),  QStringLiteral("<"),  QStringLiteral(">")};
    for (const QString& op : kOperators) {
        const qsizetype p = text.indexOf(op);
        if (p < 0)
            continue;
        const long long left = Operand(text.left(p));
        const long long right = Operand(text.mid(p + op.size()));
        if (op == u"<=")
            return left <= right;
        if (op == u">=")
            return left >= right;
        if (op == u"<>")
            return left != right;
        if (op == u"=")
            return left == right;
        if (op == u"<")
            return left < right;
        return left > right;
    }
    return false;
}

long long LevelBonusExpression::Expression(const QString& text) const {
    const QString expression = Trim(text);
    // Operators are tried in this fixed order, not by their position. Each side goes whole to
    // Operand, so a side that holds another operator is read by Operand alone.
    for (QChar op : {u'-', u'+', u'*', u'/'}) {
        qsizetype p = expression.indexOf(op);
        if (p == 0)
            p = expression.indexOf(op, 1);
        if (p < 0)
            continue;
        const long long left = Operand(expression.left(p));
        const long long right = Operand(expression.mid(p + 1));
        switch (op.unicode()) {
        case u'-':
            return left - right;
        case u'+':
            return left + right;
        case u'*':
            return left * right;
        default:
            // The division truncates, so 7/2 gives 3.
            return right == 0 ? 0 : left / right;
        }
    }
    return Operand(expression);
}

long long LevelBonusExpression::Operand(const QString& text) const {
    const QString operand = Trim(text);
    // Attribute names match only as written, in upper case after trimming, so st reads as 0.
    if (operand == u"ST")
        return pc.ST;
    if (operand == u"IQ")
        return pc.IQ;
    if (operand == u"DX")
        return pc.DX;
    if (operand == u"HT")
        return pc.HT;
    int value = 0;
    if (IsIntegerText(operand) && ReadInteger(operand, value))
        return value;
    return 0;
}
