/*
 * Tests LogError, which appends a message to ErrorLog.txt in the data folder as a line with a
 * bracketed short date and a CR LF ending, and returns whether the write worked. Each test gets
 * its own folder and reads the file back.
 */
#include "datastore/platform/ErrorLog.h"

#include "PinnedLocale.h"
#include "TempDataFolder.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// The log's date is written in the locale's short date format: the locale is pinned.
class ErrorLog : public ::testing::Test {
protected:
    PinnedLocale locale{QStringLiteral("de_DE")};
    TempDataFolder home;
};

TEST_F(ErrorLog, TwoErrorsGiveTwoLinesWithTheSameDatePrefixInOrder) {
    EXPECT_TRUE(LogError(QStringLiteral("Table is busy")));
    EXPECT_TRUE(LogError(std::runtime_error("Übung failed")));
    const QString log = QString::fromUtf8(home.read("ErrorLog.txt"));
    // The back-reference \1 makes the second line repeat the first line's date, and the anchors
    // allow no other line.
    const QRegularExpression expected(
        QStringLiteral("^\\[(\\d\\d\\.\\d\\d\\.\\d\\d)\\]: Table is busy\r\n\\[\\1\\]: Übung failed\r\n$"));
    EXPECT_TRUE(expected.match(log).hasMatch()) << log.toStdString();
}

TEST_F(ErrorLog, EarlierLinesAreKeptAndAnUnendedLastLineIsEnded) {
    home.write("ErrorLog.txt", "[01.02.03]: old\r\n[01.02.03]: unended");
    EXPECT_TRUE(LogError(QStringLiteral("new")));
    const QByteArray log = home.read("ErrorLog.txt");
    EXPECT_TRUE(log.startsWith("[01.02.03]: old\r\n[01.02.03]: unended\r\n[")) << log.toStdString();
    EXPECT_TRUE(log.endsWith("]: new\r\n")) << log.toStdString();
    // Three line ends: the old line's, the one added to the unended line, and the new line's.
    EXPECT_EQ(log.count("\r\n"), 3);
}

TEST_F(ErrorLog, FailedWriteIsReportedWithoutThrowing) {
    // Writing a file inside ErrorLog.txt makes that name a folder, so the log cannot be opened as
    // a file.
    home.write("ErrorLog.txt/blocker", "a folder where the log should be");
    EXPECT_FALSE(LogError(QStringLiteral("lost")));
}

} // namespace
