/*
 * Writes, refreshes and removes the session bus activation file. The file names the service and an
 * Exec line that starts this program with -AUTOMATION. A write goes through an atomic file
 * replacement, so a reader never sees half a file.
 */
#include "shell/AutomationRegistration.h"

#include "datastore/platform/WriteFileAtomically.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// The bus reads the Exec line with shell-like quoting: a path with blanks or quotes is put in single quotes.
QString quotedForExec(const QString& path) {
    // Paths made only of these characters go unquoted; anything else, such as a blank, forces
    // quoting.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_./+,:=@%-]+$"));
    if (plain.match(path).hasMatch())
        return path;
    QString quoted = path;
    // Each single quote becomes '\'' (close, escaped quote, reopen), so /a/it's becomes
    // '/a/it'\''s'.
    quoted.replace(u'\'', QStringLiteral("'\\''"));
    return u'\'' + quoted + u'\'';
}

} // namespace

QString AutomationRegistration::serviceName() {
    return QStringLiteral("org.qiro.QIRO");
}

QString AutomationRegistration::serviceFilePath() {
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored, as the XDG base directory rules require.
    if (dataHome.isEmpty() || !QDir::isAbsolutePath(dataHome))
        dataHome = QDir::homePath() + QStringLiteral("/.local/share");
    // cleanPath drops a trailing slash or doubled separators, so "/x/" and "/x" name the same
    // file.
    return QDir::cleanPath(dataHome) + QStringLiteral("/dbus-1/services/") + serviceName() + QStringLiteral(".service");
}

QByteArray AutomationRegistration::serviceFileContent(const QString& programPath) {
    const QString text = QStringLiteral("[D-BUS Service]\nName=") + serviceName() + QStringLiteral("\nExec=") +
                         quotedForExec(programPath) + QStringLiteral(" -AUTOMATION\n");
    return text.toUtf8();
}

bool AutomationRegistration::registerServer(const QString& programPath, QString& error) {
    // A line break would end the Exec line and add new lines to the file.
    if (!QDir::isAbsolutePath(programPath) || programPath.contains(u'\n') || programPath.contains(u'\r')) {
        error = QStringLiteral("The program path \"%1\" cannot be registered.").arg(programPath);
        return false;
    }
    const QString path = serviceFilePath();
    // mkpath also creates missing parent folders and succeeds when they already exist.
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        error = QStringLiteral("Cannot create the folder of \"%1\".").arg(path);
        return false;
    }
    QString reason;
    if (!WriteFileAtomically(path, serviceFileContent(programPath), reason)) {
        error = QStringLiteral("Cannot write \"%1\": %2").arg(path, reason);
        return false;
    }
    return true;
}

bool AutomationRegistration::refreshRegistration(const QString& programPath, QString& error) {
    QFile current(serviceFilePath());
    // A byte-for-byte match skips the write; a missing or unreadable file leads to a rewrite.
    if (current.open(QIODevice::ReadOnly) && current.readAll() == serviceFileContent(programPath))
        return true;
    return registerServer(programPath, error);
}

bool AutomationRegistration::unregisterServer(QString& error) {
    QFile file(serviceFilePath());
    // A file that is already gone counts as removed; only a failed removal reports an error.
    if (!file.exists() || file.remove())
        return true;
    error = QStringLiteral("Cannot remove \"%1\": %2").arg(file.fileName(), file.errorString());
    return false;
}
