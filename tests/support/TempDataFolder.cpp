/*
 * Points QIRO_HOME at a temporary folder and re-reads the application paths. On destruction it
 * restores the earlier variable, or its absence.
 */
#include "TempDataFolder.h"

#include "datastore/platform/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TempDataFolder::TempDataFolder() {
    // Whether the variable was set is kept apart from its value, so an unset variable is unset
    // again rather than set to an empty value.
    hadHome = qEnvironmentVariableIsSet("QIRO_HOME");
    previousHome = qgetenv("QIRO_HOME");
    qputenv("QIRO_HOME", dir.path().toUtf8());
    // AppPaths::initialise runs after each change, here and in the destructor, so the derived
    // paths follow the variable.
    AppPaths::initialise();
}

TempDataFolder::~TempDataFolder() {
    if (hadHome)
        qputenv("QIRO_HOME", previousHome);
    else
        qunsetenv("QIRO_HOME");
    AppPaths::initialise();
}

QString TempDataFolder::path() const {
    return dir.path() + '/';
}

QString TempDataFolder::file(const QString& name) const {
    return path() + name;
}

void TempDataFolder::write(const QString& name, const QByteArray& bytes) const {
    // Parent folders of a nested name are made before the file is opened.
    QDir().mkpath(QFileInfo(file(name)).absolutePath());
    QFile f(file(name));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

QByteArray TempDataFolder::read(const QString& name) const {
    QFile f(file(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
