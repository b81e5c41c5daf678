#pragma once

#include <QChar>

// The point costs of skill levels. Mental, physical and super-power costs go by the relative level (the skill level
// minus its controlling attribute); maneuver costs by the levels above the maneuver's default. Each table continues
// past its last row by a fixed step per level and costs 0 below its first row.
class SkillCostTables {
public:
    // Mental skills, rows -4 .. +5; +2 per level beyond (+4 for "V"). A difficulty other than E, A, H, V costs 0.
    static float Mental(long long relativeLevel, QChar difficulty);
    // Physical skills, rows -3 .. +5; +8 per level beyond. A difficulty other than E, A, H costs 0.
    static float Physical(long long relativeLevel, QChar difficulty);
    // Super powers, rows -4 .. +7; +4 per level beyond.
    static float SuperPower(long long relativeLevel);
    // Maneuvers, rows 1 .. 4 levels above the default; beyond: "E" +1, "A" and "H" +2 per level. Any other
    // difficulty costs 0.
    static float Maneuver(long long levelsAboveDefault, QChar difficulty);
};
