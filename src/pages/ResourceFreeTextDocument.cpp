#include "pages/ResourceFreeTextDocument.h"

#include "datastore/ui/RtfReader.h"
#include "shell/HtmlNesting.h"

#include <QByteArray>
#include <QVariant>

namespace {

const char rtfStart[] = "{\\rtf";

// RTF bytes of a stored text: ASCII stays as it is, every other character becomes its \uN word with "?" as the
// stand-in, so no character depends on a code page.
QByteArray rtfBytes(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            bytes.append(char(c.unicode()));
        else
            bytes.append("\\u" + QByteArray::number(qint16(c.unicode())) + '?');
    }
    return bytes;
}

} // namespace

bool ResourceFreeTextDocument::setStoredText(const QString& text) {
    if (text.startsWith(QLatin1String(rtfStart))) {
        RtfReader::read(rtfBytes(text), *this);
        return true;
    }
    if (!Qt::mightBeRichText(text)) {
        setPlainText(text);
        return true;
    }
    if (!HtmlNesting::withinLimits(text)) {
        setPlainText(HtmlNesting::plainText(text));
        return false;
    }
    setHtml(text);
    return true;
}

bool ResourceFreeTextDocument::setFileContent(const QByteArray& bytes) {
    if (bytes.startsWith(rtfStart)) {
        // A damaged file still gives what could be read, never its codes as text.
        RtfReader::read(bytes, *this);
        return true;
    }
    return setStoredText(RtfReader::fromUtf8OrWindows1252(bytes));
}

QVariant ResourceFreeTextDocument::loadResource(int, const QUrl&) {
    return {};
}
