#include "output/HtmlPage.h"

#include "datastore/SaveBytes.h"
#include "datastore/VersionText.h"
#include "output/CharacterSheet.h"
#include "output/HtmlFont.h"
#include "output/TPrintUtility.h"

QStringList HtmlHead(const QString& titleHtml) {
    return {QStringLiteral("<html>"), QStringLiteral("<head>"),
            QStringLiteral("\t<meta name=\"GENERATOR\" content=\"QIRO ") + GetShortVersionText().toHtmlEscaped() +
                QStringLiteral("\">"),
            QStringLiteral("\t<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"),
            QStringLiteral("\t<title>") + titleHtml + QStringLiteral("</title>"), QStringLiteral("</head>")};
}

QStringList HtmlFooter() {
    return {QStringLiteral("<i>") + TPrintUtility::SystemFooter(CharacterSheet::programName).toHtmlEscaped() +
                QStringLiteral("</i><br>"),
            QStringLiteral("<i>") + TPrintUtility::GameFooter().toHtmlEscaped() + QStringLiteral("</i><br>")};
}

bool SaveHtmlLines(const QStringList& lines, const QString& fileName, QString& error) {
    return SaveBytes(fileName, (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8(), error);
}

QStringList HtmlListStart(const QString& title, const PrintFont& titleFont, const PrintFont& contentFont, bool simple,
                          const QStringList& captionsHtml) {
    QStringList lines = HtmlHead(title.toHtmlEscaped());
    lines << QStringLiteral(" ") << QStringLiteral("<body>");
    if (simple)
        lines << QStringLiteral("<h1>") + title.toHtmlEscaped() + QStringLiteral("</h1>");
    else
        lines << FontToHTMLTag(titleFont) << title.toHtmlEscaped() + QStringLiteral("<br>") << FontToHTMLTag(contentFont);
    lines << QStringLiteral("<table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"2\">")
          << QStringLiteral("<tr>");
    for (const QString& caption : captionsHtml)
        lines << QStringLiteral("    <td valign=\"BOTTOM\">") + caption + QStringLiteral("</td>");
    lines << QStringLiteral("</tr>");
    return lines;
}

QStringList HtmlListEnd(bool simple) {
    QStringList lines = {QStringLiteral("</table>"), QStringLiteral(" <br>")};
    lines << HtmlFooter();
    if (!simple)
        lines << QStringLiteral("</font>");
    lines << QStringLiteral("</body>") << QStringLiteral("</html>");
    return lines;
}

QString HtmlCell(QStringView start, QStringView text, QStringView end) {
    QString line;
    line.reserve(start.size() + text.size() + end.size() + 8);
    line += start;
    qsizetype from = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        const char* entity = c == u'<'   ? "&lt;"
                             : c == u'>' ? "&gt;"
                             : c == u'&' ? "&amp;"
                             : c == u'"' ? "&quot;"
                                         : nullptr;
        if (!entity)
            continue;
        line += text.mid(from, i - from);
        line += QLatin1String(entity);
        from = i + 1;
    }
    line += text.mid(from);
    line += end;
    return line;
}
