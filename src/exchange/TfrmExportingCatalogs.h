#pragma once

#include "exchange/CatalogPackageExport.h"
#include "exchange/TfrmExporting.h"

// "Exporting Catalogs...": asks for the package file and writes the catalog package of the chosen catalogs.
class TfrmExportingCatalogs : public TfrmExporting {
    Q_OBJECT
public:
    explicit TfrmExportingCatalogs(Database& db, QWidget* parent = nullptr);
    // False when cancelled or failed.
    bool ExportCatalogs(const CatalogPackageExport::Choice& chosen);
};
