/*
 * Sets skill levels from points by raising the level one step at a time and calling pc.SkillCost
 * after each step, with kMaxRaises bounding every loop.
 */
#include "model/SkillLevelRules.h"

#include "model/TPC.h"

void SkillLevelRules::BuySkillWithPoints(int index, float points) {
    TAbility* entry = pc.Skills.Items(index);
    if (!entry || entry->UsesCustomCost)
        return;
    entry->Level = 1;
    float cost = pc.SkillCost(index);
    // E.g. points 4, costs 1, 2, 4, 8 for levels 1 to 4: the loop ends at level 4 costing 8, then
    // steps back to 3.
    for (int raises = 0; raises < kMaxRaises && cost <= points; ++raises) {
        ++entry->Level;
        cost = pc.SkillCost(index);
    }
    // The last raise went past the points: one level back.
    if (cost > points && entry->Level > 1) {
        --entry->Level;
        pc.SkillCost(index);
    }
}

void SkillLevelRules::RaiseSkillToCost(int index, float points) {
    TAbility* entry = pc.Skills.Items(index);
    if (!entry || entry->UsesCustomCost)
        return;
    float cost = pc.SkillCost(index);
    for (int raises = 0; raises < kMaxRaises && cost < points; ++raises) {
        ++entry->Level;
        cost = pc.SkillCost(index);
    }
}

void SkillLevelRules::SetMinimumSkillLevel(int index) {
    RaiseSkillToCost(index, pc.Skills.IsSpell(index) ? 1.0f : 0.5f);
}
