#pragma once

#include <QString>

class TPC;
struct SplitST;

// The point costs of a character's four attributes: the cost tables, racial bonuses or racial costs, the attribute
// bonuses and penalties of advantages, custom costs, enhanced and split ST, and the doubling of raises in play.
class AttributeCostRules {
public:
    explicit AttributeCostRules(TPC& pc) : pc(pc) {}

    // The four costs of ST, DX, IQ and HT, or of OriginalST .. OriginalHT with forOriginal. Annotates the
    // "Attributes" block unless forOriginal.
    void AttributeCosts(float& stCost, float& dxCost, float& iqCost, float& htCost, bool forOriginal);

    // The level the attribute is paid for: the value minus every bonus the character's advantages give to the
    // attribute by a modifier item such as ST+2 (an item ST-1 raises it by 1).
    int AttributeBonus(const QString& attributeName, int value);

    // Whether an advantage of the character grants split ST; fills the split in any case (the reduction percentage
    // also without a split).
    static bool FindSplitST(const TPC& pc, SplitST& split);

private:
    float stCostOf(int value, int racialBonus, float racialCost);
    bool anyAdvantageModifiersContain(const QString& upperCaseText) const;

    TPC& pc;
};
