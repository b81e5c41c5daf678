/*
 * Builds HTML pages as lists of lines. There is a head with the generator and a UTF-8 charset, a
 * list start with the title and a row of captions, and an end with the two footers. Callers add
 * their table rows between HtmlListStart and HtmlListEnd, and both must be given the same simple
 * flag. The simple form uses an h1 and no font tags. The full form opens the title and content
 * font tags, and HtmlListEnd adds a closing font tag only for it. Lines are joined with CR LF and
 * written as UTF-8 through WriteFileAtomically.
 */
#include "output/HtmlPage.h"

#include "datastore/platform/VersionText.h"
#include "datastore/platform/WriteFileAtomically.h"
#include "output/CharacterSheet.h"
#include "output/HtmlFont.h"
#include "output/TPrintUtility.h"


QStringList HtmlHead(const QString& titleHtml) {
    // The title is inserted as given, so callers pass it already escaped, as HtmlListStart does.
    return {QStringLiteral("<html>"),
            QStringLiteral("<head>"),
            QStringLiteral("\t<meta name=\"GENERATOR\" content=\"QIRO ") + GetShortVersionText().toHtmlEscaped() +
                QStringLiteral("\">"),
            QStringLiteral("\t<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"),
            QStringLiteral("\t<title>") + titleHtml + QStringLiteral("</title>"),
            QStringLiteral("</head>")};
}

QStringList HtmlFooter() {
    // Both footer texts are escaped and set in italics, and each ends with a line break.
    return {QStringLiteral("<i>") + TPrintUtility::SystemFooter(CharacterSheet::programName).toHtmlEscaped() +
                QStringLiteral("</i><br>"),
            QStringLiteral("<i>") + TPrintUtility::GameFooter().toHtmlEscaped() + QStringLiteral("</i><br>")};
}

QByteArray HtmlLinesAsUtf8(const QStringList& lines) {
    const QString lineEnd = QStringLiteral("\r\n");
    // The join puts no line end after the last line, so one more CR LF is appended: lines a and b
    // give "a\r\nb\r\n".
    return (lines.join(lineEnd) + lineEnd).toUtf8();
}

bool SaveHtmlLines(const QStringList& lines, const QString& fileName, QString& error) {
    return WriteFileAtomically(fileName, HtmlLinesAsUtf8(lines), error);
}

QStringList HtmlListStart(const QString& title, const PrintFont& titleFont, const PrintFont& contentFont, bool simple,
                          const QStringList& captionsHtml) {
    QStringList lines = HtmlHead(title.toHtmlEscaped());
    lines << QStringLiteral(" ") << QStringLiteral("<body>");
    if (simple)
        lines << QStringLiteral("<h1>") + title.toHtmlEscaped() + QStringLiteral("</h1>");
    else
        lines << FontToHTMLTag(titleFont) << title.toHtmlEscaped() + QStringLiteral("<br>")
              << FontToHTMLTag(contentFont);
    lines << QStringLiteral("<table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"2\">")
          << QStringLiteral("<tr>");
    // Captions are inserted without escaping, so they can carry markup such as <b>, <u> and <br>.
    for (const QString& caption : captionsHtml)
        lines << QStringLiteral("    <td valign=\"BOTTOM\">") + caption + QStringLiteral("</td>");
    lines << QStringLiteral("</tr>");
    return lines;
}

QStringList HtmlListEnd(bool simple) {
    QStringList lines = {QStringLiteral("</table>"), QStringLiteral(" <br>")};
    lines << HtmlFooter();
    // The closing font tag goes only to full pages, the only ones that opened font tags in
    // HtmlListStart.
    if (!simple)
        lines << QStringLiteral("</font>");
    lines << QStringLiteral("</body>") << QStringLiteral("</html>");
    return lines;
}

QString HtmlEscapedLine(QStringView start, QStringView text, QStringView end) {
    // Only the middle text is escaped, and start and end are taken as markup: a field "a<b"
    // becomes "a&lt;b" between them.
    return start.toString() + text.toString().toHtmlEscaped() + end.toString();
}
