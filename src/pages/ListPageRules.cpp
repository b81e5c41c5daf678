#include "pages/ListPageRules.h"

namespace ListPageRules {

QString EnhLimSTR(const QString& memo) {
    QString text = memo;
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

bool IsManeuverType(const QString& typeCode) {
    const QString type = typeCode.trimmed();
    return type.size() == 1 && QStringLiteral("AEH").contains(type.at(0));
}

QString SpellCostWarning(QChar decimalSeparator) {
    return QStringLiteral("Spell cost should never be less than 1") + decimalSeparator +
           QStringLiteral("0 points (see p. B146)");
}

} // namespace ListPageRules
