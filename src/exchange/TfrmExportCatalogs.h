#pragma once

#include "exchange/CatalogPackageExport.h"

#include <QDialog>

class Database;
class QCheckBox;
class QPushButton;

// "Export Catalogs": the catalogs to put into a catalog package. Armors/Weapons/Possessions bring their skills, and
// every catalog but Quirks brings the sources.
class TfrmExportCatalogs : public QDialog {
    Q_OBJECT
public:
    explicit TfrmExportCatalogs(Database& db, QWidget* parent = nullptr);

    // The rules, run after every click on a box.
    void cbClick();
    // Exports the checked catalogs and closes the picker.
    void bbExportClick();
    CatalogPackageExport::Choice chosen() const;

    QCheckBox* cbSkills = nullptr;
    QCheckBox* cbAdvDisad = nullptr;
    QCheckBox* cbEnhLimits = nullptr;
    QCheckBox* cbPossessions = nullptr;
    QCheckBox* cbSources = nullptr;
    QCheckBox* cbQuirks = nullptr;
    QPushButton* bbExport = nullptr;
    QPushButton* bbCancel = nullptr;
private:
    Database& db;
};
