#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

// Reads rich text (RTF) into a text document: what RtfWriter writes, and plain RTF from other programs. It knows the
// font and colour tables, paragraphs (\par, \pard, alignment, indents, tab stops, \pn bullet and numbered lists),
// character formats (font, size, colour, bold, italic, underline, strike-out, \plain), \'hh as Windows-1252, \uN with
// its \ucN stand-ins, and the usual symbol words (\tab, \line, \emdash, quotes, ...). Unknown control words are
// ignored; "\*" groups and the destinations that hold no body text (pictures, headers, footers, the style sheet, the
// document information) are skipped whole. A paragraph mark ends its paragraph: nothing after the last \par adds no
// empty paragraph.
class RtfReader {
public:
    // Replaces the document's content. False when the data is not RTF (it does not start with "{\rtf") or its groups
    // do not balance; the document then holds what could be read.
    static bool read(const QByteArray& rtf, QTextDocument& document);
    // Bytes read as Windows-1252 (the code page of RTF's \'hh and of older text files).
    static QString fromWindows1252(const QByteArray& bytes);
    // Bytes of a plain text file: UTF-8, or Windows-1252 when they are not valid UTF-8.
    static QString fromUtf8OrWindows1252(const QByteArray& bytes);
};
