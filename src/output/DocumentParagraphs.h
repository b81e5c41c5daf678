#pragma once

#include <QList>
#include <QTextBlockFormat>
#include <QTextCharFormat>

class QTextCursor;
struct PrintFont;

// Writes a rich document a paragraph at a time at a cursor that stays at its end: every paragraph has the document's
// tab stops and its own indent, both given in points (document units are pixels at 96 dots per inch). An empty
// document's own first paragraph is taken for the first one.
class DocumentParagraphs {
public:
    static constexpr double unitsPerPoint = 96.0 / 72.0;

    DocumentParagraphs(QTextCursor& cursor, const QList<double>& tabStopPoints);

    // A new paragraph, empty, with the cursor in it. A hanging paragraph starts its first line at the indent and its
    // further lines `hangingPoints` further in, under the text that follows a tab to that place.
    void start(double indentPoints = 0, double hangingPoints = 0);
    // A new paragraph with the text in the format.
    void add(const QString& text, const QTextCharFormat& format, double indentPoints = 0, double hangingPoints = 0);
    QTextCursor& cursor() { return at; }

    // A document font with its colour, bold, italic or underlined as asked.
    static QTextCharFormat CharFormat(const PrintFont& font, bool bold = false, bool italic = false,
                                      bool underline = false);

private:
    QTextCursor& at;
    QTextBlockFormat tabbed; // a paragraph's format with the tab stops alone
    bool first;
};
