/*
 * Runs the program as a child process. Its environment is copied from the test's own at
 * construction, with the QIRO_ and XDG_ variables removed. setVariable, removeVariable and
 * useSeededDataFolder edit that copy, and start hands it to the process, so edits made after start
 * do not reach a running program. waitForEnd and stop end a run, gently first in stop's case.
 */
#include "ProgramProcess.h"

#include "datastore/platform/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>

ProgramProcess::ProgramProcess() : environment(QProcessEnvironment::systemEnvironment()) {
    for (const QString& name : environment.keys())
        if (name.startsWith(QLatin1String("QIRO_")) || name.startsWith(QLatin1String("XDG_")))
            environment.remove(name);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome.path());
}

QString ProgramProcess::programPath() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/qiro");
}

void ProgramProcess::setVariable(const QString& name, const QString& value) {
    environment.insert(name, value);
}

void ProgramProcess::useSeededDataFolder(const QString& folder) {
    QDir().mkpath(folder);
    AppPaths::seedSettings(QDir(folder).absolutePath() + u'/');
    // No tip of the day: these runs look at what the start itself tells.
    QFile ini(QDir(folder).filePath(QStringLiteral("QIRO.INI")));
    // An INI already in the folder is kept as it is; only a new one gets the tip-of-the-day
    // switch, written with CRLF line ends.
    if (!ini.exists() && ini.open(QIODevice::WriteOnly))
        ini.write("[TipOfTheDay]\r\nShow=0\r\n");
    setVariable(QStringLiteral("QIRO_HOME"), folder);
}

void ProgramProcess::removeVariable(const QString& name) {
    environment.remove(name);
}

void ProgramProcess::start(const QStringList& arguments) {
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(separateErrorOutput ? QProcess::SeparateChannels : QProcess::ForwardedErrorChannel);
    process.start(programPath(), arguments);
}

bool ProgramProcess::waitForEnd(int timeoutMs) {
    if (process.state() == QProcess::NotRunning)
        return true;
    QSignalSpy finished(&process, &QProcess::finished);
    // The state check also covers a process that ended between the first check and the spy's
    // connection, whose finished signal the spy never saw.
    return finished.wait(timeoutMs) || process.state() == QProcess::NotRunning;
}

void ProgramProcess::stop() {
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    // terminate only asks the process to end; it is killed only when it is still running after 10
    // seconds.
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished(10000);
    }
}
