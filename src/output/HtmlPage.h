#pragma once

#include <QStringList>

// The parts every HTML document of the program shares.

// "<html>", "<head>", the generator and charset meta lines, the title line (its text given as HTML) and "</head>".
QStringList HtmlHead(const QString& titleHtml);
// The two footer lines in italics, each ending in "<br>".
QStringList HtmlFooter();
// Writes the lines with CR LF ends as UTF-8; false with the reason in `error` when it fails (nothing is left behind).
bool SaveHtmlLines(const QStringList& lines, const QString& fileName, QString& error);
