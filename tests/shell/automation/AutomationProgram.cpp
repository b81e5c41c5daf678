/*
 * Runs the program as a child process with its own home folder, a private runtime folder and a
 * message log, all passed through environment variables. start() waits until the program owns the
 * automation service name on the session bus. Static helpers then reach its objects on the test's
 * connection or another one. Rows must be added through setting() before start(), since the
 * program reads the setting when it starts.
 */
#include "AutomationProgram.h"

#include "datastore/sql/Database.h"

#include <QDBusConnectionInterface>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QTest>

using namespace automation;

AutomationProgram::AutomationProgram() {
    builder.addSetting("Default", "Default");
    // Written before start so the program reads Show=0 at startup.
    home.write("QIRO.INI", "[TipOfTheDay]\r\nShow=0\r\n");
    // Owner-only access, as the XDG base directory rules require of XDG_RUNTIME_DIR.
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    program.setVariable(QStringLiteral("QIRO_HOME"), home.path());
    program.setVariable(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    // The file messages() reads back; each message box of the program goes here.
    program.setVariable(QStringLiteral("QIRO_MESSAGE_LOG"), runtime.filePath(QStringLiteral("messages.txt")));
}

AutomationProgram::~AutomationProgram() {
    // The child process is stopped when the helper goes.
    program.stop();
}

bool AutomationProgram::start(const QStringList& arguments) {
    program.start(arguments);
    // False when the process could not be started at all.
    if (!program.process.waitForStarted())
        return false;
    QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    // Polls every 50 ms for up to 30000 ms, 600 checks at most, and returns false early if the
    // process has exited.
    for (int waited = 0; waited < 30000; waited += 50) {
        if (bus->isServiceRegistered(kService).value())
            return true;
        if (program.process.state() == QProcess::NotRunning)
            return false;
        QTest::qWait(50);
    }
    return false;
}

QString AutomationProgram::settingFile() const {
    return Database::settingFilePath(SettingBuilder::settingFolder("Default"));
}

QString AutomationProgram::messages() const {
    QFile file(runtime.filePath(QStringLiteral("messages.txt")));
    // An empty string when the log was never written, meaning no message was shown.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

std::unique_ptr<QDBusInterface> AutomationProgram::object(const QString& path, const QString& interface,
                                                          const QDBusConnection& connection) {
    auto object = std::make_unique<QDBusInterface>(kService, path, interface, connection);
    // A 60-second timeout for each call made through the interface.
    object->setTimeout(60000);
    return object;
}

QDBusMessage AutomationProgram::call(QDBusInterface& object, const QString& member, const QVariantList& arguments) {
    // Blocks until the reply; a failed call comes back as an ErrorMessage rather than throwing.
    return object.callWithArgumentList(QDBus::Block, member, arguments);
}

QVariant AutomationProgram::property(const QString& path, const QString& interface, const QString& name) {
    QDBusMessage get = QDBusMessage::createMethodCall(kService, path, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    // Get takes the interface name, then the property name.
    get << interface << name;
    const QDBusMessage reply = QDBusConnection::sessionBus().call(get);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    // The value arrives wrapped in a QDBusVariant and is unwrapped to the plain value.
    return reply.arguments().constFirst().value<QDBusVariant>().variant();
}

QString AutomationProgram::createGenus(const QDBusConnection& connection) {
    auto root = object(kRoot, kServer, connection);
    const QDBusReply<QDBusObjectPath> reply = root->call(QStringLiteral("CreateGenus"));
    // An empty path when the call failed, such as a refused creation.
    return reply.isValid() ? reply.value().path() : QString();
}

bool AutomationProgram::pathExists(const QString& path) {
    QDBusMessage ping = QDBusMessage::createMethodCall(kService, path, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                       QStringLiteral("GetAll"));
    // GetAll with an empty interface name; only the reply's error name matters here.
    ping << QString();
    const QDBusMessage reply = QDBusConnection::sessionBus().call(ping);
    // Every reply other than UnknownObject counts as existing, including other errors.
    return reply.errorName() != QLatin1String("org.freedesktop.DBus.Error.UnknownObject");
}
