#include "pages/ClosedTextDocument.h"

#include "datastore/ui/RtfReader.h"

#include <QByteArray>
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
    setStoredText(RtfReader::fromUtf8OrWindows1252(bytes));
}

QVariant ClosedTextDocument::loadResource(int, const QUrl&) {
    return {};
}
