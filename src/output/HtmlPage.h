#pragma once

#include <QByteArray>
#include <QStringList>

struct PrintFont;

// The parts every HTML document of the program shares.

// "<html>", "<head>", the generator and charset meta lines, the title line (its text given as HTML) and "</head>".
QStringList HtmlHead(const QString& titleHtml);
// The two footer lines in italics, each ending in "<br>".
QStringList HtmlFooter();
// The start of a list page (grimoire, martial arts) up to its table's header row: head, body, the title ("<h1>"
// simple; full, in the title font, the content font following), the table and the header cells with their captions
// (given as HTML).
QStringList HtmlListStart(const QString& title, const PrintFont& titleFont, const PrintFont& contentFont, bool simple,
                          const QStringList& captionsHtml);
// The end of a list page after its rows: the table closed, the footer, the content font closed in full mode.
QStringList HtmlListEnd(bool simple);

// One line of a page: the markup before, the text escaped as toHtmlEscaped escapes it, the markup after.
QString HtmlEscapedLine(QStringView start, QStringView text, QStringView end);

// The lines with CR LF ends as UTF-8.
QByteArray HtmlLinesAsUtf8(const QStringList& lines);
// Writes the lines with CR LF ends as UTF-8; false with the reason in `error` when it fails (nothing is left behind).
bool SaveHtmlLines(const QStringList& lines, const QString& fileName, QString& error);
