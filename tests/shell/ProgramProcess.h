#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// The program itself (the qiro executable beside the test program) run as a child process on the offscreen platform,
// with none of the QIRO_ and XDG_ variables of the test's own environment: each test sets those it needs. XDG_DATA_HOME
// names a fresh folder of the process's own, so that no start registers the program in the user's data folder.
class ProgramProcess {
public:
    ProgramProcess();

    static QString programPath();

    void setVariable(const QString& name, const QString& value);
    // Points QIRO_HOME at the folder, seeded with the settings built into the program folder as a first start seeds
    // a data folder, with tips of the day turned off.
    void useSeededDataFolder(const QString& folder);
    void removeVariable(const QString& name);

    // Starts the program; its error output goes to the test's unless `separateErrorOutput` is set beforehand.
    void start(const QStringList& arguments = {});
    // Waits for the process to end while the caller's event loop keeps running; false on time-out.
    bool waitForEnd(int timeoutMs = 30000);
    // Ends a program that runs its message loop.
    void stop();

    QProcess process;
    bool separateErrorOutput = false;

private:
    QTemporaryDir dataHome;
    QProcessEnvironment environment;
};
