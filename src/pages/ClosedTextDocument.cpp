#include "pages/ClosedTextDocument.h"

#include "datastore/ui/RtfReader.h"

#include <QByteArray>
#include <QStringDecoder>
#include <QVariant>

void ClosedTextDocument::setStoredText(const QString& text) {
    if (Qt::mightBeRichText(text))
        setHtml(text);
    else
        setPlainText(text);
}

void ClosedTextDocument::setFileContent(const QByteArray& bytes) {
    if (bytes.startsWith("{\\rtf")) {
        // A damaged file still gives what could be read, never its codes as text.
        RtfReader::read(bytes, *this);
        return;
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = RtfReader::fromWindows1252(bytes);
    setStoredText(text);
}

QVariant ClosedTextDocument::loadResource(int, const QUrl&) {
    return {};
}
