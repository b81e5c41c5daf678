#pragma once

#include "exchange/McEquipment.h"

#include <QDialog>

class Database;
class QComboBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

// "Import from MAKECHAR": the equipment items of a MAKECHAR data file, each checked, to be added to the possessions
// catalog at the chosen tech level.
class TfrmImportMakeChar : public QDialog {
    Q_OBJECT
public:
    explicit TfrmImportMakeChar(Database& db, QWidget* parent = nullptr);

    // Lists the items of the file, every one checked; the file's titles follow the caption. False, after showing
    // why, when the file cannot be read.
    bool LoadDataFile(const QString& fileName);
    // After confirmation adds the checked items and closes with OK.
    void bbAddImportedItemsClick();

    QLabel* lblFilename = nullptr;
    QListWidget* CheckListBox1 = nullptr;
    QComboBox* icTL = nullptr;
    QProgressBar* Gauge1 = nullptr;
    QPushButton* bbAddImportedItems = nullptr;
    QPushButton* bbCancel = nullptr;

private:
    Database& db;
    QList<McEquipmentReader::Item> items;
};
