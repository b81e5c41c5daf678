#include "exchange/TfrmExportingPCs.h"

#include "datastore/Services.h"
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
    Services::instance().messageBox(QString::number(count) + (count == 1
                                                                  ? QStringLiteral(" PC/Template/Race has been exported")
                                                                  : QStringLiteral(" PCs/Templates/Races have been exported")),
                                    Services::MessageKind::Information, Services::Button::Ok);
    return true;
}
