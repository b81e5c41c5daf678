#pragma once

#include "output/PlaceholderText.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QXmlStreamReader>

// The main XML part of a word-processor document (DOCX "word/document.xml" or ODT "content.xml") read into its
// paragraphs of runs, and written back with everything else as it was read. Paragraphs nested in a run or a frame
// (text boxes) stay part of that item and are not searched. Text inside the elements that wrap runs within a
// paragraph (hyperlinks, content controls, tracked insertions, smart tags, simple fields, custom XML; ODT links and
// metadata) is text of the paragraph like any other; each wrapper is written back once around the runs it holds.
class WordDocumentXml {
public:
    enum class Format { Docx, Odt };

    // What a real document holds at most; a part beyond any of these is refused.
    static constexpr int maximumDepth = 256;          // elements nested in one another
    static constexpr int maximumSpaceRun = 100000;    // spaces of one ODT space element (text:s)
    static constexpr qint64 maximumSpaces = 10000000; // spaces of all ODT space elements together

    // Reads the part; false with an error text when it is no well-formed XML, declares an encoding that cannot be
    // read, or passes one of the limits above.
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
    // An element that wraps runs: its opening tokens (its start element, and its properties for DOCX; for ODT the
    // spans open around it first), how many elements they leave open, and the wrapper it sits in (-1 for none).
    struct Wrapper {
        Tokens opening;
        int open = 0;
        int parent = -1;
    };

    void readParagraph(QXmlStreamReader& reader);
    void readDocxChildren(QXmlStreamReader& reader, PlaceholderText::Paragraph& paragraph, Tokens* properties,
                          int wrapper);
    void readDocxRun(QXmlStreamReader& reader, PlaceholderText::Paragraph& paragraph, int wrapper);
    void readOdtChildren(QXmlStreamReader& reader, PlaceholderText::Paragraph& paragraph, Tokens& spans, int wrapper);
    int addFormat(Tokens tokens);
    int addWrapper(Tokens opening, int parent);
    // A wrapper that holds nothing, kept as an item of the paragraph.
    void appendEmptyWrapper(PlaceholderText::Paragraph& paragraph, int wrapper);
    // The wrappers from the outermost to the one given.
    QList<int> wrapperChain(int wrapper) const;

    Format format = Format::Docx;
    QList<Wrapper> wrappers;
    QList<Tokens> raw;      // the document between paragraphs: raw[k] comes before paragraph slot k
    QList<Tokens> formats;  // run formats and opaque items
    QList<Tokens> properties; // each paragraph's opening tokens (its start element and, for DOCX, its w:pPr)
    PlaceholderText body;
};
