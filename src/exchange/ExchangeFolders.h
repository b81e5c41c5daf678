#pragma once

#include <QString>

#include <memory>

class QTemporaryDir;

// The staging folders of the exchange commands, "Export" and "Import" in the data folder, and the folders last used
// to save and to open packages ([Export] and [Import] LastPath in QIRO.INI, the home folder until one is chosen).
// Each command stages in a private folder of its own inside the staging folder, removed on every way out.
class ExchangeFolders {
public:
    static QString exportFolder();
    static QString importFolder();

    // A new private folder (readable by the user only) inside the folder, created with any missing parents; raises
    // a PackageError when it cannot be made.
    static std::unique_ptr<QTemporaryDir> newStagingFolder(const QString& parentFolder);

    static QString lastExportPath();
    static QString lastImportPath();
    // Remember the folder of the chosen package file.
    static void rememberExportPackage(const QString& packageFile);
    static void rememberImportPackage(const QString& packageFile);
};
