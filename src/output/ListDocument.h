#pragma once

#include "output/DocumentParagraphs.h"

#include <QTextCursor>

class QTextDocument;
struct PrintFont;

// A list document of the character (grimoire, martial arts) as it is written: started with a blank line, the title in
// the title font and an empty bold line, every paragraph with the list's tab stops in the content font; Finish adds
// a blank line and the two footer lines. The document is written as one edit, so that its layout is worked out once
// afterwards rather than at every paragraph.
class ListDocument {
public:
    ListDocument(QTextDocument& document, const QList<double>& tabStopPoints, const QString& title,
                 const PrintFont& titleFont, const PrintFont& contentFont);
    ~ListDocument();
    ListDocument(const ListDocument&) = delete;
    ListDocument& operator=(const ListDocument&) = delete;

    void add(const QString& text) { paragraphs.add(text, normal); }
    void addBold(const QString& text) { paragraphs.add(text, bold); }
    void add(const QString& text, bool boldText, bool italic, bool underline) {
        paragraphs.add(text, DocumentParagraphs::CharFormat(content, boldText, italic, underline));
    }
    void Finish();

private:
    QTextCursor cursor;
    DocumentParagraphs paragraphs;
    const PrintFont& content;
    QTextCharFormat normal;
    QTextCharFormat bold;
};
