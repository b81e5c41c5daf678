#include "output/SupplementDocument.h"

#include "output/CharacterSheet.h"
#include "output/DocumentParagraphs.h"
#include "output/PrintOptions.h"
#include "output/SupplementContent.h"
#include "output/TPrintUtility.h"
#include "output/TextOrder.h"
#include "pages/ResourceFreeTextDocument.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

namespace {

const QList<double> tabStopPoints = {0, 10, 20};
constexpr double sectionIndentPoints = 10;
// An item's tab takes its text to the next tab stop, 10 points on; the item's further lines start there as well.
constexpr double itemTabPoints = 10;

// The supplement's paragraphs in its fonts, whose character formats are made once.
class Paragraphs {
public:
    Paragraphs(QTextCursor& cursor, const PrintOptions& options)
        : paragraphs(cursor, tabStopPoints), cursor(cursor),
          name(DocumentParagraphs::CharFormat(options.fonts[PrintOptions::PCNameFont])),
          title(DocumentParagraphs::CharFormat(options.fonts[PrintOptions::SectionTitleFont])),
          normal(DocumentParagraphs::CharFormat(options.fonts[PrintOptions::NormalTextFont])),
          bold(DocumentParagraphs::CharFormat(options.fonts[PrintOptions::NormalTextFont], true)),
          autoSort(options.autoSort) {}

    void start(double indentPoints = 0) { paragraphs.start(indentPoints); }
    void text(const QString& value) { paragraphs.add(value, normal); }
    void nameText(const QString& value) { paragraphs.add(value, name); }
    void line(const SupplementLine& runs) {
        start();
        for (const SupplementRun& run : runs)
            cursor.insertText(run.text, run.bold ? bold : normal);
    }
    // Nothing for an empty section; the title, the items (sorted when the section is sortable), then an empty line.
    void section(const SupplementSection& value) {
        if (value.items.isEmpty())
            return;
        QStringList items = value.items;
        if (value.sortable && autoSort)
            SortIgnoringCase(items);
        const double indent = value.indented ? sectionIndentPoints : 0;
        paragraphs.add(value.title, title, indent);
        // The items are one text, a paragraph separator between two: inserted at once, each becomes a paragraph of
        // the first one's format.
        QString text;
        for (const QString& item : items) {
            if (!text.isEmpty())
                text += QChar::ParagraphSeparator;
            text += QLatin1Char('\t') + item;
        }
        paragraphs.add(text, normal, indent, itemTabPoints);
        paragraphs.add(QString(), normal, indent);
    }
    // The stored text of a page inserted whole over a new empty paragraph.
    void pageText(const QString& stored) {
        ResourceFreeTextDocument page;
        page.setStoredText(stored);
        start();
        cursor.insertFragment(QTextDocumentFragment(&page));
    }

private:
    DocumentParagraphs paragraphs;
    QTextCursor& cursor;
    const QTextCharFormat name;
    const QTextCharFormat title;
    const QTextCharFormat normal;
    const QTextCharFormat bold;
    const bool autoSort;
};

} // namespace

void SupplementDocument::AddRichSection(QTextCursor& cursor, const SupplementSection& section,
                                        const PrintOptions& options) {
    Paragraphs(cursor, options).section(section);
}

void SupplementDocument::Build(QTextDocument& document, const SupplementContent& content, const PrintOptions& options) {
    document.clear();
    document.setDefaultFont(options.fonts[PrintOptions::NormalTextFont].font);
    QTextCursor cursor(&document);
    // One edit: the document's layout is worked out once afterwards rather than at every paragraph.
    cursor.beginEditBlock();
    Paragraphs paragraphs(cursor, options);
    paragraphs.text(QStringLiteral(" "));
    paragraphs.nameText(content.name);
    if (!content.race.isEmpty()) {
        paragraphs.text(QString());
        paragraphs.line(content.race);
    }
    if (!content.player.isEmpty()) {
        paragraphs.text(QString());
        paragraphs.line(content.player);
    }
    if (!content.description.isEmpty())
        paragraphs.text(content.description);
    paragraphs.text(QString());
    paragraphs.line(content.attributes1);
    paragraphs.line(content.attributes2);
    paragraphs.text(QString());
    for (const SupplementLine& box : content.boxes) {
        paragraphs.line(box);
        paragraphs.text(QString());
    }
    paragraphs.line(content.total);
    paragraphs.text(QString());

    for (const SupplementSection& section : content.sections)
        paragraphs.section(section);
    if (!content.story.isEmpty())
        paragraphs.pageText(content.story);
    if (!content.notes.isEmpty()) {
        paragraphs.text(QString());
        paragraphs.pageText(content.notes);
    }
    paragraphs.text(QString());
    paragraphs.text(TPrintUtility::SystemFooter(CharacterSheet::programName));
    paragraphs.text(TPrintUtility::GameFooter());
    cursor.endEditBlock();
}
