#include "datastore/text/XmlText.h"

#include <QStringView>

namespace {

// The length of the character at i that XML 1.0 allows (1, or 2 for a surrogate pair), 0 for one it forbids.
qsizetype allowedLength(QStringView text, qsizetype i) {
    const QChar c = text[i];
    const char16_t u = c.unicode();
    if (u >= 0x20 && u < 0xD800)
        return 1;
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
        return 2;
    return u == 0x9 || u == 0xA || u == 0xD || (u >= 0x20 && !c.isSurrogate() && u != 0xFFFE && u != 0xFFFF) ? 1 : 0;
}

} // namespace

QString XmlText::allowedOnly(const QString& text) {
    qsizetype i = 0;
    for (qsizetype n; i < text.size() && (n = allowedLength(text, i)) > 0;)
        i += n;
    if (i == text.size())
        return text;
    QString result;
    result.reserve(text.size());
    qsizetype kept = 0; // the start of the allowed characters not yet copied
    while (i < text.size()) {
        const qsizetype n = allowedLength(text, i);
        if (n == 0) {
            result.append(QStringView(text).mid(kept, i - kept));
            kept = ++i;
        } else {
            i += n;
        }
    }
    result.append(QStringView(text).mid(kept));
    return result;
}
