/*
 * Decides a character's encumbrance level by comparing the weight of the possessions in use with
 * five limits made from ST. Limits reads any "[ENCUMBRANCE:" overrides from advantage catalogs,
 * and WeightInUse sums the possessions with one catalog lookup. Level combines the two through
 * LevelOf and annotates the result.
 */
#include "model/Encumbrance.h"

#include "datastore/TDM1.h"
#include "datastore/catalog/TAdvDisad.h"
#include "datastore/text/Clipper.h"
#include "datastore/text/UDFs.h"
#include "model/Annotation.h"
#include "model/TPC.h"

#include <algorithm>

namespace {

const QString kEncumbranceTag = QStringLiteral("[ENCUMBRANCE:");

} // namespace

Encumbrance::Thresholds Encumbrance::Limits() const {
    std::array<int, 5> multipliers{2, 4, 6, 12, 20};
    for (int i = 0; i < pc.AdvDisads.Count(); ++i) {
        const auto advantage = pc.AdvDisads.CatalogAdvDisad(i);
        if (!advantage)
            continue;
        // Only the first tag in an advantage's modifiers is read. Each advantage that has one
        // overwrites all five multipliers, so the last one wins.
        const qsizetype start = advantage->Modifiers.indexOf(kEncumbranceTag);
        if (start < 0)
            continue;
        const qsizetype from = start + kEncumbranceTag.size();
        const qsizetype end = advantage->Modifiers.indexOf(u']', from);
        const QString text = advantage->Modifiers.mid(from, end < 0 ? -1 : end - from);
        const QStringList items = text.split(u',');
        for (size_t n = 0; n < multipliers.size(); ++n)
            multipliers[n] = qsizetype(n) < items.size() ? StrToIntOrZero(Trim(items.at(qsizetype(n)))) : 0;
        AddAnnotation(pc, " ** Encumbrance modified by Adv/Disad [" + advantage->Name + "]: " + text);
    }
    Thresholds limits{};
    for (size_t n = 0; n < limits.size(); ++n)
        limits[n] = qint16(std::clamp(qint64(pc.ST) * multipliers[n], qint64(-32768), qint64(32767)));
    return limits;
}

double Encumbrance::WeightInUse() const {
    // The catalog weights are read in one go: the sum runs after every change of a list.
    QSet<int> catalogCodes;
    for (int i = 0; i < pc.Possessions.Count(); ++i) {
        const TPossession& possession = *pc.Possessions.Items(i);
        if (possession.InUse && !possession.UsesCustomWeight)
            catalogCodes.insert(possession.PossessionCode);
    }
    const QHash<int, double> catalogWeights = pc.CatalogPossessionWeights(catalogCodes);

    double weight = 0;
    for (int i = 0; i < pc.Possessions.Count(); ++i) {
        const TPossession& possession = *pc.Possessions.Items(i);
        if (!possession.InUse)
            continue;
        const double perItem = possession.UsesCustomWeight ? possession.CustomWeightPerItem
                                                           : catalogWeights.value(possession.PossessionCode, 0.0);
        weight += possession.Quantity * perItem;
    }
    return weight;
}

int Encumbrance::LevelOf(double weight, const Thresholds& limits) {
    int level = 0;
    // A weight equal to a limit stays at that level, and the loop stops at the first limit not
    // exceeded. Limits 20, 40, 60, 120, 200 and weight 45 give 2.
    while (level < int(limits.size()) && weight > limits[size_t(level)])
        ++level;
    return level;
}

int Encumbrance::Level() const {
    const int level = LevelOf(WeightInUse(), Limits());
    AddAnnotation(pc, QStringLiteral("Encumbrance=%1").arg(level));
    return level;
}
