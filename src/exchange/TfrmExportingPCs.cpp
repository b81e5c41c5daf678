/*
 * Asks for a character package file and writes the given codes into it with this window showing
 * progress. It reports how many PcPackageExport exported, and returns false on cancel or failure.
 */
#include "exchange/TfrmExportingPCs.h"

#include "exchange/PcPackageExport.h"

TfrmExportingPCs::TfrmExportingPCs(Database& database, QWidget* parent)
    : TfrmExporting(QStringLiteral("Exporting PCs/Templates/Races..."), database, parent) {}

bool TfrmExportingPCs::ExportPCs(const QStringList& codes) {
    const QString package = choosePackage(PackageKind::Character, QStringLiteral("Export PC..."));
    if (package.isEmpty())
        return false;
    int count = 0;
    if (!runShown([&] { count = PcPackageExport::ExportPCs(db, codes, package, *this); }))
        return false;
    // The wording follows the count: 1 gives "1 PC/Template/Race has been exported", and 3 gives
    // "3 PCs/Templates/Races have been exported".
    tellExported(QString::number(count) + (count == 1 ? QStringLiteral(" PC/Template/Race has been exported")
                                                      : QStringLiteral(" PCs/Templates/Races have been exported")));
    return true;
}
