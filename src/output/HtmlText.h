#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

// An HTML page written line by line into one text, each line followed by CR LF as the page is saved: adding a line
// makes no text of its own, and the saved bytes are the text encoded once. The lines stay readable one by one.
class HtmlText {
public:
    // Room for about this many lines of this many characters in all, so the text grows at most a few times.
    void reserve(qsizetype lines, qsizetype characters);

    HtmlText& operator<<(QStringView line);
    HtmlText& operator<<(const QString& line) { return *this << QStringView(line); }
    HtmlText& operator<<(const QStringList& lines);
    // One line: the markup before, the text escaped as HtmlEscapedLine escapes it, the markup after.
    void addEscaped(QStringView start, QStringView text, QStringView end);

    qsizetype lineCount() const { return qsizetype(ends.size()); }
    QStringList lines() const;
    // The page as saved: the lines with CR LF ends in UTF-8, the same bytes HtmlLinesAsUtf8 gives for lines().
    QByteArray utf8() const;

private:
    // Where the next this many characters go, the buffer grown to hold them.
    QChar* room(qsizetype characters);
    // Puts the CR LF of the line whose text ends there.
    void endLine(QChar* lineEnd);

    QString buffer;
    qsizetype used = 0;          // the text's length in the buffer
    std::vector<qsizetype> ends; // where each line's text ends (its CR LF follows)
};
