#include "ProgramProcess.h"
#include "datastore/sql/Database.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Whether the process holds the file open (Linux: its descriptors are listed under /proc).
bool holdsOpen(const QProcess& process, const QString& file) {
    const QString target = QFileInfo(file).canonicalFilePath();
    // A file not there yet has no canonical path, and neither has a descriptor closed while it is looked at.
    if (target.isEmpty())
        return false;
    const QDir descriptors(QStringLiteral("/proc/%1/fd").arg(process.processId()));
    for (const QFileInfo& fd : descriptors.entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot))
        if (fd.symLinkTarget() == target)
            return true;
    return false;
}

// The program on the settings built into its folder, as a first start of a fresh data folder finds them: it opens the
// setting "Default" without any message, and runs until it is ended.
TEST(ProgramStart, OpensTheShippedSettingWithoutAMessageAndRunsUntilEnded) {
    QTemporaryDir temp;
    const QString home = temp.filePath(QStringLiteral("home"));
    const QString messages = temp.filePath(QStringLiteral("messages.txt"));
    ProgramProcess program;
    program.useSeededDataFolder(home);
    const QString runtime = temp.filePath(QStringLiteral("run"));
    ASSERT_TRUE(QDir().mkpath(runtime));
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    program.setVariable(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    program.setVariable(QStringLiteral("QIRO_MESSAGE_LOG"), messages);
    program.start();
    ASSERT_TRUE(program.process.waitForStarted());

    const QString setting = Database::settingFilePath(home + QStringLiteral("/Settings/Default"));
    ASSERT_TRUE(QFileInfo::exists(setting));
    for (int waited = 0; waited < 30000 && program.process.state() == QProcess::Running; waited += 50) {
        if (holdsOpen(program.process, setting))
            break;
        QTest::qWait(50);
    }
    ASSERT_TRUE(holdsOpen(program.process, setting)) << "the program never opened the setting Default";
    // A setting that fails to open is told at once and ends the program when its main window shows.
    EXPECT_FALSE(program.waitForEnd(2000));
    EXPECT_EQ(program.process.state(), QProcess::Running);
    EXPECT_FALSE(QFileInfo::exists(messages))
        << "messages shown:\n"
        << [&] {
               QFile log(messages);
               return log.open(QIODevice::ReadOnly) ? log.readAll().toStdString() : std::string();
           }();
    program.stop();
    EXPECT_EQ(program.process.state(), QProcess::NotRunning);
}

// A program run in a temporary folder: its own runtime folder (single instance) and a message log.
class ProgramRun {
public:
    ProgramRun() {
        const QString runtime = temp.filePath(QStringLiteral("run"));
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        program.setVariable(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        program.setVariable(QStringLiteral("QIRO_MESSAGE_LOG"), messageLog());
    }

    QString path(const QString& name) const { return temp.filePath(name); }
    QString messageLog() const { return temp.filePath(QStringLiteral("messages.txt")); }
    // The logged messages, one a line: kind, buttons and text separated by tabs.
    QStringList messages() const {
        QFile log(messageLog());
        if (!log.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    QTemporaryDir temp;
    ProgramProcess program;
};

// A new user's first start: the data folder named by QIRO_HOME does not exist yet. It is made and seeded with the
// shipped settings, and the program opens the setting "Default" without any message.
TEST(ProgramStart, AFreshDataFolderIsSeededAndTheStartShowsNoMessage) {
    ProgramRun run;
    const QString home = run.path(QStringLiteral("new/home"));
    run.program.setVariable(QStringLiteral("QIRO_HOME"), home);
    run.program.start();
    ASSERT_TRUE(run.program.process.waitForStarted());
    const QString setting = Database::settingFilePath(home + QStringLiteral("/Settings/Default"));
    for (int waited = 0; waited < 30000 && run.program.process.state() == QProcess::Running; waited += 50) {
        if (holdsOpen(run.program.process, setting))
            break;
        QTest::qWait(50);
    }
    EXPECT_TRUE(holdsOpen(run.program.process, setting)) << "the program never opened the setting Default";
    EXPECT_TRUE(QFileInfo::exists(home + QStringLiteral("/Settings/Settings.DAT")));
    EXPECT_FALSE(QFileInfo::exists(home + QStringLiteral("/Settings.seeding")));
    EXPECT_EQ(run.program.process.state(), QProcess::Running);
    // The first start of a day brings the tip of the day (logged, as the run has a message log), and nothing else.
    const QString tipLine = QStringLiteral("Window\t\tTip of the Day");
    for (int waited = 0; waited < 10000 && !run.messages().contains(tipLine); waited += 50)
        QTest::qWait(50);
    EXPECT_EQ(run.messages(), QStringList{tipLine});
    run.program.stop();
}

// Starts that cannot go on end with status 1 after one error that says why.
TEST(ProgramStart, AFatalStartEndsWithItsReasonAndStatusOne) {
    struct Case {
        const char* what;
        const char* home;      // inside the test's folder
        const char* prepare;   // "file": a file at "a-file"; "settings": an empty Settings folder in the home
        const char* told;
    };
    const Case cases[] = {
        {"the data folder is a file", "a-file", "file", "could not be created: a file of that name is in the way."},
        {"the data folder lies inside a file", "a-file/home", "file", "could not be created: "},
        {"the setting cannot be opened", "home", "settings", "APPLICATION WILL TERMINATE!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramRun run;
        const QString home = run.path(QString::fromLatin1(c.home));
        if (QString(c.prepare) == "file") {
            QFile file(run.path(QStringLiteral("a-file")));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        } else {
            ASSERT_TRUE(QDir().mkpath(home + QStringLiteral("/Settings")));
        }
        run.program.setVariable(QStringLiteral("QIRO_HOME"), home);
        run.program.start();
        ASSERT_TRUE(run.program.waitForEnd(30000));
        EXPECT_EQ(run.program.process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(run.program.process.exitCode(), 1);
        const QStringList messages = run.messages();
        ASSERT_EQ(messages.size(), 1) << messages.join(u'\n').toStdString();
        EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Error\tOk\t"))) << messages[0].toStdString();
        EXPECT_TRUE(messages[0].contains(QString::fromUtf8(c.told))) << messages[0].toStdString();
        if (QString(c.prepare) == "file") {
            EXPECT_TRUE(messages[0].contains(QStringLiteral("The data folder \"") + QDir::toNativeSeparators(home) +
                                             u'"'))
                << messages[0].toStdString();
        }
    }
}

} // namespace
