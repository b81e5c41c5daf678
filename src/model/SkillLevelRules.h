#pragma once

class TPC;

// Setting a skill's level from points: buying the highest level a number of points pays for, raising a skill until
// it costs at least some points, and the minimum level of a new skill. Each step costs the skill again.
class SkillLevelRules {
public:
    explicit SkillLevelRules(TPC& pc) : pc(pc) {}

    // Sets the level to the highest the points pay for, starting from level 1 (at most 101 raises); level 1 when
    // even that costs more. Nothing for an index outside the list or a skill with a custom cost.
    void BuySkillWithPoints(int index, float points);
    // Raises the level one at a time, at most 101 times, while the skill costs less than the points. Nothing for an
    // index outside the list or a skill with a custom cost (its cost never changes with the level).
    void RaiseSkillToCost(int index, float points);
    // Raises a new skill until it costs at least 1 point (a spell) or 0.5 points (any other skill).
    void SetMinimumSkillLevel(int index);

private:
    static constexpr int kMaxRaises = 101;

    TPC& pc;
};
