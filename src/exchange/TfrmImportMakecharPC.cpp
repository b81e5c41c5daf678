/*
 * Imports a MAKECHAR character file through McCharacterImport inside the shared character import
 * window. ReadHeader logs the file's header and then makes a new reader for each import. The line
 * and finish steps hand their work to that reader, so they rely on ReadHeader having succeeded
 * first.
 */
#include "exchange/TfrmImportMakecharPC.h"

#include "datastore/TDM1.h"
#include "datastore/platform/Services.h"
#include "exchange/ForeignText.h"
#include "exchange/McCharacterImport.h"

TfrmImportMakecharPC::TfrmImportMakecharPC(TDM1& dataModule, const ModelPreferences& preferences, QWidget* parent)
    : TfrmImportCharacterBase(dataModule, preferences,
                              Setup{QStringLiteral("frmImportMakecharPC"), QStringLiteral("Import MAKECHAR PC"),
                                    QStringLiteral("ImportMakecharPC"), QStringLiteral("MakecharPCpath"),
                                    QStringLiteral("MakecharSynpath"),
                                    QStringList{QStringLiteral("MAKECHAR Character (*.SAV *.sav)")},
                                    QStringLiteral("*.SAV"), QStringLiteral("MakecharLastPCImportInfo.txt")},
                              parent) {}

// The destructor is defined here, where McCharacterImport is complete, because unique_ptr must see
// the type to delete it.
TfrmImportMakecharPC::~TfrmImportMakecharPC() = default;

bool TfrmImportMakecharPC::ReadHeader(const QString& fileName) {
    // The old reader is dropped first, so an import whose header fails keeps no reader from the
    // previous one.
    reader.reset();
    if (!TfrmImportCharacterBase::ReadHeader(fileName))
        return false;
    QStringList header;
    if (!Services::runShowingErrors([&] { header = McCharacterImport::ReadHeader(fileName); }))
        return false;
    for (const QString& line : header)
        Log(line);
    // Errors that the reader logs go through LogError and so count toward ErrorCount.
    reader = std::make_unique<McCharacterImport>(dm, Synonyms, fileName, [this](const QString& text) { LogError(text); });
    return true;
}

QStringList TfrmImportMakecharPC::ReadLines(const QString& fileName) {
    return McCharacterImport::ReadLines(fileName);
}

void TfrmImportMakecharPC::ImportLine(TPC& pc, const QString& line) {
    reader->ImportLine(pc, line);
}

void TfrmImportMakecharPC::FinishCharacter(TPC&) {
    reader->Finish();
}
