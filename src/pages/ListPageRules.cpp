/*
 * Standalone conversions and checks on list page cell values; the numeric ones throw
 * ConversionError instead of returning a value out of bounds.
 */
#include "pages/ListPageRules.h"

#include "datastore/text/ConversionError.h"
#include "model/CostArithmetic.h"

#include <limits>

namespace ListPageRules {

QString EnhLimSTR(const QString& memo) {
    QString text = memo;
    // Only "\r\n" pairs are joined: "a\r\nb\r\n" gives "a;b;" and then "a;b", while a lone "\n"
    // stays in the text.
    text.replace(QStringLiteral("\r\n"), QStringLiteral(";"));
    if (text == QStringLiteral(";"))
        return {};
    if (text.size() > 1 && text.endsWith(QLatin1Char(';')))
        text.chop(1);
    return text;
}

bool UsesCustomCost(const QVariant& customCostCell) {
    return !customCostCell.isNull() && !customCostCell.toString().isEmpty();
}

qint16 WholeCustomCost(double cell) {
    // 32767.5 rounds to the even 32768, which is out of range and refused.
    const double whole = RoundHalfToEven(cell);
    // Not a number fails both comparisons and is refused with the values out of range.
    if (!(whole >= std::numeric_limits<qint16>::min() && whole <= std::numeric_limits<qint16>::max()))
        throw ConversionError::invalidInteger(QString::number(whole, 'g', 15));
    return qint16(whole);
}

double PossessionQuantity(const QVariant& cell) {
    // A non-numeric text converts to 0 and is refused like an empty cell, with its text shown in
    // the message.
    const double quantity = cell.isNull() ? 0.0 : cell.toDouble();
    // Not a number fails the comparison and is refused as well.
    if (!(quantity >= 1.0))
        throw ConversionError(QStringLiteral("Quantity must be at least 1 (%1)")
                                  .arg(cell.isNull() ? QStringLiteral("empty") : cell.toString()));
    return quantity;
}

bool IsManeuverType(const QString& typeCode) {
    // " E " passes, while "AE" and an empty code fail; the size check comes before at(0).
    const QString type = typeCode.trimmed();
    return type.size() == 1 && QStringLiteral("AEH").contains(type.at(0));
}

QString SpellCostWarning(QChar decimalSeparator) {
    return QStringLiteral("Spell cost should never be less than 1") + decimalSeparator +
           QStringLiteral("0 points (see p. B146)");
}

} // namespace ListPageRules
