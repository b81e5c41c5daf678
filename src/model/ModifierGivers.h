#pragma once

#include <QList>

#include <memory>

class TAdvDisad;
class TPC;
class TSkill;

// An entry of a character's list at its position, with the catalog entry it was found under.
template <typename Entry> struct ModifierGiver {
    int position = -1;
    std::shared_ptr<const Entry> entry;
};

// The positions of a character's advantages and skills whose catalog entries have modifier items, with those catalog
// entries, in list order: the only entries the modifier rules take anything from. Held while the skills are costed, where every costed skill
// looks at every entry. The positions are brought up to date on each look: entries appended since the last look
// (prerequisites add entries while the skills are costed) are looked at, and a list that shrank, or catalog lists
// loaded again, make the whole list looked at afresh. Entries must not be replaced or moved in place while held.
class ModifierGivers {
public:
    const QList<ModifierGiver<TAdvDisad>>& AdvDisads(const TPC& pc);
    const QList<ModifierGiver<TSkill>>& Skills(const TPC& pc);

private:
    template <typename Entry> struct Positions {
        QList<ModifierGiver<Entry>> givers;
        int scanned = 0;
        int generation = -1;
    };
    Positions<TAdvDisad> advDisads;
    Positions<TSkill> skills;
};

// Holds the modifier givers of a character for the life of the object (unless an outer holder already does): a run
// that asks for many modifiers without changing the lists (every skill costed, every derived value annotated).
class HeldModifierGivers {
public:
    explicit HeldModifierGivers(TPC& pc);
    ~HeldModifierGivers();
    HeldModifierGivers(const HeldModifierGivers&) = delete;
    HeldModifierGivers& operator=(const HeldModifierGivers&) = delete;

private:
    TPC& pc;
    const bool owner;
    ModifierGivers givers;
};
