/*
 * Checks where the program keeps its files: the data folder and ini base named by the QIRO_HOME
 * environment variable, the program folder, and the seeding of a fresh data folder from the
 * Settings folder shipped beside the program. Tests set QIRO_HOME with qputenv and then call
 * AppPaths::initialise, so the paths follow only after initialise runs; the first tests rely on
 * TempDataFolder to point the data folder at itself. As the messages show, seeding copies into a
 * Settings.seeding folder first, so a failed copy leaves neither that folder nor Settings behind.
 */
#include "datastore/platform/AppPaths.h"

#include "FullDisk.h"
#include "TempDataFolder.h"
#include "TempProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstring>
#include <gtest/gtest.h>

// The ini base is the data folder path with "QIRO" appended, so the file names built from it land
// inside the data folder.
TEST(AppPaths, QiroHomeNamesTheDataFolderAndTheIniBase) {
    TempDataFolder home;
    EXPECT_EQ(AppPaths::dataFolder(), home.path());
    EXPECT_EQ(AppPaths::iniBasePath(), home.path() + "QIRO");
}

TEST(AppPaths, MissingQiroHomeFolderIsCreated) {
    TempDataFolder outer;
    // The nested folder is two levels deep and is not created here; initialise must create the
    // whole chain.
    const QString nested = outer.file("a/b");
    qputenv("QIRO_HOME", nested.toUtf8());
    AppPaths::initialise();
    EXPECT_TRUE(QDir(nested).exists());
    // The data folder path gains a trailing "/" even though QIRO_HOME was set without one.
    EXPECT_EQ(AppPaths::dataFolder(), nested + "/");
}

TEST(AppPaths, ProgramFolderIsTheExecutablesFolder) {
    // Both sides go through absolutePath, so only the folder itself is compared and not how its
    // path is spelled.
    EXPECT_EQ(QDir(AppPaths::programFolder()).absolutePath(),
              QDir(QCoreApplication::applicationDirPath()).absolutePath());
    EXPECT_TRUE(AppPaths::programFolder().endsWith('/'));
}

TEST(AppPaths, InitialiseSetsTheGlobalIniBasePath) {
    TempDataFolder home;
    // initialise also sets the global IniBasePath, to the same value iniBasePath returns.
    EXPECT_EQ(IniBasePath, home.path() + "QIRO");
}

namespace {

// A program folder with a small shipped Settings folder.
class ShippedSettings : public ::testing::Test {
protected:
    void SetUp() override {
        // SetUp ships two files: the settings list and one setting database in the Default
        // subfolder.
        write(program.path() + "Settings/Settings.DAT", "list");
        write(program.path() + "Settings/Default/Setting.db", "default setting");
    }

    static void write(const QString& path, const QByteArray& bytes) {
        // QFile does not create missing parent folders, so mkpath makes them before the file is
        // opened.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    static QByteArray read(const QString& path) {
        QFile f(path);
        // A missing or unreadable file reads as an empty array, so the comparison fails instead of
        // the test stopping.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    TempDataFolder home;
    TempProgramFolder program;
};

TEST_F(ShippedSettings, AFreshDataFolderIsSeededOnceAndKeepsWhatTheUserRemoved) {
    // An empty string means seeding succeeded.
    EXPECT_EQ(AppPaths::seedSettings(home.path()), QString());
    EXPECT_EQ(read(home.file("Settings/Settings.DAT")), "list");
    EXPECT_EQ(read(home.file("Settings/Default/Setting.db")), "default setting");
    // The copied file must be writable so the program can change the user's setting later.
    EXPECT_TRUE(QFileInfo(home.file("Settings/Default/Setting.db")).isWritable());
    // After a successful seed the staging folder is gone.
    EXPECT_FALSE(QFileInfo::exists(home.file("Settings.seeding")));

    // A data folder that has its Settings folder is the user's: nothing is brought back.
    ASSERT_TRUE(QFile::remove(home.file("Settings/Default/Setting.db")));
    // Because Settings exists, the second call copies nothing and still reports success.
    EXPECT_EQ(AppPaths::seedSettings(home.path()), QString());
    EXPECT_FALSE(QFileInfo::exists(home.file("Settings/Default/Setting.db")));
}

TEST_F(ShippedSettings, ACopyThatFailsLeavesNoSettingsFolderAndSaysWhy) {
    // A file where the copy is made: the copy cannot start.
    write(home.file("Settings.seeding"), "in the way");
    const QString failure = AppPaths::seedSettings(home.path());
    EXPECT_FALSE(failure.isEmpty());
    EXPECT_TRUE(failure.contains(QDir::toNativeSeparators(home.file("Settings.seeding")))) << failure.toStdString();
    EXPECT_FALSE(QFileInfo::exists(home.file("Settings")));

    // Without shipped settings there is nothing to copy: the message names the missing folder.
    QFile::remove(home.file("Settings.seeding"));
    // Removing the shipped Settings folder leaves nothing to copy from.
    QDir(program.path() + "Settings").removeRecursively();
    const QString missing = AppPaths::seedSettings(home.path());
    EXPECT_TRUE(missing.contains(QDir::toNativeSeparators(program.path() + "Settings"))) << missing.toStdString();
    EXPECT_FALSE(QFileInfo::exists(home.file("Settings")));
}

TEST_F(ShippedSettings, SeedingOnAFullDiskNamesTheFileTheCauseAndThatNothingWasChanged) {
    FullDisk disk;
    // The test is skipped when FullDisk cannot provide a small full disk on this machine.
    SKIP_WITHOUT_FULL_DISK(disk);
    // A shipped setting larger than the small disk.
    write(program.path() + "Settings/Default/Setting.db", QByteArray(128 * 1024, 'x'));
    qputenv("QIRO_HOME", disk.path().toUtf8());
    AppPaths::initialise();
    // prepareDataFolder works on the folder set by initialise and returns the whole message that
    // is shown to the user.
    const QString message = AppPaths::prepareDataFolder();
    // The message names the file's path inside the staging folder and ends with the system's
    // reason text.
    EXPECT_TRUE(message.contains("could not be copied to \"" +
                                 QDir::toNativeSeparators(disk.path() + "Settings.seeding/Default/Setting.db") +
                                 "\": the disk is full (No space left on device)."))
        << message.toStdString();
    EXPECT_TRUE(message.endsWith("Nothing was changed: the data folder holds no part of the copy, and the next start "
                                 "copies them again."))
        << message.toStdString();
    // Neither the final folder nor the partial staging copy may remain after the failure.
    EXPECT_FALSE(QFileInfo::exists(disk.path() + "Settings"));
    EXPECT_FALSE(QFileInfo::exists(disk.path() + "Settings.seeding"));
}

TEST_F(ShippedSettings, PrepareCreatesAndSeedsTheDataFolderNamedByQiroHome) {
    const QString fresh = home.file("new/home");
    qputenv("QIRO_HOME", fresh.toUtf8());
    AppPaths::initialise();
    // The folder is created by the start's preparation as well when it was missing then.
    QDir(fresh).removeRecursively();
    EXPECT_EQ(AppPaths::prepareDataFolder(), QString());
    EXPECT_EQ(read(fresh + "/Settings/Settings.DAT"), "list");
}

// A data folder the program cannot use: the message names the folder and the reason.
TEST_F(ShippedSettings, AnUnusableDataFolderIsReportedWithItsNameAndReason) {
    write(home.file("a-file"), "not a folder");
    const QString readOnly = home.file("read-only");
    ASSERT_TRUE(QDir().mkpath(readOnly));
    // The owner keeps read and execute rights but loses write, so the folder exists yet cannot be
    // written.
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ExeOwner));
    struct Case {
        const char* what;
        QString folder;
        const char* told;
    };
    const Case cases[] = {
        {"a file", home.file("a-file"), "could not be created: "},
        {"inside a file", home.file("a-file/home"), "could not be created: "},
        {"read-only", readOnly, "cannot be written: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The writability check runs at test time, because a user who writes everywhere makes this
        // case impossible to reproduce.
        if (QString(c.what) == "read-only" && QFileInfo(readOnly).isWritable()) {
            // The administrator writes everywhere: this case cannot happen to the test's user.
            continue;
        }
        qputenv("QIRO_HOME", c.folder.toUtf8());
        AppPaths::initialise();
        const QString message = AppPaths::prepareDataFolder();
        EXPECT_TRUE(message.startsWith("The data folder \"" + QDir::toNativeSeparators(c.folder) + "\" " + c.told))
            << message.toStdString();
        // A reason follows, then what to do.
        EXPECT_GT(message.indexOf(c.told) + int(strlen(c.told)), 0);
        // The character right after the told text must not be ".", which shows that a reason
        // follows instead of the sentence ending there.
        EXPECT_NE(message.mid(message.indexOf(c.told) + int(strlen(c.told)), 1), ".");
        EXPECT_TRUE(message.contains("QIRO_HOME"));
        // An unusable folder must not receive any seeded Settings.
        EXPECT_FALSE(QFileInfo::exists(c.folder + "/Settings"));
    }
    // Write permission is given back so the temporary folder can be removed at the end of the
    // test.
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace
