/*
 * Produces the annotated breakdown by recalculating the character while an Annotating guard is
 * held, so each cost appends its explanation lines to pc.Breakdown; the derived values are then
 * computed once for their lines, and a summary with the point total closes the list.
 */
#include "shell/CostBreakdown.h"

#include "datastore/text/UDFs.h"
#include "model/Annotating.h"
#include "model/ModifierGivers.h"
#include "model/TPC.h"

QStringList CostBreakdown::Lines(TPC& pc, const SummaryTexts& summary) {
    const Annotating annotating(pc);
    // Dropping the cached skill cost makes Recalculate work the skills out again, so their
    // explanation lines are appended too.
    pc.SkillsCostCache = -1.0f;
    pc.Recalculate();

    pc.Breakdown << QString() << QStringLiteral("Various") << QStringLiteral("-------");
    AnnotateDerivedValues(pc, true, true);

    const QString sections[] = {summary.Attributes, summary.Advantages, summary.Disadvantages, summary.Quirks,
                                summary.Skills};
    const QString captions[] = {QStringLiteral("Attributes: "), QStringLiteral("Advantages: "),
                                QStringLiteral("Disadvantages: "), QStringLiteral("Quirks: "),
                                QStringLiteral("Skills: ")};
    pc.Breakdown << QString() << QStringLiteral("Summary") << QStringLiteral("-------");
    double total = 0;
    for (int i = 0; i < 5; ++i) {
        pc.Breakdown << captions[i] + sections[i];
        // The total is the sum of the five texts read as numbers, e.g. "100", "50", "-40", "-5"
        // and "20" give 125.
        total += TextToFloat(sections[i]);
    }
    pc.Breakdown << QString() << QStringLiteral("Total Points: ") + FloatToText(total) << QString();
    return pc.Breakdown;
}

void CostBreakdown::AnnotateDerivedValues(TPC& pc, bool perception, bool block) {
    // Most values ask for a modifier of their name: the entries that give modifiers are listed once for all of them.
    const HeldModifierGivers givers(pc);
    // The values themselves are not needed here.
    pc.EncumbranceLevel();
    pc.Move();
    pc.Speed();
    pc.Dodge();
    pc.Swim();
    pc.Fatigue();
    pc.Will();
    if (perception)
        pc.Perception();
    pc.HitPoints();
    pc.Parry();
    if (block)
        pc.Block();
    pc.ThrustDamage();
    pc.SwingDamage();
    pc.CrushDamage();
    pc.Hearing();
    pc.Vision();
    pc.Smelling();
    pc.Tasting();
    pc.UserValueList();
}
