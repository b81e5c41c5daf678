#pragma once

#include "ProgramProcess.h"
#include "SettingBuilder.h"
#include "TempDataFolder.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QTemporaryDir>
#include <memory>

// The program serving its automation objects on the test's session bus: a fresh data folder with the setting
// "Default" (the test adds its rows first), no tip of the day, the message boxes written to a file, a runtime folder of
// its own. The client is the test process.
class AutomationProgram {
public:
    AutomationProgram();
    ~AutomationProgram();

    // The setting's rows, added before start().
    SettingBuilder& setting() { return builder; }
    // Starts the program and waits until it owns the service's name; false when it never did.
    bool start(const QStringList& arguments = {});
    QString settingFile() const;
    QString messages() const;

    // An interface of an object of the service on the test's own connection (or the one given).
    static std::unique_ptr<QDBusInterface> object(const QString& path, const QString& interface,
                                                  const QDBusConnection& connection = QDBusConnection::sessionBus());
    // Calls a member; the reply, which may be an error.
    static QDBusMessage call(QDBusInterface& object, const QString& member, const QVariantList& arguments = {});
    // A property read through org.freedesktop.DBus.Properties.Get (no client-side cache).
    static QVariant property(const QString& path, const QString& interface, const QString& name);
    // A new Genus object of the connection; its path.
    static QString createGenus(const QDBusConnection& connection = QDBusConnection::sessionBus());
    // Whether the path answers on the service (an unknown path answers UnknownObject).
    static bool pathExists(const QString& path);

    TempDataFolder home;
    ProgramProcess program;

private:
    QTemporaryDir runtime;
    SettingBuilder builder;
};

// The bus names and interfaces of the service.
namespace automation {
inline const QString kService = QStringLiteral("org.qiro.QIRO");
inline const QString kRoot = QStringLiteral("/org/qiro/QIRO");
inline const QString kServer = QStringLiteral("org.qiro.QIRO.Server");
inline const QString kGenus = QStringLiteral("org.qiro.QIRO.Genus");
inline const QString kGenusSkill = QStringLiteral("org.qiro.QIRO.GenusSkill");
inline const QString kFailed = QStringLiteral("org.qiro.QIRO.Error.Failed");
} // namespace automation
