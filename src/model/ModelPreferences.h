#pragma once

// The preferences the character model reads, as one value the main window hands to each character (it reads them
// from the section "Preferences" of QIRO.INI). The rule switches are all on at program start; AutoSave is off.
struct ModelPreferences {
    // Rule switches of the cost, default, modifier and race rules.
    bool CheckDefaults = true;
    bool CheckManeuverDefaults = true;
    bool CheckModifiers = true;
    bool SpellCostLessThan1 = true;
    bool ShowDefaultBlock = true;
    bool AlwaysUseEnhLimits = true;
    bool RacialAttributeBonuses = true;

    // Limitations take at most 75 % off a cost.
    bool LimitMax75 = true;
    // The cost run tells the user which entries it added to meet prerequisites.
    bool WarnPreReqs = true;

    // The attribute (0 ST, 1 DX, 2 IQ, 3 HT) and the modifier that give the base of fatigue, will and hit points.
    int FatigueAttribute = 0;
    int FatigueModifier = 0;
    int WillAttribute = 2;
    int WillModifier = 0;
    int HitPointsAttribute = 3;
    int HitPointsModifier = 0;

    // A modified character is saved without asking whenever it would be replaced or closed.
    bool AutoSave = false;
};
