#pragma once

// What the modifiers of other entries do to the cost of one skill besides lowering its level: a penalty that raises
// the level paid for, and a factor on the cost (a "{cost}/2" item halves it).
struct SkillCostAdjustment {
    float CostFactor = 1;
    int LevelPenalty = 0;
};
