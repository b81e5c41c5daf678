#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

class TAdvDisad;
class TPC;

// The point costs of a character's advantages, disadvantages and quirks: one advantage by its catalog values,
// enhancements and limitations, cases by society literacy, nullifying entries and the race's share, and the three
// section totals with the race's total, the racial readjustment and the in-play charge. While the character's
// Annotate flag is set every step appends its explanation lines to the character's Breakdown. A cost or sum outside
// the 32-bit range raises std::overflow_error.
//
// One object serves one costing: it keeps what it learnt of the character's entries (the nullifying modifier items)
// only as long as the list of advantages keeps its length.
class AdvDisadCosts {
public:
    explicit AdvDisadCosts(TPC& pc);
    ~AdvDisadCosts();
    AdvDisadCosts(const AdvDisadCosts&) = delete;
    AdvDisadCosts& operator=(const AdvDisadCosts&) = delete;

    // The cost of the advantage at the index (0 outside the list), stored in its Cost: its custom cost truncated;
    // else 0 when the race holds the same entry at the same level; else the catalog cost of its level, adjusted by
    // its enhancements and limitations, replaced by the case of the character's society literacy, nullified by a
    // "[!NAME]" item of any of the character's advantages, and less the race's share of it.
    qint32 AdvDisadCost(int index);

    // The three section totals: the race's total, every quirk (its custom cost or -1), every advantage in list order
    // after its prerequisite check (a positive cost to the advantages, the rest to the disadvantages) and the cost
    // of the race's advantages the character lacks taken back. In play the change since the last run is charged to
    // the unspent points. Entries the prerequisite checks add are costed in the same run and reported.
    void AdvDisadQuirkCosts(qint32& advantages, qint32& disadvantages, qint32& quirks);

private:
    struct Nullifier;

    qint32 baseCost(const TAdvDisad& advDisad, int level) const;
    qint32 withEnhancementsAndLimitations(qint32 cost, const TAdvDisad* advDisad, int index);
    qint32 societyLiteracyCase(qint32 cost, const TAdvDisad& advDisad) const;
    qint32 nullified(qint32 cost, const TAdvDisad& advDisad);
    qint32 lessRaceShare(qint32 cost, int index) const;
    // The race holds the same entry (code and description) and, for a multi-level one, at the same level.
    bool carriedByRace(int index) const;
    // The index of the race's entry of the same code and description; -1 without a race or such an entry.
    int raceIndexOf(int index) const;
    // "Racial advantage", "Racial quirk" or "Racial disadvantage" (multi-level: " (racially known at n)") when the
    // race has an entry of the code; empty otherwise.
    QString racialNote(int index, const TAdvDisad* advDisad) const;
    // Minus the costs of the race's entries that the character lacks.
    qint64 raceReadjustment();
    qint32 quirksTotal();
    const std::vector<Nullifier>& nullifiers();

    TPC& pc;
    std::vector<Nullifier> nullifierItems;
    int nullifiersCounted = -1; // number of advantages nullifierItems was gathered from; -1 before
};
