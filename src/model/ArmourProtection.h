#pragma once

#include <QString>
#include <array>

class TPC;
struct PossessionRecord;

// The protection of the possessions in use by location group (see CoveredLocations), and the shields' values.
// Passive defence (PD) takes per group the best armour plus the best shield; damage resistance (DR) adds up every
// item.
class ArmourProtection {
public:
    enum class Kind { PD, PDvsImpaling, DR, DRvsImpaling };
    using Groups = std::array<int, 6>;

    explicit ArmourProtection(TPC& character) : pc(character) {}

    Groups ByGroup(Kind kind) const;
    // The sums of PD and of PD vs impaling over all shields, worn or not: "3", "3 / 1 (vs imp.)", or empty when both
    // are 0.
    QString ShieldText() const;
    // Whether some possession is a shield in the catalog.
    bool HasShield() const;

    static constexpr int kShield = 3;

private:
    static int valueOf(const PossessionRecord& record, Kind kind);
    // The catalog record of the possession at the index (TPC::CatalogPossession); false, silently, when the catalog
    // lacks it.
    bool record(int index, PossessionRecord& into) const;

    TPC& pc;
};
