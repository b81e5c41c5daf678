#pragma once

#include <QString>

// The damage a character of a given ST does: dice and adds for a thrust and for a swing, and their text ("1d-2",
// "2d", "3d+2").
class DamageTables {
public:
    struct Damage {
        int dice = 0;
        int adds = 0;
    };

    static Damage Thrust(int st);
    static Damage Swing(int st);
    // Dice + "d", followed by the adds with their sign when they are not 0.
    static QString Text(const Damage& damage);
};
