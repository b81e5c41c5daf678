#pragma once

#include <QDateTime>
#include <QString>

class Database;

// Loads the rows of one table from CSV text (see CsvReader). The first record names the columns, in any order and any
// letter case, each a column the table holds in the database; every further record is one row with as many cells as
// the header. A cell's text becomes the column's stored value (see FieldValue): an empty cell is NULL; integers and
// decimals are written with "." (currency too), booleans as 0 or 1, date-times as ISO local time ("2026-12-01T12:00"),
// a blob as the text whose UTF-8 bytes it holds. A text longer than its string column is refused, never cut.
//
// The rows go in as written, past every cursor and record event, auto-increment codes included (the counter only
// ever rises to a higher code, see Database::insertRows), all of one load in one transaction: any fault loads nothing
// and raises a DatabaseError whose message names the source and the line.
class CsvTableLoader {
public:
    // lastModified: what a table's LastModified receives in rows whose text has no such column; an invalid time
    // leaves it NULL.
    explicit CsvTableLoader(Database& db, const QDateTime& lastModified = QDateTime());

    // Loads the text into the table; sourceName names the text in messages. Returns the number of rows.
    int load(const QString& table, const QString& csvText, const QString& sourceName) const;
    // Loads a file, read as UTF-8 and named by its path in messages; a file that cannot be read or is not UTF-8 raises
    // a DatabaseError.
    int loadFile(const QString& table, const QString& filePath) const;

private:
    Database& db;
    QDateTime lastModified;
};
