/*
 * Builds a rich document paragraph by paragraph through one shared cursor. The constructor
 * converts the tab stops from points to document units once. Each call to start or add then gives
 * a block those tabs and its own indents. The first call on an empty document reuses the block
 * that is already there instead of inserting one.
 */
#include "output/DocumentParagraphs.h"

#include "output/HtmlFont.h"
#include "output/PrintFont.h"

#include <QColor>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>

DocumentParagraphs::DocumentParagraphs(QTextCursor& cursor, const QList<double>& tabStopPoints)
    : at(cursor), first(cursor.document()->isEmpty()) {
    QList<QTextOption::Tab> tabs;
    for (const double points : tabStopPoints)
        tabs.append(QTextOption::Tab(points * unitsPerPoint, QTextOption::LeftTab));
    tabbed.setTabPositions(tabs);
}

void DocumentParagraphs::start(double indentPoints, double hangingPoints) {
    QTextBlockFormat format = tabbed;
    // With an indent of 10 and a hang of 20, the left margin is 30 points and the first line is
    // pulled back 20, so it starts at 10.
    format.setLeftMargin((indentPoints + hangingPoints) * unitsPerPoint);
    format.setTextIndent(-hangingPoints * unitsPerPoint);
    // Reusing the existing block keeps an empty paragraph from leading the document.
    if (first)
        at.setBlockFormat(format);
    else
        at.insertBlock(format);
    first = false;
}

void DocumentParagraphs::add(const QString& text, const QTextCharFormat& format, double indentPoints,
                             double hangingPoints) {
    start(indentPoints, hangingPoints);
    at.insertText(text, format);
}

QTextCharFormat DocumentParagraphs::CharFormat(const PrintFont& font, bool bold, bool italic, bool underline) {
    QTextCharFormat format;
    QFont face = font.font;
    if (bold)
        face.setBold(true);
    if (italic)
        face.setItalic(true);
    if (underline)
        face.setUnderline(true);
    format.setFont(face);
    // The colour goes through DocumentColor, so a negative system colour resolves as the current
    // scheme shows it.
    format.setForeground(DocumentColor(font.color));
    return format;
}
