#pragma once

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;

// "PC Filter": the names to filter the characters on, each with its box, and which kinds to keep. Typing in a name
// checks its box; checking a box puts the focus in its name. The start creates it; nothing shows it yet, and nothing
// reads its input.
class TfrmPCFilter : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPCFilter(QWidget* parent = nullptr);

    QCheckBox* cbPCName = nullptr;
    QCheckBox* cbPlayerName = nullptr;
    QCheckBox* cbGameName = nullptr;
    QLineEdit* edPCName = nullptr;
    QLineEdit* edPlayerName = nullptr;
    QLineEdit* edGameName = nullptr;
    // "Both", "Templates Only", "Non-Templates Only" and "Both", "Races Only", "Non-Races Only" (ids 0 to 2).
    QButtonGroup* rgTemplates = nullptr;
    QButtonGroup* rgRaces = nullptr;
    QPushButton* btnSet = nullptr;
    QPushButton* btnCancel = nullptr;
};
