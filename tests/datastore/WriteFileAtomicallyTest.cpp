#include "datastore/platform/WriteFileAtomically.h"
#include "datastore/platform/IniFile.h"

#include "FakeServices.h"
#include "FullDisk.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

const QByteArray OldIni = "[frmMain]\r\nTop=12\r\n";

TEST(WriteFileAtomically, WritesTheWholeFileAndReplacesAnOlderOne) {
    FullDisk disk;
    SKIP_WITHOUT_FULL_DISK(disk);
    disk.write("page.txt", "older");
    QString error;
    ASSERT_TRUE(WriteFileAtomically(disk.file("page.txt"), "newer text", error)) << error.toStdString();
    EXPECT_EQ(disk.read("page.txt"), "newer text");
}

// Small files fail at the first write; one larger than the free space fails part-way, after some bytes went out.
TEST(WriteFileAtomically, FullDiskKeepsTheOldFileAndTellsTheCause) {
    for (const int size : {10, 200 * 1024}) {
        SCOPED_TRACE(size);
        FullDisk disk;
        SKIP_WITHOUT_FULL_DISK(disk);
        disk.write("page.txt", "older");
        if (size < 1024)
            disk.fill();
        QString error;
        EXPECT_FALSE(WriteFileAtomically(disk.file("page.txt"), QByteArray(size, 'n'), error));
        EXPECT_EQ(error, "No space left on device");
        EXPECT_EQ(disk.read("page.txt"), "older");
        QFile::remove(disk.file("filler"));
        EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files), QStringList{"page.txt"}) << "no temporary file is left";
    }
}

TEST(WriteFileAtomically, OrTellShowsTheFileAndTheCause) {
    FullDisk disk;
    SKIP_WITHOUT_FULL_DISK(disk);
    FakeServices services;
    disk.fill();
    EXPECT_FALSE(WriteFileAtomicallyOrShowError(disk.file("Report.txt"), "text"));
    EXPECT_EQ(services.messages(), QStringList{"The file \"" + disk.file("Report.txt") +
                                               "\" could not be written: No space left on device.  Its earlier "
                                               "content is kept."});
    EXPECT_FALSE(QFile::exists(disk.file("Report.txt")));
}

// The exit writes the placement of every window into QIRO.INI: on a full disk the file keeps its lines and the user
// sees one message, not one per key; once the disk has room again the writes go through, and a later failure is
// shown again.
TEST(IniFile, FullDiskKeepsTheFileAndTellsOnce) {
    FullDisk disk;
    SKIP_WITHOUT_FULL_DISK(disk);
    FakeServices services;
    disk.write("QIRO.INI", OldIni);
    disk.fill();
    IniFile ini(disk.file("QIRO.INI"));
    EXPECT_FALSE(ini.writeInteger("frmMain", "Top", 40));
    EXPECT_FALSE(ini.writeInteger("frmMain", "Left", 50));
    {
        IniFileUpdate update(ini);
        ini.writeString("Preferences", "Name", "value");
    }
    EXPECT_EQ(disk.read("QIRO.INI"), OldIni);
    EXPECT_EQ(ini.readInteger("frmMain", "Top", 0), 12);
    ASSERT_EQ(services.messages().size(), 1);
    EXPECT_EQ(services.messages().first(), "The file \"" + disk.file("QIRO.INI") +
                                               "\" could not be written: No space left on device.  Its earlier "
                                               "content is kept.");

    QFile::remove(disk.file("filler"));
    EXPECT_TRUE(ini.writeInteger("frmMain", "Top", 40));
    EXPECT_EQ(ini.readInteger("frmMain", "Top", 0), 40);
    disk.fill();
    EXPECT_FALSE(ini.writeInteger("frmMain", "Top", 41));
    EXPECT_EQ(services.messages().size(), 2);
}

} // namespace
