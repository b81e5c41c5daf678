#include "output/HtmlPage.h"

#include "datastore/SaveBytes.h"
#include "datastore/VersionText.h"
#include "output/CharacterSheet.h"
#include "output/HtmlFont.h"
#include "output/TPrintUtility.h"

#include <QStringEncoder>
#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
    return SaveBytes(fileName, HtmlLinesAsUtf8(lines), error);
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

namespace {

// The entity toHtmlEscaped puts for a character, or null for one it keeps.
const char* htmlEntity(QChar c) {
    if (c.unicode() > u'>')
        return nullptr;
    switch (c.unicode()) {
    case u'<':
        return "&lt;";
    case u'>':
        return "&gt;";
    case u'&':
        return "&amp;";
    case u'"':
        return "&quot;";
    default:
        return nullptr;
    }
}

} // namespace

qsizetype HtmlEscapedSize(QStringView text) {
    qsizetype size = text.size();
    for (const QChar ch : text) {
        // Every character with an entity sorts at or below '>': one comparison passes all the others.
        const char16_t c = ch.unicode();
        if (c > u'>')
            continue;
        switch (c) {
        case u'<':
        case u'>':
            size += 3;
            break;
        case u'&':
            size += 4;
            break;
        case u'"':
            size += 5;
            break;
        default:
            break;
        }
    }
    return size;
}

QChar* WriteHtmlEscaped(QStringView text, QChar* out) {
    const QChar* in = text.data();
    const QChar* const end = in + text.size();
#if defined(__SSE2__)
    const __m128i lt = _mm_set1_epi16('<');
    const __m128i gt = _mm_set1_epi16('>');
    const __m128i amp = _mm_set1_epi16('&');
    const __m128i quot = _mm_set1_epi16('"');
#endif
    while (in != end) {
#if defined(__SSE2__)
        // Eight characters copied at once when none of them has an entity, as in most text.
        if (end - in >= 8) {
            const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
            const __m128i found = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(chars, lt), _mm_cmpeq_epi16(chars, gt)),
                                               _mm_or_si128(_mm_cmpeq_epi16(chars, amp), _mm_cmpeq_epi16(chars, quot)));
            if (_mm_movemask_epi8(found) == 0) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out), chars);
                in += 8;
                out += 8;
                continue;
            }
        }
#endif
        // Otherwise the next eight (or the rest) one by one.
        for (const QChar* const stop = std::min(in + 8, end); in != stop; ++in) {
            if (const char* entity = htmlEntity(*in)) {
                while (*entity)
                    *out++ = QLatin1Char(*entity++);
            } else {
                *out++ = *in;
            }
        }
    }
    return out;
}

QString HtmlEscapedLine(QStringView start, QStringView text, QStringView end) {
    // Measured first, so that the line is made once and filled in place.
    const qsizetype escaped = HtmlEscapedSize(text);
    QString line(start.size() + escaped + end.size(), Qt::Uninitialized);
    QChar* out = std::copy(start.begin(), start.end(), line.data());
    out = escaped == text.size() ? std::copy(text.begin(), text.end(), out) : WriteHtmlEscaped(text, out);
    std::copy(end.begin(), end.end(), out);
    return line;
}
