/*
 * Tests WordProcessorDocument::fill, which reads a base DOCX or ODT archive, hands the text of its
 * main part (word/document.xml or content.xml) to a callback as PlaceholderText, and writes a new
 * archive. The tests build bases with ZipArchive, read the output back entry by entry, and read
 * the filled main part again through WordDocumentXml to compare its plain text. They check that
 * other entries keep their bytes, names, order and compression, and that an ODT's mimetype comes
 * first and stored. Refusals must throw WordProcessorDocument::Error naming the base and leave no
 * target. Limits are tried at each bound and one past it, and the last test drops characters XML
 * forbids from filled values.
 */
#include "output/WordProcessorDocument.h"

#include "CaseTable.h"
#include "datastore/platform/ZipArchive.h"
#include "output/PlaceholderText.h"
#include "output/WordDocumentXml.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

// The DOCX main part covers the cases fill must handle. It holds a paragraph with a paraId and
// centred properties, a placeholder split over two runs by a proofing mark, one in a table cell,
// [GAME] both as deleted text and inside a text box, and a last paragraph whose properties hold
// the section end.
const QByteArray docxMain =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" )"
    R"(xmlns:w14="http://schemas.microsoft.com/office/word/2010/wordml"><w:body>)"
    R"(<w:p w14:paraId="1A2B3C4D"><w:pPr><w:jc w:val="center"/></w:pPr><w:r><w:rPr><w:b/></w:rPr><w:t>Name: [NAME]</w:t></w:r></w:p>)"
    R"(<w:p><w:r><w:t xml:space="preserve">Skill: [SK</w:t></w:r><w:proofErr w:type="spellStart"/><w:r><w:rPr><w:i/></w:rPr><w:t>ILL]</w:t></w:r></w:p>)"
    R"(<w:tbl><w:tr><w:tc><w:p><w:r><w:t>[PLAYER]</w:t></w:r></w:p></w:tc></w:tr></w:tbl>)"
    R"(<w:p><w:r><w:delText>[GAME]</w:delText></w:r><w:r><w:drawing><w:txbxContent><w:p><w:r><w:t>[GAME]</w:t></w:r></w:p></w:txbxContent></w:drawing></w:r></w:p>)"
    R"(<w:p><w:pPr><w:sectPr><w:pgSz w:w="11906"/></w:sectPr></w:pPr><w:r><w:t>[QUIRK]</w:t></w:r></w:p>)"
    R"(</w:body></w:document>)";

// The ODT content part holds the same placeholders: [NAME] in a text-box frame and in a heading,
// [SKILL] split between a span and the text after it, [PLAYER] in a table cell and [QUIRK] in a
// paragraph of its own.
const QByteArray odtMain =
    R"(<?xml version="1.0" encoding="UTF-8"?>)"
    R"(<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" )"
    R"(xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" )"
    R"(xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0" )"
    R"(xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"><office:body><office:text>)"
    R"(<draw:frame text:anchor-type="page"><draw:text-box><text:p>[NAME] in a box</text:p></draw:text-box></draw:frame>)"
    R"(<text:h text:style-name="H1">Name: [NAME]</text:h>)"
    R"(<text:p text:style-name="P1">Skill: <text:span text:style-name="T1">[SK</text:span>ILL]<text:tab/>end</text:p>)"
    R"(<table:table><table:table-row><table:table-cell><text:p>[PLAYER]</text:p></table:table-cell></table:table-row></table:table>)"
    R"(<text:p text:style-name="P2">[QUIRK]</text:p>)"
    R"(</office:text></office:body></office:document-content>)";

// An entry other than the main part; its placeholder must come out unfilled and its bytes
// unchanged.
const QByteArray styles = "<styles>[NAME] in a header stays</styles>";

struct Part {
    QString name;
    QByteArray data;
    // readArchive sets this from the entry's compression method, where 0 means stored.
    bool compressed = true;
};

// Entries are added in list order, which the tests rely on when they compare by index.
void writeArchive(const QString& path, const QList<Part>& parts) {
    ZipArchive archive = ZipArchive::create(path);
    for (const Part& part : parts)
        archive.addData(part.data, part.name, part.compressed);
    archive.close();
}

// Reads every entry back in archive order, decoding its raw name as UTF-8.
QList<Part> readArchive(const QString& path) {
    ZipArchive archive = ZipArchive::openForReading(path);
    QList<Part> parts;
    const auto entries = archive.entries();
    for (int i = 0; i < entries.size(); ++i)
        parts.append({QString::fromUtf8(entries[i].rawName), archive.readAll(i), entries[i].compressionMethod != 0});
    return parts;
}

// Reads a written main part again and returns its plain text, with a newline after each paragraph.
QString filledText(const QByteArray& xml, WordDocumentXml::Format format) {
    WordDocumentXml document;
    EXPECT_TRUE(document.read(xml, format));
    return document.text().plainText();
}

// Reports the reader's message when the XML is not well-formed.
void expectWellFormed(const QByteArray& xml) {
    QXmlStreamReader reader(xml);
    while (!reader.atEnd())
        reader.readNext();
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
}

// The values test escaping (&, <, > and the control character 0x01, which must be dropped),
// leading and doubled spaces, and a [GAME] value that must never appear. The quirk list's single
// entry ends in quirkEnd, a paragraph end that splits the [QUIRK] paragraph.
void fillSample(PlaceholderText& text, const QString& quirkEnd) {
    text.ReplacePlaceholder("[NAME]", "A & <B>\x01");
    text.ReplacePlaceholder("[SKILL]", "  two  spaces");
    text.ReplacePlaceholder("[PLAYER]", "Pat");
    text.ReplacePlaceholder("[GAME]", "never");
    text.ReplacePlaceholderList("[QUIRK]", {"Hums (-1)" + quirkEnd}, 5);
}

class WordProcessorDocumentTest : public ::testing::Test {
protected:
    // Each test gets its own temporary folder, removed when the fixture goes.
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
};

} // namespace

TEST_F(WordProcessorDocumentTest, FillsADocxKeepingEverythingElse) {
    // The media entry is stored uncompressed and holds 0x00 and 0xFF, so the copy must keep raw
    // bytes and the compression flag.
    const QList<Part> parts = {{"[Content_Types].xml", "<Types/>"}, {"word/document.xml", docxMain},
                               {"word/styles.xml", styles}, {"word/media/a.bin", QByteArray("\x00\x01\xff", 3), false}};
    writeArchive(path("base.docx"), parts);
    WordProcessorDocument::fill(path("base.docx"), path("out.docx"), false,
                                [](PlaceholderText& text) { fillSample(text, "\r"); });
    const QList<Part> out = readArchive(path("out.docx"));
    ASSERT_EQ(out.size(), parts.size());
    for (int i = 0; i < parts.size(); ++i) {
        EXPECT_EQ(out[i].name, parts[i].name);
        if (parts[i].name != "word/document.xml") {
            EXPECT_EQ(out[i].data, parts[i].data) << parts[i].name.toStdString();
            EXPECT_EQ(out[i].compressed, parts[i].compressed);
        }
    }
    // out[1] is the main part because the entries keep the base's order.
    const QByteArray xml = out[1].data;
    expectWellFormed(xml);
    // The value went in as text (the forbidden control character dropped), spaces kept, the split placeholder
    // filled in its first run's format, deleted text and the text box untouched, the quirk's paragraph end split
    // the section's last paragraph.
    EXPECT_EQ(filledText(xml, WordDocumentXml::Format::Docx),
              "Name: A & <B>\nSkill:   two  spaces\nPat\n\nHums (-1)\n\n");
    EXPECT_TRUE(xml.contains(R"(<w:r><w:t xml:space="preserve">  two  spaces</w:t></w:r>)")) << xml.constData();
    EXPECT_TRUE(xml.contains("<w:delText>[GAME]</w:delText>"));
    EXPECT_TRUE(xml.contains("<w:t>[GAME]</w:t></w:r></w:p></w:txbxContent>"));
    EXPECT_TRUE(xml.contains("A &amp; &lt;B&gt;"));
    // "w:sectPr>" matches both the opening and the closing tag, so 2 means exactly one
    // section-properties element.
    EXPECT_EQ(xml.count("w:sectPr>"), 2) << "one section end, not repeated in the split-off paragraph";
    // No paragraph added by the fill carries a copy of the paraId.
    EXPECT_EQ(xml.count("w14:paraId"), 1);
    EXPECT_TRUE(xml.contains(R"(<w:p w14:paraId="1A2B3C4D"><w:pPr><w:jc w:val="center"/></w:pPr><w:r><w:rPr><w:b/></w:rPr>)"));
}

TEST_F(WordProcessorDocumentTest, FillsAnOdtWithItsMimetypeFirstAndStored) {
    const QByteArray mime = "application/vnd.oasis.opendocument.text";
    // The base holds the mimetype out of place and compressed; the filled document puts it right.
    writeArchive(path("base.odt"), {{"content.xml", odtMain}, {"mimetype", mime}, {"styles.xml", styles},
                                    {"META-INF/manifest.xml", "<manifest/>"}});
    WordProcessorDocument::fill(path("base.odt"), path("out.odt"), true,
                                [](PlaceholderText& text) { fillSample(text, "\r\n"); });
    const QList<Part> out = readArchive(path("out.odt"));
    ASSERT_EQ(out.size(), 4);
    // The mimetype was second in the base and must now be first and stored.
    EXPECT_EQ(out[0].name, "mimetype");
    EXPECT_FALSE(out[0].compressed);
    QFile file(path("out.odt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A ZIP local header has 30 fixed bytes, then the 8-byte name "mimetype", so the stored
    // content of that first entry starts at offset 38.
    EXPECT_EQ(file.readAll().mid(38, mime.size()), mime);
    // The other entries keep their base order behind the mimetype: content at 1, styles at 2 and
    // manifest at 3.
    EXPECT_EQ(out[2].data, styles);
    EXPECT_EQ(out[3].data, "<manifest/>");
    const QByteArray xml = out[1].data;
    expectWellFormed(xml);
    // The text-box paragraph gives no line, and the tab comes back as "\t". The "\r\n" quirk end
    // gives one empty paragraph, as "\r" did for DOCX.
    EXPECT_EQ(filledText(xml, WordDocumentXml::Format::Odt),
              "Name: A & <B>\nSkill:   two  spaces\tend\nPat\nHums (-1)\n\n");
    // Spaces are written as counted text:s elements. The one after "Skill:" stays outside the
    // span, and the value's two pairs go inside the span where the split placeholder began.
    EXPECT_TRUE(xml.contains(R"(Skill:<text:s text:c="1"/><text:span text:style-name="T1"><text:s text:c="2"/>two<text:s text:c="2"/>spaces</text:span>)"))
        << xml.constData();
    EXPECT_TRUE(xml.contains(R"(<text:h text:style-name="H1">Name: A &amp; &lt;B&gt;</text:h>)"));
    EXPECT_TRUE(xml.contains("<draw:text-box><text:p>[NAME] in a box</text:p></draw:text-box>"));
}

TEST_F(WordProcessorDocumentTest, ABaseDocumentThatCannotBeFilledIsReportedAndNothingIsWritten) {
    writeArchive(path("other.odt"), {{"mimetype", "application/vnd.oasis.opendocument.text"}, {"content.xml", odtMain}});
    QFile text(path("notes.docx"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("just text\n");
    text.close();
    writeArchive(path("nomain.docx"), {{"word/styles.xml", styles}});
    writeArchive(path("broken.docx"), {{"word/document.xml", "<w:document><w:body>"}});
    // The cases are a missing file, a file that is no archive, an archive without the main part,
    // and a main part whose elements never close. The last message starts with the part's name.
    const TextCase<QString> cases[] = {
        {path("missing.docx"), "does not exist"},
        {path("notes.docx"), "is no Word document (DOCX) that can be filled"},
        {path("nomain.docx"), "holds no \"word/document.xml\""},
        {path("broken.docx"), "word/document.xml: "},
    };
    forEachCase(cases, [&](const TextCase<QString>& c) {
        try {
            WordProcessorDocument::fill(c.text, path("out.docx"), false, [](PlaceholderText&) {});
            ADD_FAILURE() << "no error";
        } catch (const WordProcessorDocument::Error& error) {
            EXPECT_TRUE(error.message().contains(c.expected)) << error.message().toStdString();
            // The message names the base in the platform's separators.
            EXPECT_TRUE(error.message().contains(QDir::toNativeSeparators(c.text)));
        }
        // A refused fill leaves nothing at the target.
        EXPECT_FALSE(QFile::exists(path("out.docx")));
    });
}

// A base document's entries are counted and measured before and while they are read: one more entry or byte than a
// document may hold refuses it, naming the document; so does a main part the reader refuses.
TEST_F(WordProcessorDocumentTest, BaseDocumentsBeyondTheLimitsAreRefusedBeforeTheyAreReadWhole) {
    WordProcessorDocument::Limits limits;
    limits.entries = 3;
    limits.entryBytes = 1000;
    // With these limits, the main part plus two full 1000-byte entries sits exactly at totalBytes.
    // One more space in the main part goes a single byte over.
    limits.totalBytes = 2000 + docxMain.size();
    const QByteArray full(1000, 'x');
    // 270 nested elements, past the depth the reader allows, so its refusal must reach the message
    // with the part's name.
    const QByteArray deep = "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">" +
                            QByteArray("<x>").repeated(270) + "</w:document>";
    const struct {
        const char* name;
        QList<Part> parts;
        QString refusal; // empty: filled
    } cases[] = {
        {"as many entries as allowed", {{"word/document.xml", docxMain}, {"a", "1"}, {"b", "2"}}, {}},
        {"one entry more", {{"word/document.xml", docxMain}, {"a", "1"}, {"b", "2"}, {"c", "3"}}, "it holds 4 entries"},
        {"an entry at the size allowed", {{"word/document.xml", docxMain}, {"big", full}}, {}},
        {"an entry one byte larger",
         {{"word/document.xml", docxMain}, {"big", full + "x"}},
         "its entry \"big\" is larger"},
        {"entries together at the size allowed", {{"word/document.xml", docxMain}, {"a", full}, {"b", full}}, {}},
        {"entries together one byte larger",
         {{"word/document.xml", docxMain + " "}, {"a", full}, {"b", full}},
         "its entries hold more than the"},
        {"a main part nested too deep", {{"word/document.xml", deep}}, "word/document.xml: its elements nest deeper"},
        {"a main part in UTF-7",
         {{"word/document.xml", QByteArray(docxMain).replace("encoding=\"UTF-8\"", "encoding=\"UTF7\"")}},
         "the encoding \"UTF7\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removed first, so that output left by an earlier filled case cannot hide a write after a
        // refusal.
        QFile::remove(path("out.docx"));
        writeArchive(path("base.docx"), c.parts);
        try {
            WordProcessorDocument::fill(
                path("base.docx"), path("out.docx"), false, [](PlaceholderText& text) { fillSample(text, "\r"); }, {},
                limits);
            EXPECT_TRUE(c.refusal.isEmpty());
            // A filled base keeps its entry count.
            EXPECT_EQ(readArchive(path("out.docx")).size(), c.parts.size());
        } catch (const WordProcessorDocument::Error& error) {
            EXPECT_FALSE(c.refusal.isEmpty()) << error.message().toStdString();
            EXPECT_TRUE(error.message().contains(c.refusal)) << error.message().toStdString();
            EXPECT_TRUE(error.message().contains(QDir::toNativeSeparators(path("base.docx"))));
            EXPECT_FALSE(QFile::exists(path("out.docx")));
        }
    }
}

TEST_F(WordProcessorDocumentTest, AnUnwritableTargetIsReportedAndLeavesWhatIsThere) {
    writeArchive(path("base.docx"), {{"word/document.xml", docxMain}});
    // "taken" is an existing folder holding a subfolder, so no file can be written in its place.
    ASSERT_TRUE(QDir(dir.path()).mkpath("taken/inside"));
    // One target's parent folders are missing; the other target is a non-empty folder.
    const QString cases[] = {path("no/such/folder/out.docx"), path("taken")};
    for (const QString& target : cases) {
        SCOPED_TRACE(target.toStdString());
        EXPECT_THROW(WordProcessorDocument::fill(path("base.docx"), target, false, [](PlaceholderText&) {}),
                     WordProcessorDocument::Error);
    }
    // The fill creates no missing folders.
    EXPECT_FALSE(QFile::exists(path("no")));
    // The folder and its content stay as they were.
    EXPECT_TRUE(QDir(path("taken/inside")).exists());
}

TEST(WordDocumentXml, CharactersXmlForbidsLeaveAValueAndEverythingElseStays) {
    const QChar pair[] = {QChar(0xD83D), QChar(0xDE00)}; // U+1F600, allowed
    const QString smile(pair, 2);
    // Dropped: the C0 controls 0x01, 0x1F and 0x0B, U+FFFE and U+FFFF, and unpaired surrogates,
    // whether high, low-first or cut off at the end. Kept: a valid surrogate pair and other
    // non-ASCII text.
    const TextCase<QString> cases[] = {
        {"plain", "plain"},
        {QString("a") + QChar(0x01) + "b" + QChar(0x1F), "ab"},
        {QString(QChar(0x0B)), ""},
        {"x" + QString(QChar(0xFFFE)) + "y" + QChar(0xFFFF), "xy"},
        {"lone" + QString(QChar(0xD800)) + "high", "lonehigh"},
        {QString(QChar(0xDC00)) + "low first", "low first"},
        {"end" + QString(QChar(0xD83D)), "end"},
        {"pair " + smile + " kept", "pair " + smile + " kept"},
        {QString::fromUtf8("été – ok"), QString::fromUtf8("été – ok")},
    };
    forEachCase(cases, [](const TextCase<QString>& c) {
        for (const auto format : {WordDocumentXml::Format::Docx, WordDocumentXml::Format::Odt}) {
            const bool docx = format == WordDocumentXml::Format::Docx;
            WordDocumentXml document;
            // Each case fills [PLAYER] in the full sample part of both formats.
            ASSERT_TRUE(document.read(docx ? docxMain : odtMain, format));
            ASSERT_TRUE(document.text().ReplacePlaceholder("[PLAYER]", c.text));
            const QByteArray xml = document.write();
            expectWellFormed(xml);
            // [PLAYER] fills a table-cell paragraph of its own, so the value appears between two
            // newlines. For the empty result this is "\n\n".
            EXPECT_TRUE(filledText(xml, format).contains("\n" + c.expected + "\n")) << filledText(xml, format).toStdString();
            // The namespace declarations and attributes of the elements around come back as they were.
            EXPECT_TRUE(xml.contains(docx ? R"(xmlns:w14="http://schemas.microsoft.com/office/word/2010/wordml")"
                                          : R"(xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0")"));
            // A count equal to the base's shows that no attribute was dropped or copied.
            EXPECT_EQ(xml.count(docx ? "<w:jc w:val=\"center\"/>" : "text:style-name="),
                      (docx ? docxMain : odtMain).count(docx ? "<w:jc w:val=\"center\"/>" : "text:style-name="));
        }
    });
}
