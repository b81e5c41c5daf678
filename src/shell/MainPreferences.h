#pragma once

#include "model/ModelPreferences.h"

#include <QtGlobal>

class IniFile;

// The user's preferences as the main window holds them and hands them down: the character model's rule switches,
// and what the main window, the pages, the quick picks and the import windows read. They are stored in the section
// "Preferences" of QIRO.INI; the defaults below apply where the file has no value.
struct MainPreferences {
    // The rule switches and automatic saving of the character model.
    ModelPreferences model;

    bool AutoAdjustLevels = true;
    bool AutoQPSelect = true;
    bool AutoShowClock = true;
    bool AutoHidePossessionItems = true;
    bool ShowImportErrors = false;
    bool WarnPreReqs = true;
    bool LimitMax75 = true;
    // Edited and stored; no calculation reads it.
    bool DoubleInPlayAttributeCost = true;
    bool ImportConfirmAction = true;

    // Captions on the toolbar buttons, and flat toolbar buttons.
    bool showBtnLabels = true;
    bool showFlatButtons = true;
    // Action > Delete is bound to "Del" instead of "Ctrl+Del".
    bool UseDeleteKey = false;
    bool AutoUseADWizards = true;
    // When a bought entry's name changes: 0 always ask, 1 always buy, 2 always rename.
    int nameChange = 0;
    // Adding on a list page: 0 drop-down list, 1 buy many, 2 buy by category.
    int addBehavior = 0;
    // Quick-pick selections: 0 not remembered, 1 for the session, 2 always.
    int prevSelectionOption = 0;

    // The character model's preferences, with the main window's LimitMax75 and WarnPreReqs, which the model reads too.
    ModelPreferences modelRules() const;
    // Whether the costs come out the same under both: the seven rule switches, LimitMax75 and the bases of fatigue,
    // will and hit points are equal.
    bool sameCostRules(const MainPreferences& other) const;

    // Reads every key of the section, each with the current value as its default. A 16-bit value out of its range
    // keeps the current value.
    void read(const IniFile& ini);
    // Writes every key of the section (CheckDefaults first, showFlatButtons last); booleans as 1 or 0. False when the
    // file could not be written.
    bool write(IniFile& ini) const;
};
