#include "shell/SingleInstance.h"
#include "EnvironmentOverride.h"
#include "FileBytes.h"
#include "ProgramProcess.h"
#include "shell/MainProgram.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

QByteArray alreadyRunningLine() {
    return "Error\tOk\t" + MainProgram::alreadyRunningMessage().toUtf8() + "\n";
}

constexpr QFile::Permissions groupOrOthers =
    QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

// The raise request as a second copy sends it.
const QByteArray raiseRequest = QByteArrayLiteral("RAISE MAIN WINDOW\n");

// The socket address of path (short enough in every test that uses it).
sockaddr_un addressOf(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), size_t(std::min(name.size(), qsizetype(sizeof address.sun_path) - 1)));
    return address;
}

// A socket bound to path (making the socket file) that listens to nothing.
int boundSocket(const QString& path) {
    const sockaddr_un address = addressOf(path);
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (::bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

// A client written with plain system calls, so that a test can send any bytes in any pieces and see when the running
// copy closes the connection.
class RawClient {
public:
    explicit RawClient(const QString& path) {
        const sockaddr_un address = addressOf(path);
        descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        connected = ::connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawClient() { ::close(descriptor); }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool isConnected() const { return connected; }
    bool send(const QByteArray& bytes) {
        return ::send(descriptor, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL) == bytes.size();
    }
    // Tells the running copy that nothing more will come.
    void endSending() { ::shutdown(descriptor, SHUT_WR); }

    // True once the running copy has closed the connection: a read would see its end (or a reset), not wait.
    bool closedByPeer() const {
        pollfd ready{descriptor, POLLIN, 0};
        if (::poll(&ready, 1, 0) <= 0)
            return false;
        char byte;
        const ssize_t read = ::recv(descriptor, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
        return read == 0 || (read < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
    }
    // Runs the event loop (the running copy is in this process) until the connection is closed; false when it is still
    // open after timeoutMs.
    bool waitForClose(int timeoutMs) const {
        return QTest::qWaitFor([this] { return closedByPeer(); }, timeoutMs);
    }

private:
    int descriptor = -1;
    bool connected = false;
};

// The names in a folder, hidden ones included.
QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Collects the warnings logged while it lives.
class WarningLog {
public:
    WarningLog() { previous = qInstallMessageHandler(&WarningLog::record); }
    ~WarningLog() {
        qInstallMessageHandler(previous);
        lines().clear();
    }
    static QStringList& lines() {
        static QStringList logged;
        return logged;
    }

private:
    static void record(QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtWarningMsg)
            lines() << message;
    }
    QtMessageHandler previous;
};

// Sets the process's file creation mask while it lives.
class Umask {
public:
    explicit Umask(mode_t mask) : previous(::umask(mask)) {}
    ~Umask() { ::umask(previous); }

private:
    mode_t previous;
};

TEST(SingleInstance, OnlyOneCopyHoldsTheLock) {
    QTemporaryDir runtime;
    SingleInstance first(runtime.path());
    SingleInstance second(runtime.path());
    ASSERT_TRUE(first.acquire());
    EXPECT_FALSE(second.acquire());
    EXPECT_TRUE(QFileInfo::exists(first.lockPath()));
    EXPECT_TRUE(QFileInfo::exists(first.serverPath()));
    // The copy without the lock left the socket file alone: the first copy still answers on it.
    QSignalSpy raised(&first, &SingleInstance::raiseRequested);
    EXPECT_TRUE(second.requestRaise());
    EXPECT_TRUE(raised.wait(5000));
}

// The socket file is the user's alone whatever the file creation mask, and making it leaves nothing else behind.
TEST(SingleInstance, SocketFileIsTheUsersOnly) {
    for (const mode_t mask : {mode_t(0), mode_t(022), mode_t(077)}) {
        SCOPED_TRACE(mask);
        QTemporaryDir runtime;
        SingleInstance first(runtime.path());
        {
            Umask umask(mask);
            ASSERT_TRUE(first.acquire());
        }
        const QFileInfo socket(first.serverPath());
        struct stat status {};
        ASSERT_EQ(::lstat(QFile::encodeName(socket.filePath()).constData(), &status), 0);
        EXPECT_TRUE(S_ISSOCK(status.st_mode));
        EXPECT_EQ(status.st_mode & (S_IRWXG | S_IRWXO), 0u);
        EXPECT_EQ(entries(runtime.path()), QStringList({QFileInfo(first.serverPath()).fileName(),
                                                        QFileInfo(first.lockPath()).fileName()}));
    }
}

TEST(SingleInstance, LockIsFreeAgainWhenTheCopyEnds) {
    QTemporaryDir runtime;
    {
        SingleInstance first(runtime.path());
        ASSERT_TRUE(first.acquire());
    }
    EXPECT_EQ(entries(runtime.path()), QStringList());
    SingleInstance next(runtime.path());
    EXPECT_TRUE(next.acquire());
}

// A copy that crashed leaves its socket file (bound, no one listening) or, in the worst case, any file at its place;
// the next copy takes the lock, replaces it and answers there.
TEST(SingleInstance, ReplacesTheSocketFileOfACopyThatCrashed) {
    for (const bool socketFile : {true, false}) {
        SCOPED_TRACE(socketFile ? "socket file" : "plain file");
        QTemporaryDir runtime;
        const QString path = SingleInstance(runtime.path()).serverPath();
        if (socketFile) {
            const int crashed = boundSocket(path);
            ASSERT_GE(crashed, 0);
            ::close(crashed);
        } else {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        ASSERT_TRUE(QFileInfo::exists(path));
        EXPECT_FALSE(SingleInstance(runtime.path()).requestRaise());

        SingleInstance next(runtime.path());
        ASSERT_TRUE(next.acquire());
        QSignalSpy raised(&next, &SingleInstance::raiseRequested);
        EXPECT_TRUE(SingleInstance(runtime.path()).requestRaise());
        EXPECT_TRUE(raised.wait(5000));
    }
}

// A socket address holds a path of at most 107 bytes. A folder whose socket path is far longer gets the warning of a
// failed listen and no socket file under a shortened name; the copy still holds the lock, and a second copy's request
// fails. The length counts bytes, also when the folder's name is made of two-byte characters.
TEST(SingleInstance, SocketPathLongerThanAnAddressFailsCleanly) {
    struct LengthCase {
        const char* name;
        int bytes;        // of the socket path
        bool twoByteUtf8; // the folder's name made of a two-byte character
    };
    const LengthCase cases[] = {{"far too long", 200, false}, {"far too long, in two-byte characters", 200, true}};
    for (const LengthCase& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir temp;
        // The folder's name takes the bytes the socket path has beyond the temporary folder's "/" and file name.
        const int padding = c.bytes - int(QFile::encodeName(SingleInstance(temp.path()).serverPath()).size()) - 1;
        ASSERT_GT(padding, 1);
        QString name = c.twoByteUtf8 ? QString(padding / 2, QChar(0xE9)) + QString(padding % 2, u'x')
                                     : QString(padding, u'r');
        const QString folder = temp.path() + u'/' + name;
        ASSERT_TRUE(QDir().mkpath(folder));
        SingleInstance first(folder);
        ASSERT_EQ(QFile::encodeName(first.serverPath()).size(), c.bytes);

        WarningLog warnings;
        ASSERT_TRUE(first.acquire());
        EXPECT_FALSE(SingleInstance(folder).acquire());
        EXPECT_FALSE(SingleInstance(folder).requestRaise());
        ASSERT_EQ(WarningLog::lines().size(), 1);
        EXPECT_TRUE(
            WarningLog::lines().constFirst().startsWith(QStringLiteral("Cannot listen on ") + first.serverPath()));
        EXPECT_EQ(entries(folder), QStringList({QFileInfo(first.lockPath()).fileName()}));
        EXPECT_EQ(entries(temp.path()), QStringList({name}));
    }
}

// What a client sends decides: the whole request (at once or in pieces) raises the window, anything else or the end
// of the connection before the whole request closes the connection at once without raising. Each connection is
// closed in the end.
TEST(SingleInstance, OnlyTheFixedRequestRaises) {
    struct RequestCase {
        const char* name;
        QList<QByteArray> pieces; // sent one by one, the event loop running in between
        bool endsSending;         // the client closes its side after the pieces
        bool raises;
    };
    const RequestCase cases[] = {
        {"the request", {raiseRequest}, false, true},
        {"the request, then the end", {raiseRequest}, true, true},
        {"the request in pieces", {"RAI", "SE MAIN ", "WINDOW", "\n"}, false, true},
        {"another request", {"SHOW ME EVERYTHING\n"}, false, false},
        {"last byte wrong", {"RAISE MAIN WINDOWS\n"}, false, false},
        {"lower case", {"raise main window\n"}, false, false},
        {"wrong after a good start", {"RAISE ", "ALL\n"}, false, false},
        {"part of the request, then the end", {"RAISE MAIN"}, true, false},
        {"nothing, then the end", {}, true, false},
    };
    QTemporaryDir runtime;
    SingleInstance first(runtime.path());
    ASSERT_TRUE(first.acquire());
    QSignalSpy raised(&first, &SingleInstance::raiseRequested);
    for (const RequestCase& c : cases) {
        SCOPED_TRACE(c.name);
        raised.clear();
        RawClient client(first.serverPath());
        ASSERT_TRUE(client.isConnected());
        for (const QByteArray& piece : c.pieces) {
            ASSERT_TRUE(client.send(piece));
            QTest::qWait(20);
        }
        if (c.endsSending)
            client.endSending();
        // Well inside the request timeout: the connection closes because of what was sent.
        EXPECT_TRUE(client.waitForClose(1500));
        if (c.raises && raised.isEmpty())
            raised.wait(5000);
        EXPECT_EQ(raised.count(), c.raises ? 1 : 0);
    }
    EXPECT_TRUE(SingleInstance(runtime.path()).requestRaise());
    EXPECT_TRUE(raised.wait(5000));
}

TEST(SingleInstance, RunsUnguardedWhenNoLockCanBeWritten) {
    QTemporaryDir temp;
    SingleInstance first(temp.filePath(QStringLiteral("missing")));
    SingleInstance second(temp.filePath(QStringLiteral("missing")));
    EXPECT_TRUE(first.acquire());
    EXPECT_TRUE(second.acquire());
}

TEST(SingleInstance, RequestWithoutARunningCopyFails) {
    QTemporaryDir runtime;
    EXPECT_FALSE(SingleInstance(runtime.path()).requestRaise());
}

struct FolderCase {
    const char* name;
    bool setRuntime;    // XDG_RUNTIME_DIR set
    bool runtimeExists; // and naming an existing folder
    bool usesRuntime;   // the lock goes there (otherwise into the private fallback folder)
};

void PrintTo(const FolderCase& c, std::ostream* os) {
    *os << c.name;
}

class RuntimeFolder : public ::testing::TestWithParam<FolderCase> {};

TEST_P(RuntimeFolder, IsTheUsersRuntimeFolderOrAPrivateOne) {
    const FolderCase& c = GetParam();
    QTemporaryDir temp;
    const QString runtime = temp.filePath(QStringLiteral("run"));
    const QString cache = temp.filePath(QStringLiteral("cache"));
    if (c.runtimeExists) {
        ASSERT_TRUE(QDir().mkpath(runtime));
    }
    EnvironmentOverride env;
    if (c.setRuntime)
        env.set("XDG_RUNTIME_DIR", runtime);
    else
        env.unset("XDG_RUNTIME_DIR");
    env.set("XDG_CACHE_HOME", cache);

    const QString folder = SingleInstance::defaultRuntimeFolder();
    if (c.usesRuntime) {
        EXPECT_EQ(folder, runtime);
        EXPECT_FALSE(QFileInfo::exists(cache));
    } else {
        EXPECT_EQ(folder, cache + QStringLiteral("/QIRO-run"));
        EXPECT_TRUE(QFileInfo(folder).isDir());
        EXPECT_EQ(QFileInfo(folder).permissions() & groupOrOthers, QFile::Permissions());
        EXPECT_TRUE(SingleInstance(folder).acquire());
    }
}

INSTANTIATE_TEST_SUITE_P(Table, RuntimeFolder,
                         ::testing::Values(FolderCase{"set", true, true, true},
                                           FolderCase{"unset", false, false, false},
                                           FolderCase{"missing", true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SingleInstance, FallbackFolderIsMadePrivateAgain) {
    QTemporaryDir temp;
    const QString cache = temp.filePath(QStringLiteral("cache"));
    ASSERT_TRUE(QDir().mkpath(cache + QStringLiteral("/QIRO-run")));
    QFile::setPermissions(cache + QStringLiteral("/QIRO-run"), QFile::Permissions(0x7775));
    EnvironmentOverride env;
    env.unset("XDG_RUNTIME_DIR");
    env.set("XDG_CACHE_HOME", cache);
    const QString folder = SingleInstance::defaultRuntimeFolder();
    EXPECT_EQ(QFileInfo(folder).permissions() & groupOrOthers, QFile::Permissions());
}

// A second program started while a copy runs asks it to raise its window, shows the one error and ends without
// creating its data folder. The running copy here is this test; the second is the program itself, once with a
// runtime folder and once without XDG_RUNTIME_DIR (as on machines without a login session).
class SecondCopy : public ::testing::TestWithParam<bool> {};

TEST_P(SecondCopy, ShowsTheErrorAndRaisesTheRunningCopy) {
    const bool withRuntimeDir = GetParam();
    QTemporaryDir temp;
    const QString runtime = temp.filePath(QStringLiteral("run"));
    const QString cache = temp.filePath(QStringLiteral("cache"));
    const QString qiroHome = temp.filePath(QStringLiteral("qiro-home"));
    const QString messageLog = temp.filePath(QStringLiteral("messages.txt"));
    ASSERT_TRUE(QDir().mkpath(runtime));

    ProgramProcess second;
    second.setVariable(QStringLiteral("XDG_CACHE_HOME"), cache);
    second.setVariable(QStringLiteral("QIRO_HOME"), qiroHome);
    second.setVariable(QStringLiteral("QIRO_MESSAGE_LOG"), messageLog);
    QString folder = cache + QStringLiteral("/QIRO-run");
    if (withRuntimeDir) {
        second.setVariable(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        folder = runtime;
    }
    ASSERT_TRUE(QDir().mkpath(folder));

    SingleInstance first(folder);
    ASSERT_TRUE(first.acquire());
    QSignalSpy raised(&first, &SingleInstance::raiseRequested);

    second.start();
    ASSERT_TRUE(second.waitForEnd());
    EXPECT_EQ(second.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.process.exitCode(), 0);
    if (raised.isEmpty())
        raised.wait(5000);
    EXPECT_EQ(raised.count(), 1);
    EXPECT_EQ(fileBytes(messageLog), alreadyRunningLine());
    EXPECT_FALSE(QFileInfo::exists(qiroHome));
}

INSTANTIATE_TEST_SUITE_P(RuntimeDir, SecondCopy, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "set" : "unset"; });

// Both copies are the program: the first starts normally and keeps running, untouched by the second.
TEST(SingleInstance, SecondProgramEndsWhileTheFirstRuns) {
    QTemporaryDir temp;
    const QString runtime = temp.filePath(QStringLiteral("run"));
    ASSERT_TRUE(QDir().mkpath(runtime));
    auto configure = [&](ProgramProcess& program, const QString& name) {
        program.setVariable(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        program.setVariable(QStringLiteral("QIRO_HOME"), temp.filePath(name + QStringLiteral("-home")));
        program.setVariable(QStringLiteral("QIRO_MESSAGE_LOG"), temp.filePath(name + QStringLiteral("-messages.txt")));
    };
    ProgramProcess first;
    configure(first, QStringLiteral("first"));
    first.useSeededDataFolder(temp.filePath(QStringLiteral("first-home")));
    first.start();
    const QString socket = SingleInstance(runtime).serverPath();
    for (int waited = 0; !QFileInfo::exists(socket) && waited < 30000; waited += 50)
        QTest::qWait(50);
    ASSERT_TRUE(QFileInfo::exists(socket));

    ProgramProcess second;
    configure(second, QStringLiteral("second"));
    second.start();
    ASSERT_TRUE(second.waitForEnd());

    EXPECT_EQ(fileBytes(temp.filePath(QStringLiteral("second-messages.txt"))), alreadyRunningLine());
    EXPECT_FALSE(QFileInfo::exists(temp.filePath(QStringLiteral("second-home"))));
    EXPECT_EQ(first.process.state(), QProcess::Running);
    EXPECT_FALSE(QFileInfo::exists(temp.filePath(QStringLiteral("first-messages.txt"))));
    first.stop();
}

// A copy that is killed leaves its lock file and its socket file behind; neither keeps the next copy out, and the next
// copy answers a second one's request.
TEST(SingleInstance, ACopyThatWasKilledKeepsNoOneOut) {
    QTemporaryDir temp;
    const QString runtime = temp.filePath(QStringLiteral("run"));
    ASSERT_TRUE(QDir().mkpath(runtime));
    ProgramProcess killed;
    killed.setVariable(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    killed.setVariable(QStringLiteral("QIRO_HOME"), temp.filePath(QStringLiteral("home")));
    killed.setVariable(QStringLiteral("QIRO_MESSAGE_LOG"), temp.filePath(QStringLiteral("messages.txt")));
    killed.useSeededDataFolder(temp.filePath(QStringLiteral("home")));
    killed.start();
    const SingleInstance names(runtime);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(names.serverPath()); }, 30000));
    killed.process.kill();
    ASSERT_TRUE(killed.process.waitForFinished(10000));
    ASSERT_TRUE(QFileInfo::exists(names.lockPath()));
    ASSERT_TRUE(QFileInfo::exists(names.serverPath()));

    SingleInstance next(runtime);
    ASSERT_TRUE(next.acquire());
    EXPECT_FALSE(SingleInstance(runtime).acquire());
    QSignalSpy raised(&next, &SingleInstance::raiseRequested);
    EXPECT_TRUE(SingleInstance(runtime).requestRaise());
    EXPECT_TRUE(raised.wait(5000));
}

} // namespace

// A connection that sends no request, or only the start of one, and keeps waiting is left open for a while and then
// closed; the rest of the request coming too late raises nothing, and the running copy still answers the next request.
TEST(SingleInstanceIdle, AConnectionWithoutARequestIsClosed) {
    QTemporaryDir runtime;
    SingleInstance first(runtime.path());
    ASSERT_TRUE(first.acquire());
    QSignalSpy raised(&first, &SingleInstance::raiseRequested);
    for (const QByteArray& sent : {QByteArray(), QByteArray("RAISE")}) {
        SCOPED_TRACE(sent.toStdString());
        RawClient idle(first.serverPath());
        ASSERT_TRUE(idle.isConnected());
        if (!sent.isEmpty()) {
            ASSERT_TRUE(idle.send(sent));
        }
        // Far less than the two seconds a client has: what arrived so far was read and the connection is still open.
        QTest::qWait(200);
        EXPECT_FALSE(idle.closedByPeer());
        EXPECT_TRUE(idle.waitForClose(10000));
    }
    EXPECT_EQ(raised.count(), 0);
    EXPECT_TRUE(SingleInstance(runtime.path()).requestRaise());
    EXPECT_TRUE(raised.wait(5000));
    EXPECT_EQ(raised.count(), 1);
}
