#pragma once

#include <QString>

// Text bound for an XML document (an exchange file, a word-processor document, an SVG page): without the characters
// XML 1.0 forbids, so that every reader of the document accepts it. XML 1.0 allows tab, LF, CR and the characters
// from U+0020 on, except surrogates standing alone and U+FFFE, U+FFFF; the others are left out.
class XmlText {
public:
    // The text without the forbidden characters. Text without any (nearly all) is handed back as it is, without a
    // copy.
    static QString allowedOnly(const QString& text);
};
