#include "shell/SingleInstance.h"
#include "EnvironmentOverride.h"
#include "ProgramProcess.h"
#include "shell/MainProgram.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray alreadyRunningLine() {
    return "Error\tOk\t" + MainProgram::alreadyRunningMessage().toUtf8() + "\n";
}

constexpr QFile::Permissions groupOrOthers =
    QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

TEST(SingleInstance, OnlyOneCopyHoldsTheLock) {
    QTemporaryDir runtime;
    SingleInstance first(runtime.path());
    SingleInstance second(runtime.path());
    ASSERT_TRUE(first.acquire());
    EXPECT_FALSE(second.acquire());
    EXPECT_TRUE(QFileInfo::exists(first.lockPath()));
    EXPECT_TRUE(QFileInfo::exists(first.serverPath()));
    EXPECT_EQ(QFileInfo(first.serverPath()).permissions() & groupOrOthers, QFile::Permissions());
}

TEST(SingleInstance, LockIsFreeAgainWhenTheCopyEnds) {
    QTemporaryDir runtime;
    {
        SingleInstance first(runtime.path());
        ASSERT_TRUE(first.acquire());
    }
    SingleInstance next(runtime.path());
    EXPECT_TRUE(next.acquire());
}

TEST(SingleInstance, OnlyTheFixedRequestRaises) {
    QTemporaryDir runtime;
    SingleInstance first(runtime.path());
    ASSERT_TRUE(first.acquire());
    QSignalSpy raised(&first, &SingleInstance::raiseRequested);

    QLocalSocket stranger;
    stranger.connectToServer(first.serverPath());
    ASSERT_TRUE(stranger.waitForConnected(2000));
    stranger.write("SHOW ME EVERYTHING\n");
    stranger.flush();
    QSignalSpy dropped(&stranger, &QLocalSocket::disconnected);
    EXPECT_TRUE(dropped.wait(5000));
    EXPECT_EQ(raised.count(), 0);

    SingleInstance second(runtime.path());
    EXPECT_TRUE(second.requestRaise());
    EXPECT_TRUE(raised.wait(5000));
    EXPECT_EQ(raised.count(), 1);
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
    EXPECT_EQ(readAll(messageLog), alreadyRunningLine());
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

    EXPECT_EQ(readAll(temp.filePath(QStringLiteral("second-messages.txt"))), alreadyRunningLine());
    EXPECT_FALSE(QFileInfo::exists(temp.filePath(QStringLiteral("second-home"))));
    EXPECT_EQ(first.process.state(), QProcess::Running);
    EXPECT_FALSE(QFileInfo::exists(temp.filePath(QStringLiteral("first-messages.txt"))));
    first.stop();
}

} // namespace

// A connection that sends no request, or only the start of one, is closed after a couple of seconds; the running copy
// still answers the next request.
TEST(SingleInstanceIdle, AConnectionWithoutARequestIsClosed) {
    QTemporaryDir runtime;
    SingleInstance first(runtime.path());
    ASSERT_TRUE(first.acquire());
    QSignalSpy raised(&first, &SingleInstance::raiseRequested);
    for (const QByteArray& sent : {QByteArray(), QByteArray("RAISE")}) {
        SCOPED_TRACE(sent.toStdString());
        QLocalSocket idle;
        idle.connectToServer(first.serverPath());
        ASSERT_TRUE(idle.waitForConnected(2000));
        if (!sent.isEmpty()) {
            idle.write(sent);
            idle.flush();
        }
        QSignalSpy dropped(&idle, &QLocalSocket::disconnected);
        EXPECT_TRUE(dropped.wait(10000));
        EXPECT_EQ(idle.state(), QLocalSocket::UnconnectedState);
    }
    EXPECT_EQ(raised.count(), 0);
    EXPECT_TRUE(SingleInstance(runtime.path()).requestRaise());
    EXPECT_TRUE(raised.wait(5000));
    EXPECT_EQ(raised.count(), 1);
}
