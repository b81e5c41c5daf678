#pragma once

#include <QDialog>

class Database;
class QComboBox;
class QLabel;
class QPushButton;

// "Select Setting": the settings of the list, to choose the one opened at the next start. The setting of this run
// (CurrentSettingName, any letter case) is chosen at first, else the first one; its description shows below.
class TfrmSelectSetting : public QDialog {
    Q_OBJECT
public:
    // Reads the rows of the settings list by a read-only query (no cursor moves).
    explicit TfrmSelectSetting(const Database& settingsList, QWidget* parent = nullptr);

    // The name of the chosen setting (the list's text).
    QString ChosenName() const;
    // Shows the description of the chosen setting, or "<<error>>" and a note when its row has gone.
    void cboSettingChange();

    QComboBox* cboSetting = nullptr;
    QLabel* lblDescription = nullptr;
    QPushButton* btnSelect = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    const Database& db;
};
