#include "output/HtmlPage.h"

#include "datastore/platform/VersionText.h"
#include "datastore/platform/WriteFileAtomically.h"
#include "output/CharacterSheet.h"
#include "output/HtmlFont.h"
#include "output/TPrintUtility.h"

#include <QStringEncoder>

#include <algorithm>

QStringList HtmlHead(const QString& titleHtml) {
    return {QStringLiteral("<html>"),
            QStringLiteral("<head>"),
            QStringLiteral("\t<meta name=\"GENERATOR\" content=\"QIRO ") + GetShortVersionText().toHtmlEscaped() +
                QStringLiteral("\">"),
            QStringLiteral("\t<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"),
            QStringLiteral("\t<title>") + titleHtml + QStringLiteral("</title>"),
            QStringLiteral("</head>")};
}

QStringList HtmlFooter() {
    return {QStringLiteral("<i>") + TPrintUtility::SystemFooter(CharacterSheet::programName).toHtmlEscaped() +
                QStringLiteral("</i><br>"),
            QStringLiteral("<i>") + TPrintUtility::GameFooter().toHtmlEscaped() + QStringLiteral("</i><br>")};
}

QByteArray HtmlLinesAsUtf8(const QStringList& lines) {
    const QString lineEnd = QStringLiteral("\r\n");
    // Encoded line by line into one buffer, without the whole text joined first. A text with a lone half of a pair
    // is encoded joined, as QString gives it ("?" for the half; the encoder puts another mark, and does not count a
    // half left at the end of a piece as an error).
    const auto joined = [&] { return (lines.join(lineEnd) + lineEnd).toUtf8(); };
    qsizetype units = 0;
    for (const QString& line : lines) {
        if (!line.isEmpty() && line.back().isHighSurrogate())
            return joined();
        units += line.size() + lineEnd.size();
    }
    QStringEncoder utf8(QStringEncoder::Utf8);
    QByteArray bytes(utf8.requiredSpace(units), Qt::Uninitialized);
    char* out = bytes.data();
    for (const QString& line : lines) {
        out = utf8.appendToBuffer(out, line);
        *out++ = '\r';
        *out++ = '\n';
    }
    if (lines.isEmpty() || utf8.hasError())
        return joined();
    bytes.truncate(out - bytes.constData());
    return bytes;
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

namespace {

QChar* put(QChar* out, QStringView text) {
    return std::copy(text.begin(), text.end(), out);
}

} // namespace

QChar* HtmlEscapeInto(QChar* out, QStringView text) {
    // Written straight into the caller's room, the runs between entities copied whole: escaping through a text of
    // its own appended each character to it. The four characters lie at or below '>', so a character above it is
    // checked with one comparison.
    const auto needsEntity = [](QChar c) {
        return c.unicode() <= u'>' && (c == u'<' || c == u'>' || c == u'&' || c == u'"');
    };
    const QChar* from = text.begin();
    const QChar* const end = text.end();
    for (;;) {
        const QChar* const special = std::find_if(from, end, needsEntity);
        out = std::copy(from, special, out);
        if (special == end)
            return out;
        switch (special->unicode()) {
        case u'<':
            out = put(out, u"&lt;");
            break;
        case u'>':
            out = put(out, u"&gt;");
            break;
        case u'&':
            out = put(out, u"&amp;");
            break;
        default:
            out = put(out, u"&quot;");
        }
        from = special + 1;
    }
}

QString HtmlEscapedLine(QStringView start, QStringView text, QStringView end) {
    QString line(start.size() + 6 * text.size() + end.size(), Qt::Uninitialized);
    QChar* const first = line.data();
    const QChar* const last = put(HtmlEscapeInto(put(first, start), text), end);
    line.truncate(last - first);
    return line;
}
