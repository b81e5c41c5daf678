#pragma once

#include <QByteArray>
#include <QString>

// The automation service's registration with the user's D-Bus session: a service activation file through which the
// bus starts the program (with the AUTOMATION switch) when a client asks for the service while no copy runs.
class AutomationRegistration {
public:
    // The bus name of the automation service.
    static QString serviceName();
    // $XDG_DATA_HOME/dbus-1/services/<service name>.service; ~/.local/share stands for XDG_DATA_HOME when it is unset
    // or not an absolute path.
    static QString serviceFilePath();
    // The activation file for the program at programPath (an absolute path).
    static QByteArray serviceFileContent(const QString& programPath);

    // Writes the activation file (atomically); on failure returns false and says why in error.
    static bool registerServer(const QString& programPath, QString& error);
    // What every start does: writes the activation file unless it already starts this program (a file naming another
    // program file, or none, is replaced); on failure returns false and says why in error.
    static bool refreshRegistration(const QString& programPath, QString& error);
    // Removes the activation file; a missing file is no failure.
    static bool unregisterServer(QString& error);
};
