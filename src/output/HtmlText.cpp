#include "output/HtmlText.h"

#include "output/HtmlPage.h"

#include <algorithm>

void HtmlText::reserve(qsizetype lines, qsizetype characters) {
    ends.reserve(size_t(std::max<qsizetype>(lines, 0)));
    room(characters + 2 * lines);
}

QChar* HtmlText::room(qsizetype characters) {
    // The buffer is kept at its full size, what lies past the text unused, so that writing a line sets no size.
    if (used + characters > buffer.size())
        buffer.resize(std::max(2 * buffer.size(), used + characters));
    return buffer.data() + used;
}

void HtmlText::endLine(QChar* lineEnd) {
    lineEnd[0] = u'\r';
    lineEnd[1] = u'\n';
    used = lineEnd - buffer.constData();
    ends.push_back(used);
    used += 2;
}

HtmlText& HtmlText::operator<<(QStringView line) {
    endLine(std::copy(line.begin(), line.end(), room(line.size() + 2)));
    return *this;
}

HtmlText& HtmlText::operator<<(const QStringList& lines) {
    for (const QString& line : lines)
        *this << QStringView(line);
    return *this;
}

void HtmlText::addEscaped(QStringView start, QStringView line, QStringView end) {
    *this << HtmlEscapedLine(start, line, end);
}

QStringList HtmlText::lines() const {
    QStringList result;
    result.reserve(qsizetype(ends.size()));
    qsizetype start = 0;
    for (const qsizetype end : ends) {
        result << buffer.mid(start, end - start);
        start = end + 2;
    }
    return result;
}

QByteArray HtmlText::utf8() const {
    // A page without lines is saved as one empty line, as the joined lines are.
    return ends.empty() ? QByteArrayLiteral("\r\n") : QStringView(buffer).left(used).toUtf8();
}
