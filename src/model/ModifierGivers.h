#pragma once

#include <QList>

class TPC;

// The positions of a character's advantages and skills whose catalog entries have modifier items, in list order:
// the only entries the modifier rules take anything from. Held while the skills are costed, where every costed skill
// looks at every entry. The positions are brought up to date on each look: entries appended since the last look
// (prerequisites add entries while the skills are costed) are looked at, and a list that shrank, or catalog lists
// loaded again, make the whole list looked at afresh. Entries must not be replaced or moved in place while held.
class ModifierGivers {
public:
    const QList<int>& AdvDisads(const TPC& pc);
    const QList<int>& Skills(const TPC& pc);

private:
    struct Positions {
        QList<int> givers;
        int scanned = 0;
        int generation = -1;
    };
    Positions advDisads;
    Positions skills;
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
