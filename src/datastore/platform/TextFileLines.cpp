/*
 * Turns a file's bytes into lines: read loads the whole file, decode picks the encoding and split
 * cuts the text at its line ends.
 */
#include "datastore/platform/TextFileLines.h"

#include <QFile>
#include <QStringDecoder>

namespace {

// Windows-1252 at 0x80-0x9F; the other bytes are Latin-1.
constexpr char16_t cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D,
    0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A,
    0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

// Only bytes 0x80 to 0x9F are looked up in the table; every other byte gives the character with
// the same code.
QChar TextFileLines::windows1252Char(unsigned char byte) {
    if (byte >= 0x80 && byte < 0xA0)
        return QChar(cp1252High[byte - 0x80]);
    return QChar(static_cast<char16_t>(byte));
}

QString TextFileLines::fromWindows1252(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes)
        text.append(windows1252Char(static_cast<unsigned char>(byte)));
    return text;
}

QString TextFileLines::decode(const QByteArray& bytes) {
    // Stateless, so the bytes are decoded as one whole, and any invalid sequence sets hasError: a
    // single bad byte sends the whole file to Windows-1252.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return fromWindows1252(bytes);
    // The byte-order mark is dropped only on the UTF-8 path.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

QStringList TextFileLines::split(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        lines << text.mid(start, i - start);
        // CR followed by LF ends one line, not two: "a\r\nb\n" gives a and b, while "a\n\nb" gives
        // a, an empty line and b.
        if (c == u'\r' && i + 1 < size && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    // Text after the last line end is the last line.
    if (start < size)
        lines << text.mid(start);
    return lines;
}

bool TextFileLines::read(const QString& fileName, QStringList& lines, QString& error) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        error = file.errorString();
        return false;
    }
    lines = split(decode(bytes));
    return true;
}
