#pragma once

#include <QByteArray>

class QTextDocument;

// Writes a text document as rich text (RTF): its paragraphs with alignment, indents, tab stops and bullet or numbered
// lists, and each piece of text with its font, size, colour, bold, italic, underline and strike-out. The text is
// 7-bit: "\", "{" and "}" are escaped, tabs and line breaks become control words, every character outside printable
// ASCII is written as \uN? (N the signed 16-bit UTF-16 unit, "?" its stand-in for readers without Unicode). Every
// paragraph ends with \par, so RtfReader gives back the same paragraphs. The program's only RTF writer.
class RtfWriter {
public:
    static QByteArray write(const QTextDocument& document);
};
