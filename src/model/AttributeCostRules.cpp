/*
 * Prices the four attributes from cost tables. AttributeCosts picks current or original levels and
 * turns each into the level paid for by subtracting a race's bonus above 10 and the bonuses
 * AttributeBonus reads from advantage modifier items. It then looks up the table cost less any
 * racial cost and lets a custom cost override it. In play it doubles the change since the original
 * levels by calling itself with forOriginal. ST goes through stCostOf, which adds the
 * no-fine-manipulators cut and the split-ST blend that FindSplitST describes.
 */
#include "model/AttributeCostRules.h"

#include "datastore/TDM1.h"
#include "datastore/catalog/AttributeCostTables.h"
#include "datastore/text/Clipper.h"
#include "datastore/text/NumberReading.h"
#include "datastore/text/UDFs.h"
#include "model/Annotation.h"
#include "model/SplitST.h"
#include "model/TPC.h"

#include <array>
#include <cmath>

namespace {

// The enumerators index every four-element array here, so their order must match kAttributeNames
// and the ST, DX, IQ, HT arrays built in AttributeCosts.
enum Attribute { kST, kDX, kIQ, kHT };

const std::array<QString, 4> kAttributeNames = {QStringLiteral("ST"), QStringLiteral("DX"), QStringLiteral("IQ"),
                                                QStringLiteral("HT")};

float stTableCost(int level, bool enhanced) {
    if (enhanced)
        return AttributeCostFromTable(level, CostTableEnhST.data(), EnhancedSTCostTableSize - 1, CostSlopeEnhST);
    return AttributeCostFromTable(level, CostTableST.data(), AttributeCostTableSize - 1, CostSlopeST);
}

float tableCost(Attribute attribute, int level) {
    switch (attribute) {
    case kST:
        return stTableCost(level, false);
    case kDX:
        return AttributeCostFromTable(level, CostTableDX.data(), AttributeCostTableSize - 1, CostSlopeDX);
    case kIQ:
        return AttributeCostFromTable(level, CostTableIQ.data(), AttributeCostTableSize - 1, CostSlopeIQ);
    case kHT:
        return AttributeCostFromTable(level, CostTableHT.data(), AttributeCostTableSize - 1, CostSlopeHT);
    }
    return 0;
}

// An integer text (digits and a leading "-") that reads as a 32-bit integer.
bool readIntegerText(const QString& text, int& value) {
    return IsIntegerText(text) && ReadInteger(text, value);
}

// One split-ST modifier item and the three switches it sets in SplitST; a modifier text holding
// several markers takes the first in this array's order.
struct SplitMarker {
    QString text;
    bool enhanced;
    bool natural;
    bool noFineManipulators;
};

const std::array<SplitMarker, 6> kSplitMarkers = {{
    {QStringLiteral("[SPLIT ST]"), false, false, false},
    {QStringLiteral("[SPLIT ST - NATURAL]"), false, true, false},
    {QStringLiteral("[SPLIT ENH ST]"), true, false, false},
    {QStringLiteral("[SPLIT ENH ST - NATURAL]"), true, true, false},
    {QStringLiteral("[SPLIT ST - NO FINE MANIPULATORS]"), false, false, true},
    {QStringLiteral("[SPLIT ENH ST - NO FINE MANIPULATORS]"), true, false, true},
}};

struct Reduction {
    QString text;
    int percent;
};

// Percentages summed into SplitST::ReductionPercent, used only by a natural split; "[NO FATIGUE
// BONUS -- SPELLS ONLY]" does not contain "[NO FATIGUE BONUS]", so one item counts 20 or 30, not
// both.
const std::array<Reduction, 4> kSplitReductions = {{
    {QStringLiteral("[NO FATIGUE BONUS]"), 30},
    {QStringLiteral("[NO FATIGUE BONUS -- SPELLS ONLY]"), 20},
    {QStringLiteral("[NO JUMPING BONUS]"), 5},
    {QStringLiteral("[DOESN'T AFFECT SKILLS]"), 5},
}};

} // namespace

void AttributeCostRules::AttributeCosts(float& stCost, float& dxCost, float& iqCost, float& htCost, bool forOriginal) {
    // forOriginal decides both the levels read and, below, whether the block is annotated and
    // whether in-play doubling runs.
    const std::array<int, 4> values =
        forOriginal ? std::array<int, 4>{pc.OriginalST, pc.OriginalDX, pc.OriginalIQ, pc.OriginalHT}
                    : std::array<int, 4>{pc.ST, pc.DX, pc.IQ, pc.HT};
    if (!forOriginal) {
        AddAnnotation(pc, QStringLiteral("Attributes"));
        AddAnnotation(pc, Replicate(u'-', 32));
    }

    // A race either lowers the levels paid for by its own attributes above 10, or, with racial attribute bonuses
    // off, takes its own attribute costs off the character's.
    std::array<int, 4> racialBonus{};
    std::array<float, 4> racialCost{};
    if (TPC* race = pc.Race()) {
        // With bonuses on, a race of ST 12 makes a character of ST 14 look up level 12, before
        // advantage bonuses; with them off the race's own four costs are subtracted instead.
        if (pc.Preferences().RacialAttributeBonuses)
            racialBonus = {race->ST - 10, race->DX - 10, race->IQ - 10, race->HT - 10};
        else
            race->AttributeCosts(racialCost[kST], racialCost[kDX], racialCost[kIQ], racialCost[kHT], false);
    }

    const std::array<bool, 4> hasCustom = {pc.HasCustomSTcost, pc.HasCustomDXcost, pc.HasCustomIQcost,
                                           pc.HasCustomHTcost};
    const std::array<float, 4> custom = {pc.CustomSTcost, pc.CustomDXcost, pc.CustomIQcost, pc.CustomHTcost};
    std::array<float, 4> costs{};
    // A custom cost stands as it is, with no table, racial or split rule; in play its doubling
    // adds nothing, since the original run returns the same custom cost.
    for (Attribute attribute : {kST, kDX, kIQ, kHT}) {
        if (hasCustom[attribute])
            costs[attribute] = custom[attribute];
        else if (attribute == kST)
            costs[kST] = stCostOf(values[kST], racialBonus[kST], racialCost[kST]);
        else
            costs[attribute] = tableCost(attribute, AttributeBonus(kAttributeNames[attribute],
                                                                   values[attribute] - racialBonus[attribute])) -
                               racialCost[attribute];
    }

    if (!forOriginal) {
        for (Attribute attribute : {kST, kDX, kIQ, kHT}) {
            if (racialCost[attribute] != 0)
                AddAnnotationFormat(
                    pc, QStringLiteral("  > %s adjusted by race: %d (cost: %s)"),
                    {kAttributeNames[attribute], racialBonus[attribute], FloatToText(racialCost[attribute])});
            const QString name =
                attribute == kST && pc.UseEnhancedST ? QStringLiteral("Enhanced ST") : kAttributeNames[attribute];
            AddAnnotationFormat(pc, QStringLiteral("[%-6.3n pts] %s (level %d)"),
                                {costs[attribute], name, values[attribute]});
        }
        AddAnnotation(pc, QString());
    }

    // In play every level raised since play began costs double.
    if (pc.UseInPlay && !forOriginal) {
        // The recursive call reads the Original levels and skips both the annotation block and
        // this doubling, so it goes one level deep. Example: original 10 and current 30 give 10 +
        // (30 - 10) * 2 = 50.
        std::array<float, 4> original{};
        AttributeCosts(original[kST], original[kDX], original[kIQ], original[kHT], true);
        for (Attribute attribute : {kST, kDX, kIQ, kHT})
            costs[attribute] = original[attribute] + (costs[attribute] - original[attribute]) * 2;
    }

    stCost = costs[kST];
    dxCost = costs[kDX];
    iqCost = costs[kIQ];
    htCost = costs[kHT];
}

// The ST cost: the table cost of the paid-for level (the enhanced table with UseEnhancedST) less
// the racial cost, then the two optional ST rules in this order.
float AttributeCostRules::stCostOf(int value, int racialBonus, float racialCost) {
    float cost = stTableCost(AttributeBonus(QStringLiteral("ST"), value - racialBonus), pc.UseEnhancedST) - racialCost;

    // Any advantage's modifiers trigger it. Example: 33 - 13.2 = 19.8, truncated to 19.
    if (anyAdvantageModifiersContain(QStringLiteral("[NO FINE MANIPULATORS]"))) {
        cost = std::trunc(cost - cost * 40 / 100);
        AddAnnotation(pc, QStringLiteral("  > No Fine Manipulators modifier: -40% (new cost = ") + FloatToText(cost));
    }

    SplitST split;
    if (!FindSplitST(pc, split))
        return cost;

    // Against a race that splits its ST as well, the split level counts from the race's.
    int splitLevel = split.Level;
    SplitST racialSplit;
    // Example: a split at 15 against a race splitting at 12 is priced as level 15 - 12 + 10 = 13.
    if (TPC* race = pc.Race(); race && race->FindSplitST(racialSplit))
        splitLevel = split.Level - racialSplit.Level + 10;

    // The split cost is a whole number: the table value truncated, less 40 % (truncated) without fine manipulators.
    double splitCost =
        std::trunc(double(stTableCost(AttributeBonus(QStringLiteral("ST"), splitLevel), split.Enhanced)));
    // Example: a truncated split cost of 25 loses trunc(10) = 10 and becomes 15.
    if (split.NoFineManipulators)
        splitCost -= std::trunc(splitCost * 40 / 100);
    AddAnnotation(pc, QStringLiteral("  > Split ST adjustment: ") + QString::number(value) + QStringLiteral(" + ") +
                          FloatToText(splitCost) + (split.Enhanced ? QStringLiteral("(Enh.)") : QString()) +
                          (split.NoFineManipulators ? QStringLiteral("(no fine manipulators) / 2") : QString()));

    // Keeps the split cost plus the reduced rest: cost 100, split cost 40 and 40 % give 60 - 24 =
    // 36, and 40 + 36 + 0.5 = 76.5 is rounded by nearbyint in the current rounding mode.
    if (split.Natural) {
        double rest = double(cost) - splitCost;
        rest -= rest * split.ReductionPercent / 100;
        cost = float(std::nearbyint(splitCost + rest + 0.5));
        AddAnnotation(pc, QStringLiteral("  > Natural ST adjustment: -") + QString::number(split.ReductionPercent) +
                              QStringLiteral("%"));
    } else {
        // Otherwise the truncated average: cost 100 and split cost 40 give trunc(140 / 2) = 70.
        cost = float(std::trunc((splitCost + double(cost)) / 2));
    }
    return cost;
}

// Names and modifier texts are compared in upper case; an empty name leaves the value unchanged.
int AttributeCostRules::AttributeBonus(const QString& attributeName, int value) {
    const QString name = attributeName.toUpper();
    if (name.isEmpty())
        return value;
    int total = 0;
    for (int i = 0; i < pc.AdvDisads.Count(); ++i) {
        const auto advantage = pc.AdvDisads.CatalogAdvDisad(i);
        // Entries without a catalog advantage or with a blank name are skipped; the whole-text
        // check only filters before the item-by-item parse.
        if (!advantage || IsBlank(advantage->Name))
            continue;
        const QString modifiers = advantage->Modifiers.toUpper();
        if (!modifiers.contains(name))
            continue;
        QStringList pieces;
        for (QString piece : SplitTextTrim(modifiers, QStringLiteral("|"), pieces)) {
            piece.remove(u' ');
            // Spaces are removed first, so "ST + 2" reads as ST+2; a piece must start with the
            // name and have a character after it.
            if (!piece.startsWith(name) || piece.size() <= name.size())
                continue;
            // Only "+" or "-" may follow the name, so "STR+1" is not taken as an ST bonus.
            const QChar sign = piece.at(name.size());
            // "-" stays with the number, "+" does not.
            QString number;
            if (sign == u'-')
                number = piece.mid(name.size());
            else if (sign == u'+')
                number = piece.mid(name.size() + 1);
            else
                continue;
            int bonus = 0;
            if (!readIntegerText(number, bonus))
                continue;
            total += bonus;
            if (bonus >= 0)
                AddAnnotationFormat(pc, QStringLiteral("  > %s grants bonus of +%d to %s"),
                                    {advantage->Name, bonus, attributeName});
            else
                AddAnnotationFormat(pc, QStringLiteral("  > %s gives penalty of -%d to %s"),
                                    {advantage->Name, -qint64(bonus), attributeName});
        }
    }
    // Example: items ST+2 and ST-1 total 1, so value 14 is paid as 13.
    return value - total;
}

// The first advantage in list order carrying a split marker sets split, with the level of the
// character's entry; reductions come from the advantages before it, or from all when none splits.
bool AttributeCostRules::FindSplitST(const TPC& pc, SplitST& split) {
    split = SplitST();
    bool found = false;
    for (int i = 0; i < pc.AdvDisads.Count() && !found; ++i) {
        const auto advantage = pc.AdvDisads.CatalogAdvDisad(i);
        if (!advantage)
            continue;
        const QString modifiers = advantage->Modifiers.toUpper();
        for (const SplitMarker& marker : kSplitMarkers) {
            if (modifiers.contains(marker.text)) {
                split.Level = pc.AdvDisads.Items(i)->Level;
                split.Enhanced = marker.enhanced;
                split.Natural = marker.natural;
                split.NoFineManipulators = marker.noFineManipulators;
                found = true;
                break;
            }
        }
        // Only the advantages before the one that splits ST reduce it.
        if (found)
            break;
        for (const Reduction& reduction : kSplitReductions)
            if (modifiers.contains(reduction.text))
                split.ReductionPercent += reduction.percent;
    }
    // A natural split without any reduction item defaults to 40 %.
    if (split.Natural && split.ReductionPercent == 0)
        split.ReductionPercent = 40;
    return found;
}

bool AttributeCostRules::anyAdvantageModifiersContain(const QString& upperCaseText) const {
    for (int i = 0; i < pc.AdvDisads.Count(); ++i) {
        const auto advantage = pc.AdvDisads.CatalogAdvDisad(i);
        if (advantage && advantage->Modifiers.toUpper().contains(upperCaseText))
            return true;
    }
    return false;
}
