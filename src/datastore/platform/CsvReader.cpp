/*
 * Walks the text with pos, counting line breaks in line so that errors and recordLine() name where
 * they occur. readRecord gathers cells up to a line end, where atLineEnd accepts LF or CR LF and
 * skipLineEnd steps past it and counts the line.
 */
#include "datastore/platform/CsvReader.h"

CsvReader::CsvReader(const QString& text) : text(text) {
    // A byte-order mark is one UTF-16 unit, so starting at 1 skips it.
    if (this->text.startsWith(QChar(0xFEFF)))
        pos = 1;
}

bool CsvReader::readRecord(QStringList& cells) {
    cells.clear();
    // skipLineEnd consumed the last line break, so "a,b\r\n" gives one record and then false, not
    // a trailing empty record.
    if (pos >= text.size())
        return false;
    startLine = line;
    QString cell;
    while (true) {
        if (pos < text.size() && text[pos] == u'"') {
            // A quoted cell: up to the quote that is not doubled.
            const int openedOn = line;
            ++pos;
            while (true) {
                if (pos >= text.size()) {
                    // The error names the line on which the quote opened, not the last line
                    // reached.
                    line = openedOn;
                    fail(QStringLiteral("a quoted cell is not closed"));
                }
                const QChar c = text[pos];
                if (c == u'"') {
                    if (pos + 1 < text.size() && text[pos + 1] == u'"') {
                        cell += u'"';
                        pos += 2;
                        continue;
                    }
                    ++pos;
                    break;
                }
                if (c == u'\n')
                    ++line;
                cell += c;
                ++pos;
            }
            // Only a comma or a line end may follow the closing quote: "ab"c fails.
            if (pos < text.size() && text[pos] != u',' && !atLineEnd())
                fail(QStringLiteral("text follows the closing quote of a cell"));
        } else {
            // A lone CR without LF is not a line end, so it stays inside the cell.
            while (pos < text.size() && text[pos] != u',' && !atLineEnd()) {
                if (text[pos] == u'"')
                    fail(QStringLiteral("a double quote inside a cell that is not quoted"));
                cell += text[pos];
                ++pos;
            }
        }
        cells << cell;
        cell.clear();
        if (pos < text.size() && text[pos] == u',') {
            ++pos;
            continue;
        }
        skipLineEnd();
        return true;
    }
}

void CsvReader::fail(const QString& what) const {
    throw Error(QStringLiteral("line %1: %2").arg(line).arg(what).toStdString());
}

bool CsvReader::atLineEnd() const {
    if (pos >= text.size())
        return true;
    if (text[pos] == u'\n')
        return true;
    return text[pos] == u'\r' && pos + 1 < text.size() && text[pos + 1] == u'\n';
}

void CsvReader::skipLineEnd() {
    if (pos < text.size() && text[pos] == u'\r')
        ++pos;
    if (pos < text.size() && text[pos] == u'\n') {
        ++pos;
        ++line;
    }
}
