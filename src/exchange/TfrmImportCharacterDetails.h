#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;

// "DPX Import Character Details": the tech level and the society literacy of an imported character. However it is
// closed, the combos are taken as they stand.
class TfrmImportCharacterDetails : public QDialog {
    Q_OBJECT
public:
    explicit TfrmImportCharacterDetails(QWidget* parent = nullptr);

    // Preselects tech level 7 and a literate society.
    void FormCreate();
    // Shows the dialog modally and hands back the tech level and the literacy (0 to 2) chosen.
    static void Ask(QWidget* parent, int& techLevel, int& literacy);

    QComboBox* icTL = nullptr;
    QComboBox* icLiteracy = nullptr;
    QPushButton* btnOK = nullptr;
};
