#pragma once

#include "datastore/platform/IniKey.h"
#include "exchange/SynonymTable.h"
#include "model/ModelPreferences.h"

#include <QDialog>
#include <QString>

#include <memory>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class ImportLogFile;
class TDM1;
class TPC;

// The window the character imports share: the file to read ("Filename:"), the synonym table ("Synonyms:"), the log
// ("Information"), Import, Save Info and Close. The folders of both files are kept in the window's section of
// QIRO.INI (the data folder until one is chosen); the log is written to a fixed file in the data folder as it grows,
// its last lines at the end of each import and when the window goes. An import reads the file's lines into a new
// character, which is saved when no error was logged, or when the user wants it anyway.
class TfrmImportCharacterBase : public QDialog {
    Q_OBJECT
public:
    // What a concrete import names: the window, its INI section and keys, the open dialog of its file and its log.
    struct Setup {
        QString objectName;
        QString caption;
        QString iniSection;
        QString fileKey;
        QString synonymKey;
        QStringList fileFilters; // "MAKECHAR Character (*.SAV *.sav)"
        QString fileName;        // what the open dialog offers first: "*.SAV"
        QString logFileName;     // in the data folder
    };

    TfrmImportCharacterBase(TDM1& dataModule, const ModelPreferences& preferences, const Setup& setup,
                            QWidget* parent = nullptr);
    ~TfrmImportCharacterBase() override;

    void rbeFilenameButtonClick();
    void rbeSynonymsButtonClick();
    void rbbImportClick();
    void rbbSaveInfoClick();

    // Counts an error and logs "** Error: " + text.
    void LogError(const QString& text);
    // Adds a line to the log. The window shows the first kShownLogLines lines of an import, then how many more there
    // are; every line goes to the log file.
    void Log(const QString& text);
    static constexpr int kShownLogLines = 1000;

    // The folders the two open dialogs start in.
    QString FileFolder() const { return fileFolder; }
    QString SynonymFolder() const { return synonymFolder; }
    // The log file: every line this window logged once an import ends or the window goes.
    QString LogFilePath() const;

    QLineEdit* rbeFilename = nullptr;
    QToolButton* rbeFilenameButton = nullptr;
    QLineEdit* rbeSynonyms = nullptr;
    QToolButton* rbeSynonymsButton = nullptr;
    QPlainTextEdit* rmInfo = nullptr;
    QPushButton* rbbImport = nullptr;
    QPushButton* rbbSaveInfo = nullptr;
    QPushButton* bbClose = nullptr;

    SynonymTable Synonyms;
    int ErrorCount = 0;

protected:
    // Before the synonyms are read: false ends the import. The default shows "Given file (<file>) does not seem to
    // exist." for a missing file; a concrete import adds its header lines to the log.
    virtual bool ReadHeader(const QString& fileName);
    // The lines of the file, at least one (an empty file gives one empty line). A ForeignFileError ends the import
    // with its message, nothing saved. The default reads Windows-1252.
    virtual QStringList ReadLines(const QString& fileName);
    // One line of the file into the character; a ForeignFileError ends the import with its message, nothing saved.
    virtual void ImportLine(TPC& pc, const QString& line) = 0;
    // After the last line, before the character is saved.
    virtual void FinishCharacter(TPC& pc);

    TDM1& dm;
    ModelPreferences modelPreferences;

private:
    // Saves the character; false, after showing the error, when the database refuses it.
    bool savePC(TPC& pc);
    void writeFolders();
    // The folders of the last import's file and synonym file, under the import's section and keys.
    IniKey<QString> fileFolderKey() const;
    IniKey<QString> synonymFolderKey() const;
    // At the end of an import: writes what the log file still lacks and, when lines were left out of the window, says
    // where they are.
    void endImportLog();
    QStringList logFileLines() const;

    Setup setup;
    QString fileFolder;
    QString synonymFolder;
    QStringList logLines; // every line logged since the window opened
    std::unique_ptr<ImportLogFile> logFile; // the same lines, from the first one on
    int shownInImport = 0;
    int hiddenInImport = 0;
};
