#include "ProgramProcess.h"
#include "datastore/Database.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Whether the process holds the file open (Linux: its descriptors are listed under /proc).
bool holdsOpen(const QProcess& process, const QString& file) {
    const QString target = QFileInfo(file).canonicalFilePath();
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

} // namespace
