#pragma once

#include <QString>
#include <QStringList>
#include <stdexcept>

// Reads comma-separated values as RFC 4180 writes them: records end with CR LF (a bare LF is accepted too), cells are
// separated by commas, a cell that holds a comma, a double quote or a line break is enclosed in double quotes and a
// double quote inside it is doubled. Line breaks inside a quoted cell are kept as they are written. A byte-order mark
// at the start is skipped. Every line is a record: an empty line is a record of one empty cell.
//
//     CsvReader reader(text);
//     QStringList cells;
//     while (reader.readRecord(cells)) { ... }
class CsvReader {
public:
    // A malformed record; the message names the line where the fault is.
    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    explicit CsvReader(const QString& text);

    // Reads the next record into cells; false (and no cells) at the end of the text. Raises Error for a double quote
    // inside an unquoted cell, text after the closing quote of a cell, or a quoted cell that never closes.
    bool readRecord(QStringList& cells);
    // The line (counted from 1) on which the record read last begins.
    int recordLine() const { return startLine; }

private:
    [[noreturn]] void fail(const QString& what) const;
    bool atLineEnd() const;
    void skipLineEnd();

    QString text;
    qsizetype pos = 0;
    int line = 1;
    int startLine = 0;
};
