#pragma once

#include <QtGlobal>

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
    qint16 FatigueAttribute = 0;
    qint16 FatigueModifier = 0;
    qint16 WillAttribute = 2;
    qint16 WillModifier = 0;
    qint16 HitPointsAttribute = 3;
    qint16 HitPointsModifier = 0;

    // A modified character is saved without asking whenever it would be replaced or closed.
    bool AutoSave = false;
};
