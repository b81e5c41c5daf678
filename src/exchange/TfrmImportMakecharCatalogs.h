#pragma once

#include "exchange/McCatalogImport.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;
class TfrmMain;

// "Import from Makechar: Advantages/Disadvantages/Quirks/Skills": the entries of a MAKECHAR data file, read once the
// window is shown, imported into the advantage and skill catalogs with a report ("Report.txt" in the Import folder,
// opened afterwards). After the import, also one stopped by an error, the category orders, the catalog lists and the
// current character's costs follow the catalogs.
class TfrmImportMakecharCatalogs : public QDialog {
    Q_OBJECT
public:
    explicit TfrmImportMakecharCatalogs(TfrmMain& mainWindow, QWidget* parent = nullptr);

    // The file to read, set before the window is shown.
    QString DataFileName;

    // Reads the file into the grid when one is set and the grid is empty.
    void FormActivate();
    void bbImportClick();

    QTableWidget* sgData = nullptr;
    QCheckBox* cbAutoReplace = nullptr;
    QLabel* lblActivity = nullptr;
    QProgressBar* Gauge1 = nullptr;
    QPushButton* bbImport = nullptr;
    QPushButton* bbCancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The data module's cursors, category orders and lists, and the current character, after the catalogs changed.
    void followCatalogs();

    TfrmMain& main;
    QList<McCatalogImport::Entry> entries;
};
