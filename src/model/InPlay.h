#pragma once

class TPC;

// The switch of a character into in-play mode: the snapshot of its attributes, points and costs from which every
// later cost run charges the difference to its unspent points.
class InPlay {
public:
    // The character's costs at the moment of the switch.
    struct Costs {
        float total = 0;     // GetTotalCost
        float skills = 0;    // SkillsCost
        float advDisads = 0; // the three totals of AdvDisadQuirkCosts together
    };

    // Switching on from off takes the snapshot; then UseInPlay := on.
    static void Set(TPC& character, bool on, const Costs& costs);
};
