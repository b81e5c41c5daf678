#pragma once

#include <QStringList>

// The switches the program understands on its command line. A switch is a parameter made of "/" or "-" and the
// switch's name, compared without regard to case ("/regserver", "-RegServer"); the program's own path (the first
// argument) is never a switch.
class CommandLine {
public:
    // The arguments as the system passed them, the program's path first.
    explicit CommandLine(QStringList arguments);
    static CommandLine fromArgv(int argc, const char* const* argv);

    bool hasSwitch(QStringView name) const;

    // REGSERVER: register the automation service and end.
    bool registerServer() const;
    // UNREGSERVER: remove the automation service's registration and end.
    bool unregisterServer() const;
    // AUTOMATION or EMBEDDING: the system started the program for an automation client.
    bool automationStart() const;

private:
    QStringList arguments;
};
