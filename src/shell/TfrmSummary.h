#pragma once

#include "shell/SideWindow.h"

class QLabel;
struct PointSummary;

// The point summary beside the main window: the points spent on attributes, advantages, disadvantages, quirks and
// skills, and their total. Its labels are written only by the main window's summary recalculation; printing and the
// cost breakdown read them back. A section that gives points back shows green, any other red, each darkened or
// lightened as far as it takes to read on the scheme's value shapes.
class TfrmSummary : public SideWindow {
    Q_OBJECT

public:
    TfrmSummary();

    // Writes the six value labels and colours the five sections.
    void ShowSummary(const PointSummary& summary);
    // The colour of a section label for its text.
    static void ColorPointLabel(QLabel* label);

    QLabel* lblAttributes = nullptr;
    QLabel* lblAdvantages = nullptr;
    QLabel* lblDisadvantages = nullptr;
    QLabel* lblQuirks = nullptr;
    QLabel* lblSkills = nullptr;
    QLabel* lblTotal = nullptr;
};
