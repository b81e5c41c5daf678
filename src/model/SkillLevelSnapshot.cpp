/*
 * Records each skill entry's level and cost, keyed by the entry's address, plus the four
 * attributes. It then checks whether that record still fits the character and writes the levels
 * back: Of takes it, TakenOf and AttributesAsTaken test it, and RestoreLevels and PointsOf read
 * it.
 */
#include "model/SkillLevelSnapshot.h"

#include "model/TPC.h"

#include <QSet>

namespace {

std::array<qint16, 4> attributesOf(const TPC& pc) {
    return {pc.ST, pc.DX, pc.IQ, pc.HT};
}

} // namespace

SkillLevelSnapshot SkillLevelSnapshot::Of(const TPC& pc) {
    SkillLevelSnapshot snapshot;
    for (int i = 0; i < pc.Skills.Count(); ++i) {
        const TAbility* entry = pc.Skills.Items(i);
        // Keyed by address, so two entries of the same code are held apart; the points are the
        // Cost stored at that moment.
        snapshot.skills.insert(entry, {entry->Level, entry->Cost});
    }
    snapshot.attributes = attributesOf(pc);
    return snapshot;
}

bool SkillLevelSnapshot::TakenOf(const TPC& pc) const {
    QSet<const TAbility*> current;
    for (int i = 0; i < pc.Skills.Count(); ++i)
        current.insert(pc.Skills.Items(i));
    for (auto it = skills.cbegin(); it != skills.cend(); ++it)
        if (!current.contains(it.key()))
            return false;
    // An empty snapshot serves only a character that still has no skill.
    return !skills.isEmpty() || current.isEmpty();
}

bool SkillLevelSnapshot::AttributesAsTaken(const TPC& pc) const {
    return attributesOf(pc) == attributes;
}

void SkillLevelSnapshot::RestoreLevels(TPC& pc) const {
    for (int i = 0; i < pc.Skills.Count(); ++i) {
        TAbility* entry = pc.Skills.Items(i);
        const auto held = skills.constFind(entry);
        // Entries added after the snapshot are not in it and keep their level.
        if (held != skills.cend())
            entry->Level = held->level;
    }
}

float SkillLevelSnapshot::PointsOf(const TAbility& entry) const {
    const auto held = skills.constFind(&entry);
    return held != skills.cend() ? held->points : entry.Cost;
}
