/*
 * Each Add function appends one optional block's lines to the caller's list and never clears it.
 * The per-entry detail blocks go through addGroup, which skips entries without lines and separates
 * groups by an empty line. CostBreakdown instead recalculates the character under annotation and
 * returns the breakdown the character collected.
 */
#include "output/PrintOptionalInfo.h"

#include "datastore/TDM1.h"
#include "datastore/catalog/PossessionRecord.h"
#include "datastore/catalog/TAdvDisad.h"
#include "datastore/catalog/TSkill.h"
#include "datastore/text/Clipper.h"
#include "datastore/text/NumberFormat.h"
#include "model/Annotating.h"
#include "model/ModifierGivers.h"
#include "model/TPC.h"
#include "model/TPCAdvDisads.h"
#include "model/TPCSkills.h"
#include "model/TPossessions.h"
#include "shell/CostBreakdown.h"

namespace {

// Example: starting from an empty list, the groups {a}, {} and {b, c} give a, an empty line, b and
// c. There is no leading empty line and nothing for the empty group.
void addGroup(QStringList& lines, const QStringList& group) {
    if (group.isEmpty())
        return;
    if (!lines.isEmpty())
        lines << QString();
    lines << group;
}

} // namespace

void PrintOptionalInfo::AddMiscellaneousInfo(TPC& pc, QStringList& lines) {
    lines << QStringLiteral("Tech Level: ") + QString::number(pc.TechLevel);
    lines << QStringLiteral("Game Name: ") + pc.GameName;
    if (pc.UseInPlay)
        lines << QStringLiteral("Character is in play");
    if (pc.UseEnhancedST)
        lines << QStringLiteral("Character uses Enhanced ST");
    if (pc.UseAsTemplate)
        lines << QStringLiteral("Character can be used as a Template");
    if (pc.UseAsRace)
        lines << QStringLiteral("Character defines a race");
    // The values below each ask for a modifier of their name: the entries that give modifiers are listed once.
    const HeldModifierGivers givers(pc);
    lines << QStringLiteral("Encumbrance: ") + QString::number(pc.EncumbranceLevel());
    lines << QStringLiteral("Will: ") + QString::number(pc.Will());
    lines << QStringLiteral("Hearing: ") + QString::number(pc.Hearing());
    lines << QStringLiteral("Vision: ") + QString::number(pc.Vision());
    lines << QStringLiteral("Smelling: ") + QString::number(pc.Smelling());
    lines << QStringLiteral("Tasting: ") + QString::number(pc.Tasting());
    lines << QStringLiteral("Money: ") + MoneyText(pc.Money);
}

void PrintOptionalInfo::AddRaceSpecs(TPC& pc, QStringList& lines) {
    TPC* race = pc.Race();
    // The name is trimmed and upper-cased, so "human" or " Human " is skipped too.
    if (!race || Trim(race->Name).toUpper() == QLatin1String("HUMAN"))
        return;
    const struct {
        const char* name;
        int value;
    } attributes[] = {{"ST", race->ST}, {"DX", race->DX}, {"IQ", race->IQ}, {"HT", race->HT}};
    QStringList differences;
    for (const auto& attribute : attributes) {
        // Differences are taken from 10. For example, ST 12 gives "\tST+2" and DX 9 gives
        // "\tDX-1", where the minus comes from number(); an attribute of 10 gives no line. The
        // heading and its empty line appear only when some attribute differs.
        const int difference = attribute.value - 10;
        if (difference != 0)
            differences << QLatin1Char('\t') + QLatin1String(attribute.name) + (difference > 0 ? QStringLiteral("+") : QString()) +
                               QString::number(difference);
    }
    if (!differences.isEmpty())
        lines << QStringLiteral("Attributes:") << differences << QString();
    if (race->Skills.Count() > 0) {
        lines << QStringLiteral("Skills:");
        for (int i = 0; i < race->Skills.Count(); ++i) {
            const TAbility& entry = *race->Skills.Items(i);
            const auto skill = race->Skills.CatalogSkill(i);
            // A skill missing from the catalog still gets a line, with an empty name.
            QString line = QLatin1Char('\t') + (skill ? skill->Name : QString()) + QStringLiteral(": ") +
                           QString::number(entry.Level);
            if (entry.RacialSkillBonus)
                line += QStringLiteral(" (bonus)");
            lines << line;
        }
        // Only the skills block ends with an empty line. The advantage block is the last one and
        // adds none.
        lines << QString();
    }
    if (race->AdvDisads.Count() > 0) {
        lines << QStringLiteral("Advantages/Disadvantages:");
        for (int i = 0; i < race->AdvDisads.Count(); ++i) {
            const auto advantage = race->AdvDisads.CatalogAdvDisad(i);
            QString line = QLatin1Char('\t') + (advantage ? Trim(advantage->Name) : QString());
            // The level is shown only for multi-level catalog entries; level 3 gives "+3".
            if (advantage && advantage->MultiLevel)
                line += QLatin1Char('+') + QString::number(race->AdvDisads.Items(i)->Level);
            lines << line;
        }
    }
}

void PrintOptionalInfo::AddAdvDisadSpecs(TPC& pc, QStringList& lines) {
    for (int i = 0; i < pc.AdvDisads.Count(); ++i)
        addGroup(lines, pc.AdvDisads.InfoLines(i));
}

void PrintOptionalInfo::AddSkillSpecs(TPC& pc, QStringList& lines) {
    for (int i = 0; i < pc.Skills.Count(); ++i)
        addGroup(lines, pc.Skills.InfoLines(i));
}

void PrintOptionalInfo::AddPossessionSpecs(TPC& pc, QStringList& lines) {
    // A possession missing from the catalog has no lines (the lists report it).
    PossessionRecord scratch;
    for (int i = 0; i < pc.Possessions.Count(); ++i)
        if (const PossessionRecord* record =
                pc.CatalogPossessionRecord(pc.Possessions.Items(i)->PossessionCode, scratch))
            addGroup(lines, CatalogInfoLines::PossessionInfoLines(*record));
}

QStringList PrintOptionalInfo::CostBreakdown(TPC& pc) {
    // Held until the function returns, so the recalculation and the derived values below both run
    // annotated.
    const Annotating annotating(pc);
    pc.SkillsCostCache = -1.0f;
    pc.Recalculate();
    // A "Various" heading with its underline, set off by empty lines, goes after the recalculated
    // costs so the derived values follow under it.
    pc.Breakdown << QString() << QStringLiteral("Various") << QStringLiteral("-------") << QString();
    // The last argument is true when the preference ShowDefaultBlock is set or the character has a
    // shield.
    CostBreakdown::AnnotateDerivedValues(pc, false, pc.Preferences().ShowDefaultBlock || pc.HasShield());
    // Returned by value, so later changes to pc.Breakdown do not reach the caller's list.
    return pc.Breakdown;
}
