#include "datastore/platform/CsvReader.h"

#include "RandomText.h"

#include <gtest/gtest.h>

namespace {

const QStringList kCsvFragments = {",", "\"", "\"\"", "\r\n", "\n", "\r", "a", "Brawling", " ", "1.5", "é", "\t"};

// A cell as the format writes it: quoted when it holds a comma, a double quote or a line break.
QString written(const QString& cell) {
    if (!cell.contains(u',') && !cell.contains(u'"') && !cell.contains(u'\r') && !cell.contains(u'\n'))
        return cell;
    QString quoted = cell;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

// Thousands of random texts: reading each ends, record by record, either at its end or with an error that names a
// line of the text; a record never starts past the text's last line.
TEST(CsvReaderRandomInput, EveryTextReadsToItsEndOrFailsAtALine) {
    RandomText random(kCsvFragments, 4180);
    for (int i = 0; i < 5000; ++i) {
        const QString text = random.next(i % 10 == 0 ? 300 : 20);
        SCOPED_TRACE(text.toStdString());
        const int lines = int(text.count(u'\n')) + 1;
        CsvReader reader(text);
        QStringList cells;
        int records = 0;
        try {
            while (reader.readRecord(cells)) {
                ++records;
                EXPECT_GE(reader.recordLine(), 1);
                EXPECT_LE(reader.recordLine(), lines);
                ASSERT_LE(records, text.size() + 1) << "the reader does not advance";
            }
        } catch (const CsvReader::Error& error) {
            const QString message = QString::fromUtf8(error.what());
            const int line = message.section(u':', 0, 0).mid(5).toInt();
            EXPECT_TRUE(message.startsWith("line ")) << message.toStdString();
            EXPECT_GE(line, 1);
            EXPECT_LE(line, lines);
        }
    }
}

// Random records written as the format writes them read back cell for cell.
TEST(CsvReaderRandomInput, WrittenRecordsReadBackUnchanged) {
    RandomText random(kCsvFragments, 4181);
    for (int i = 0; i < 2000; ++i) {
        QList<QStringList> records;
        QString text;
        for (int r = random.number(1, 5); r > 0; --r) {
            QStringList record;
            QStringList cells;
            for (int c = random.number(1, 5); c > 0; --c) {
                record << random.next(4);
                cells << written(record.last());
            }
            records << record;
            text += cells.join(u',') + QStringLiteral("\r\n");
        }
        SCOPED_TRACE(text.toStdString());
        CsvReader reader(text);
        QList<QStringList> read;
        QStringList cells;
        while (reader.readRecord(cells))
            read << cells;
        EXPECT_EQ(read, records);
    }
}

} // namespace
