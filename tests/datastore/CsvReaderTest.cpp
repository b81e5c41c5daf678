#include "datastore/platform/CsvReader.h"

#include "CaseTable.h"

#include <QList>
#include <gtest/gtest.h>

namespace {

QList<QStringList> readAll(const QString& text) {
    CsvReader reader(text);
    QList<QStringList> records;
    QStringList cells;
    while (reader.readRecord(cells))
        records << cells;
    return records;
}

TEST(CsvReader, ReadsRecordsAndCellsAsWritten) {
    const TextCase<QList<QStringList>> cases[] = {
        {"", {}},
        {"a,b,c\r\n1,2,3\r\n", {{"a", "b", "c"}, {"1", "2", "3"}}},
        // Quoted cells: separators, doubled quotes and line breaks inside them stay text.
        {"\"x, y\",\"say \"\"hi\"\"\",\"l1\r\nl2\"\r\n", {{"x, y", "say \"hi\"", "l1\r\nl2"}}},
        {"\"\",x,\"\"\r\n", {{"", "x", ""}}},
        {",,\r\n", {{"", "", ""}}},
        // The last record may lack its line end; bare LF ends a record too.
        {"a,b", {{"a", "b"}}},
        {"a,\r\nb\nc", {{"a", ""}, {"b"}, {"c"}}},
        // An empty line is a record of one empty cell.
        {"a\r\n\r\nb\r\n", {{"a"}, {""}, {"b"}}},
        // Blanks are kept; a byte-order mark at the start is not text.
        {"\uFEFF a , b \r\n", {{" a ", " b "}}},
        {"\u00B7,é\r\n", {{"\u00B7", "é"}}},
    };
    forEachCase(cases, [](const auto& c) { EXPECT_EQ(readAll(c.text), c.expected); });
}

TEST(CsvReader, TellsTheLineWhereEachRecordBegins) {
    CsvReader reader("h1,h2\r\n\"one\r\ntwo\r\nthree\",x\r\nlast,y\r\n");
    QStringList cells;
    QList<int> lines;
    while (reader.readRecord(cells))
        lines << reader.recordLine();
    EXPECT_EQ(lines, (QList<int>{1, 2, 5}));
}

TEST(CsvReader, RefusesMalformedRecordsNamingTheLine) {
    const TextCase<const char*> cases[] = {
        {"a,b\r\nx\"y,z\r\n", "line 2: a double quote inside a cell that is not quoted"},
        {"\"ab\"c,d\r\n", "line 1: text follows the closing quote of a cell"},
        {"a\r\n\"open\r\nmore\r\n", "line 2: a quoted cell is not closed"},
    };
    forEachCase(cases, [](const auto& c) {
        CsvReader reader(c.text);
        QStringList cells;
        try {
            while (reader.readRecord(cells)) {
            }
            ADD_FAILURE() << "no error";
        } catch (const CsvReader::Error& e) {
            EXPECT_STREQ(e.what(), c.expected);
        }
    });
}

} // namespace
