/*
 * Imports a DPX character through DpxCharacterImport, while the shared import window handles the
 * file, the log and the saving. The window hands the importer its logging, its synonym table and
 * the details dialog. The begun flag makes Begin run once per import, on the first line or, if no
 * line did it, before Finish.
 */
#include "exchange/TfrmImportDPXPC.h"

#include "datastore/text/Clipper.h"
#include "exchange/TfrmImportCharacterDetails.h"

#include <QLineEdit>

namespace {

TfrmImportCharacterBase::Setup dpxSetup() {
    TfrmImportCharacterBase::Setup setup;
    setup.objectName = QStringLiteral("frmImportDPXPC");
    setup.caption = QStringLiteral("Import DPX 2 PC");
    setup.iniSection = QStringLiteral("ImportDPXPC");
    setup.fileKey = QStringLiteral("DPXPCpath");
    setup.synonymKey = QStringLiteral("DPXSynpath");
    setup.fileFilters = QStringList{QStringLiteral("DPX 2 Character (*.DPX *.dpx)")};
    setup.fileName = QStringLiteral("*.DPX");
    setup.logFileName = QStringLiteral("DPXLastPCImportInfo.txt");
    return setup;
}

} // namespace

TfrmImportDPXPC::TfrmImportDPXPC(TDM1& dataModule, const ModelPreferences& preferences, QWidget* parent)
    : TfrmImportCharacterBase(dataModule, preferences, dpxSetup(), parent), Importer(dataModule) {
    Importer.Log = [this](const QString& text) { Log(text); };
    Importer.LogError = [this](const QString& text) { LogError(text); };
    // This is the base window's table, built before this member and destroyed after it, so the
    // pointer outlives the importer.
    Importer.Synonyms = &Synonyms;
    Importer.AskDetails = [this](int& techLevel, int& literacy) {
        TfrmImportCharacterDetails::Ask(this, techLevel, literacy);
    };
}

QStringList TfrmImportDPXPC::ReadLines(const QString& fileName) {
    // A new character comes with every import; its first line starts the importer on it.
    begun = false;
    return TfrmImportCharacterBase::ReadLines(fileName);
}

void TfrmImportDPXPC::ImportLine(TPC& pc, const QString& line) {
    if (!begun) {
        Importer.Begin(pc);
        begun = true;
    }
    Importer.ImportLine(line);
}

void TfrmImportDPXPC::FinishCharacter(TPC& pc) {
    if (!begun)
        Importer.Begin(pc);
    begun = false;
    // Finish gets the trimmed text of the filename box, not the path handed to ReadLines.
    Importer.Finish(Trim(rbeFilename->text()));
}
