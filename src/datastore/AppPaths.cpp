/*
 * Resolves the program folder and the data folder, each cached in a function-local static and
 * worked out on the first request. initialise forces a fresh choice of the data folder and copies
 * the resulting ini base path into the global IniBasePath. The data folder is chosen in this
 * order: QIRO_HOME, then the program folder if a probe file can be created there, then "QIRO"
 * under the user's generic data location, which gets seeded with Settings. chooseDataFolder reads
 * programFolder(), so setProgramFolder only counts if it is called before the data folder is first
 * chosen.
 */
#include "datastore/AppPaths.h"

#include "datastore/Globals.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {

// A function-local static is built on its first call, so it is ready even when reached during
// other static initialisation.
QString& programFolderValue() {
    static QString value;
    return value;
}

QString& dataFolderValue() {
    static QString value;
    return value;
}

// cleanPath drops a trailing slash and collapses "." and ".." parts, so exactly one "/" is added
// back: "/opt/qiro/./" becomes "/opt/qiro" and then "/opt/qiro/".
QString withSlash(const QString& folder) {
    QString f = QDir::cleanPath(folder);
    if (!f.endsWith('/'))
        f += '/';
    return f;
}

// applicationDirPath needs a QCoreApplication; without one, the path comes from the /proc/self/exe
// link, and section drops the last part: "/usr/lib/qiro/qiro" gives "/usr/lib/qiro".
QString executableFolder() {
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget().section('/', 0, -2);
}

// Writability is tested by actually creating a file, which QTemporaryFile removes when the probe
// goes out of scope. The folder must end in "/" because the template is appended to it directly.
bool isWritableFolder(const QString& folder) {
    QTemporaryFile probe(folder + QStringLiteral(".qiro-write-probe-XXXXXX"));
    return probe.open();
}

// Copies a folder file by file, keeping files that are there already.
void copyFiles(const QString& from, const QString& to) {
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        // The relative path is appended to `to`, so `to` must end in "/".
        const QString target = to + QDir(from).relativeFilePath(source);
        if (QFileInfo::exists(target))
            continue;
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::copy(source, target);
        // Copies of read-only shipped files get owner read and write rights, so the user can edit
        // them.
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    }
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

// Unlike dataFolder(), this always chooses again, so a changed QIRO_HOME takes effect.
void AppPaths::initialise() {
    dataFolderValue() = chooseDataFolder();
    IniBasePath = iniBasePath();
}

QString AppPaths::chooseDataFolder() {
    const QString home = qEnvironmentVariable("QIRO_HOME");
    if (!home.isEmpty()) {
        QDir().mkpath(home);
        return withSlash(QDir(home).absolutePath());
    }
    const QString program = programFolder();
    // The program folder is returned without seeding, because its own Settings folder is already
    // there.
    if (isWritableFolder(program))
        return program;
    QString appData = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (appData.isEmpty())
        appData = QDir::homePath() + QStringLiteral("/.local/share");
    const QString folder = withSlash(appData + QStringLiteral("/QIRO"));
    QDir().mkpath(folder);
    seedSettings(folder);
    return folder;
}

void AppPaths::seedSettings(const QString& dataFolder) {
    // Only a first start seeds: settings the user removed later are not brought back.
    if (!QFileInfo::exists(dataFolder + QStringLiteral("Settings")))
        copyFiles(programFolder() + QStringLiteral("Settings"), dataFolder + QStringLiteral("Settings/"));
}
