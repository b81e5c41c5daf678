// The main part of a word-processor document: placeholders wherever the text of a paragraph is nested, and the
// limits past which a part is refused.
#include "output/WordDocumentXml.h"

#include "CaseTable.h"

#include <QRandomGenerator>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

// Wraps one paragraph's inner markup in a DOCX main part. The paragraph under test comes first,
// centred through its properties, and a second paragraph holds only a [PLAYER] run, so the filled
// plain text always ends in "\nPat\n".
QByteArray docx(const QByteArray& paragraph) {
    return R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
           R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" )"
           R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><w:body>)"
           R"(<w:p><w:pPr><w:jc w:val="center"/></w:pPr>)" +
           paragraph + R"(</w:p><w:p><w:r><w:t>[PLAYER]</w:t></w:r></w:p></w:body></w:document>)";
}

// Wraps one paragraph's inner markup in an ODT content part whose body puts four elements around
// it (document-content, body, text, p), followed by a [PLAYER] paragraph. The declaration can be
// swapped to test other encodings.
QByteArray odt(const QByteArray& paragraph,
               const QByteArray& declaration = R"(<?xml version="1.0" encoding="UTF-8"?>)") {
    return declaration +
           R"(<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" )"
           R"(xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" xmlns:xlink="http://www.w3.org/1999/xlink">)"
           R"(<office:body><office:text><text:p text:style-name="P1">)" +
           paragraph + R"(</text:p><text:p>[PLAYER]</text:p></office:text></office:body></office:document-content>)";
}

// Pulls every token through QXmlStreamReader and returns true only if it reaches the end with no
// error. Unclosed tags, bad escapes and bytes the declared encoding cannot decode all count as not
// well-formed.
bool wellFormed(const QByteArray& xml) {
    QXmlStreamReader reader(xml);
    while (!reader.atEnd())
        reader.readNext();
    return !reader.hasError();
}

struct Filled {
    QString text;   // the plain text of the filled part
    QByteArray xml; // the filled part
};

// The part read, [NAME] and [PLAYER] filled, written and read again.
Filled fill(const QByteArray& xml, WordDocumentXml::Format format) {
    WordDocumentXml document;
    QString error;
    // EXPECT rather than ASSERT, so a failed read or a placeholder that is not found is reported
    // and the written part is still checked.
    EXPECT_TRUE(document.read(xml, format, &error)) << error.toStdString();
    EXPECT_TRUE(document.text().ReplacePlaceholder("[NAME]", "Rupert"));
    EXPECT_TRUE(document.text().ReplacePlaceholder("[PLAYER]", "Pat"));
    Filled filled;
    filled.xml = document.write();
    EXPECT_TRUE(wellFormed(filled.xml)) << filled.xml.constData();
    // The text comes from a second read of the written bytes, so the checks see what the output
    // says and not the edited text held in memory.
    WordDocumentXml again;
    EXPECT_TRUE(again.read(filled.xml, format));
    filled.text = again.text().plainText();
    return filled;
}

// A paragraph of the base, what its text becomes, and a piece of the written part that shows each wrapper kept once
// around the filled text.
struct NestedCase {
    const char* name;
    QByteArray paragraph;
    QString text;
    QByteArray written;
};

// Each case's paragraph filled: its text, the written piece, and each wrapper element as often as in the base.
template <std::size_t N>
void expectFilledInPlace(const NestedCase (&cases)[N], WordDocumentXml::Format format,
                         const QList<QByteArray>& wrappers) {
    for (const NestedCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray base = format == WordDocumentXml::Format::Docx ? docx(c.paragraph) : odt(c.paragraph);
        const Filled filled = fill(base, format);
        // The base paragraph's text is c.text, then the [PLAYER] paragraph as "Pat"; plain text
        // ends each paragraph with a newline.
        EXPECT_EQ(filled.text, c.text + "\nPat\n");
        EXPECT_TRUE(filled.xml.contains(c.written)) << filled.xml.constData();
        // Equal counts mean the fill neither lost a wrapper nor copied one into a split-off run. A
        // pattern ends in a space or '>' where needed, so that "<w:sdt>" does not also match
        // <w:sdtPr> or <w:sdtContent>.
        for (const QByteArray& wrapper : wrappers)
            EXPECT_EQ(filled.xml.count(wrapper), base.count(wrapper)) << wrapper.constData();
    }
}

} // namespace

TEST(WordDocumentXml, DocxPlaceholdersAreFilledWhereverTheirRunsAreNested) {
    // In the split case "[NA" sits in a run inside a content control and a link, and "ME] rides"
    // in a bold run after a proofing mark. "Rupert" goes into the first run, inside both wrappers,
    // and the bold run keeps only " rides". Each written w:t carries xml:space="preserve".
    const NestedCase cases[] = {
        {"hyperlink", R"(<w:hyperlink r:id="rId5"><w:r><w:t>[NAME]</w:t></w:r></w:hyperlink>)", "Rupert",
         R"(<w:hyperlink r:id="rId5"><w:r><w:t xml:space="preserve">Rupert</w:t></w:r></w:hyperlink>)"},
        {"content control",
         R"(<w:sdt><w:sdtPr><w:id w:val="7"/></w:sdtPr><w:sdtContent><w:r><w:t>[NAME]</w:t></w:r></w:sdtContent></w:sdt>)",
         "Rupert",
         R"(<w:sdt><w:sdtPr><w:id w:val="7"/></w:sdtPr><w:sdtContent><w:r><w:t xml:space="preserve">Rupert</w:t></w:r></w:sdtContent></w:sdt>)"},
        {"tracked insertion", R"(<w:ins w:id="3" w:author="Ann"><w:r><w:t>[NAME]</w:t></w:r></w:ins>)", "Rupert",
         R"(<w:ins w:id="3" w:author="Ann"><w:r><w:t xml:space="preserve">Rupert</w:t></w:r></w:ins>)"},
        {"smart tag",
         R"(<w:smartTag w:element="place"><w:smartTagPr><w:attr w:name="a" w:val="b"/></w:smartTagPr><w:r><w:t>[NAME]</w:t></w:r></w:smartTag>)",
         "Rupert",
         R"(<w:smartTag w:element="place"><w:smartTagPr><w:attr w:name="a" w:val="b"/></w:smartTagPr><w:r><w:t xml:space="preserve">Rupert</w:t></w:r></w:smartTag>)"},
        {"simple field", R"(<w:fldSimple w:instr=" MERGEFIELD Name "><w:r><w:t>[NAME]</w:t></w:r></w:fldSimple>)",
         "Rupert",
         R"(<w:fldSimple w:instr=" MERGEFIELD Name "><w:r><w:t xml:space="preserve">Rupert</w:t></w:r></w:fldSimple>)"},
        {"custom XML", R"(<w:customXml w:element="hero"><w:r><w:t>[NAME]</w:t></w:r></w:customXml>)", "Rupert",
         R"(<w:customXml w:element="hero"><w:r><w:t xml:space="preserve">Rupert</w:t></w:r></w:customXml>)"},
        {"split over wrappers and runs",
         R"(<w:r><w:t>Sir </w:t></w:r><w:sdt><w:sdtPr/><w:sdtContent><w:hyperlink w:anchor="x"><w:r><w:t>[NA</w:t></w:r></w:hyperlink></w:sdtContent></w:sdt>)"
         R"(<w:proofErr w:type="spellStart"/><w:r><w:rPr><w:b/></w:rPr><w:t>ME] rides</w:t></w:r>)",
         "Sir Rupert rides",
         R"(<w:sdt><w:sdtPr/><w:sdtContent><w:hyperlink w:anchor="x"><w:r><w:t xml:space="preserve">Rupert</w:t></w:r></w:hyperlink></w:sdtContent></w:sdt>)"
         R"(<w:proofErr w:type="spellStart"/><w:r><w:rPr><w:b/></w:rPr><w:t xml:space="preserve"> rides</w:t></w:r>)"},
        {"one link around several runs",
         R"(<w:hyperlink r:id="rId1"><w:r><w:t>[NAME]</w:t></w:r><w:r><w:rPr><w:i/></w:rPr><w:t> rides</w:t></w:r></w:hyperlink>)",
         "Rupert rides",
         R"(<w:hyperlink r:id="rId1"><w:r><w:t xml:space="preserve">Rupert</w:t></w:r><w:r><w:rPr><w:i/></w:rPr><w:t xml:space="preserve"> rides</w:t></w:r></w:hyperlink>)"},
        {"an empty wrapper stays", R"(<w:r><w:t>[NAME]</w:t></w:r><w:hyperlink r:id="rId9"/><w:r><w:t>!</w:t></w:r>)",
         "Rupert!", R"(</w:r><w:hyperlink r:id="rId9"/><w:r>)"},
    };
    expectFilledInPlace(cases, WordDocumentXml::Format::Docx,
                        {"<w:hyperlink", "<w:sdt>", "<w:ins ", "<w:smartTag ", "<w:fldSimple ", "<w:customXml "});
}

TEST(WordDocumentXml, OdtPlaceholdersAreFilledInLinksAndMetadata) {
    // In the split case "[NA" is in a link nested in a span, and "ME]" follows the link in the
    // same span. The written piece has "Rupert" inside the link, nothing left between the link and
    // the span's end, and the "!" after the span kept.
    const NestedCase cases[] = {
        {"link", R"(<text:a xlink:type="simple" xlink:href="http://x/">[NAME]</text:a>)", "Rupert",
         R"(<text:a xlink:type="simple" xlink:href="http://x/">Rupert</text:a>)"},
        {"metadata", R"(<text:meta xml:id="m1">[NAME]</text:meta>)", "Rupert",
         R"(<text:meta xml:id="m1">Rupert</text:meta>)"},
        {"split from a link inside a span",
         R"(<text:span text:style-name="T1">Hi <text:a xlink:href="#x">[NA</text:a>ME]</text:span>!)", "Hi Rupert!",
         R"(<text:span text:style-name="T1"><text:a xlink:href="#x">Rupert</text:a></text:span>!)"},
        {"one link around spans",
         R"(<text:a xlink:href="#y">[NAME]<text:span text:style-name="T2"> rides</text:span></text:a>)", "Rupert rides",
         R"(<text:a xlink:href="#y">Rupert<text:span text:style-name="T2"> rides</text:span></text:a>)"},
        {"an empty link stays", R"([NAME]<text:a xlink:href="#z"/>.)", "Rupert.",
         R"(Rupert<text:a xlink:href="#z"/>.)"},
    };
    expectFilledInPlace(cases, WordDocumentXml::Format::Odt, {"<text:a ", "<text:meta "});
}

// Elements nested up to the limit are read (the body holds four levels around the spans), one more is refused; so
// are the nesting that would exhaust the stack, space elements beyond what a document holds and encodings the
// reader cannot decode.
TEST(WordDocumentXml, PartsBeyondTheLimitsAreRefusedWithTheReason) {
    // n spans around [NAME] inside the four body levels, so the innermost span sits at depth n +
    // 4.
    const auto nested = [](int spans) {
        return odt(QByteArray("<text:span>").repeated(spans) + "[NAME]" + QByteArray("</text:span>").repeated(spans));
    };
    // One [NAME] followed by `elements` space elements, each with text:c set to count.
    const auto spaces = [](qint64 count, int elements = 1) {
        return odt("[NAME]" + QByteArray("<text:s text:c=\"" + QByteArray::number(count) + "\"/>").repeated(elements));
    };
    // The messages below name 256 as the limit, so 252 spans reach depth 256 and are read, while
    // 253 reach 257 and are refused. 30,000 spans must meet the same refusal rather than run the
    // reader out of stack.
    const int withinDepth = WordDocumentXml::maximumDepth - 4;
    // The messages name 100,000 as the most spaces one element may stand for. The total is 100 of
    // those, 10,000,000, so 100 full elements are read and 101 (10,100,000) are refused. A count
    // that does not parse is read, not refused.
    const struct {
        const char* name;
        QByteArray xml;
        QString refusal; // empty: read
    } cases[] = {
        {"spans up to the depth", nested(withinDepth), {}},
        {"one span more", nested(withinDepth + 1), "nest deeper than 256 levels"},
        {"30,000 spans", nested(30000), "nest deeper than 256 levels"},
        {"the most spaces of one element", spaces(WordDocumentXml::maximumSpaceRun), {}},
        {"one space more", spaces(WordDocumentXml::maximumSpaceRun + 1), "stands for 100001 spaces"},
        {"two billion spaces", spaces(2000000000), "stands for 2000000000 spaces"},
        {"the most spaces together", spaces(WordDocumentXml::maximumSpaceRun, 100), {}},
        {"spaces together beyond", spaces(WordDocumentXml::maximumSpaceRun, 101), "more than the 10000000 spaces"},
        {"a count that is no number is one space", odt(R"([NAME]<text:s text:c="many"/>)"), {}},
        {"UTF-7", odt("[NAME]", R"(<?xml version="1.0" encoding="UTF7"?>)"),
         "the encoding \"UTF7\", which cannot be read"},
        {"unknown", odt("[NAME]", R"(<?xml version="1.0" encoding="x-made-up"?>)"), "x-made-up"},
        {"Latin-1", odt("[NAME] caf\xe9", R"(<?xml version="1.0" encoding="ISO-8859-1"?>)"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WordDocumentXml document;
        QString error;
        const bool read = document.read(c.xml, WordDocumentXml::Format::Odt, &error);
        // A case must be read exactly when it names no refusal; the error is printed on a
        // mismatch.
        EXPECT_EQ(read, c.refusal.isEmpty()) << error.toStdString();
        if (!read) {
            EXPECT_TRUE(error.contains(c.refusal)) << error.toStdString();
            continue;
        }
        // Every readable case starts its paragraph with [NAME], so after filling the plain text
        // must start with "Rupert". ASSERT ends the test if the placeholder was lost.
        ASSERT_TRUE(document.text().ReplacePlaceholder("[NAME]", "Rupert"));
        const QByteArray written = document.write();
        EXPECT_TRUE(wellFormed(written));
        EXPECT_TRUE(document.text().plainText().startsWith("Rupert"));
    }
    // A Latin-1 part is read as what it says and written as UTF-8.
    WordDocumentXml latin;
    // Byte 0xE9 is é in ISO-8859-1. The read decodes it by the declaration, and the written part
    // holds it as the UTF-8 pair C3 A9.
    ASSERT_TRUE(
        latin.read(odt("caf\xe9", R"(<?xml version="1.0" encoding="ISO-8859-1"?>)"), WordDocumentXml::Format::Odt));
    EXPECT_EQ(latin.text().plainText(), QString::fromUtf8("café\n[PLAYER]\n"));
    EXPECT_TRUE(latin.write().contains("caf\xc3\xa9"));
}

// Random damage to a part, with a fixed seed: every part is read or refused with a reason, never crashes, and a part
// that was read is written back as XML that reads again with the same text.
TEST(WordDocumentXml, DamagedOdtPartsAreReadOrRefusedNeverCrash) {
    // The base mixes a split placeholder, a space run, a link holding metadata, a tab, a line
    // break and a bookmark, so damage lands among many element kinds.
    const QByteArray base = odt(
        R"(Name: <text:span text:style-name="T1">[NA</text:span>ME]<text:s text:c="3"/><text:a xlink:href="#a">[SKILL])"
        R"(<text:meta xml:id="m">[QUIRK]</text:meta></text:a><text:tab/><text:line-break/><text:bookmark text:name="b"/>)");
    // Pieces inserted whole: unbalanced tags, a space count far over the limit, placeholders and
    // their lone brackets, characters that need escaping, a stray paragraph, a processing
    // instruction, a comment and a CDATA section holding a placeholder.
    const QByteArray pieces[] = {"<text:span>",
                                 "</text:span>",
                                 "<text:a>",
                                 "</text:a>",
                                 "<text:meta>",
                                 "<text:s text:c=\"999999999\"/>",
                                 "<text:s/>",
                                 "[NAME]",
                                 "[",
                                 "]",
                                 "&amp;",
                                 "<",
                                 ">",
                                 "\"",
                                 "<text:p>",
                                 "</text:p>",
                                 "<?x?>",
                                 "<!-- c -->",
                                 "<![CDATA[ [NAME] ]]>"};
    // The fixed seed makes each run draw the same 3000 damaged parts, so a failure repeats.
    QRandomGenerator random(65);
    int read = 0;
    for (int round = 0; round < 3000; ++round) {
        QByteArray xml = base;
        // One to four edits per round.
        const int edits = 1 + int(random.bounded(4));
        for (int e = 0; e < edits; ++e) {
            // at ranges from 0 to the size, so a piece can also go after the last byte.
            const int at = int(random.bounded(xml.size() + 1));
            switch (random.bounded(4)) {
            case 0: // a piece of markup put in
                xml.insert(at, pieces[random.bounded(int(std::size(pieces)))]);
                break;
            case 1: // some bytes cut
                // Cuts 0 to 11 bytes; QByteArray::remove truncates when the length runs past the
                // end.
                xml.remove(at, int(random.bounded(12)));
                break;
            case 2: // a stretch repeated
                // Repeats up to 39 bytes from at, 1 to 50 times, in place. This can grow a part
                // sharply and multiply its elements, nesting and space counts.
                xml.insert(at, xml.mid(at, int(random.bounded(40))).repeated(1 + int(random.bounded(50))));
                break;
            default: // one byte changed
                // at may equal the size, where there is no byte to change.
                if (at < xml.size())
                    xml[at] = char(random.bounded(256));
                break;
            }
        }
        // The damaged bytes are printed with any failure in this round.
        SCOPED_TRACE(xml.toStdString());
        WordDocumentXml document;
        QString error;
        if (!document.read(xml, WordDocumentXml::Format::Odt, &error)) {
            EXPECT_FALSE(error.isEmpty());
            continue;
        }
        ++read;
        // The return values are left unchecked because damage may have cut a placeholder apart.
        // The value holds both \r and \n, so each round writes breaks inside filled text.
        for (const char* placeholder : {"[NAME]", "[SKILL]", "[QUIRK]", "[PLAYER]"})
            document.text().ReplacePlaceholder(placeholder, QStringLiteral("x\r\ny"));
        const QByteArray written = document.write();
        // ASSERT: the first round whose written part is malformed or cannot be read again ends the
        // test.
        ASSERT_TRUE(wellFormed(written));
        WordDocumentXml again;
        ASSERT_TRUE(again.read(written, WordDocumentXml::Format::Odt, &error)) << error.toStdString();
        // The second read must give the first text, except that each \r in the text held in memory
        // comes back as \n.
        EXPECT_EQ(again.text().plainText(), document.text().plainText().replace(u'\r', u'\n'));
    }
    // Guards against damage so heavy that nearly every part is refused and the writing is never
    // exercised.
    EXPECT_GT(read, 100); // the damage left enough parts readable to try the writing
}
