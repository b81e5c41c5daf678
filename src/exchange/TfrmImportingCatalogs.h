#pragma once

#include "exchange/PackageFormat.h"
#include "exchange/PackageProgressWindow.h"

#include <QSet>
#include <QStringList>

#include <memory>

class ConflictAsker;
class ExtractedPackage;
class TfrmMain;

// The progress window of a package import: it chooses and reads a package, then merges it into the current setting
// with the data module's tables closed, reports what was added, duplicated and refused, opens the tables again and
// brings the reference lists, the category orders and the current character up to date.
//
// The package is checked and its version compared before a table closes. The merge is one transaction: a failure on
// the way (the disk, the database, any exception) undoes all of it, and the user is told what failed and that nothing
// was imported. The unpacked files live in a private folder of the Import folder, removed on every way out.
class TfrmImportingCatalogs : public PackageProgressWindow {
    Q_OBJECT
public:
    explicit TfrmImportingCatalogs(TfrmMain& mainWindow, QWidget* parent = nullptr);
    ~TfrmImportingCatalogs() override;

    // Asks for a package of the kind ("Choose import file...", starting in [Import] LastPath, which keeps the folder
    // of the chosen file), reads it with one gauge step per entry, then runs ImportAll. False when no package was
    // chosen, the package was refused or nothing was merged.
    bool ChooseAndExtract(PackageKind kind, const QString& caption);

    // Hands over a package read elsewhere (the character package window), with the file it was read from.
    void setPackage(std::unique_ptr<ExtractedPackage> package, const QString& packagePath = QString());
    // The upper-case names of the package's files.
    QStringList ExtractedFiles() const;

    // Merges the package handed over and reports; the package's files are gone afterwards. True when the merge
    // committed.
    bool ImportAll();

    // Who answers the conflicts of the merge; by default the conflict dialog over this window.
    void setConflictAsker(ConflictAsker* asker);

private:
    // After a merge: the tables opened again, the lists and category orders that may have changed rebuilt, and the
    // current character loaded again when the package replaced its rows.
    void reopen(bool rowsChanged, const QSet<qint64>& replacedCharacters, int currentCode);
    // Writes a report file into the Import folder and opens it; a failure is shown.
    void writeAndOpen(const QString& fileName, const QStringList& lines);

    TfrmMain& main;
    std::unique_ptr<ExtractedPackage> package;
    QString packageName;
    std::unique_ptr<ConflictAsker> ownAsker;
    ConflictAsker* asker = nullptr;
};
