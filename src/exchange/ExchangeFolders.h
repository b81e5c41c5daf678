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
    // Every staging folder left over in either folder is removed first: the commands run one at a time, so any other
    // is what an earlier run that was killed left behind.
    static std::unique_ptr<QTemporaryDir> newStagingFolder(const QString& parentFolder);

    // Notes in an export's staging folder the package file being written, so that the temporary archive the ZIP
    // library writes beside it ("<package>." and six letters or digits) can be found and removed when the run is killed
    // before the archive is complete.
    static void recordPackageTarget(const QString& stagingFolder, const QString& packagePath);
    // Removes the staging folders "package-*" in the Export and Import folders, and each temporary archive that an
    // export staged in one of them began beside its package file. Only what the program itself made is touched:
    // folders and files of other names, links, and files not made while their export began stay.
    static void removeLeftovers();

    static QString lastExportPath();
    static QString lastImportPath();
    // Remember the folder of the chosen package file.
    static void rememberExportPackage(const QString& packageFile);
    static void rememberImportPackage(const QString& packageFile);
};
