/*
 * Checks that the import log reaches its file in whole blocks while it grows and the rest on flush
 * or destruction, and that a write failure shows at flush.
 */
#include "exchange/ImportLogFile.h"
#include "TempDataFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(ImportLogFile, BlocksReachTheFileAsTheLogGrowsAndTheRestAtFlush) {
    TempDataFolder home;
    home.write("log.txt", "the log of an earlier import\r\n");
    const QString line = QStringLiteral("** Error: Could not find skill/spell (Unheard-of Art). Item not added.");
    // Enough lines for about three blocks, each counted with its CRLF, so at least two full blocks
    // must be on disk before any flush.
    const int lines = int(3 * ImportLogFile::kBlockBytes / (line.size() + 2));
    {
        ImportLogFile log(home.file("log.txt"));
        EXPECT_FALSE(log.started());
        log.append(QStringLiteral("Character Name:\nStranger"));
        EXPECT_TRUE(home.read("log.txt").isEmpty()); // started afresh, nothing written yet
        for (int i = 0; i < lines; ++i)
            log.append(line);
        // A program that died now would leave whole blocks of the log behind.
        const QByteArray written = home.read("log.txt");
        EXPECT_GE(written.size(), 2 * ImportLogFile::kBlockBytes);
        EXPECT_TRUE(written.startsWith(QByteArray("Character Name:\r\nStranger\r\n" + line.toUtf8() + "\r\n")));
        EXPECT_TRUE(log.flush());
        // The 27 bytes are the first entry: 'Character Name:' (15) and 'Stranger' (8), each with a
        // CRLF, the newline inside the text having become a CRLF.
        EXPECT_EQ(home.read("log.txt").size(), 27 + lines * (line.size() + 2));
        log.append(QStringLiteral("last"));
    }
    EXPECT_TRUE(home.read("log.txt").endsWith(QByteArray(line.toUtf8() + "\r\nlast\r\n")));
}

TEST(ImportLogFile, AFullDiskEndsTheFileAndGivesTheReason) {
    // /dev/full rejects every write, so the failure surfaces at flush, and flush keeps failing
    // after more lines are appended.
    ImportLogFile log(QStringLiteral("/dev/full"));
    for (int i = 0; i <= ImportLogFile::kBlockBytes / 10; ++i)
        log.append(QStringLiteral("a line"));
    EXPECT_FALSE(log.flush());
    EXPECT_FALSE(log.failure().isEmpty());
    log.append(QStringLiteral("more"));
    EXPECT_FALSE(log.flush());
}

} // namespace
