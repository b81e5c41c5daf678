#pragma once

#include "shell/SideWindow.h"

class QAction;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// A dice roller beside the main window: one, two or three dice, the faces and their sum shown, the last total put on
// the clipboard by Copy (Ctrl+C here, or Ctrl+Q in the main window, which rolls first).
class TfrmQuickRoll : public SideWindow {
    Q_OBJECT

public:
    TfrmQuickRoll();

    // Rolls the chosen number of dice: the text shows the faces and, for more than one die, their sum.
    void bbQuickRollClick();
    // Puts the last total on the clipboard as a whole number.
    void Copy1Click();

    int LastTotal() const { return lastTotal; }

    QGroupBox* rgDices = nullptr;
    QRadioButton* rb1d6 = nullptr;
    QRadioButton* rb2d6 = nullptr;
    QRadioButton* rb3d6 = nullptr;
    QPushButton* bbQuickRoll = nullptr;
    QLabel* lblResult = nullptr;
    QAction* Copy1 = nullptr;

protected:
    bool refusesCloseWhileToggled() const override { return false; }
    // Return and Enter press the default button, Roll!.
    void keyPressEvent(QKeyEvent* event) override;

private:
    int diceCount() const;

    int lastTotal = 0;
};
