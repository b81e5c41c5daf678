#include "output/HtmlText.h"

#include "output/HtmlPage.h"

void HtmlText::reserve(qsizetype lines, qsizetype characters) {
    ends.reserve(lines);
    text.reserve(characters + 2 * lines);
}

void HtmlText::endLine() {
    ends.append(text.size());
    text += QLatin1String("\r\n");
}

HtmlText& HtmlText::operator<<(QStringView line) {
    text += line;
    endLine();
    return *this;
}

HtmlText& HtmlText::operator<<(const QStringList& lines) {
    for (const QString& line : lines)
        *this << QStringView(line);
    return *this;
}

void HtmlText::addEscaped(QStringView start, QStringView line, QStringView end) {
    const qsizetype escaped = HtmlEscapedSize(line);
    const qsizetype at = text.size();
    text.resize(at + start.size() + escaped + end.size());
    QChar* out = std::copy(start.begin(), start.end(), text.data() + at);
    out = WriteHtmlEscaped(line, escaped, out);
    std::copy(end.begin(), end.end(), out);
    endLine();
}

QStringList HtmlText::lines() const {
    QStringList result;
    result.reserve(ends.size());
    qsizetype start = 0;
    for (const qsizetype end : ends) {
        result << text.mid(start, end - start);
        start = end + 2;
    }
    return result;
}

QByteArray HtmlText::utf8() const {
    // A page without lines is saved as one empty line, as the joined lines are.
    return ends.isEmpty() ? QByteArrayLiteral("\r\n") : text.toUtf8();
}
