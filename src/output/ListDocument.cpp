/*
 * Writes a list page into a text document through one cursor. The document is cleared and given
 * the content font before the cursor is built on it. The head is written inside an edit block that
 * the destructor closes, and Finish adds the footer.
 */
#include "output/ListDocument.h"

#include "output/CharacterSheet.h"
#include "output/PrintFont.h"
#include "output/TPrintUtility.h"

#include <QTextDocument>

namespace {

// The document emptied, in the content font, for the cursor to start on.
QTextDocument& cleared(QTextDocument& document, const PrintFont& contentFont) {
    document.clear();
    document.setDefaultFont(contentFont.font);
    return document;
}

} // namespace

// The cursor's initializer calls cleared, so the document is emptied before the cursor and the
// paragraph writer are built on it.
ListDocument::ListDocument(QTextDocument& document, const QList<double>& tabStopPoints, const QString& title,
                           const PrintFont& titleFont, const PrintFont& contentFont)
    : cursor(&cleared(document, contentFont)), paragraphs(cursor, tabStopPoints), content(contentFont),
      normal(DocumentParagraphs::CharFormat(contentFont)), bold(DocumentParagraphs::CharFormat(contentFont, true)) {
    cursor.beginEditBlock();
    add(QStringLiteral(" "));
    paragraphs.add(title, DocumentParagraphs::CharFormat(titleFont));
    addBold(QString());
}

// Closing the block only here puts every paragraph added while the object lives into the single
// edit, Finish included.
ListDocument::~ListDocument() {
    cursor.endEditBlock();
}

void ListDocument::Finish() {
    add(QStringLiteral(" "));
    add(TPrintUtility::SystemFooter(CharacterSheet::programName));
    add(TPrintUtility::GameFooter());
}
