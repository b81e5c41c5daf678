/*
 * Asks for a catalog package file and writes the chosen catalogs with this window showing
 * progress. It returns false on cancel or failure; on success it shows a plain OK box without the
 * Help button that tellExported would add.
 */
#include "exchange/TfrmExportingCatalogs.h"

#include "datastore/platform/Services.h"

TfrmExportingCatalogs::TfrmExportingCatalogs(Database& database, QWidget* parent)
    : TfrmExporting(QStringLiteral("Exporting Catalogs..."), database, parent) {}

bool TfrmExportingCatalogs::ExportCatalogs(const CatalogPackageExport::Choice& chosen) {
    const QString package = choosePackage(PackageKind::Catalog, QStringLiteral("Export File Name"));
    if (package.isEmpty())
        return false;
    if (!runShown([&] { CatalogPackageExport::ExportCatalogs(db, chosen, package, *this); }))
        return false;
    Services::instance().messageBox(QStringLiteral("Catalogs have been exported"),
                                    Services::MessageKind::Information, Services::Button::Ok);
    return true;
}
