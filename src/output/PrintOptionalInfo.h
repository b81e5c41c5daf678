#pragma once

#include <QStringList>

class TPC;

// The optional information blocks of the supplement, each appending its lines to a list; both writers (rich text and
// HTML) take them from here.
class PrintOptionalInfo {
public:
    // Tech level, game name, the character's kind and state, encumbrance, will, the senses and the money.
    static void AddMiscellaneousInfo(TPC& pc, QStringList& lines);
    // The race's attribute differences, skills and advantages; nothing without a race or for a human one.
    static void AddRaceSpecs(TPC& pc, QStringList& lines);
    // The catalog detail lines of every advantage, skill or possession (a possession missing from the catalog has
    // none); a group that has lines is set off from lines already present by an empty line.
    static void AddAdvDisadSpecs(TPC& pc, QStringList& lines);
    static void AddSkillSpecs(TPC& pc, QStringList& lines);
    static void AddPossessionSpecs(TPC& pc, QStringList& lines);
    // The annotated cost breakdown: the costs recalculated and every derived value computed once with the
    // character's annotation on; the annotation is off afterwards, also when a calculation fails.
    static QStringList CostBreakdown(TPC& pc);
};
