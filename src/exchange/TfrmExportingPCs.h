#pragma once

#include "exchange/TfrmExporting.h"

// "Exporting PCs/Templates/Races...": asks for the package file and writes the character package.
class TfrmExportingPCs : public TfrmExporting {
    Q_OBJECT
public:
    explicit TfrmExportingPCs(Database& db, QWidget* parent = nullptr);
    // The codes as decimal texts. False when cancelled or failed.
    bool ExportPCs(const QStringList& codes);
};
