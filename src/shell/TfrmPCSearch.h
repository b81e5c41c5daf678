#pragma once

#include <QDialog>

class QButtonGroup;
class QLineEdit;
class QPushButton;

// "Search for PC": the fields to search the characters by (name, player, game), which kinds to search and how. The
// start creates it; nothing shows it yet, and nothing reads its input.
class TfrmPCSearch : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPCSearch(QWidget* parent = nullptr);

    QLineEdit* edPCName = nullptr;
    QLineEdit* edPlayerName = nullptr;
    QLineEdit* edGameName = nullptr;
    // "Both", "Templates Only", "Non-Templates Only" (ids 0 to 2).
    QButtonGroup* rgTemplates = nullptr;
    // Each a pair: the first choice id 0, the second id 1.
    QButtonGroup* rgOrigin = nullptr;
    QButtonGroup* rgDirection = nullptr;
    QButtonGroup* rgMatch = nullptr;
    QPushButton* btnStart = nullptr;
    QPushButton* btnCancel = nullptr;
};
