/*
 * Converts between a list of lines and one memo text; each line is written with a trailing CR LF
 * and read back at any line break.
 */
#include "model/MemoLines.h"

QString MemoText(const QStringList& lines) {
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

QStringList MemoLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    const qsizetype size = text.size();
    while (start < size) {
        qsizetype end = start;
        while (end < size && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        lines << text.mid(start, end - start);
        // A CR LF pair counts as one break, so a, CR LF, CR LF, b gives a, an empty line and b.
        if (end < size && text[end] == u'\r' && end + 1 < size && text[end + 1] == u'\n')
            ++end;
        start = end + 1;
    }
    return lines;
}
