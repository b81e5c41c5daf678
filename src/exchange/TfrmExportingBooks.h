#pragma once

#include "exchange/TfrmExporting.h"

// "Exporting Books...": asks for the package file and writes the book package of the chosen source books.
class TfrmExportingBooks : public TfrmExporting {
    Q_OBJECT
public:
    explicit TfrmExportingBooks(Database& db, QWidget* parent = nullptr);
    // The source codes as decimal texts. False when cancelled or failed.
    bool ExportBooks(const QStringList& sourceCodes);
};
