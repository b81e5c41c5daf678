#pragma once

#include "creation/TfrmQuickPick.h"

// The quick pick of skills and spells: items "Name (Type)", pick sets *.qps, and category filters in the hidden
// Action menu (Ctrl+S spells, Ctrl+P psionics, Ctrl+M maneuvers, Ctrl+E elixirs, Ctrl+W super powers, Ctrl+V voodoo,
// Ctrl+O ordinary skills), each checking exactly the categories whose name passes and refreshing.
class TfrmQuickPickSkills : public TfrmQuickPick {
    Q_OBJECT

public:
    enum class CategoryFilter { Spells, Psionics, Maneuvers, Elixirs, SuperPowers, Voodoo, Ordinary };

    TfrmQuickPickSkills(TDM1& dm, int prevSelectionOption, QWidget* parent = nullptr);

    QString GetFileFilter() const override;
    static bool Passes(CategoryFilter filter, const QString& categoryName);
    void ShowOnly(CategoryFilter filter);

    QAction* ShowSpellsOnly1 = nullptr;
    QAction* ShowPsionicsOnly1 = nullptr;
    QAction* ShowManeuversOnly1 = nullptr;
    QAction* ShowElixirsOnly1 = nullptr;
    QAction* ShowSuperPowersOnly1 = nullptr;
    QAction* ShowVoodooOnly1 = nullptr;
    QAction* ShowOrdinaryNonPsionicsandNonSpellsskillsonly1 = nullptr;
};
