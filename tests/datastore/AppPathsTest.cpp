#include "datastore/AppPaths.h"
#include "datastore/Globals.h"

#include "TempDataFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <gtest/gtest.h>

TEST(AppPaths, QiroHomeNamesTheDataFolderAndTheIniBase) {
    TempDataFolder home;
    EXPECT_EQ(AppPaths::dataFolder(), home.path());
    EXPECT_EQ(AppPaths::iniBasePath(), home.path() + "QIRO");
}

TEST(AppPaths, MissingQiroHomeFolderIsCreated) {
    TempDataFolder outer;
    const QString nested = outer.file("a/b");
    qputenv("QIRO_HOME", nested.toUtf8());
    AppPaths::initialise();
    EXPECT_TRUE(QDir(nested).exists());
    EXPECT_EQ(AppPaths::dataFolder(), nested + "/");
}

TEST(AppPaths, ProgramFolderIsTheExecutablesFolder) {
    EXPECT_EQ(QDir(AppPaths::programFolder()).absolutePath(),
              QDir(QCoreApplication::applicationDirPath()).absolutePath());
    EXPECT_TRUE(AppPaths::programFolder().endsWith('/'));
}

TEST(AppPaths, InitialiseSetsTheGlobalIniBasePath) {
    TempDataFolder home;
    EXPECT_EQ(IniBasePath, home.path() + "QIRO");
}
