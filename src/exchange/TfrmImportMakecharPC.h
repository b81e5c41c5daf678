#pragma once

#include "exchange/TfrmImportCharacterBase.h"

#include <memory>

class McCharacterImport;

// "Import MAKECHAR PC": one MAKECHAR character file (".SAV") stored as a new character of the current setting, with
// its header (name, ".GEN" file and data files) and every item that could not be placed in the log.
class TfrmImportMakecharPC : public TfrmImportCharacterBase {
    Q_OBJECT
public:
    TfrmImportMakecharPC(TDM1& dataModule, const ModelPreferences& preferences, QWidget* parent = nullptr);
    ~TfrmImportMakecharPC() override;

protected:
    bool ReadHeader(const QString& fileName) override;
    QStringList ReadLines(const QString& fileName) override;
    void ImportLine(TPC& pc, const QString& line) override;
    void FinishCharacter(TPC& pc) override;

private:
    std::unique_ptr<McCharacterImport> reader;
};
