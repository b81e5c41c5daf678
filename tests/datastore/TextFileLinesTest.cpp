/*
 * Checks that TextFileLines splits text at "\n", "\r\n" and a lone "\r", and decodes bytes as
 * UTF-8 with its byte order mark skipped, or else as Windows-1252. read() does both on a file in a
 * temporary folder, returning false and filling its error text when the file cannot be read.
 */
#include "datastore/platform/TextFileLines.h"
#include "CaseTable.h"
#include "TempDataFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(TextFileLines, SplitsAtEveryKindOfLineEnd) {
    // A line end at the very end starts no empty line, so "one\n" is one line. "\r\n" is one line
    // end but "\n\r" is two, which is why "a\n\rb" holds an empty line between a and b.
    const TextCase<QStringList> cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"one\n", {"one"}},
        {"one\r\ntwo\rthree\nfour", {"one", "two", "three", "four"}},
        {"\n\n", {"", ""}},
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}},
        {"\r", {""}},
    };
    forEachCase(cases, [](const TextCase<QStringList>& c) { EXPECT_EQ(TextFileLines::split(c.text), c.expected); });
}

TEST(TextFileLines, ReadsUtf8AndElseWindows1252) {
    struct Case {
        QByteArray bytes;
        QString text;
    };
    // One byte that is not valid UTF-8 turns the whole buffer to Windows-1252, so the valid
    // "\xC3\xA9" in the last case becomes two characters. Byte 0x81, which has no Windows-1252
    // character, stays U+0081.
    const Case cases[] = {
        {"plain", "plain"},
        {"\xEF\xBB\xBF" "Caf\xC3\xA9", "Café"},
        {"Caf\xE9 \x80 \x93 \x81", QString("Café € \u201C \u0081")},
        {"\xC3\xA9 and \xE9", QString("\u00C3\u00A9 and \u00E9")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextFileLines::decode(c.bytes), c.text) << c.bytes.toHex().toStdString();

    TempDataFolder folder;
    folder.write("text.txt", "a\r\nCaf\xE9\n");
    QStringList lines;
    QString error;
    ASSERT_TRUE(TextFileLines::read(folder.file("text.txt"), lines, error));
    EXPECT_EQ(lines, (QStringList{"a", "Café"}));
    // The lines of a missing file cannot be read, so read() returns false and the error text is
    // not empty.
    EXPECT_FALSE(TextFileLines::read(folder.file("missing.txt"), lines, error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
