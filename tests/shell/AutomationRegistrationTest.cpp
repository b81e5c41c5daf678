/*
 * Checks the D-Bus activation file through which the session bus starts the program for
 * automation: its text, its place under the user's data folder, writing and removing it, and
 * refusing paths that would break it. serviceFileContent and serviceFilePath are tested in
 * process, with EnvironmentOverride setting HOME and XDG_DATA_HOME. registerServer and
 * unregisterServer write into a temporary data home. Two tests start the real program through
 * ProgramProcess, once with the register switches and once as a normal start, and inspect the file
 * it leaves.
 */
#include "shell/AutomationRegistration.h"
#include "EnvironmentOverride.h"
#include "FileBytes.h"
#include "ProgramProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

bool isEmptyFolder(const QString& path) {
    // Hidden entries count too, so a hidden lock or socket left in the folder makes it non-empty.
    return QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty();
}

TEST(AutomationRegistration, ServiceFileStartsTheProgramForAutomation) {
    // The Exec line runs the given program path with the automation switch.
    EXPECT_EQ(AutomationRegistration::serviceFileContent(QStringLiteral("/opt/qiro/bin/qiro")),
              QByteArray("[D-BUS Service]\nName=org.qiro.QIRO\nExec=/opt/qiro/bin/qiro -AUTOMATION\n"));
    // The bus splits the Exec line like a shell: blanks and quotes in the path are quoted.
    EXPECT_EQ(AutomationRegistration::serviceFileContent(QStringLiteral("/home/a b/it's/qiro")),
              QByteArray("[D-BUS Service]\nName=org.qiro.QIRO\nExec='/home/a b/it'\\''s/qiro' -AUTOMATION\n"));
}

TEST(AutomationRegistration, ServiceFileLivesInTheUsersDataFolder) {
    EnvironmentOverride env;
    env.set("HOME", QStringLiteral("/home/player"));
    env.set("XDG_DATA_HOME", QStringLiteral("/data/home/"));
    // An absolute XDG_DATA_HOME is used as is, with its trailing slash not doubled.
    EXPECT_EQ(AutomationRegistration::serviceFilePath(),
              QStringLiteral("/data/home/dbus-1/services/org.qiro.QIRO.service"));
    // A relative XDG_DATA_HOME is ignored and the path falls back to HOME/.local/share, as when it
    // is unset.
    env.set("XDG_DATA_HOME", QStringLiteral("relative/folder"));
    EXPECT_EQ(AutomationRegistration::serviceFilePath(),
              QStringLiteral("/home/player/.local/share/dbus-1/services/org.qiro.QIRO.service"));
    env.unset("XDG_DATA_HOME");
    EXPECT_EQ(AutomationRegistration::serviceFilePath(),
              QStringLiteral("/home/player/.local/share/dbus-1/services/org.qiro.QIRO.service"));
}

TEST(AutomationRegistration, RegisterWritesAndUnregisterRemoves) {
    QTemporaryDir dataHome;
    EnvironmentOverride env;
    env.set("XDG_DATA_HOME", dataHome.path());
    const QString path = AutomationRegistration::serviceFilePath();
    QString error;

    // On failure registerServer fills error, which is printed with the failed assertion.
    ASSERT_TRUE(AutomationRegistration::registerServer(QStringLiteral("/opt/qiro/qiro"), error)) << error.toStdString();
    EXPECT_EQ(fileBytes(path), AutomationRegistration::serviceFileContent(QStringLiteral("/opt/qiro/qiro")));
    ASSERT_TRUE(AutomationRegistration::unregisterServer(error));
    EXPECT_FALSE(QFileInfo::exists(path));
    // Unregistering twice is no failure.
    EXPECT_TRUE(AutomationRegistration::unregisterServer(error));
}

TEST(AutomationRegistration, RefusesPathsThatWouldBreakTheServiceFile) {
    QTemporaryDir dataHome;
    EnvironmentOverride env;
    env.set("XDG_DATA_HOME", dataHome.path());
    QString error;
    // A newline in the path would add a second Exec line; a bare relative name is refused as well;
    // neither may leave a file.
    EXPECT_FALSE(AutomationRegistration::registerServer(QStringLiteral("/opt/qiro\nExec=/bin/evil"), error));
    EXPECT_FALSE(AutomationRegistration::registerServer(QStringLiteral("qiro"), error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(AutomationRegistration::serviceFilePath()));
}

TEST(AutomationRegistration, ReportsAFolderThatCannotBeCreated) {
    QTemporaryDir dataHome;
    // A plain file named dbus-1 stops the services folder from being created, and the error must
    // name it.
    QFile blocker(dataHome.filePath(QStringLiteral("dbus-1")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    EnvironmentOverride env;
    env.set("XDG_DATA_HOME", dataHome.path());
    QString error;
    EXPECT_FALSE(AutomationRegistration::registerServer(QStringLiteral("/opt/qiro/qiro"), error));
    EXPECT_TRUE(error.contains(QStringLiteral("dbus-1")));
}

// The switches run before any window, data folder or lock exists: the program is started on a platform that does not
// exist, so any attempt to open a window would end it with a failure.
TEST(AutomationRegistration, SwitchesOfTheProgramRegisterAndUnregisterWithoutWindows) {
    QTemporaryDir temp;
    const QString dataHome = temp.filePath(QStringLiteral("share"));
    const QString qiroHome = temp.filePath(QStringLiteral("qiro-home"));
    const QString runtime = temp.filePath(QStringLiteral("runtime"));
    ASSERT_TRUE(QDir().mkpath(runtime));
    const QString serviceFile = dataHome + QStringLiteral("/dbus-1/services/org.qiro.QIRO.service");

    auto runWith = [&](const QString& switchText) {
        ProgramProcess program;
        // A platform that does not exist makes any attempt to open a window end the program with a
        // failure.
        program.setVariable(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("no-such-platform"));
        program.setVariable(QStringLiteral("XDG_DATA_HOME"), dataHome);
        program.setVariable(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        program.setVariable(QStringLiteral("QIRO_HOME"), qiroHome);
        program.start({switchText});
        EXPECT_TRUE(program.waitForEnd());
        EXPECT_EQ(program.process.exitStatus(), QProcess::NormalExit);
        return program.process.exitCode();
    };

    // Both switch spellings are exercised: a dash in upper case here and a slash in lower case
    // below.
    EXPECT_EQ(runWith(QStringLiteral("-REGSERVER")), 0);
    // The canonical path is compared because the written file is expected to name the resolved
    // program file.
    const QString program = QFileInfo(ProgramProcess::programPath()).canonicalFilePath();
    EXPECT_EQ(fileBytes(serviceFile), AutomationRegistration::serviceFileContent(program));

    EXPECT_EQ(runWith(QStringLiteral("/unregserver")), 0);
    EXPECT_FALSE(QFileInfo::exists(serviceFile));

    // Neither switch may create the program's data folder or leave anything in the runtime folder.
    EXPECT_FALSE(QFileInfo::exists(qiroHome));
    EXPECT_TRUE(isEmptyFolder(runtime));
}

// A normal start registers the program for automation: the activation file is written when there is none and
// replaced when it starts another program file, so clients can start this copy later.
TEST(AutomationRegistration, ANormalStartWritesOrRefreshesTheServiceFile) {
    const QString program = QFileInfo(ProgramProcess::programPath()).canonicalFilePath();
    const struct {
        const char* name;
        // An empty value means no file is written before the start.
        QByteArray before; // empty: no file
    } cases[] = {
        {"no file yet", {}},
        {"a file of another program", AutomationRegistration::serviceFileContent(QStringLiteral("/old/place/qiro"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir temp;
        const QString dataHome = temp.filePath(QStringLiteral("share"));
        const QString serviceFile = dataHome + QStringLiteral("/dbus-1/services/org.qiro.QIRO.service");
        if (!c.before.isEmpty()) {
            ASSERT_TRUE(QDir().mkpath(QFileInfo(serviceFile).absolutePath()));
            QFile stale(serviceFile);
            ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
            stale.write(c.before);
        }
        const QString runtime = temp.filePath(QStringLiteral("runtime"));
        ASSERT_TRUE(QDir().mkpath(runtime));
        // The runtime folder is made readable and writable by its owner only.
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        ProgramProcess run;
        // The program gets a prepared data folder and a message log, so a normal start proceeds
        // without asking.
        run.useSeededDataFolder(temp.filePath(QStringLiteral("qiro-home")));
        run.setVariable(QStringLiteral("XDG_DATA_HOME"), dataHome);
        run.setVariable(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        run.setVariable(QStringLiteral("QIRO_MESSAGE_LOG"), temp.filePath(QStringLiteral("messages.txt")));
        run.start();
        ASSERT_TRUE(run.process.waitForStarted());
        const QByteArray expected = AutomationRegistration::serviceFileContent(program);
        // Polls every 50 ms for up to 30 s until the file has the expected content, stopping early
        // if the program exits.
        for (int waited = 0; waited < 30000 && fileBytes(serviceFile) != expected; waited += 50) {
            if (run.process.state() != QProcess::Running)
                break;
            QTest::qWait(50);
        }
        EXPECT_EQ(fileBytes(serviceFile), expected);
        // The program must still be running, so the file was written by a normal start and not on
        // the way out.
        EXPECT_EQ(run.process.state(), QProcess::Running);
        run.stop();
    }
}

} // namespace
