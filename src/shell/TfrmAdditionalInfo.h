#pragma once

#include "shell/SideWindow.h"

class QFrame;
class QLabel;
class TPC;

// Speed, move and the encumbrance of the current character beside the main window: the load limits of the five
// encumbrance levels, with a frame around the character's own level. Printing reads the values back.
class TfrmAdditionalInfo : public SideWindow {
    Q_OBJECT

public:
    // The frame's top for each encumbrance level from 0 (none) to 3 (heavy); any higher level (extra-heavy and
    // beyond) is framed at the last row.
    static int SelectedTop(int encumbranceLevel);

    TfrmAdditionalInfo();

    // Shows the character's basic speed, move and load limits, and frames its encumbrance level.
    void ShowValues(TPC& pc);

    QLabel* dbeBasicSpeed = nullptr;
    QLabel* dbeMove = nullptr;
    QLabel* dbeEncNone = nullptr;
    QLabel* dbeEncLight = nullptr;
    QLabel* dbeEncMed = nullptr;
    QLabel* dbeEncHvy = nullptr;
    QLabel* dbeEncXHvy = nullptr;
    // The frame that marks the current encumbrance row.
    QFrame* shpSelected = nullptr;
};
