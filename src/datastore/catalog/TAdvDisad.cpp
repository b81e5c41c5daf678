/*
 * Fills an advantage entry from its catalog row and prices its levels by the complex-cost list,
 * extending past the list's end with checked arithmetic.
 */
#include "datastore/catalog/TAdvDisad.h"

#include "datastore/text/Clipper.h"
#include "datastore/text/Tokens.h"
#include "datastore/text/UDFs.h"

#include <QtNumeric>
#include <stdexcept>

namespace {

[[noreturn]] void integerOverflow() {
    throw std::overflow_error("Integer overflow");
}

} // namespace

void TAdvDisad::Assign(const TAdvDisad& row, const QString& complexCosts) {
    // The guard lets a call with the entry itself skip the copy and only rebuild the derived
    // lists.
    if (&row != this)
        *this = row;
    ModifierItems = GetTokens(Modifiers);
    for (QString& item : ModifierItems)
        item = Trim(item.toUpper());

    // Entries without complex costs hold an empty list, so CostForLevel gives 0 for every level of
    // them.
    LevelCosts = UseComplexCosts ? ReadComplexCosts(complexCosts) : QList<int>();
}

QList<int> TAdvDisad::ReadComplexCosts(const QString& complexCosts) {
    QString text = complexCosts;
    const qsizetype open = text.indexOf(QLatin1String(".."));
    if (open >= 0) {
        text = Trim(text.left(open));
        if (text.endsWith(u'|'))
            text = Trim(text.chopped(1));
    }
    QList<int> costs;
    return SplitIntegers(text, QStringLiteral("|"), costs);
}

int TAdvDisad::CostForLevel(int level) const {
    const int n = int(LevelCosts.size());
    if (level < 1 || n == 0)
        return 0;
    if (level <= n)
        return LevelCosts[level - 1];
    const int last = LevelCosts[n - 1];
    if (n == 1)
        return last;
    int step = 0;
    int rise = 0;
    int cost = 0;
    // Example: costs {5, 10, 20} and level 5 give step 10, rise 10 × 2 = 20 and cost 20 + 20 = 40;
    // any step that overflows int throws instead of wrapping.
    if (qSubOverflow(last, LevelCosts[n - 2], &step) || qMulOverflow(step, level - n, &rise) ||
        qAddOverflow(last, rise, &cost))
        integerOverflow();
    return cost;
}
