/*
 * Copies a catalog row into a TAdvDisad and derives two lists from it. One holds the trimmed,
 * upper-cased tokens of the "|"-separated Modifiers text; the other holds the per-level costs of
 * ComplexCosts, only when UseComplexCosts is set. CostForLevel extends those costs past the last
 * listed level.
 */
#include "datastore/TAdvDisad.h"

#include "datastore/Clipper.h"
#include "datastore/Tokens.h"
#include "datastore/UDFs.h"

#include <QtNumeric>
#include <stdexcept>

namespace {

[[noreturn]] void integerOverflow() {
    throw std::overflow_error("Integer overflow");
}

} // namespace

void TAdvDisad::Assign(const CatalogRow& row) {
    Code = row.Code;
    Name = row.Name;
    CategoryCode = row.CategoryCode;
    InitCost = row.InitCost;
    MultiLevel = row.MultiLevel;
    CostPerLevel = row.CostPerLevel;
    UseComplexCosts = row.UseComplexCosts;
    MinLevel = row.MinLevel;
    MaxLevel = row.MaxLevel;
    PreRequisites = row.PreRequisites;
    Modifiers = row.Modifiers;
    ReactionModifier = row.ReactionModifier;
    Visible = row.Visible;
    SupportEnhancementsLimits = row.SupportEnhancementsLimits;

    // Cleared so that reassigning does not keep the previous row's items.
    ModifierItems.clear();
    const int count = TokenCount(Modifiers);
    for (int n = 1; n <= count; ++n)
        ModifierItems.append(Trim(GetToken(Modifiers, n).toUpper()));

    LevelCosts = UseComplexCosts ? ReadComplexCosts(row.ComplexCosts) : QList<int>();
}

QList<int> TAdvDisad::ReadComplexCosts(const QString& complexCosts) {
    QString text = complexCosts;
    // Everything from ".." on is dropped, with a "|" just before it. For example, "5|10|15|.."
    // becomes "5|10|15", which gives [5, 10, 15].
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
    // Past the list, the cost keeps rising by the last step. With [5, 10, 15] and level 5: step
    // 15-10=5, rise 5*(5-3)=10, cost 15+10=25.
    const int last = LevelCosts[n - 1];
    // A single listed cost holds for every higher level.
    if (n == 1)
        return last;
    int step = 0;
    int rise = 0;
    int cost = 0;
    if (qSubOverflow(last, LevelCosts[n - 2], &step) || qMulOverflow(step, level - n, &rise) ||
        qAddOverflow(last, rise, &cost))
        integerOverflow();
    return cost;
}
