/*
 * Splits a word-processor XML part (a DOCX body or ODT content) into the paragraphs' editable text
 * and everything else, and writes it back. read() checks the part with refusal() and then keeps
 * every token outside paragraphs in numbered raw slots. Each paragraph becomes a PlaceholderText
 * paragraph whose slot says which raw slot it follows; its runs point into formats (the tokens
 * that open a run: w:r with its rPr, or the ODT spans around the text) and into wrappers (elements
 * such as hyperlinks that enclose runs, linked by parent index). Elements the text cannot hold
 * become opaque runs that keep their tokens whole. write() replays each raw slot and then the
 * paragraphs of that slot, so the index tables must stay consistent with the runs that point into
 * them.
 */
#include "output/WordDocumentXml.h"

#include "datastore/text/XmlText.h"

#include <QBuffer>
#include <QStringConverter>
#include <QXmlStreamWriter>

namespace {

// Only elements in these namespaces are matched by name: paragraphs, spans and spacing come from
// the text namespaces, and drawing elements outside paragraphs are copied whole.
const QString wordNamespace = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
const QString odtTextNamespace = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
const QString odtDrawNamespace = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:drawing:1.0");

using Token = WordDocumentXml::Token;
using Tokens = WordDocumentXml::Tokens;

// Captures the reader's current token with just what writeToken needs to replay it. Namespace
// declarations are turned into xmlns attributes because the writer is handed qualified names and
// would not declare them otherwise.
Token currentToken(const QXmlStreamReader& reader) {
    Token token;
    token.type = reader.tokenType();
    switch (token.type) {
    case QXmlStreamReader::StartElement:
        token.name = reader.qualifiedName().toString();
        // Declarations go first, so a prefix is declared on the element before any attribute that
        // uses it is written.
        for (const QXmlStreamNamespaceDeclaration& ns : reader.namespaceDeclarations())
            token.attributes.append({ns.prefix().isEmpty() ? QStringLiteral("xmlns")
                                                           : QStringLiteral("xmlns:") + ns.prefix(),
                                     ns.namespaceUri().toString()});
        for (const QXmlStreamAttribute& attribute : reader.attributes())
            token.attributes.append({attribute.qualifiedName().toString(), attribute.value().toString()});
        break;
    case QXmlStreamReader::EndElement:
        break; // the writer closes the element it opened last: no name needed
    case QXmlStreamReader::Characters:
        token.text = reader.text().toString();
        token.cdata = reader.isCDATA();
        break;
    case QXmlStreamReader::Comment:
        token.text = reader.text().toString();
        break;
    case QXmlStreamReader::ProcessingInstruction:
        token.name = reader.processingInstructionTarget().toString();
        token.text = reader.processingInstructionData().toString();
        break;
    case QXmlStreamReader::DTD:
        token.name = reader.text().toString();
        break;
    case QXmlStreamReader::EntityReference:
        token.name = reader.name().toString();
        token.text = reader.text().toString();
        break;
    // A start document reuses the fields: name holds the declared version and cdata the standalone
    // flag.
    case QXmlStreamReader::StartDocument:
        token.name = reader.documentVersion().toString();
        token.cdata = reader.isStandaloneDocument();
        break;
    default:
        break;
    }
    return token;
}

// The element under the reader and everything inside it; the reader ends on its end element.
void readSubtree(QXmlStreamReader& reader, Tokens& tokens) {
    // The depth starts at 1 for the element already under the reader, and the matching end element
    // is also appended, so the tokens are balanced. If the reader stops at an error first, the
    // list ends unbalanced.
    tokens.append(currentToken(reader));
    int depth = 1;
    while (depth > 0 && !reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement())
            ++depth;
        else if (reader.isEndElement())
            --depth;
        tokens.append(currentToken(reader));
    }
}

// An end token needs no name, because QXmlStreamWriter closes whichever element it opened last.
Token endElement() {
    Token end;
    end.type = QXmlStreamReader::EndElement;
    return end;
}

// With dropIds, the id attributes listed below are left out, so a copied paragraph start or
// wrapper does not repeat the ids of the original. Attribute values and character data pass
// through XmlText::allowedOnly; comments and processing instructions are written as read.
void writeToken(QXmlStreamWriter& writer, const Token& token, bool dropIds = false) {
    switch (token.type) {
    case QXmlStreamReader::StartDocument:
        // A document read without a version is written as version 1.0.
        writer.writeStartDocument(token.name.isEmpty() ? QStringLiteral("1.0") : token.name, token.cdata);
        break;
    case QXmlStreamReader::StartElement:
        writer.writeStartElement(token.name);
        for (const WordDocumentXml::Attribute& attribute : token.attributes) {
            const QString& name = attribute.name;
            if (dropIds && (name == QLatin1String("w14:paraId") || name == QLatin1String("w14:textId") ||
                            name == QLatin1String("xml:id") || name == QLatin1String("text:id")))
                continue;
            writer.writeAttribute(name, XmlText::allowedOnly(attribute.value));
        }
        break;
    case QXmlStreamReader::EndElement:
        writer.writeEndElement();
        break;
    case QXmlStreamReader::Characters:
        if (token.cdata)
            writer.writeCDATA(XmlText::allowedOnly(token.text));
        else
            writer.writeCharacters(XmlText::allowedOnly(token.text));
        break;
    case QXmlStreamReader::Comment:
        writer.writeComment(token.text);
        break;
    case QXmlStreamReader::ProcessingInstruction:
        writer.writeProcessingInstruction(token.name, token.text);
        break;
    case QXmlStreamReader::DTD:
        writer.writeDTD(token.name);
        break;
    case QXmlStreamReader::EntityReference:
        writer.writeEntityReference(token.name);
        break;
    case QXmlStreamReader::EndDocument:
        writer.writeEndDocument();
        break;
    default:
        break;
    }
}

void writeTokens(QXmlStreamWriter& writer, const Tokens& tokens) {
    for (const Token& token : tokens)
        writeToken(writer, token);
}

// Markers are elements that hold no visible text. appendItem gets breaksText false for them, so
// they do not split the paragraph's text. The match is by local name only.
bool isMarker(QStringView name, bool docx) {
    static const QStringList docxMarkers = {"proofErr",  "bookmarkStart",     "bookmarkEnd",          "permStart",
                                            "permEnd",   "commentRangeStart", "commentRangeEnd",      "lastRenderedPageBreak"};
    static const QStringList odtMarkers = {"bookmark", "bookmark-start", "bookmark-end", "soft-page-break",
                                           "reference-mark", "reference-mark-start", "reference-mark-end"};
    return (docx ? docxMarkers : odtMarkers).contains(name.toString());
}

// An opaque item of the paragraph, inside the wrapper.
void appendItem(PlaceholderText::Paragraph& paragraph, int format, bool breaksText, int wrapper) {
    PlaceholderText::Run item;
    item.opaque = true;
    item.breaksText = breaksText;
    item.format = format;
    item.wrapper = wrapper;
    paragraph.runs.append(item);
}

// Elements that wrap runs inside a paragraph and hold text of it.
bool isDocxWrapper(QStringView name) {
    // A DOCX element with one of these local names opens a wrapper; its children are read as runs
    // of the paragraph, not kept as one opaque item.
    static const QStringList names = {"hyperlink", "sdt",       "sdtContent", "ins", "moveTo",
                                      "smartTag",  "fldSimple", "customXml",  "dir", "bdo"};
    return names.contains(name.toString());
}

// The properties of a wrapper, written with its start element.
bool isDocxWrapperProperties(QStringView name) {
    // These are read only inside a wrapper, where readDocxChildren appends them to the wrapper's
    // opening tokens.
    return name == u"sdtPr" || name == u"sdtEndPr" || name == u"smartTagPr" || name == u"customXmlPr";
}

bool isOdtWrapper(QStringView name) {
    // ODT links, meta and meta-field elements open wrappers; spans are handled separately as run
    // formatting.
    return name == u"a" || name == u"meta" || name == u"meta-field";
}

// The spaces an ODT space element (text:s) stands for; a count that is no number counts as one space.
qint64 spaceCount(const QXmlStreamReader& reader) {
    bool number = false;
    const qint64 count = reader.attributes().value(odtTextNamespace, QStringLiteral("c")).toLongLong(&number);
    return number && count > 1 ? count : 1;
}

// What the readers rely on before they read a part: an encoding they decode, elements nested no deeper than they
// descend, and ODT space elements within what a document holds. The reason for refusing the part, or empty (errors
// of the XML itself are left to the reading).
QString refusal(const QByteArray& xml, WordDocumentXml::Format format) {
    // A separate first pass over the XML, so read() refuses a part before it builds any tables.
    // The depth counts open elements, and spaces sums every ODT space element in the part.
    QXmlStreamReader reader(xml);
    int depth = 0;
    qint64 spaces = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartDocument: {
            const QString encoding = reader.documentEncoding().toString();
            // A declared encoding that QStringConverter does not know refuses the part, while a
            // part that declares no encoding passes.
            if (!encoding.isEmpty() && !QStringConverter::encodingForName(encoding.toLatin1().constData()))
                return QStringLiteral("it declares the encoding \"%1\", which cannot be read.").arg(encoding);
            break;
        }
        case QXmlStreamReader::StartElement:
            // The depth is raised before the test, so an element exactly at maximumDepth is
            // accepted and the next level down is refused.
            if (++depth > WordDocumentXml::maximumDepth)
                return QStringLiteral("its elements nest deeper than %1 levels.").arg(WordDocumentXml::maximumDepth);
            if (format == WordDocumentXml::Format::Odt && reader.name() == u"s" &&
                reader.namespaceUri() == odtTextNamespace) {
                const qint64 count = spaceCount(reader);
                // A single element over maximumSpaceRun is refused with its line number; below
                // that, the counts add up, so many small elements can still pass maximumSpaces and
                // be refused.
                if (count > WordDocumentXml::maximumSpaceRun)
                    return QStringLiteral("a space element (text:s) stands for %1 spaces, more than the %2 a document "
                                          "holds (line %3).")
                        .arg(count)
                        .arg(WordDocumentXml::maximumSpaceRun)
                        .arg(reader.lineNumber());
                spaces += count;
                if (spaces > WordDocumentXml::maximumSpaces)
                    return QStringLiteral("its space elements (text:s) stand for more than the %1 spaces a document "
                                          "holds.")
                        .arg(WordDocumentXml::maximumSpaces);
            }
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
    return {};
}

} // namespace

// open is the number of start tokens minus the number of end tokens in the opening, which is how
// many end elements close the wrapper. For example, two ODT spans and a text:a give 3, and a
// w:hyperlink gives 1. Properties appended later are whole subtrees, so they leave this count
// right. Returns the new wrapper's index.
int WordDocumentXml::addWrapper(Tokens opening, int parent) {
    int open = 0;
    for (const Token& token : opening)
        open += token.type == QXmlStreamReader::StartElement ? 1 : token.type == QXmlStreamReader::EndElement ? -1 : 0;
    wrappers.append({std::move(opening), open, parent});
    return int(wrappers.size() - 1);
}

// The item's wrapper is the parent, because the copied element already contains its own opening
// tokens.
void WordDocumentXml::appendEmptyWrapper(PlaceholderText::Paragraph& paragraph, int wrapper) {
    // Nothing inside: the element stays where it stood, whole, as an item that breaks no text.
    Tokens tokens = wrappers[wrapper].opening;
    for (int i = 0; i < wrappers[wrapper].open; ++i)
        tokens.append(endElement());
    appendItem(paragraph, addFormat(std::move(tokens)), false, wrappers[wrapper].parent);
}

// The chain runs from the outermost wrapper to the given one. For example, wrapper 3 with parent 0
// gives [0, 3], and -1 gives an empty list.
QList<int> WordDocumentXml::wrapperChain(int wrapper) const {
    QList<int> chain;
    for (int w = wrapper; w >= 0; w = wrappers[w].parent)
        chain.prepend(w);
    return chain;
}

// Each call adds a new entry, even for tokens equal to an existing one, and returns its index.
int WordDocumentXml::addFormat(Tokens tokens) {
    formats.append(std::move(tokens));
    return int(formats.size() - 1);
}

// Every table is reset first, so the object can read again. raw starts with one empty slot that
// collects everything before the first paragraph.
bool WordDocumentXml::read(const QByteArray& xml, Format documentFormat, QString* error) {
    format = documentFormat;
    raw = {Tokens()};
    formats.clear();
    wrappers.clear();
    properties.clear();
    body = PlaceholderText();
    // On refusal the tables stay empty, as reset above.
    if (const QString why = refusal(xml, format); !why.isEmpty()) {
        if (error)
            *error = why;
        return false;
    }
    QXmlStreamReader reader(xml);
    // Only p elements in the namespace of the chosen format are paragraphs; ODT headings (text:h)
    // count as paragraphs too.
    const QString& paragraphNamespace = format == Format::Docx ? wordNamespace : odtTextNamespace;
    while (!reader.atEnd()) {
        reader.readNext();
        // A reader error ends the loop; the check after the loop reports it with its line.
        if (reader.hasError())
            break;
        if (reader.isStartElement() && reader.namespaceUri() == paragraphNamespace &&
            (reader.name() == QLatin1String("p") || (format == Format::Odt && reader.name() == QLatin1String("h")))) {
            // readParagraph records the current last slot, and the new slot then collects the
            // tokens that follow the paragraph. Paragraph k is therefore written after raw[k].
            readParagraph(reader);
            raw.append(Tokens());
        } else if (reader.isStartElement() && format == Format::Odt && reader.namespaceUri() == odtDrawNamespace) {
            // A frame anchored to the page: its text boxes are not the main text.
            readSubtree(reader, raw.last());
        } else {
            // Everything else, including the end document token, goes into the current slot
            // unchanged.
            raw.last().append(currentToken(reader));
        }
    }
    if (reader.hasError()) {
        if (error)
            *error = reader.errorString() + QStringLiteral(" (line %1)").arg(reader.lineNumber());
        return false;
    }
    return true;
}

// The paragraph's start element opens its properties. The DOCX pPr is appended while the children
// are read, so the properties are stored only afterwards. No end token is stored, because write()
// closes the paragraph itself.
void WordDocumentXml::readParagraph(QXmlStreamReader& reader) {
    PlaceholderText::Paragraph paragraph;
    paragraph.slot = int(raw.size() - 1);
    Tokens opening{currentToken(reader)};
    if (format == Format::Docx) {
        readDocxChildren(reader, paragraph, &opening, -1);
    } else {
        Tokens spans;
        readOdtChildren(reader, paragraph, spans, -1);
    }
    properties.append(opening);
    paragraph.properties = int(properties.size() - 1);
    body.paragraphs.append(paragraph);
}

// Reads the children of a paragraph or wrapper up to that element's end tag; deeper elements are
// consumed by recursion or readSubtree. paragraphProperties is non-null only at paragraph level,
// so pPr is taken only there and wrapper properties only inside a wrapper.
void WordDocumentXml::readDocxChildren(QXmlStreamReader& reader, PlaceholderText::Paragraph& paragraph,
                                       Tokens* paragraphProperties, int wrapper) {
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isEndElement())
            break;
        if (!reader.isStartElement())
            continue; // whitespace between the children
        const QStringView name = reader.name();
        const bool word = reader.namespaceUri() == wordNamespace;
        if (word && paragraphProperties && name == QLatin1String("pPr")) {
            readSubtree(reader, *paragraphProperties);
        } else if (word && !paragraphProperties && isDocxWrapperProperties(name)) {
            readSubtree(reader, wrappers[wrapper].opening);
        } else if (word && name == QLatin1String("r")) {
            readDocxRun(reader, paragraph, wrapper);
        } else if (word && isDocxWrapper(name)) {
            // If the wrapper produced no run, it is still kept as one whole item at its place, so
            // no element is lost.
            const qsizetype before = paragraph.runs.size();
            const int inner = addWrapper({currentToken(reader)}, wrapper);
            readDocxChildren(reader, paragraph, nullptr, inner);
            if (paragraph.runs.size() == before)
                appendEmptyWrapper(paragraph, inner);
        } else {
            // Any other child, such as a table of contents field or an unknown element, is copied
            // whole as an opaque item, and only markers leave the text unbroken.
            Tokens tokens;
            readSubtree(reader, tokens);
            appendItem(paragraph, addFormat(std::move(tokens)), !isMarker(name, true), wrapper);
        }
    }
}

// One w:r can yield several runs: text pieces that use the format of the run so far and opaque
// items in between. The text format is copied on the first text, so it holds the w:r start and
// whatever rPr was read before that point, and a run with no text adds no text format.
void WordDocumentXml::readDocxRun(QXmlStreamReader& reader, PlaceholderText::Paragraph& paragraph, int wrapper) {
    Tokens opening{currentToken(reader)};
    int textFormat = -1;
    auto appendText = [&](const QString& text) {
        if (textFormat < 0)
            textFormat = addFormat(opening);
        // Text joins the last run only when that run has the same format and is not opaque. After
        // an opaque item, the same format starts a new run.
        if (!paragraph.runs.isEmpty() && paragraph.runs.last().format == textFormat && !paragraph.runs.last().opaque) {
            paragraph.runs.last().text += text;
        } else {
            PlaceholderText::Run run{text, textFormat};
            run.wrapper = wrapper;
            paragraph.runs.append(run);
        }
    };
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isEndElement())
            break;
        if (!reader.isStartElement())
            continue;
        const QStringView name = reader.name();
        // The w:type attribute is used only to tell line breaks from other breaks.
        const QString type = reader.attributes().value(wordNamespace, QStringLiteral("type")).toString();
        if (name == QLatin1String("rPr")) {
            readSubtree(reader, opening);
        } else if (name == QLatin1String("t")) {
            appendText(reader.readElementText(QXmlStreamReader::IncludeChildElements));
        } else if (name == QLatin1String("tab") && reader.attributes().isEmpty()) {
            reader.skipCurrentElement();
            appendText(QStringLiteral("\t"));
        } else if ((name == QLatin1String("br") && (type.isEmpty() || type == QLatin1String("textWrapping")) &&
                    reader.attributes().size() == (type.isEmpty() ? 0 : 1)) ||
                   name == QLatin1String("cr")) {
            reader.skipCurrentElement();
            appendText(QStringLiteral("\n"));
        } else {
            // Anything else (a drawing, a field, deleted text) stays as it was, in a run of its own.
            Tokens tokens = opening;
            // The copy starts with the run's own opening and gets a closing end element, so the
            // item is a complete w:r of its own.
            readSubtree(reader, tokens);
            tokens.append(endElement());
            appendItem(paragraph, addFormat(std::move(tokens)), true, wrapper);
        }
    }
}

// spans is the stack of ODT span start tokens around the current point. A text format is a copy of
// that stack, and write() closes it with one end element per token. The function returns at the
// end tag of the element it was called for.
void WordDocumentXml::readOdtChildren(QXmlStreamReader& reader, PlaceholderText::Paragraph& paragraph, Tokens& spans,
                                      int wrapper) {
    int textFormat = -1;
    auto appendText = [&](const QString& text) {
        if (textFormat < 0)
            textFormat = addFormat(spans);
        if (!paragraph.runs.isEmpty() && paragraph.runs.last().format == textFormat && !paragraph.runs.last().opaque) {
            paragraph.runs.last().text += text;
        } else {
            PlaceholderText::Run run{text, textFormat};
            run.wrapper = wrapper;
            paragraph.runs.append(run);
        }
    };
    // White space in the XML text collapses to one space, none at the paragraph's start.
    auto lastIsSpace = [&paragraph] {
        // Looks back for the last run with text, skipping opaque items, so white space still
        // collapses across a marker. With no text yet it returns true, so white space at the
        // paragraph's start is dropped.
        for (qsizetype i = paragraph.runs.size() - 1; i >= 0; --i)
            if (!paragraph.runs[i].opaque && !paragraph.runs[i].text.isEmpty())
                return paragraph.runs[i].text.back() == QLatin1Char(' ');
        return true;
    };
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isEndElement())
            return;
        if (reader.isCharacters()) {
            const QStringView chars = reader.text();
            const auto plain = [](QStringView t) {
                return !t.contains(u'\t') && !t.contains(u'\n') && !t.contains(u'\r') && !t.contains(u"  ");
            };
            // Text that starts with a non-space and holds no tab, line end or double space needs
            // no collapsing.
            if (!chars.isEmpty() && chars.front() != u' ' && plain(chars)) {
                appendText(chars.toString()); // nothing to collapse
                continue;
            }
            QString text;
            // For example, "a \n  b" after text that ends in "x" becomes "a b", and the same
            // characters at the paragraph's start become "a b" as well, because the leading space
            // is dropped.
            bool space = lastIsSpace();
            for (QChar c : reader.text()) {
                if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
                    if (!space)
                        text += QLatin1Char(' ');
                    space = true;
                } else {
                    text += c;
                    space = false;
                }
            }
            if (!text.isEmpty())
                appendText(text);
            continue;
        }
        if (!reader.isStartElement())
            continue;
        const QStringView name = reader.name();
        const bool textElement = reader.namespaceUri() == odtTextNamespace;
        if (textElement && name == QLatin1String("s")) {
            // read() refused counts beyond what a document holds
            const qsizetype count = qsizetype(qMin<qint64>(spaceCount(reader), maximumSpaceRun));
            reader.skipCurrentElement();
            appendText(QString(count, QLatin1Char(' ')));
        } else if (textElement && name == QLatin1String("tab")) {
            reader.skipCurrentElement();
            appendText(QStringLiteral("\t"));
        } else if (textElement && name == QLatin1String("line-break")) {
            reader.skipCurrentElement();
            appendText(QStringLiteral("\n"));
        } else if (textElement && name == QLatin1String("span")) {
            // The recursion reads up to the span's end tag with the span on the stack, and popping
            // it afterwards restores the stack for the text that follows.
            spans.append(currentToken(reader));
            readOdtChildren(reader, paragraph, spans, wrapper);
            spans.removeLast();
            textFormat = -1; // text after the span is a run of its own
        } else if (textElement && isOdtWrapper(name)) {
            // The wrapper opens inside the spans around it; the spans inside it are its runs' own.
            Tokens opening = spans;
            opening.append(currentToken(reader));
            const qsizetype before = paragraph.runs.size();
            const int inner = addWrapper(std::move(opening), wrapper);
            Tokens innerSpans;
            readOdtChildren(reader, paragraph, innerSpans, inner);
            if (paragraph.runs.size() == before)
                appendEmptyWrapper(paragraph, inner);
            textFormat = -1;
        } else {
            // The item starts with the enclosing spans and then gets one end per span, so it is
            // written as a complete piece of formatted content.
            Tokens tokens = spans;
            const bool marker = textElement && isMarker(name, false);
            readSubtree(reader, tokens);
            for (qsizetype i = 0; i < spans.size(); ++i)
                tokens.append(endElement()); // the spans, innermost first
            appendItem(paragraph, addFormat(std::move(tokens)), !marker, wrapper);
            textFormat = -1;
        }
    }
}

// Paragraphs are stored in reading order, so their slots never decrease. next walks through them
// once, writing each paragraph right after its raw slot.
QByteArray WordDocumentXml::write() const {
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter writer(&buffer);
    const bool docx = format == Format::Docx;
    qsizetype next = 0;
    for (qsizetype slot = 0; slot < raw.size(); ++slot) {
        writeTokens(writer, raw[slot]);
        for (; next < body.paragraphs.size() && body.paragraphs[next].slot == slot; ++next) {
            const PlaceholderText::Paragraph& paragraph = body.paragraphs[next];
            const Tokens& opening = properties[paragraph.properties];
            // A split-off paragraph repeats the properties without the ids and without the section end.
            int skipDepth = 0;
            // For a split-off DOCX paragraph, a w:sectPr subtree in the properties is skipped by
            // depth, and ids are dropped only from the paragraph's start element.
            for (qsizetype t = 0; t < opening.size(); ++t) {
                const Token& token = opening[t];
                if (paragraph.splitOff && docx) {
                    if (skipDepth > 0) {
                        if (token.type == QXmlStreamReader::StartElement)
                            ++skipDepth;
                        else if (token.type == QXmlStreamReader::EndElement)
                            --skipDepth;
                        continue;
                    }
                    if (token.type == QXmlStreamReader::StartElement && token.name.endsWith(QLatin1String(":sectPr"))) {
                        skipDepth = 1;
                        continue;
                    }
                }
                writeToken(writer, token, paragraph.splitOff && t == 0);
            }
            // The wrappers open around the runs written last, outermost first. A run in other wrappers closes those
            // it is not in and opens its own.
            QList<int> openWrappers;
            // Closes the open wrappers that are not in the run's chain, innermost first, and opens
            // the rest of its chain. For example, with [0, 2] open and a run in wrapper 3 with
            // chain [0, 3], the common prefix is 1, so 2 is closed and 3 is opened.
            // enterWrapper(-1) closes them all.
            const auto enterWrapper = [&](int wrapper) {
                const QList<int> chain = wrapperChain(wrapper);
                qsizetype common = 0;
                while (common < openWrappers.size() && common < chain.size() && openWrappers[common] == chain[common])
                    ++common;
                while (openWrappers.size() > common) {
                    for (int i = 0; i < wrappers[openWrappers.last()].open; ++i)
                        writer.writeEndElement();
                    openWrappers.removeLast();
                }
                for (qsizetype i = common; i < chain.size(); ++i) {
                    for (const Token& token : wrappers[chain[i]].opening)
                        writeToken(writer, token, paragraph.splitOff);
                    openWrappers.append(chain[i]);
                }
            };
            bool afterSpace = true; // the paragraph's start counts as white space in ODT
            const auto& runs = paragraph.runs;
            // The paragraph's text after each run, so a space before the next run's text can stay a plain space.
            QList<QChar> nextCharacter(runs.size(), QChar());
            // Filled backward: an opaque following run counts as a non-space ('x'), an empty run
            // passes on what comes after it, and the last run gets a null character.
            for (qsizetype r = runs.size() - 2; r >= 0; --r) {
                const PlaceholderText::Run& following = runs[r + 1];
                nextCharacter[r] = following.opaque ? QChar(u'x')
                                   : !following.text.isEmpty() ? following.text.front()
                                                               : nextCharacter[r + 1];
            }
            for (qsizetype r = 0; r < runs.size(); ++r) {
                const PlaceholderText::Run& run = runs[r];
                // An opaque item is written as stored and counts as non-white space for the ODT
                // spacing that follows.
                if (run.opaque) {
                    enterWrapper(run.wrapper);
                    writeTokens(writer, formats[run.format]);
                    afterSpace = false;
                    continue;
                }
                // Empty text opens no wrapper and writes no run.
                const QString text = XmlText::allowedOnly(run.text);
                if (text.isEmpty())
                    continue;
                enterWrapper(run.wrapper);
                const Tokens& opening = formats[run.format];
                writeTokens(writer, opening);
                // Text goes into w:t elements with xml:space="preserve", so spaces survive. A tab
                // becomes w:tab, and a newline or carriage return becomes w:br. The stored opening
                // (w:r plus a balanced rPr) needs only one end element.
                if (docx) {
                    QString pending;
                    auto flush = [&] {
                        if (pending.isEmpty())
                            return;
                        writer.writeStartElement(QStringLiteral("w:t"));
                        writer.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
                        writer.writeCharacters(pending);
                        writer.writeEndElement();
                        pending.clear();
                    };
                    for (QChar c : text) {
                        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
                            flush();
                            writer.writeEmptyElement(c == QLatin1Char('\t') ? QStringLiteral("w:tab") : QStringLiteral("w:br"));
                        } else {
                            pending += c;
                        }
                    }
                    flush();
                    writer.writeEndElement(); // w:r
                } else if (!afterSpace && text.back() != u' ' && !text.contains(u'\t') && !text.contains(u'\n') &&
                           !text.contains(u'\r') && !text.contains(u"  ")) {
                    // No white space that XML would collapse: the text as it is.
                    writer.writeCharacters(text);
                    // The run ends in a non-space, so the next run does not start after white
                    // space.
                    afterSpace = false;
                    // ODT text formats hold only span start tokens, so one end element per token
                    // closes them.
                    for (qsizetype s = opening.size() - 1; s >= 0; --s)
                        writer.writeEndElement();
                } else {
                    QString pending;
                    auto flush = [&] {
                        if (!pending.isEmpty())
                            writer.writeCharacters(pending);
                        pending.clear();
                    };
                    // A single space stays literal only between non-space characters. Every other
                    // stretch becomes text:s with its count, so XML collapsing cannot change it.
                    // For example, "a  b" is written as "a", text:s c="2", "b", and " x" at the
                    // paragraph's start as text:s c="1" and then "x".
                    for (qsizetype i = 0; i < text.size();) {
                        const QChar c = text[i];
                        if (c == QLatin1Char(' ')) {
                            qsizetype n = 1;
                            while (i + n < text.size() && text[i + n] == QLatin1Char(' '))
                                ++n;
                            // At the end of the run, the character after the spaces comes from the
                            // next run, found through nextCharacter.
                            const QChar after = i + n < text.size() ? text[i + n] : nextCharacter[r];
                            const bool followedByText = !after.isNull() && after != QLatin1Char(' ') &&
                                                        after != QLatin1Char('\t') && after != QLatin1Char('\n') &&
                                                        after != QLatin1Char('\r');
                            if (n == 1 && !afterSpace && followedByText) {
                                pending += c;
                            } else {
                                flush();
                                writer.writeEmptyElement(QStringLiteral("text:s"));
                                writer.writeAttribute(QStringLiteral("text:c"), QString::number(n));
                            }
                            i += n;
                            afterSpace = true;
                            continue;
                        }
                        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
                            flush();
                            // A carriage return is written as a line break, the same as a newline.
                            writer.writeEmptyElement(c == QLatin1Char('\t') ? QStringLiteral("text:tab")
                                                                            : QStringLiteral("text:line-break"));
                            afterSpace = true;
                        } else {
                            pending += c;
                            afterSpace = false;
                        }
                        ++i;
                    }
                    flush();
                    for (qsizetype s = opening.size() - 1; s >= 0; --s)
                        writer.writeEndElement();
                }
            }
            // All wrappers are closed before the paragraph ends, so the output stays well-formed.
            enterWrapper(-1);
            // This closes the paragraph's start token written from its properties; the pPr inside
            // them is a balanced subtree.
            writer.writeEndElement(); // the paragraph
        }
    }
    return out;
}
