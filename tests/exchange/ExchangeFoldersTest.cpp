#include "exchange/ExchangeFolders.h"
#include "TempDataFolder.h"
#include "datastore/platform/AppPaths.h"
#include "datastore/platform/IniFile.h"
#include "exchange/PackageError.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(ExchangeFoldersTest, LastPathsStartAtHomeAndRememberTheChosenFolder) {
    TempDataFolder home;
    AppPaths::initialise();
    EXPECT_EQ(ExchangeFolders::lastExportPath(), QDir::homePath());
    EXPECT_EQ(ExchangeFolders::lastImportPath(), QDir::homePath());
    ExchangeFolders::rememberImportPackage(home.file("packages/Books.EBK"));
    EXPECT_EQ(ExchangeFolders::lastImportPath(), QDir::toNativeSeparators(home.path() + "packages"));
    EXPECT_EQ(IniFile::forBasePath(AppPaths::iniBasePath()).readString("Import", "LastPath"),
              QDir::toNativeSeparators(home.path() + "packages"));
    EXPECT_EQ(ExchangeFolders::lastExportPath(), QDir::homePath());
}

TEST(ExchangeFoldersTest, EachCommandStagesInAPrivateFolderRemovedAfterwards) {
    TempDataFolder home;
    AppPaths::initialise();
    EXPECT_EQ(ExchangeFolders::importFolder(), home.path() + "Import");
    EXPECT_EQ(ExchangeFolders::exportFolder(), home.path() + "Export");
    QString path;
    {
        auto staging = ExchangeFolders::newStagingFolder(ExchangeFolders::exportFolder());
        path = staging->path();
        EXPECT_TRUE(path.startsWith(home.path() + "Export/"));
        EXPECT_EQ(QFile(path).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther), 0);
    }
    EXPECT_FALSE(QDir(path).exists());
    // A staging folder under a file cannot be made: a clear error instead.
    home.write("blocked", "x");
    EXPECT_THROW(ExchangeFolders::newStagingFolder(home.file("blocked/Import")), PackageError);
}

// What a run killed during an export and an import left: its staging folders and the temporary archive the ZIP
// library began beside the package. The next command removes them, and nothing else of similar name.
TEST(ExchangeFoldersTest, LeftoversOfKilledRunsGoWithTheNextCommand) {
    TempDataFolder home;
    AppPaths::initialise();
    QTemporaryDir elsewhere;
    const QString packages = elsewhere.path() + "/";
    const auto writeAt = [](const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    const auto age = [](const QString& path, int seconds) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(
            file.setFileTime(QDateTime::currentDateTime().addSecs(-seconds), QFileDevice::FileModificationTime));
    };
    // The killed export of pkg.ECT.
    const QString staging = home.path() + "Export/package-Ab12Cd";
    writeAt(staging + "/Skills.DAT", "rows");
    ExchangeFolders::recordPackageTarget(staging, packages + "pkg.ECT");
    age(staging + "/.package-target", 60);
    writeAt(packages + "pkg.ECT.x9Y8z7", "half an archive");
    // Files of other names are the user's; so is one of the pattern made long after its export began (an hour ago).
    const QStringList kept{"pkg.ECT", "pkg.ECT.backup1", "pkg.ECT.old", "other.ECT.x9Y8z7", "old.ECT.backup"};
    for (const QString& name : kept)
        writeAt(packages + name, "user's");
    const QString oldStaging = home.path() + "Export/package-Qq11ww";
    writeAt(oldStaging + "/Skills.DAT", "rows");
    ExchangeFolders::recordPackageTarget(oldStaging, packages + "old.ECT");
    age(oldStaging + "/.package-target", 3600);
    // The killed import, a file of the merge and a folder of another name.
    writeAt(home.path() + "Import/package-Zz99aa/PCinfo.DAT", "rows");
    writeAt(home.path() + "Import/Errors.txt", "report");
    writeAt(home.path() + "Export/package-mine/keep.txt", "user's");
    // A link of the staging name is not followed.
    writeAt(packages + "linked/precious.txt", "user's");
    ASSERT_TRUE(QFile::link(packages + "linked", home.path() + "Import/package-Linked"));

    auto next = ExchangeFolders::newStagingFolder(ExchangeFolders::importFolder());
    EXPECT_FALSE(QDir(staging).exists());
    EXPECT_FALSE(QDir(oldStaging).exists());
    EXPECT_FALSE(QDir(home.path() + "Import/package-Zz99aa").exists());
    EXPECT_FALSE(QFile::exists(packages + "pkg.ECT.x9Y8z7"));
    for (const QString& name : kept)
        EXPECT_TRUE(QFile::exists(packages + name)) << name.toStdString();
    EXPECT_TRUE(QFile::exists(home.path() + "Import/Errors.txt"));
    EXPECT_TRUE(QFile::exists(home.path() + "Export/package-mine/keep.txt"));
    EXPECT_TRUE(QFile::exists(packages + "linked/precious.txt"));
    EXPECT_TRUE(QDir(next->path()).exists()) << "the new command's own folder stays";
}

} // namespace
