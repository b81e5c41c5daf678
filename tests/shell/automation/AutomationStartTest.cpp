// The program's side of the service: when it serves (only once its start is done and the database opened), what it
// says when it cannot, and the start by the bus for a client, which ends with the client's last object.
#include "AutomationProgram.h"
#include "ProgramProcess.h"
#include "datastore/platform/AppPaths.h"
#include "shell/AutomationRegistration.h"

#include <QDBusConnectionInterface>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusServiceWatcher>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>

namespace {

using namespace automation;

// The lines the program wrote on its error output that are its own (not the platform's notes).
QStringList ownErrorLines(QProcess& process) {
    QStringList lines;
    for (const QString& line : QString::fromLocal8Bit(process.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts))
        if (line.contains(QLatin1String("automation"), Qt::CaseInsensitive))
            lines << line;
    return lines;
}

// Without a session bus, or with the name owned by another program, the program starts as usual, says so in one line
// on its error output and serves nothing.
TEST(AutomationStart, WithoutTheBusOrTheNameTheProgramRunsAndSaysSoInOneLine) {
    struct Case {
        const char* what;
        bool nameTaken;
        const char* expected;
    };
    const Case cases[] = {
        {"no session bus", false, "no D-Bus session bus"},
        {"the name owned by another program", true, "another program owns the name org.qiro.QIRO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDBusConnection::sessionBus().interface()->unregisterService(kService);
        if (c.nameTaken) {
            ASSERT_EQ(QDBusConnection::sessionBus().interface()->registerService(kService).value(),
                      QDBusConnectionInterface::ServiceRegistered);
        }
        AutomationProgram program;
        program.program.separateErrorOutput = true;
        if (!c.nameTaken)
            program.program.setVariable("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + program.home.file("no-bus"));
        program.program.start();
        ASSERT_TRUE(program.program.process.waitForStarted());
        QStringList lines;
        for (int waited = 0; waited < 30000 && lines.isEmpty(); waited += 50) {
            QTest::qWait(50);
            lines += ownErrorLines(program.program.process);
        }
        ASSERT_EQ(lines.size(), 1) << lines.join('\n').toStdString();
        EXPECT_TRUE(lines.at(0).contains(QString::fromLatin1(c.expected))) << lines.at(0).toStdString();
        EXPECT_FALSE(program.program.waitForEnd(1000)) << "the program ended";
        EXPECT_EQ(program.messages(), QString());
        if (c.nameTaken) {
            EXPECT_EQ(QDBusConnection::sessionBus().interface()->serviceOwner(kService).value(),
                      QDBusConnection::sessionBus().baseService())
                << "the name changed hands";
            QDBusConnection::sessionBus().interface()->unregisterService(kService);
        }
    }
}

// A start whose database cannot be opened never serves: the main window ends the program at once.
TEST(AutomationStart, AStartWithADatabaseErrorNeverTakesTheName) {
    AutomationProgram program;
    QFile broken(program.settingFile());
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("this is not a database");
    broken.close();
    QDBusServiceWatcher watcher(kService, QDBusConnection::sessionBus(), QDBusServiceWatcher::WatchForRegistration);
    bool served = false;
    QObject::connect(&watcher, &QDBusServiceWatcher::serviceRegistered, [&] { served = true; });
    program.program.start();
    ASSERT_TRUE(program.program.waitForEnd());
    // The bus's announcements of the program's names arrive after its end.
    QTest::qWait(500);
    EXPECT_FALSE(served);
    EXPECT_FALSE(QDBusConnection::sessionBus().interface()->isServiceRegistered(kService).value());
    EXPECT_TRUE(program.messages().contains("APPLICATION WILL TERMINATE!"));
}

// The start by the bus: on a nested bus whose service folder holds the program's registration, a client's call starts
// the program with -AUTOMATION; the client's release of its last object closes the main window the normal way, and the
// program ends with status 0, having opened no window of its own (not even a due tip of the day).
TEST(AutomationStart, ACallStartsTheProgramAndTheLastReleaseEndsIt) {
    QTemporaryDir temp;
    const QString dataHome = temp.filePath("data");
    ProgramProcess registration;
    registration.setVariable("XDG_DATA_HOME", dataHome);
    registration.start({"-regserver"});
    ASSERT_TRUE(registration.waitForEnd());
    ASSERT_EQ(registration.process.exitCode(), 0);
    ASSERT_TRUE(QFile::exists(dataHome + "/dbus-1/services/org.qiro.QIRO.service"));

    // The environment the nested bus hands the program it starts.
    const QString home = temp.filePath("home");
    QDir().mkpath(home);
    AppPaths::seedSettings(home + u'/');
    // The tip of the day is due (never shown): a start for a client shows none.
    const QString runtime = temp.filePath("run");
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString messages = temp.filePath("messages.txt");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& name : environment.keys())
        if (name.startsWith("QIRO_") || name.startsWith("XDG_") || name.startsWith("DBUS_"))
            environment.remove(name);
    environment.insert("XDG_DATA_HOME", dataHome);
    environment.insert("XDG_RUNTIME_DIR", runtime);
    environment.insert("QIRO_HOME", home);
    environment.insert("QIRO_MESSAGE_LOG", messages);
    environment.insert("QT_QPA_PLATFORM", "offscreen");

    // The bus lives as long as its shell child waits on its input; the child tells the bus's address.
    QProcess nestedBus;
    nestedBus.setProcessEnvironment(environment);
    nestedBus.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    nestedBus.start("dbus-run-session", {"--", "sh", "-c", "echo \"$DBUS_SESSION_BUS_ADDRESS\"; exec cat >/dev/null"});
    ASSERT_TRUE(nestedBus.waitForStarted());
    ASSERT_TRUE(nestedBus.waitForReadyRead(30000));
    const QString address = QString::fromLocal8Bit(nestedBus.readLine()).trimmed();
    ASSERT_FALSE(address.isEmpty());

    // The program the bus starts is handed on to the nearest waiting ancestor once the bus lets go of it: this test,
    // which can then read its exit status.
    ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    struct SubreaperOff {
        ~SubreaperOff() { prctl(PR_SET_CHILD_SUBREAPER, 0); }
    } subreaperOff;

    qint64 pid = 0;
    {
        QDBusConnection nested = QDBusConnection::connectToBus(address, "nested");
        ASSERT_TRUE(nested.isConnected());
        ASSERT_FALSE(nested.interface()->isServiceRegistered(kService).value());
        auto root = AutomationProgram::object(kRoot, kServer, nested);
        const QDBusReply<QDBusObjectPath> created = root->call("CreateGenus");
        ASSERT_TRUE(created.isValid()) << created.error().message().toStdString();
        pid = nested.interface()->servicePid(kService).value();
        ASSERT_GT(pid, 0);
        auto genus = AutomationProgram::object(created.value().path(), kGenus, nested);
        const QDBusReply<int> code = genus->call("FindID", "Sample Character");
        ASSERT_TRUE(code.isValid());
        EXPECT_GT(code.value(), 0);
        EXPECT_EQ(AutomationProgram::call(*genus, "Release").type(), QDBusMessage::ReplyMessage);
    }
    QDBusConnection::disconnectFromBus("nested");

    int status = -1;
    pid_t ended = 0;
    for (int waited = 0; waited < 30000 && ended == 0; waited += 50) {
        ended = waitpid(pid_t(pid), &status, WNOHANG);
        if (ended == 0)
            QTest::qWait(50);
    }
    ASSERT_EQ(ended, pid_t(pid)) << "the program did not end (or was not handed on to the test)";
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    QFile log(messages);
    EXPECT_FALSE(log.exists()) << "messages shown";

    nestedBus.closeWriteChannel();
    EXPECT_TRUE(nestedBus.waitForFinished(30000));
}

} // namespace
