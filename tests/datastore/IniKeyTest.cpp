#include "datastore/platform/IniKey.h"

#include "TempDataFolder.h"

#include <gtest/gtest.h>

namespace IniKeyTest {

const IniKey<bool> ShowTips{"Tips", "Show", true};
const IniKey<int> LastPC{"Tables", "LastPC", -1};
const IniKey<QString> LastPath{"Export", "LastPath", "C:\\"};
const IniKey<int> ColumnWidth{"Open", "Col%1Width", 80};
const IniKey<int> Top{QString(), "Top", 0};

// Each type is written as the file has always held it, and reads back; the section and key match without case.
TEST(IniKey, WritesEachTypeAsTheFileHoldsItAndReadsItBack) {
    TempDataFolder home;
    IniFile ini(home.file("QIRO.INI"));
    EXPECT_TRUE(ShowTips.write(ini, false));
    EXPECT_TRUE(LastPC.write(ini, 12));
    EXPECT_TRUE(LastPath.write(ini, "/home/me/a, b"));
    EXPECT_TRUE(ColumnWidth.numbered(2).write(ini, 140));
    EXPECT_TRUE(Top.in("frmMain").write(ini, 7));
    EXPECT_EQ(home.read("QIRO.INI"), QByteArray("[Tips]\r\nShow=0\r\n\r\n[Tables]\r\nLastPC=12\r\n\r\n"
                                                "[Export]\r\nLastPath=/home/me/a, b\r\n\r\n[Open]\r\nCol2Width=140\r\n\r\n"
                                                "[frmMain]\r\nTop=7\r\n"));
    EXPECT_FALSE(ShowTips.read(ini));
    EXPECT_EQ(LastPC.read(ini), 12);
    EXPECT_EQ(LastPath.read(ini), "/home/me/a, b");
    EXPECT_EQ(ColumnWidth.numbered(2).read(ini), 140);
    EXPECT_EQ(Top.in("FRMMAIN").read(ini), 7);
    EXPECT_TRUE(Top.in("frmMain").exists(ini));
    EXPECT_FALSE(Top.in("frmOther").exists(ini));
}

// A missing or unusable value gives the declared default, or the default the caller gives for this read.
TEST(IniKey, MissingOrUnusableValuesGiveTheDefault) {
    TempDataFolder home;
    home.write("QIRO.INI", "[Tips]\r\nShow=perhaps\r\n[Tables]\r\nLastPC=twelve\r\n");
    const IniFile ini(home.file("QIRO.INI"));
    EXPECT_TRUE(ShowTips.read(ini));
    EXPECT_EQ(LastPC.read(ini), -1);
    EXPECT_EQ(LastPC.read(ini, 5), 5);
    EXPECT_EQ(LastPath.read(ini), "C:\\");
    EXPECT_EQ(ColumnWidth.numbered(0).read(ini), 80);
    EXPECT_EQ(Top.in("frmMain").read(ini, 33), 33);
}

} // namespace IniKeyTest
