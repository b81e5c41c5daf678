/*
 * Reads protection from the catalog records of the character's possessions, found through
 * TPC::CatalogPossession; a possession the catalog lacks counts for nothing. ByGroup takes each
 * possession in use, picks the value of the requested kind and applies it to every location group
 * whose bit g is set in CoveredLocations::Groups of its Covers. ShieldText and HasShield look at
 * every possession, in use or not.
 */
#include "model/ArmourProtection.h"

#include "datastore/catalog/PossessionRecord.h"
#include "model/CoveredLocations.h"
#include "model/TPC.h"

#include <algorithm>

int ArmourProtection::valueOf(const PossessionRecord& record, Kind kind) {
    switch (kind) {
    case Kind::PD:
        return record.PD;
    case Kind::PDvsImpaling:
        return record.PDvsImpaling;
    case Kind::DR:
        return record.DR;
    case Kind::DRvsImpaling:
        return record.DRvsImpaling;
    }
    return 0;
}

bool ArmourProtection::record(int index, PossessionRecord& into) const {
    const TPossession* possession = pc.Possessions.Items(index);
    return possession && pc.CatalogPossession(possession->PossessionCode, into);
}

ArmourProtection::Groups ArmourProtection::ByGroup(Kind kind) const {
    // Only PD kinds take the best value per group and keep shields apart; for DR kinds a shield
    // sums into armour like any other item.
    const bool best = kind == Kind::PD || kind == Kind::PDvsImpaling;
    Groups armour{};
    Groups shields{};
    for (int i = 0; i < pc.Possessions.Count(); ++i) {
        PossessionRecord item;
        if (!pc.Possessions.Items(i)->InUse || !record(i, item))
            continue;
        const int value = valueOf(item, kind);
        // Items whose value of this kind is 0 or less add nothing.
        if (value <= 0)
            continue;
        const unsigned covered = CoveredLocations::Groups(item.Covers);
        Groups& target = best && item.ItemType == kShield ? shields : armour;
        for (size_t g = 0; g < target.size(); ++g) {
            if (!(covered & (1u << g)))
                continue;
            target[g] = best ? std::max(target[g], value) : target[g] + value;
        }
    }
    // Example: armour PD 2 and 3 over a group and a shield PD 1 there give 3 + 1 = 4.
    for (size_t g = 0; g < armour.size(); ++g)
        armour[g] += shields[g];
    return armour;
}

QString ArmourProtection::ShieldText() const {
    int pd = 0;
    int pdVsImpaling = 0;
    for (int i = 0; i < pc.Possessions.Count(); ++i) {
        PossessionRecord item;
        if (!record(i, item) || item.ItemType != kShield || (item.PD == 0 && item.PDvsImpaling == 0))
            continue;
        pd += item.PD;
        pdVsImpaling += item.PDvsImpaling;
    }
    if (pd == 0 && pdVsImpaling == 0)
        return {};
    if (pdVsImpaling != 0)
        return QString::number(pd) + " / " + QString::number(pdVsImpaling) + " (vs imp.)";
    return QString::number(pd);
}

bool ArmourProtection::HasShield() const {
    for (int i = 0; i < pc.Possessions.Count(); ++i) {
        PossessionRecord item;
        if (record(i, item) && item.ItemType == kShield)
            return true;
    }
    return false;
}
