#pragma once

#include "exchange/DpxCharacterImport.h"
#include "exchange/TfrmImportCharacterBase.h"

// "Import DPX 2 PC": stores a character of a DPX character file (".DPX") as a new character of the current setting,
// asking for its tech level and society literacy at the end.
class TfrmImportDPXPC : public TfrmImportCharacterBase {
    Q_OBJECT
public:
    TfrmImportDPXPC(TDM1& dataModule, const ModelPreferences& preferences, QWidget* parent = nullptr);

    // The importer the window runs (its details question is the window's dialog).
    DpxCharacterImport Importer;

protected:
    QStringList ReadLines(const QString& fileName) override;
    void ImportLine(TPC& pc, const QString& line) override;
    void FinishCharacter(TPC& pc) override;

private:
    bool begun = false;
};
