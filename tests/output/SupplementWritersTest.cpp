/*
 * Checks the writers that turn a character's supplement into a rich-text document, an RTF file,
 * plain text and two kinds of HTML page. Each test fills the fixture's character, sheet values,
 * options and flags. It then does one of three things: builds a document through
 * SupplementDocument::Build, asks SupplementHtml for lines, or saves through PrintSupplement::Save
 * and reads the file back. The helpers below walk a built QTextDocument paragraph by paragraph so
 * that texts, bold runs, tab stops and margins can be compared. Settings change between builds of
 * one document, so the tests also show that each build follows the current settings.
 */
#include "SupplementFixture.h"

#include "datastore/ui/RtfReader.h"
#include "model/TPCAdvDisads.h"
#include "model/TPossessions.h"
#include "output/DocumentOutput.h"
#include "output/HtmlFont.h"
#include "output/PrintFont.h"
#include "output/PrintSupplement.h"
#include "output/SupplementDocument.h"
#include "output/SupplementHtml.h"
#include "pages/ResourceFreeTextDocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

namespace {

// Collects every paragraph's text in order, empty ones included, so blank separator lines can be
// checked by their position.
QStringList blockTexts(const QTextDocument& document) {
    QStringList texts;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        texts << block.text();
    return texts;
}

// Returns the first paragraph whose whole text matches, or an invalid block when none does;
// callers check isValid before reading formats.
QTextBlock blockWithText(const QTextDocument& document, const QString& text) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        if (block.text() == text)
            return block;
    return {};
}

// The bold pieces of a paragraph.
QStringList boldTexts(const QTextBlock& block) {
    // A fragment is a run of one character format, so a bold label followed by plain text gives
    // just the label, e.g. "Player:" from "Player: Ann".
    QStringList texts;
    for (auto it = block.begin(); !it.atEnd(); ++it)
        if (it.fragment().charFormat().font().bold())
            texts << it.fragment().text();
    return texts;
}

// Keeps only the positions, in the document's pixel units, and drops each tab's type and
// delimiter.
QList<double> tabStops(const QTextBlock& block) {
    QList<double> stops;
    for (const QTextOption::Tab& tab : block.blockFormat().tabPositions())
        stops << tab.position;
    return stops;
}

// Qt block formats measure margins, indents and tab positions in pixels at 96 per inch, so 10
// points is 10 × 96 / 72 ≈ 13.33 units.
constexpr double unitsPerPoint = 96.0 / 72.0;

} // namespace

class SupplementWritersTest : public SupplementFixture {
protected:
    void SetUp() override {
        // The fixture's SetUp runs first because it creates pc; the player name gives the header
        // its "Player: Ann" line.
        SupplementFixture::SetUp();
        pc->PlayerName = "Ann";
        // These sheet labels feed the summary ("Attributes: 20"); the header total expected below,
        // 22.5, is their sum.
        values.lblAttributes = "20";
        values.lblSkills = "2.5";
    }
    // Build is called again on the same document after options change; the story test shows that
    // each call replaces what the previous one wrote.
    void build(QTextDocument& document) { SupplementDocument::Build(document, content(), options); }
    // simple picks the page with plain tags or the one wrapped in font tags; the content is made
    // with the Html writer rather than the default RichText one.
    QStringList html(bool simple) {
        return SupplementHtml::Lines(content(SupplementContent::Writer::Html), options, simple);
    }
};

TEST_F(SupplementWritersTest, TheRichDocumentHasTheHeaderTheSectionsAndTheFooter) {
    fillCharacter();
    ResourceFreeTextDocument document;
    build(document);
    const QStringList texts = blockTexts(document);
    // The stat lines are padded columns: Move's value is left-justified to four characters, and
    // the second line ends in 13 spaces under the first line's Move column.
    const QString move = QString::number(pc->Move()).leftJustified(4);
    // The header opens with a single-space paragraph, then has the name, a blank, the player line,
    // a blank, the two stat lines, a blank, the total and a blank before the first section title.
    EXPECT_EQ(texts.mid(0, 11), (QStringList{" ", "Sir Bob", "", "Player: Ann", "", "ST: 10     IQ: 10      Move: " + move,
                                             "DX: 10     HT: 10  " + QString(13, ' '), "", "Total Points: 22.5", "",
                                             "ADVANTAGES"}));
    // Items are a tab and their text, sorted without regard to case; an empty line ends the section.
    const qsizetype quirks = texts.indexOf("QUIRKS");
    // Sorting ignores case, so lower-case "bites nails" comes before "Hums".
    EXPECT_EQ(texts.mid(quirks, 4), (QStringList{"QUIRKS", "\tbites nails (-2)", "\tHums", ""}));
    // The last two paragraphs are the footer, after an empty separator.
    EXPECT_EQ(texts.mid(texts.size() - 3),
              (QStringList{"", "Made with QIRO, the character generator for VEXAL", "VEXAL is a tabletop role-playing game."}));

    EXPECT_EQ(boldTexts(blockWithText(document, "Player: Ann")), QStringList{"Player:"});
    EXPECT_EQ(boldTexts(blockWithText(document, "Total Points: 22.5")), QStringList{"Total Points:"});
    // The sixth paragraph, five next() steps from the first, is the ST/IQ/Move line; each label is
    // its own bold run.
    EXPECT_EQ(boldTexts(document.begin().next().next().next().next().next()), (QStringList{"ST:", "IQ:", "Move:"}));

    // Fonts: the name, the titles and the text each in their own.
    options.fonts[PrintOptions::PCNameFont].font = QFont("Serif", 20);
    options.fonts[PrintOptions::SectionTitleFont].font = QFont("Sans", 14);
    // 8388608 is 0x800000, and the colour value keeps red in its low byte, so this is QColor(0, 0,
    // 128).
    options.fonts[PrintOptions::SectionTitleFont].color = 8388608;
    // Rebuilding the same document picks up the changed fonts.
    build(document);
    const auto fontOf = [&](const QString& text) {
        return blockWithText(document, text).begin().fragment().charFormat();
    };
    EXPECT_EQ(fontOf("Sir Bob").font().pointSize(), 20);
    EXPECT_EQ(fontOf("QUIRKS").font().pointSize(), 14);
    EXPECT_EQ(fontOf("QUIRKS").foreground().color(), QColor(0, 0, 128));
    // Items keep the normal text font, not the titles' 14 points.
    EXPECT_EQ(fontOf("\tHums").font().pointSize(), options.fonts[PrintOptions::NormalTextFont].font.pointSize());
}

TEST_F(SupplementWritersTest, ItemSectionsStandInToTheSecondTabStopTheSummaryToTheFirst) {
    fillCharacter();
    ResourceFreeTextDocument document;
    build(document);
    // Every kind of paragraph carries the same stops at 0, 10 and 20 points, so a tab in any line
    // lands on a known column.
    const QList<double> stops = {0, 10 * unitsPerPoint, 20 * unitsPerPoint};
    for (const char* text : {"ADVANTAGES", "\tHums", "SUMMARY", "\tAttributes: 20", " "}) {
        SCOPED_TRACE(text);
        const QTextBlock block = blockWithText(document, text);
        ASSERT_TRUE(block.isValid());
        EXPECT_EQ(tabStops(block), stops);
    }
    // Items hang: their further lines start under the text after the tab, 10 points in from the first line.
    EXPECT_DOUBLE_EQ(blockWithText(document, "\tHums").blockFormat().leftMargin(), 20 * unitsPerPoint);
    // With a 20-point margin and a −10-point indent, the first line starts at 10 points and its
    // tab jumps to the stop at 20, which is where wrapped lines begin.
    EXPECT_DOUBLE_EQ(blockWithText(document, "\tHums").blockFormat().textIndent(), -10 * unitsPerPoint);
    // Titles sit on a 10-point margin.
    EXPECT_DOUBLE_EQ(blockWithText(document, "QUIRKS").blockFormat().leftMargin(), 10 * unitsPerPoint);
    // Summary items hang one step further out: the first line starts at 0 points, its tab reaches
    // 10, and wrapped lines start at 10.
    EXPECT_DOUBLE_EQ(blockWithText(document, "\tAttributes: 20").blockFormat().leftMargin(), 10 * unitsPerPoint);
    EXPECT_DOUBLE_EQ(blockWithText(document, "\tAttributes: 20").blockFormat().textIndent(), -10 * unitsPerPoint);
}

// A line break in an item (a description typed on two lines) goes on in a paragraph of the items' format, and the
// items after it keep theirs.
TEST_F(SupplementWritersTest, AnItemWithALineBreakGoesOnInAParagraphOfTheItemsFormat) {
    ResourceFreeTextDocument document;
    QTextCursor cursor(&document);
    // Items are sorted before writing, so "a\nsecond line" comes first; its text after the break
    // becomes its own paragraph without a leading tab.
    SupplementDocument::AddRichSection(cursor, {"TITLE", {"b", "a\nsecond line", "c"}}, options);
    EXPECT_EQ(blockTexts(document), (QStringList{"TITLE", "\ta", "second line", "\tb", "\tc", ""}));
    // Checks each block between the title and the closing empty line, the continuation included.
    for (QTextBlock block = document.begin().next(); block != document.lastBlock(); block = block.next()) {
        SCOPED_TRACE(block.text().toStdString());
        EXPECT_DOUBLE_EQ(block.blockFormat().leftMargin(), 20 * unitsPerPoint);
        EXPECT_DOUBLE_EQ(block.blockFormat().textIndent(), -10 * unitsPerPoint);
        EXPECT_FALSE(block.begin().fragment().charFormat().font().bold());
    }
    // The closing empty paragraph goes back to the title's 10-point margin instead of the items'
    // 20.
    EXPECT_DOUBLE_EQ(document.lastBlock().blockFormat().leftMargin(), 10 * unitsPerPoint);
}

TEST_F(SupplementWritersTest, TheStoryAndTheNotesAreInsertedWholeWithTheirFormats) {
    options.optionalInfo = true;
    flags.story = true;
    flags.note = true;
    QString story = "<p><b>Chapter</b> one</p>";
    // Builds more than 200 KiB of story in 4000 paragraphs, each with an image tag, to show that a
    // large body is carried over completely.
    for (int i = 0; i < 4000; ++i)
        story += QStringLiteral("<p>Line %1 of a long tale of the north <img src=\"file:///etc/passwd\"></p>").arg(i);
    ASSERT_GT(story.size(), 200 * 1024);
    values.storyHtml = story;
    values.notesHtml = "<p><i>Owes</i> the smith</p>";
    ResourceFreeTextDocument document;
    build(document);
    const QStringList texts = blockTexts(document);
    const qsizetype start = texts.indexOf("Chapter one");
    ASSERT_GE(start, 0);
    // The story follows straight after the summary's closing empty line.
    EXPECT_EQ(texts.at(start - 1), ""); // the summary's closing line
    EXPECT_EQ(boldTexts(blockWithText(document, "Chapter one")), QStringList{"Chapter"});
    EXPECT_TRUE(texts.at(start + 4000).startsWith("Line 3999 of a long tale"));
    // An empty paragraph separates the story from the notes.
    EXPECT_EQ(texts.mid(start + 4001, 2), (QStringList{"", "Owes the smith"}));

    // Without the flags, and without the optional information, neither.
    flags.story = false;
    // The notes still print, since only the story flag was cleared.
    build(document);
    EXPECT_FALSE(blockTexts(document).contains("Chapter one"));
    EXPECT_TRUE(blockTexts(document).contains("Owes the smith"));
    options.optionalInfo = false;
    build(document);
    EXPECT_FALSE(blockTexts(document).contains("Owes the smith"));
}

TEST_F(SupplementWritersTest, RtfReadsBackWithTextsBoldTabStopsAndIndents) {
    fillCharacter();
    const QString file = home.file("Sir Bob.RTF");
    QString error;
    // Writes the RTF through PrintSupplement; on failure the error text is printed with the
    // assertion.
    ASSERT_TRUE(PrintSupplement::Save(*pc, values, options, DocumentOutput::RichText, file, error)) << error.toStdString();
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QTextDocument back;
    // RtfReader parses the saved bytes into a fresh document, which is then compared with a
    // directly built one paragraph by paragraph.
    ASSERT_TRUE(RtfReader::read(in.readAll(), back));
    ResourceFreeTextDocument built;
    build(built);
    EXPECT_EQ(blockTexts(back), blockTexts(built));
    EXPECT_EQ(boldTexts(blockWithText(back, "Total Points: 22.5")), QStringList{"Total Points:"});
    const QTextBlock item = blockWithText(back, "\tHums");
    ASSERT_TRUE(item.isValid());
    const QList<double> stops = tabStops(item);
    ASSERT_EQ(stops.size(), 3);
    // The 0.01 tolerance allows for the RTF round trip's coarser distance units; built stops are
    // exactly 0, 10 and 20 points.
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(stops.at(i), i * 10 * unitsPerPoint, 0.01);
    // Checks where the first line starts, margin plus indent, which for a built item is 20 − 10 =
    // 10 points.
    EXPECT_NEAR(item.blockFormat().leftMargin() + item.blockFormat().textIndent(), 10 * unitsPerPoint, 0.01);
    EXPECT_NEAR(blockWithText(back, "SUMMARY").blockFormat().leftMargin(), 0, 0.01);
}

TEST_F(SupplementWritersTest, TextIsThePlainDocumentInUtf8WithCrLf) {
    // A non-ASCII letter in the name shows that the text is written as UTF-8: í becomes the bytes
    // C3 AD.
    pc->Name = "Sír Bob";
    addQuirk("Hums", -1);
    const QString file = home.file("bob.txt");
    QString error;
    ASSERT_TRUE(PrintSupplement::Save(*pc, values, options, DocumentOutput::Text, file, error));
    const QByteArray bytes = home.read("bob.txt");
    // Every paragraph ends in CR LF, including the single-space opening one.
    EXPECT_TRUE(bytes.startsWith(" \r\nS\xC3\xADr Bob\r\n\r\nPlayer: Ann\r\n\r\nST: 10 "));
    EXPECT_TRUE(bytes.contains("\r\nQUIRKS\r\n\tHums\r\n\r\nSUMMARY\r\n"));
    EXPECT_FALSE(bytes.contains("\r\r"));
    // Every LF has a CR in front of it and no CR is doubled, so there are no bare or doubled line
    // ends.
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
}

TEST_F(SupplementWritersTest, SimpleHtmlLines) {
    addQuirk("Hums", -1);
    // true selects the simple page with plain h1, h3, b and br tags.
    const QStringList lines = html(true);
    EXPECT_EQ(lines.mid(0, 10),
              (QStringList{"<html>", "<head>", lines.at(2),
                           "\t<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">",
                           "\t<title>VEXAL&reg; Character: Sir Bob</title>", "</head>", " ", "<body>", " ", " "}));
    // Only the start of the generator meta line is fixed, so it is checked separately from the
    // rest of the head.
    EXPECT_TRUE(lines.at(2).startsWith("\t<meta name=\"GENERATOR\" content=\"QIRO "));
    const QString move = QString::number(pc->Move()).leftJustified(4);
    // Items get three non-breaking spaces in place of the rich document's tab; the stat lines keep
    // the same padding with bold labels.
    EXPECT_EQ(lines.mid(10, 11),
              (QStringList{"<h1>Sir Bob</h1>", " <br>",
                           "<b>ST:</b> 10     <b>IQ:</b> 10      <b>Move:</b> " + move + "<br>",
                           "<b>DX:</b> 10     <b>HT:</b> 10  " + QString(13, ' ') + "<br>", " ",
                           "<b>Total Points:</b> 22.5<br>", " <br>", "<h3>QUIRKS</h3>", "&nbsp;&nbsp;&nbsp;Hums<br>",
                           "<br>", "<h3>SUMMARY</h3>"}));
    EXPECT_EQ(lines.mid(lines.size() - 6),
              (QStringList{" <br>", "<i>Made with QIRO, the character generator for VEXAL</i><br>",
                           "<i>VEXAL is a tabletop role-playing game.</i><br>", " <br>", "</body>", "</html>"}));
    EXPECT_FALSE(lines.join("\n").contains("Player")); // the page has no player line
}

TEST_F(SupplementWritersTest, FullHtmlWrapsTitlesAndCellsInTheFontsTags) {
    // Each font option pairs a QFont with a low-byte-red colour: 8388608 gives #000080 and 255
    // gives #FF0000.
    options.fonts[PrintOptions::PCNameFont] = {QFont("Arial", 12), 8388608};
    options.fonts[PrintOptions::SectionTitleFont] = {QFont("Times", 16), 255};
    options.fonts[PrintOptions::NormalTextFont] = {QFont("Courier", 9), 0};
    addPossession(kLeather, 1, true);
    addPossession(kRope, 2, true);
    options.showQty = false;
    options.showWgt = false;
    // Point sizes map onto HTML sizes as in HtmlFontRoutines: 12 gives 3, 16 gives 5 and 9 gives
    // 2.
    const QString name = "<font face=\"Arial\" size=\"3\" color=\"#000080\">";
    const QString title = "<font face=\"Times\" size=\"5\" color=\"#FF0000\">";
    const QString normal = "<font face=\"Courier\" size=\"2\" color=\"#000000\">";
    // false selects the full page, where every title and every run of text is wrapped in a font
    // tag.
    const QStringList lines = html(false);
    EXPECT_EQ(lines.mid(10, 4), (QStringList{name, "Sir Bob<br>", "</font>", normal}));
    const qsizetype armor = lines.indexOf("<b>POSSESSIONS (ARMOR)</b><br>");
    ASSERT_GT(armor, 0);
    // Each section closes the normal font, opens the title font for its bold title, then reopens
    // the normal font; armour rows split into a 30% name cell and a 70% details cell, each wrapped
    // in the normal font again.
    EXPECT_EQ(lines.mid(armor - 2, 16),
              (QStringList{"</font>", title, "<b>POSSESSIONS (ARMOR)</b><br>", "</font>", normal,
                           "<table width=\"100%\" border=\"1\">", "  <tr>",
                           "    <td width=\"30%\">" + normal + "Leather</font></td>",
                           "    <td width=\"70%\">" + normal + "PD(2) PD/Imp(1) DR(2) DR/Imp(1) COVERS(9-10)</font></td>",
                           "  </tr>", "</table>", "<br>", "</font>", title, "<b>POSSESSIONS (OTHER)</b><br>",
                           "</font>"}));
    const qsizetype other = lines.indexOf("<b>POSSESSIONS (OTHER)</b><br>");
    // Rope has no details, so its row has only the name cell.
    EXPECT_EQ(lines.mid(other + 3, 5), (QStringList{"<table width=\"100%\" border=\"1\">", "  <tr>",
                                                    "    <td width=\"30%\">" + normal + "Rope</font></td>", "  </tr>",
                                                    "</table>"}));
    EXPECT_EQ(lines.mid(lines.size() - 4), (QStringList{"</font>", " <br>", "</body>", "</html>"}));

    // Without the table option the possessions are lines like the rest.
    options.htmlTable = false;
    // Without tables, each possession is an indented line that joins name and details with a
    // colon.
    EXPECT_TRUE(html(false).contains("&nbsp;&nbsp;&nbsp;Leather: PD(2) PD/Imp(1) DR(2) DR/Imp(1) COVERS(9-10)<br>"));
}

TEST_F(SupplementWritersTest, HtmlEscapesEveryTextItInserts) {
    // Markup in every user text must come out as entities; each case below is checked on both
    // kinds of page.
    pc->Name = "<b>\"&";
    pc->Description = "a <script>x</script>";
    addAdvantage(kToughness, "<i>", 0, 5);
    addPossession(kRope, 1, true, "a:b<c");
    options.optionalInfo = true;
    flags.note = true;
    // The notes already hold escaped text, which must stay escaped once: not decoded into a live
    // tag and not escaped a second time, which would turn "&lt;" into "&amp;lt;".
    values.notesHtml = "<p>&lt;script&gt;alert(1)&lt;/script&gt;</p>";
    // A quote in a font family must also be escaped inside the face attribute.
    options.fonts[PrintOptions::NormalTextFont].font = QFont("A\"B");
    for (const bool simple : {true, false}) {
        const QString page = html(simple).join("\n");
        EXPECT_FALSE(page.contains("<b>\"&")) << simple;
        EXPECT_FALSE(page.contains("<script>")) << simple;
        // The advantage's description follows " / " only in escaped form.
        EXPECT_FALSE(page.contains("/ <i>")) << simple;
        EXPECT_TRUE(page.contains("&lt;b&gt;&quot;&amp;")) << simple;
        EXPECT_TRUE(page.contains("Toughness / &lt;i&gt; (5 points)")) << simple;
        // The table row splits at the first colon.
        EXPECT_TRUE(page.contains("Rope/a</font></td>") || page.contains("Rope/a</td>")) << simple;
        // The second cell holds the text after the colon together with the weight, escaped.
        EXPECT_TRUE(page.contains(">b&lt;c [1.5 lb]<")) << simple;
        EXPECT_TRUE(page.contains("&lt;script&gt;alert(1)&lt;/script&gt;")) << simple;
    }
    EXPECT_TRUE(html(false).join("\n").contains("face=\"A&quot;B\""));
}

TEST_F(SupplementWritersTest, StoryAndNotesArePlainTextUnderTheirHeadingsUnlessBlank) {
    options.optionalInfo = true;
    flags.story = true;
    flags.note = true;
    // Paragraphs holding only a space or a tab count as blank, so the story heading is left out
    // entirely.
    values.storyHtml = "<p> </p><p>\t</p>";
    values.notesHtml = "<p><b>Owes</b> the smith</p><p>and the baker</p>";
    const QStringList lines = html(true);
    EXPECT_FALSE(lines.contains("<h3>STORY</h3>"));
    const qsizetype notes = lines.indexOf("<h3>NOTES</h3>");
    ASSERT_GT(notes, 0);
    // The notes lose their formatting: each paragraph becomes one plain line inside a single <p>.
    EXPECT_EQ(lines.mid(notes, 5), (QStringList{"<h3>NOTES</h3>", "<p>", "Owes the smith", "and the baker", "</p>"}));

    // Written again after the pages changed, each time from the texts as they are now: a story of the same length as
    // the blank one, the notes and the story swapped, and a third text after two others.
    const auto pageLinesUnder = [this](const QString& heading) {
        const QStringList again = html(true);
        const qsizetype at = again.indexOf(heading);
        // Skips the heading and the <p> after it and stops before the next </p>; gives an empty
        // list when the heading is missing.
        return at < 0 ? QStringList() : again.mid(at + 2, again.indexOf("</p>", at) - at - 2);
    };
    values.storyHtml = "<p>A</p><p>b</p>";
    // The new story has the blank one's length, so this check shows that the output follows the
    // text's content and not just its size.
    ASSERT_EQ(values.storyHtml.size(), QString("<p> </p><p>\t</p>").size());
    EXPECT_EQ(pageLinesUnder("<h3>STORY</h3>"), (QStringList{"A", "b"}));
    std::swap(values.storyHtml, values.notesHtml);
    // After the swap each heading shows the other text, read fresh from the values.
    EXPECT_EQ(pageLinesUnder("<h3>STORY</h3>"), (QStringList{"Owes the smith", "and the baker"}));
    EXPECT_EQ(pageLinesUnder("<h3>NOTES</h3>"), (QStringList{"A", "b"}));
    values.storyHtml = "<p>Third</p>";
    EXPECT_EQ(pageLinesUnder("<h3>STORY</h3>"), (QStringList{"Third"}));
    values.storyHtml = "<p> </p><p>\t</p>";
    // Going back to the blank story drops the heading again.
    EXPECT_TRUE(pageLinesUnder("<h3>STORY</h3>").isEmpty());
}

TEST_F(SupplementWritersTest, HtmlFontRoutines) {
    // Colour values keep red in the low byte, so 0xBBCCDD is blue BB, green CC, red DD and prints
    // as #DDCCBB.
    EXPECT_EQ(ColorToHTML(8388608), "#000080");
    EXPECT_EQ(ColorToHTML(0x00BBCCDD), "#DDCCBB");
    EXPECT_EQ(ColorToHTML(0), "#000000");
    EXPECT_EQ(ColorToHTML(0x00F01A2B), "#2B1AF0");
    EXPECT_EQ(ColorToHTML(0x00FFFFFF), "#FFFFFF");
    // A system colour is resolved as the screen shows it.
    EXPECT_TRUE(QColor::isValidColorName(ColorToHTML(int(0x80000005))));
    // HTML font sizes run from 1 to 7: up to 8 points gives 1, each further two points add a step
    // (9–10 is 2 … 17–18 is 6), and 19 points or more gives 7.
    const struct {
        int points;
        const char* size;
    } sizes[] = {{1, "1"}, {8, "1"}, {9, "2"}, {10, "2"}, {11, "3"}, {12, "3"}, {13, "4"}, {14, "4"},
                 {15, "5"}, {16, "5"}, {17, "6"}, {18, "6"}, {19, "7"}, {72, "7"}};
    for (const auto& s : sizes)
        EXPECT_EQ(FontSizeToHTML(s.points), s.size) << s.points;
    EXPECT_EQ(FontToHTMLTag({QFont("Arial", 12), 8388608}), "<font face=\"Arial\" size=\"3\" color=\"#000080\">");
}

TEST_F(SupplementWritersTest, AFailedWriteNamesTheReasonAndKeepsTheOldFile) {
    home.write("kept.html", "old");
    QString error;
    // A folder in the way of the new file.
    QDir(home.path()).mkpath("blocked.html");
    // Opening fails when a folder holds the name, and the error must say why.
    EXPECT_FALSE(PrintSupplement::Save(*pc, values, options, DocumentOutput::FullHtml, home.file("blocked.html"), error));
    EXPECT_FALSE(error.isEmpty());
    // A file inside a folder that does not exist also fails.
    EXPECT_FALSE(PrintSupplement::Save(*pc, values, options, DocumentOutput::SimpleHtml,
                                       home.file("missing/kept.html"), error));
    // Neither failed save touched the existing file.
    EXPECT_EQ(home.read("kept.html"), "old");
    // A successful save replaces the old content, and its HTML lines end in CR LF.
    ASSERT_TRUE(PrintSupplement::Save(*pc, values, options, DocumentOutput::SimpleHtml, home.file("kept.html"), error));
    const QByteArray bytes = home.read("kept.html");
    EXPECT_TRUE(bytes.startsWith("<html>\r\n<head>\r\n"));
    EXPECT_TRUE(bytes.endsWith("</body>\r\n</html>\r\n"));
    // Only kept.html matches, so no other file with that name is left behind in the folder.
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Files).filter("kept"), QStringList{"kept.html"});
}

TEST_F(SupplementWritersTest, PossessionsMissingFromTheCatalogAreReportedOnceAndLeftOut) {
    // Code 77 has no catalog row; its two entries should produce a single message.
    addPossession(77, 1, true);
    addPossession(77, 2, true);
    addPossession(kRope, 1, true);
    QString error;
    ASSERT_TRUE(PrintSupplement::Save(*pc, values, options, DocumentOutput::Text, home.file("a.txt"), error));
    ASSERT_EQ(services.messages().size(), 1);
    EXPECT_TRUE(services.messages().first().contains("77"));
    const QByteArray text = home.read("a.txt");
    // The known item is still written, with its quantity and weight.
    EXPECT_TRUE(text.contains("\t1 Rope [1.5 lb]\r\n"));
    EXPECT_FALSE(text.contains("error"));
}
