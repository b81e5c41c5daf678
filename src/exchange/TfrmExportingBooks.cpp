/*
 * Asks for a book package file, runs BookPackageExport with this window showing progress, and then
 * shows the exported box. It returns false when the save dialog is cancelled or the export fails.
 */
#include "exchange/TfrmExportingBooks.h"

#include "exchange/BookPackageExport.h"

TfrmExportingBooks::TfrmExportingBooks(Database& database, QWidget* parent) : TfrmExporting(QStringLiteral("Exporting Books..."), database, parent) {}

bool TfrmExportingBooks::ExportBooks(const QStringList& sourceCodes) {
    const QString package = choosePackage(PackageKind::Book, QStringLiteral("Export PC..."));
    if (package.isEmpty())
        return false;
    if (!runShown([&] { BookPackageExport::ExportBooks(db, sourceCodes, package, *this); }))
        return false;
    tellExported(QStringLiteral("Book(s) has/have been exported"));
    return true;
}
