#pragma once

#include "output/PlaceholderText.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QXmlStreamReader>

// The main XML part of a word-processor document (DOCX "word/document.xml" or ODT "content.xml") read into its
// paragraphs of runs, and written back with everything else as it was read. Paragraphs nested in a run or a frame
// (text boxes) stay part of that item and are not searched.
class WordDocumentXml {
public:
    enum class Format { Docx, Odt };

    // Reads the part; false with an error text when it is no well-formed XML.
    bool read(const QByteArray& xml, Format format, QString* error = nullptr);
    // The part again, the paragraphs as they are now in text().
    QByteArray write() const;

    PlaceholderText& text() { return body; }
    const PlaceholderText& text() const { return body; }

    // An attribute of a start element as written: its qualified name and value.
    struct Attribute {
        QString name;
        QString value;
    };
    // One XML token as read, replayed by the writer with its names and namespace declarations as they were. A start
    // element keeps copies of its attributes, never the reader's own list, which would hold on to the reader's
    // buffers.
    struct Token {
        QXmlStreamReader::TokenType type = QXmlStreamReader::NoToken;
        QString name; // qualified name of a start element; PI target; DTD text
        QString text; // characters; PI data
        QList<Attribute> attributes; // the namespace declarations ("xmlns", "xmlns:<prefix>") first
        bool cdata = false;
    };
    using Tokens = QList<Token>;

private:
    void readParagraph(QXmlStreamReader& reader);
    void readDocxRun(QXmlStreamReader& reader, PlaceholderText::Paragraph& paragraph);
    void readOdtChildren(QXmlStreamReader& reader, PlaceholderText::Paragraph& paragraph, Tokens& spans);
    int addFormat(Tokens tokens);

    Format format = Format::Docx;
    QList<Tokens> raw;      // the document between paragraphs: raw[k] comes before paragraph slot k
    QList<Tokens> formats;  // run formats and opaque items
    QList<Tokens> properties; // each paragraph's opening tokens (its start element and, for DOCX, its w:pPr)
    PlaceholderText body;
};
