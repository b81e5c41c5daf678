/*
 * Keeps a cache of modifier-giving positions for each list. update extends a cache from the last
 * scanned index, or rebuilds it when the list shrank or the catalog load generation changed.
 * HeldModifierGivers lends its own cache to the character for its lifetime.
 */
#include "model/ModifierGivers.h"

#include "datastore/TDM1.h"
#include "datastore/catalog/TAdvDisad.h"
#include "datastore/catalog/TSkill.h"
#include "model/TPC.h"

namespace {

// Brings the positions up to date with a list of count entries, whose catalog entry at a position is entryAt.
template <typename Positions, typename EntryAt>
void update(Positions& positions, int count, int loaded, EntryAt entryAt) {
    if (count < positions.scanned || positions.generation != loaded) {
        positions.givers.clear();
        positions.scanned = 0;
        positions.generation = loaded;
    }
    // For example, with 4 scanned and a count of 6, only positions 4 and 5 are looked at.
    for (; positions.scanned < count; ++positions.scanned)
        if (auto entry = entryAt(positions.scanned); entry && !entry->Modifiers.isEmpty())
            positions.givers.append({positions.scanned, std::move(entry)});
}

} // namespace

const QList<ModifierGiver<TAdvDisad>>& ModifierGivers::AdvDisads(const TPC& pc) {
    update(advDisads, pc.AdvDisads.Count(), pc.DataModule().LoadGeneration(),
           [&pc](int i) { return pc.AdvDisads.CatalogAdvDisad(i); });
    return advDisads.givers;
}

const QList<ModifierGiver<TSkill>>& ModifierGivers::Skills(const TPC& pc) {
    update(skills, pc.Skills.Count(), pc.DataModule().LoadGeneration(),
           [&pc](int i) { return pc.Skills.CatalogSkill(i); });
    return skills.givers;
}

// The holder owns the cache only when the character holds none, so an inner holder leaves the
// outer cache in place and its destructor clears nothing.
HeldModifierGivers::HeldModifierGivers(TPC& pc) : pc(pc), owner(!pc.HeldModifierGivers()) {
    if (owner)
        pc.HoldModifierGivers(&givers);
}

HeldModifierGivers::~HeldModifierGivers() {
    if (owner)
        pc.HoldModifierGivers(nullptr);
}
