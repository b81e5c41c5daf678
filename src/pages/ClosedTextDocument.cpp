/*
 * Loads stored text into the document as plain text, HTML or RTF. Every resource the text asks
 * for, such as an image, is answered empty.
 */
#include "pages/ClosedTextDocument.h"

#include "datastore/ui/RtfReader.h"
#include "pages/HtmlNesting.h"

#include <QByteArray>
#include <QVariant>

bool ClosedTextDocument::setStoredText(const QString& text) {
    if (!Qt::mightBeRichText(text)) {
        setPlainText(text);
        return true;
    }
    // HTML nested past the limits is shown as its plain text, and the false result tells the
    // caller so.
    if (!HtmlNesting::withinLimits(text)) {
        setPlainText(HtmlNesting::plainText(text));
        return false;
    }
    setHtml(text);
    return true;
}

bool ClosedTextDocument::setFileContent(const QByteArray& bytes) {
    if (bytes.startsWith("{\\rtf")) {
        // A damaged file still gives what could be read, never its codes as text.
        RtfReader::read(bytes, *this);
        return true;
    }
    return setStoredText(RtfReader::fromUtf8OrWindows1252(bytes));
}

QVariant ClosedTextDocument::loadResource(int, const QUrl&) {
    return {};
}
