#include "exchange/ExchangeFolders.h"

#include "datastore/platform/AppPaths.h"
#include "datastore/platform/IniKey.h"
#include "datastore/platform/WriteFileAtomically.h"
#include "exchange/PackageError.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// The folder of the file exported or imported last, in the section of its kind.
const IniKey<QString> kLastPath{QString(), QStringLiteral("LastPath")};
const QString kTargetRecord = QStringLiteral(".package-target");
// Seconds from noting the package to the ZIP library's creating its temporary archive, at most.
constexpr int kArchiveBegunWithin = 120;

// The name pattern of a staging folder, and of the temporary archive the ZIP library writes beside a package.
const QRegularExpression kStagingName(QStringLiteral("^package-[A-Za-z0-9]{6}$"));
const QRegularExpression kTemporaryArchiveSuffix(QStringLiteral("^\\.[A-Za-z0-9]{6}$"));

// The temporary archive an export began beside its package: the ZIP library creates it within moments of the export
// noting its package, so a file of that name pattern made at another time (a user's "pkg.ECT.backup") is left alone,
// as is every file whose making time the file system does not keep.
void removeTemporaryArchives(const QString& stagingFolder) {
    const QFileInfo record(QDir(stagingFolder).filePath(kTargetRecord));
    if (!record.isFile() || record.isSymLink() || record.size() > 64 * 1024)
        return;
    QFile file(record.filePath());
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QFileInfo package(QString::fromUtf8(file.readAll()));
    if (!package.isAbsolute() || package.fileName().isEmpty())
        return;
    // Times are compared with some slack: a file system may keep them in steps of two seconds.
    const QDateTime noted = record.lastModified();
    const QDateTime earliest = noted.addSecs(-2);
    const QDateTime latest = noted.addSecs(kArchiveBegunWithin);
    const QDir folder = package.absoluteDir();
    for (const QFileInfo& candidate : folder.entryInfoList({package.fileName() + QStringLiteral(".*")},
                                                           QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
        const QString suffix = candidate.fileName().mid(package.fileName().size());
        const QDateTime made = candidate.birthTime();
        if (kTemporaryArchiveSuffix.match(suffix).hasMatch() && made.isValid() && made >= earliest && made <= latest)
            QFile::remove(candidate.filePath());
    }
}

QString lastPath(const QString& section) {
    const QString path = kLastPath.in(section).read(IniFile::forBasePath(AppPaths::iniBasePath()));
    return path.isEmpty() ? QDir::homePath() : path;
}

void rememberFolderOf(const QString& section, const QString& file) {
    kLastPath.in(section).write(IniFile::forBasePath(AppPaths::iniBasePath()),
                                QDir::toNativeSeparators(QFileInfo(file).absolutePath()));
}

} // namespace

QString ExchangeFolders::exportFolder() {
    return AppPaths::dataFolder() + QStringLiteral("Export");
}

QString ExchangeFolders::importFolder() {
    return AppPaths::dataFolder() + QStringLiteral("Import");
}

std::unique_ptr<QTemporaryDir> ExchangeFolders::newStagingFolder(const QString& parentFolder) {
    removeLeftovers();
    if (!QDir().mkpath(parentFolder))
        throw PackageError(
            QStringLiteral("Cannot create the folder \"%1\".").arg(QDir::toNativeSeparators(parentFolder)));
    auto dir = std::make_unique<QTemporaryDir>(QDir(parentFolder).filePath(QStringLiteral("package-XXXXXX")));
    if (!dir->isValid())
        throw PackageError(QStringLiteral("Cannot create a folder in \"%1\": %2")
                               .arg(QDir::toNativeSeparators(parentFolder), dir->errorString()));
    return dir;
}

void ExchangeFolders::recordPackageTarget(const QString& stagingFolder, const QString& packagePath) {
    QString reason;
    if (!WriteFileAtomically(QDir(stagingFolder).filePath(kTargetRecord),
                             QFileInfo(packagePath).absoluteFilePath().toUtf8(), reason))
        throw PackageError(
            QStringLiteral("Cannot write into \"%1\": %2").arg(QDir::toNativeSeparators(stagingFolder), reason));
}

void ExchangeFolders::removeLeftovers() {
    for (const QString& parent : {exportFolder(), importFolder()}) {
        const QFileInfoList folders = QDir(parent).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
        for (const QFileInfo& folder : folders) {
            if (folder.isSymLink() || !kStagingName.match(folder.fileName()).hasMatch())
                continue;
            removeTemporaryArchives(folder.filePath());
            QDir(folder.filePath()).removeRecursively();
        }
    }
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
