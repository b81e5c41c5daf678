/*
 * Writes the supplement as HTML lines into an HtmlText: the head, the name, race and description,
 * the attribute lines, the boxes and the total, then each section, the story and the notes, and
 * the footer. Text first estimates the line and character counts to reserve room, then appends in
 * that fixed order; Lines returns the same page as a string list. A full page wraps text in font
 * tags from the print options and keeps a normal-text font open throughout, closing and reopening
 * it around each section title; a simple page uses heading tags and no fonts. Every text taken
 * from the content passes through escaped or addEscaped before it joins the markup.
 */
#include "output/SupplementHtml.h"

#include "output/HtmlFont.h"
#include "output/HtmlPage.h"
#include "output/HtmlText.h"
#include "output/PrintOptions.h"
#include "output/SupplementContent.h"
#include "output/TextOrder.h"
#include "pages/ResourceFreeTextDocument.h"

#include <algorithm>

namespace {

// Returns the same string when it holds none of & < > ", so only texts that need escaping go
// through HtmlEscapedLine, with an empty prefix and suffix.
QString escaped(const QString& text) {
    // Most texts have nothing to escape: those are shared as they are.
    const bool plain = std::none_of(text.cbegin(), text.cend(),
                                    [](QChar c) { return c == u'&' || c == u'<' || c == u'>' || c == u'"'; });
    return plain ? text : HtmlEscapedLine({}, text, {});
}

// Runs are concatenated in order, bold ones inside <b>; the line always ends with "<br>", even
// with no runs.
QString lineHtml(const SupplementLine& line) {
    QString html;
    for (const SupplementRun& run : line)
        html += run.bold ? QStringLiteral("<b>") + escaped(run.text) + QStringLiteral("</b>") : escaped(run.text);
    return html + QStringLiteral("<br>");
}

QString normalFont(const PrintOptions& options) {
    return FontToHTMLTag(options.fonts[PrintOptions::NormalTextFont]);
}

// A full title assumes the normal font is open: it closes it, writes the bold title in the
// section-title font, closes that and reopens the normal font, so the font tags stay balanced.
void addTitle(HtmlText& lines, const QString& title, const PrintOptions& options, bool simple) {
    if (simple) {
        lines << QStringLiteral("<h3>") + escaped(title) + QStringLiteral("</h3>");
        return;
    }
    lines << QStringLiteral("</font>") << FontToHTMLTag(options.fonts[PrintOptions::SectionTitleFont])
          << QStringLiteral("<b>") + escaped(title) + QStringLiteral("</b><br>") << QStringLiteral("</font>")
          << normalFont(options);
}

// The escaped lines of a story or notes page as stored (its plain text as a document loaded with it gives it); none
// when every line is blank.
QStringList pageLines(const QString& stored) {
    // The stored text is loaded into a document and read back as plain text, then split at each
    // line break.
    ResourceFreeTextDocument document;
    document.setStoredText(stored);
    const QStringList text = document.toPlainText().split(u'\n');
    // When every line is blank the list stays empty, which tells addPageText to write no heading.
    const bool blank =
        std::all_of(text.begin(), text.end(), [](const QString& line) { return line.trimmed().isEmpty(); });
    QStringList lines;
    if (!blank)
        for (const QString& line : text)
            lines << escaped(line);
    return lines;
}

// The story or the notes as plain lines, under their heading, when any line is not blank.
void addPageText(HtmlText& lines, const QString& title, const QString& stored, const PrintOptions& options,
                 bool simple) {
    // An empty stored text returns before any document is built.
    if (stored.isEmpty())
        return;
    const QStringList text = pageLines(stored);
    if (text.isEmpty())
        return;
    addTitle(lines, title, options, simple);
    lines << QStringLiteral("<p>");
    lines << text;
    lines << QStringLiteral("</p>");
}

} // namespace

void SupplementHtml::AddHTMLSection(HtmlText& lines, const SupplementSection& section, const PrintOptions& options,
                                    bool simple, bool asTable) {
    if (section.items.isEmpty())
        return;
    // A copy, so sorting never reorders the content's own list; sorting needs both the section's
    // sortable flag and the autoSort option.
    QStringList items = section.items;
    if (section.sortable && options.autoSort)
        SortIgnoringCase(items);
    addTitle(lines, section.title, options, simple);
    if (asTable) {
        // The start of each kind of cell, made once for the section.
        const QString font = simple ? QString() : normalFont(options);
        const QStringView fontEnd = simple ? QStringView(u"</td>") : QStringView(u"</font></td>");
        const QString leftStart = QStringLiteral("    <td width=\"30%\">") + font;
        const QString rightStart = QStringLiteral("    <td width=\"70%\">") + font;
        lines << QStringLiteral("<table width=\"100%\" border=\"1\">");
        for (const QString& item : items) {
            // Split at the first colon: "Sword: 3 lb" gives cells "Sword" and "3 lb". Without a
            // colon, or with nothing after it as in "Rope:", the row has only the left cell.
            const qsizetype colon = item.indexOf(u':');
            const QStringView left = (colon < 0 ? QStringView(item) : QStringView(item).left(colon)).trimmed();
            const QStringView right = colon < 0 ? QStringView() : QStringView(item).mid(colon + 1).trimmed();
            lines << QStringLiteral("  <tr>");
            lines.addEscaped(leftStart, left, fontEnd);
            if (!right.isEmpty())
                lines.addEscaped(rightStart, right, fontEnd);
            lines << QStringLiteral("  </tr>");
        }
        lines << QStringLiteral("</table>");
    } else {
        // Measured once, not for every item.
        const QStringView indent(u"&nbsp;&nbsp;&nbsp;");
        const QStringView lineBreak(u"<br>");
        for (const QString& item : items)
            lines.addEscaped(indent, item, lineBreak);
    }
    lines << QStringLiteral("<br>");
}

QStringList SupplementHtml::Lines(const SupplementContent& content, const PrintOptions& options, bool simple) {
    return Text(content, options, simple).lines();
}

HtmlText SupplementHtml::Text(const SupplementContent& content, const PrintOptions& options, bool simple) {
    // Room for the whole page at once: a section's items are a line each (a table row up to four), with their markup
    // and a few lines around each section and the page.
    qsizetype lineCount = 64 + 2 * content.boxes.size();
    qsizetype characters = 4096 + content.story.size() + content.notes.size();
    for (const SupplementSection& section : content.sections) {
        // Four lines per table item: the row's opening, its two cells and its closing.
        lineCount += 8 + section.items.size() * (section.possessions && options.htmlTable ? 4 : 1);
        for (const QString& item : section.items)
            characters += item.size() + 96;
    }
    HtmlText lines;
    lines.reserve(lineCount, characters);
    // Only the name is escaped; the prefix is the writer's own markup and keeps its entity.
    lines << HtmlHead(QStringLiteral("VEXAL&reg; Character: ") + escaped(content.name));
    lines << QStringLiteral(" ") << QStringLiteral("<body>") << QStringLiteral(" ") << QStringLiteral(" ");
    if (simple) {
        lines << QStringLiteral("<h1>") + escaped(content.name) + QStringLiteral("</h1>");
    } else {
        lines << FontToHTMLTag(options.fonts[PrintOptions::PCNameFont])
              << escaped(content.name) + QStringLiteral("<br>") << QStringLiteral("</font>") << normalFont(options);
    }
    // A race line is written only when it has runs.
    if (!content.race.isEmpty())
        lines << QStringLiteral(" ") << lineHtml(content.race);
    if (!content.description.isEmpty())
        lines << escaped(content.description) + QStringLiteral("<br>");
    lines << QStringLiteral(" <br>") << lineHtml(content.attributes1) << lineHtml(content.attributes2)
          << QStringLiteral(" ");
    for (const SupplementLine& box : content.boxes)
        lines << lineHtml(box) << QStringLiteral(" <br>");
    lines << lineHtml(content.total) << QStringLiteral(" <br>");

    // Only possession sections become tables, and only when the htmlTable option is on.
    for (const SupplementSection& section : content.sections)
        AddHTMLSection(lines, section, options, simple, section.possessions && options.htmlTable);
    addPageText(lines, QStringLiteral("STORY"), content.story, options, simple);
    addPageText(lines, QStringLiteral("NOTES"), content.notes, options, simple);

    lines << QStringLiteral(" <br>") << HtmlFooter();
    // Closes the normal font opened after the name.
    if (!simple)
        lines << QStringLiteral("</font>");
    lines << QStringLiteral(" <br>") << QStringLiteral("</body>") << QStringLiteral("</html>");
    return lines;
}
