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

QTextCharFormat charFormat(const PrintFont& font, bool bold = false) {
    return DocumentParagraphs::CharFormat(font, bold);
}

// The supplement's paragraphs in its fonts.
class Paragraphs {
public:
    Paragraphs(QTextCursor& cursor, const PrintOptions& options)
        : paragraphs(cursor, tabStopPoints), cursor(cursor), options(options) {}

    void start(double indentPoints = 0) { paragraphs.start(indentPoints); }
    void text(const QString& value, PrintOptions::FontItem item = PrintOptions::NormalTextFont, double indent = 0,
              double hanging = 0) {
        paragraphs.add(value, charFormat(options.fonts[item]), indent, hanging);
    }
    void line(const SupplementLine& runs) {
        start();
        for (const SupplementRun& run : runs)
            cursor.insertText(run.text, charFormat(normal(), run.bold));
    }
    // The stored text of a page inserted whole over a new empty paragraph.
    void pageText(const QString& stored) {
        ResourceFreeTextDocument page;
        page.setStoredText(stored);
        start();
        cursor.insertFragment(QTextDocumentFragment(&page));
    }

private:
    const PrintFont& normal() const { return options.fonts[PrintOptions::NormalTextFont]; }

    DocumentParagraphs paragraphs;
    QTextCursor& cursor;
    const PrintOptions& options;
};

} // namespace

void SupplementDocument::AddRichSection(QTextCursor& cursor, const SupplementSection& section,
                                        const PrintOptions& options) {
    if (section.items.isEmpty())
        return;
    QStringList items = section.items;
    if (section.sortable && options.autoSort)
        SortIgnoringCase(items);
    const double indent = section.indented ? sectionIndentPoints : 0;
    Paragraphs paragraphs(cursor, options);
    paragraphs.text(section.title, PrintOptions::SectionTitleFont, indent);
    for (const QString& item : items)
        paragraphs.text(QLatin1Char('\t') + item, PrintOptions::NormalTextFont, indent, itemTabPoints);
    paragraphs.text(QString(), PrintOptions::NormalTextFont, indent);
}

void SupplementDocument::Build(QTextDocument& document, const SupplementContent& content, const PrintOptions& options) {
    document.clear();
    document.setDefaultFont(options.fonts[PrintOptions::NormalTextFont].font);
    QTextCursor cursor(&document);
    Paragraphs paragraphs(cursor, options);
    paragraphs.text(QStringLiteral(" "));
    paragraphs.text(content.name, PrintOptions::PCNameFont);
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
        AddRichSection(cursor, section, options);
    if (!content.story.isEmpty())
        paragraphs.pageText(content.story);
    if (!content.notes.isEmpty()) {
        paragraphs.text(QString());
        paragraphs.pageText(content.notes);
    }
    paragraphs.text(QString());
    paragraphs.text(TPrintUtility::SystemFooter(CharacterSheet::programName));
    paragraphs.text(TPrintUtility::GameFooter());
}
