#pragma once

class QComboBox;

// A combo box whose box is narrower than its lines (it holds a code, the list shows the code's whole line): its
// drop-down list is made as wide as its longest line, so no line is cut short. Call it once the lines are in.
class ComboListWidth {
public:
    static void fitToLines(QComboBox& combo);
};
