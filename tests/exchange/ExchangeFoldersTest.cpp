#include "TempDataFolder.h"
#include "datastore/AppPaths.h"
#include "datastore/IniFile.h"
#include "exchange/ExchangeFolders.h"
#include "exchange/PackageError.h"

#include <QDir>
#include <QFile>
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

} // namespace
