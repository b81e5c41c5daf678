/*
 * Reads another program's text files as lines: readBytes refuses unreadable or oversized files,
 * decodeWindows1252 turns bytes into text, splitLines cuts it at line ends, and readLines chains
 * the three before checking the line count.
 */
#include "exchange/ForeignText.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

QString ForeignText::decodeWindows1252(const QByteArray& bytes) {
    QStringDecoder decoder("windows-1252");
    // Without a Windows-1252 codec Latin-1 is used, which decodes bytes 0x80 to 0x9F differently.
    if (!decoder.isValid())
        return QString::fromLatin1(bytes);
    return decoder.decode(bytes);
}

QStringList ForeignText::splitLines(const QString& text) {
    QStringList lines = text.split(u'\n');
    // A final line end leaves an empty last piece: "a\r\nb\r\n" gives "a\r", "b\r", "", then a and
    // b.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString& line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    return lines;
}

QByteArray ForeignText::readBytes(const QString& path) {
    const QString shown = QDir::toNativeSeparators(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ForeignFileError(QStringLiteral("Cannot read \"%1\": %2").arg(shown, file.errorString()));
    // Reading one byte past the limit tells a file of exactly kMaxBytes, accepted, from a larger
    // one without reading it all.
    const QByteArray bytes = file.read(kMaxBytes + 1);
    if (file.error() != QFileDevice::NoError)
        throw ForeignFileError(QStringLiteral("Cannot read \"%1\": %2").arg(shown, file.errorString()));
    if (bytes.size() > kMaxBytes)
        throw ForeignFileError(
            QStringLiteral("Cannot read \"%1\": it is larger than %2 MiB.").arg(shown).arg(kMaxBytes / 1024 / 1024));
    return bytes;
}

QStringList ForeignText::readLines(const QString& path, qsizetype maxLines) {
    const QStringList lines = splitLines(decodeWindows1252(readBytes(path)));
    // A negative maxLines, the default, sets no limit.
    if (maxLines >= 0 && lines.size() > maxLines)
        throw ForeignFileError(QStringLiteral("Cannot read \"%1\": it has more than %2 lines.")
                                   .arg(QDir::toNativeSeparators(path))
                                   .arg(maxLines));
    return lines;
}
