/*
 * Finds the program and data folders and prepares the data folder at start. Both folders are
 * cached in function-local statics and filled on first use; initialise chooses the data folder
 * anew and publishes the settings base path in IniBasePath. prepareDataFolder creates the folder,
 * checks that a file can be made there and seeds the shipped settings into it, returning a message
 * for the user, or an empty text when every step succeeded.
 */
#include "datastore/platform/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <filesystem>
#include <system_error>

// Set by initialise; read before it, it is empty.
QString IniBasePath;

namespace {

// Function-local statics are built on first use, so these caches exist even when asked for during
// other static initialisation.
QString& programFolderValue() {
    static QString value;
    return value;
}

QString& dataFolderValue() {
    static QString value;
    return value;
}

// Every cached folder ends in "/" so names are appended directly: "a//b/" becomes "a/b/", and "a"
// becomes "a/".
QString withSlash(const QString& folder) {
    QString f = QDir::cleanPath(folder);
    if (!f.endsWith('/'))
        f += '/';
    return f;
}

QString executableFolder() {
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    // Without an application object the folder comes from the /proc link to the running
    // executable, cut at its last "/".
    return QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget().section('/', 0, -2);
}

// Whether a file can be made in the folder; the reason when not.
bool isWritableFolder(const QString& folder, QString* reason = nullptr) {
    // The probe gets a unique name and is removed when it goes out of scope; the folder text must
    // already end in "/" as it is joined directly.
    QTemporaryFile probe(folder + QStringLiteral(".qiro-write-probe-XXXXXX"));
    if (probe.open())
        return true;
    if (reason)
        *reason = probe.errorString();
    return false;
}

QString shown(const QString& path) {
    return QDir::toNativeSeparators(QDir::cleanPath(path));
}

// What a user does about a data folder the program cannot use.
const QString dataFolderAdvice = QStringLiteral("\r\n\nQIRO keeps its configuration and settings there.  Make that folder "
                                                "usable, or name a folder QIRO can write to in the environment "
                                                "variable QIRO_HOME.");

// Copies a folder file by file; the first failure is returned as a message, else an empty text.
QString copyFiles(const QString& from, const QString& to) {
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        // The relative path keeps the subfolder layout under `to`, which must end in "/".
        const QString target = to + QDir(from).relativeFilePath(source);
        const QString targetFolder = QFileInfo(target).absolutePath();
        if (!QDir().mkpath(targetFolder))
            return QStringLiteral("The folder \"%1\" could not be created.").arg(shown(targetFolder));
        QFile file(source);
        if (!file.copy(target))
            return QStringLiteral("\"%1\" could not be copied to \"%2\": %3.")
                .arg(shown(source), shown(target), file.errorString());
        // Owner read and write are set so that files shipped read-only can later be changed in the
        // data folder.
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    }
    return {};
}

} // namespace

void AppPaths::setProgramFolder(const QString& folder) {
    programFolderValue() = withSlash(folder);
}

QString AppPaths::programFolder() {
    if (programFolderValue().isEmpty())
        programFolderValue() = withSlash(executableFolder());
    return programFolderValue();
}

QString AppPaths::dataFolder() {
    if (dataFolderValue().isEmpty())
        dataFolderValue() = chooseDataFolder();
    return dataFolderValue();
}

QString AppPaths::iniBasePath() {
    return dataFolder() + QStringLiteral("QIRO");
}

IniFile& AppPaths::configuration() {
    // Made on first use and remade whenever the data folder, and so the file name, has changed
    // since.
    static IniFile file(iniBasePath() + QStringLiteral(".INI"));
    if (const QString fileName = iniBasePath() + QStringLiteral(".INI"); file.fileName() != fileName)
        file = IniFile(fileName);
    return file;
}

void AppPaths::initialise() {
    dataFolderValue() = chooseDataFolder();
    IniBasePath = iniBasePath();
}

QString AppPaths::chooseDataFolder() {
    const QString home = qEnvironmentVariable("QIRO_HOME");
    if (!home.isEmpty()) {
        // A folder that cannot be made is reported by prepareDataFolder at the program's start.
        QDir().mkpath(home);
        return withSlash(QDir(home).absolutePath());
    }
    const QString program = programFolder();
    // The home variable wins even when its folder cannot be made; otherwise the program folder
    // when writable, otherwise a folder under the user's generic data location.
    if (isWritableFolder(program))
        return program;
    QString appData = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (appData.isEmpty())
        appData = QDir::homePath() + QStringLiteral("/.local/share");
    return withSlash(appData + QStringLiteral("/QIRO"));
}

QString AppPaths::prepareDataFolder() {
    const QString folder = dataFolder();
    std::error_code error;
    // The path is encoded as Qt encodes file names, so std::filesystem sees the same bytes.
    const std::filesystem::path path(QFile::encodeName(QDir::cleanPath(folder)).toStdString());
    if (!std::filesystem::is_directory(path, error)) {
        // Something that exists but is no directory is reported as in the way, never replaced.
        const bool fileInTheWay = std::filesystem::exists(path, error);
        if (!fileInTheWay)
            std::filesystem::create_directories(path, error);
        if (fileInTheWay || error || !std::filesystem::is_directory(path, error)) {
            const QString reason = fileInTheWay ? QStringLiteral("a file of that name is in the way")
                                                : QString::fromLocal8Bit(error.message());
            return QStringLiteral("The data folder \"%1\" could not be created: %2.").arg(shown(folder), reason) +
                   dataFolderAdvice;
        }
    }
    QString reason;
    if (!isWritableFolder(folder, &reason))
        return QStringLiteral("The data folder \"%1\" cannot be written: %2.").arg(shown(folder), reason) +
               dataFolderAdvice;
    const QString seeding = seedSettings(folder);
    if (!seeding.isEmpty())
        return QStringLiteral("The shipped settings could not be copied into the data folder \"%1\".\r\n\n")
                   .arg(shown(folder)) +
               seeding;
    return {};
}

QString AppPaths::seedSettings(const QString& dataFolder) {
    // Only a first start seeds: settings the user removed later are not brought back.
    const QString target = dataFolder + QStringLiteral("Settings");
    if (QFileInfo::exists(target))
        return {};
    const QString shipped = programFolder() + QStringLiteral("Settings");
    if (!QFileInfo(shipped).isDir())
        return QStringLiteral("The program folder has no shipped settings: \"%1\" is missing.").arg(shown(shipped));
    // A copy left over by an interrupted start is made anew.
    const QString partial = dataFolder + QStringLiteral("Settings.seeding");
    // Copying into a side folder and renaming it at the end means Settings only appears once
    // complete; a failed copy is removed so the next start tries again.
    QDir(partial).removeRecursively();
    QString failure = copyFiles(shipped, partial + u'/');
    if (failure.isEmpty() && !QDir().rename(partial, target))
        failure = QStringLiteral("\"%1\" could not be renamed to \"%2\".").arg(shown(partial), shown(target));
    if (!failure.isEmpty())
        QDir(partial).removeRecursively();
    return failure;
}
