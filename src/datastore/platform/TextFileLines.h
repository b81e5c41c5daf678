#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>

// Plain text files as lines, the way every reader of the program's own text files takes them: UTF-8 when the bytes
// are valid UTF-8 (a leading byte-order mark dropped), else Windows-1252, the code page of older files; lines end in
// CR LF, LF or CR alike.
class TextFileLines {
public:
    // The character of one Windows-1252 byte (Latin-1 outside 0x80-0x9F).
    static QChar windows1252Char(unsigned char byte);
    static QString fromWindows1252(const QByteArray& bytes);
    // The bytes as text: UTF-8 when they are valid UTF-8, else Windows-1252.
    static QString decode(const QByteArray& bytes);
    // The lines of a text; a line end after the last line adds no empty line, and an empty text has no lines.
    static QStringList split(const QString& text);
    // Reads a file's lines; false with the reason in `error` (naming nothing but the reason) when it cannot be read.
    static bool read(const QString& fileName, QStringList& lines, QString& error);
};
