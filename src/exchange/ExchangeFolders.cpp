#include "exchange/ExchangeFolders.h"

#include "datastore/AppPaths.h"
#include "datastore/IniFile.h"
#include "exchange/PackageError.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

const QString kLastPath = QStringLiteral("LastPath");

QString lastPath(const QString& section) {
    const QString path = IniFile::forBasePath(AppPaths::iniBasePath()).readString(section, kLastPath);
    return path.isEmpty() ? QDir::homePath() : path;
}

void rememberFolderOf(const QString& section, const QString& file) {
    IniFile::forBasePath(AppPaths::iniBasePath())
        .writeString(section, kLastPath, QDir::toNativeSeparators(QFileInfo(file).absolutePath()));
}

} // namespace

QString ExchangeFolders::exportFolder() {
    return AppPaths::dataFolder() + QStringLiteral("Export");
}

QString ExchangeFolders::importFolder() {
    return AppPaths::dataFolder() + QStringLiteral("Import");
}

std::unique_ptr<QTemporaryDir> ExchangeFolders::newStagingFolder(const QString& parentFolder) {
    if (!QDir().mkpath(parentFolder))
        throw PackageError(
            QStringLiteral("Cannot create the folder \"%1\".").arg(QDir::toNativeSeparators(parentFolder)));
    auto dir = std::make_unique<QTemporaryDir>(QDir(parentFolder).filePath(QStringLiteral("package-XXXXXX")));
    if (!dir->isValid())
        throw PackageError(QStringLiteral("Cannot create a folder in \"%1\": %2")
                               .arg(QDir::toNativeSeparators(parentFolder), dir->errorString()));
    return dir;
}

QString ExchangeFolders::lastExportPath() {
    return lastPath(QStringLiteral("Export"));
}

QString ExchangeFolders::lastImportPath() {
    return lastPath(QStringLiteral("Import"));
}

void ExchangeFolders::rememberExportPackage(const QString& packageFile) {
    rememberFolderOf(QStringLiteral("Export"), packageFile);
}

void ExchangeFolders::rememberImportPackage(const QString& packageFile) {
    rememberFolderOf(QStringLiteral("Import"), packageFile);
}
