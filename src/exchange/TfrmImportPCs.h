#pragma once

#include "exchange/ProgressSink.h"

#include <QDialog>
#include <QFile>
#include <QStringList>

#include <memory>

class ConflictAsker;
class ExtractedPackage;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;
class TfrmMain;

// "Import PCs": the characters, races and templates of a character package, listed before they are merged. Once
// shown, the window reads the package named by ImportFileName (with one gauge step per entry) and lists each row of
// its character table; Import merges the package into the current setting (TfrmImportingCatalogs) and closes the
// window. Every step of the reading is traced; "IMPORT.DEBUG" in the data folder holds the whole trace after each line.
class TfrmImportPCs : public QDialog, public ProgressSink {
    Q_OBJECT
public:
    explicit TfrmImportPCs(TfrmMain& mainWindow, QWidget* parent = nullptr);
    ~TfrmImportPCs() override;

    // The open dialog of character packages ("Choose import file...", starting in [Import] LastPath, which keeps the
    // folder of the chosen file); empty when cancelled.
    static QString ChooseImportFile();

    // The package to read, set before the window is shown.
    QString ImportFileName;

    void bbImportClick();
    // Adds a line to the trace and to the end of the trace file.
    void DebugTrace(const QString& line);
    const QStringList& Trace() const { return trace; }

    // Who answers the conflicts of the merge; by default the conflict dialog.
    void setConflictAsker(ConflictAsker* conflictAsker) { asker = conflictAsker; }

    void setLabel(const QString& label) override;
    void setMaximum(int maximum) override;
    void step() override;
    void fileExtracted(const QString& name) override;

    QTableWidget* sgPCs = nullptr;
    QLabel* lblNumToImport = nullptr;
    QLabel* lblAnalyzing = nullptr;
    QProgressBar* Gauge1 = nullptr;
    QPushButton* bbImport = nullptr;
    QPushButton* bbCancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Reads the package and lists its characters; runs once, after the window is first shown.
    void readPackage();
    void listCharacters();

    TfrmMain& main;
    bool firstTime = true;
    QStringList trace;
    QFile traceFile;
    bool traceFailed = false;
    std::unique_ptr<ExtractedPackage> package;
    ConflictAsker* asker = nullptr;
};
