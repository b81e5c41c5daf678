/*
 * Checks the spell and maneuver lists and the text helpers they share. SetUp writes a small
 * setting with SettingBuilder before TDM1 opens it. That setting has two spell categories, a
 * combat category, four books and page rows, some of them deliberately awkward. Each test adds
 * skills to the character through add, then builds a rich text document, a list of entries or HTML
 * lines, and compares them line by line against exact texts that end in the shared footer. The
 * HTML helpers HtmlEscapedLine, HtmlLinesAsUtf8 and HtmlText are checked against Qt's own
 * toHtmlEscaped and toUtf8 results.
 */
#include "output/SpellLists.h"
#include "CaseTable.h"
#include "FakeServices.h"
#include "PinnedLocale.h"
#include "SettingBuilder.h"
#include "TempDataFolder.h"
#include "TempProgramFolder.h"
#include "datastore/TDM1.h"
#include "datastore/text/UDFs.h"
#include "model/TPC.h"
#include "model/TPCSkills.h"
#include "output/DocumentOutput.h"
#include "output/DocumentParagraphs.h"
#include "output/GrimoireList.h"
#include "output/HtmlPage.h"
#include "output/HtmlText.h"
#include "output/MartialArtsList.h"
#include "output/PrintOptions.h"
#include "pages/ResourceFreeTextDocument.h"

#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>
#include <memory>

namespace spell_lists_test {

// Codes 10 to 13 are spells and 20 to 22 are combat maneuvers; the code 999 used below has no
// catalog row.
constexpr int kFireball = 10, kFire = 11, kIceLance = 12, kFlame = 13, kFeint = 20, kKick = 21, kJab = 22;

// Collects each paragraph's text in document order, so a built list can be compared as a list of
// lines.
QStringList blockTexts(const QTextDocument& document) {
    QStringList texts;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        texts << block.text();
    return texts;
}

// Returns the font of the first fragment in the first paragraph with exactly this text. If no
// paragraph matches, the test fails and a default font comes back, which then reads as neither
// bold nor underlined.
QFont fontOf(const QTextDocument& document, const QString& text) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        if (block.text() == text)
            return block.begin().fragment().charFormat().font();
    ADD_FAILURE() << "no line " << text.toStdString();
    return {};
}

// Every built list ends with these three lines; the first is a single space, not an empty line.
const QStringList footer = {" ", "Made with QIRO, the character generator for VEXAL",
                            "VEXAL is a tabletop role-playing game."};

// Spells of two colleges with their book pages, maneuvers of three types.
class SpellListsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The setting is written before TDM1 is made, so the data module opens these rows.
        // Fireball's "Other Book" row is stored before its Basic Set row, and Ice Lance has only
        // an "Other Book" row. Flame's rows are added as codes 9, 6 and 7, and code 6 names source
        // 99, which has no row. The lowercase "spells: Water" category and Flame's empty modifiers
        // are deliberate edge cases.
        SettingBuilder()
            .addSetting("Default", "Default")
            .addRows("Default", "skillcategories", {"Code", "Name"},
                     {{1, "Spells: Fire"}, {2, "spells: Water"}, {3, "Combat"}})
            .addRows("Default", "skills", {"Code", "Name", "CategoryCode", "Type", "Modifiers"},
                     {{kFireball, "Fireball", 1, "MH", "T: 1 sec | D: Instant | E: 1/1"},
                      {kFire, "Fire", 1, "MH", "T: 1 sec|E: 2/1"},
                      {kIceLance, "Ice Lance", 2, "MH", "T: 2 sec | D: 1 min | E: 2/1"},
                      {kFlame, "Flame", 1, "MH", ""},
                      {kFeint, "Feint", 3, "H", ""},
                      {kKick, "Kick", 3, "A", ""},
                      {kJab, "Jab", 3, "E", ""}})
            .addRows("Default", "sources", {"Code", "Name"}, {{1, "Basic Set"}, {2, "Grimoire"}, {3, "Other Book"}, {4, "magic items"}})
            .addRows("Default", "skillsources", {"Code", "SkillCode", "SourceCode", "SourcePage"},
                     {{1, kFireball, 3, 5}, {2, kFireball, 1, 154}, {3, kFire, 2, 12}, {4, kIceLance, 3, 9},
                      {5, kFeint, 1, 50}, {9, kFlame, 1, 3}, {6, kFlame, 99, 1}, {7, kFlame, 4, 77}});
        dm = std::make_unique<TDM1>();
        ASSERT_FALSE(dm->DatabaseOpenFailed);
        pc = std::make_unique<TPC>(*dm);
        pc->Name = "Merlin";
    }
    void TearDown() override {
        // The character is released before the data module it was built from.
        pc.reset();
        dm.reset();
    }
    // Adds a skill by its code with the given level and sets its cost on the added item. The cost
    // appears in parentheses in the grimoire, so level 12 with cost 2 reads "12(2)". Returns the
    // item's index.
    int add(int code, int level, float cost) {
        const int i = pc->Skills.Add({.code = QString::number(code), .level = level});
        pc->Skills.Items(i)->Cost = cost;
        return i;
    }
    // Ice Lance is added first, so the grimoire's alphabetical order cannot come from the
    // insertion order.
    void addSpells() {
        add(kIceLance, 10, 1);
        add(kFireball, 9, 1);
        add(kFire, 12, 2);
    }

    TempProgramFolder program;
    TempDataFolder home;
    FakeServices services;
    // Pinning the locale keeps number texts such as FloatToText output the same on every machine.
    PinnedLocale locale{"en_US"};
    std::unique_ptr<TDM1> dm;
    std::unique_ptr<TPC> pc;
    PrintOptions options;
};

TEST_F(SpellListsTest, FieldsCollegesAndPageReferences) {
    const QString modifiers = "T: 2 sec | D: 1 min | E: 2/1";
    // A field runs from its marker to the next "|" and is trimmed, so "T: 2 sec | D: ..." gives "2
    // sec".
    EXPECT_EQ(SpellFieldText("T:", modifiers), "2 sec");
    EXPECT_EQ(SpellFieldText("D:", modifiers), "1 min");
    EXPECT_EQ(SpellFieldText("E:", modifiers), "2/1");
    // A missing marker gives a single space, and "E:2/1" shows that no space is needed after the
    // marker.
    EXPECT_EQ(SpellFieldText("D:", "T: 2 sec | E: 2/1"), " ");
    EXPECT_EQ(SpellFieldText("E:", "E:2/1"), "2/1");
    // The "Spells: " prefix and a trailing " Magic" are dropped, so "Spells: Fire and Earth Magic"
    // gives "Fire and Earth".
    EXPECT_EQ(SpellCollege("Spells: Fire and Earth Magic"), "Fire and Earth");
    EXPECT_EQ(SpellCollege("Spells: Water"), "Water");
    EXPECT_EQ(SpellPageReference(*dm, kFireball), "B154"); // the other book comes first and is passed over
    EXPECT_EQ(SpellPageReference(*dm, kFire), "G12");
    // Ice Lance's only row is for "Other Book", which is passed over just as it is for Fireball,
    // leaving a single space.
    EXPECT_EQ(SpellPageReference(*dm, kIceLance), " ");
    EXPECT_EQ(SpellPageReference(*dm, kFeint), "B50");
    EXPECT_EQ(SpellPageReference(*dm, 999), " ");
    // Of several books the row stored first counts, whatever order the rows were added in; a row naming no catalog
    // source is passed over.
    EXPECT_EQ(SpellPageReference(*dm, kFlame), "M77");
    QStringList texts;
    // The results keep the order of the codes asked for, duplicates included, so kFire gives "G12"
    // twice and 999 gives " ".
    for (const SpellPage& page : SpellPages(*dm, {kFireball, kFire, kIceLance, kFlame, kFeint, 999, kFire}))
        texts << page.text();
    EXPECT_EQ(texts, (QStringList{"B154", "G12", " ", "M77", "B50", " ", "G12"}));
    EXPECT_TRUE(SpellPages(*dm, {}).isEmpty());
}

TEST_F(SpellListsTest, GrimoireByNameAndByCollege) {
    addSpells();
    add(kFeint, 12, 4);
    // Entries sort by name, and Feint is left out because it is not a spell. The fields are
    // separated by tabs: name, level padded to two places with the cost, time, duration, energy
    // and page. Level 9 gives " 9(1)", and a missing duration or page is a single space.
    EXPECT_EQ(GrimoireList::Entries(*pc, false),
              (QStringList{"Fire\t12(2)\t1 sec\t \t2/1\tG12", "Fireball\t 9(1)\t1 sec\tInstant\t1/1\tB154",
                           "Ice Lance\t10(1)\t2 sec\t1 min\t2/1\t "}));

    ResourceFreeTextDocument document;
    // The by-name build is expected to give five header lines, the entries and then the footer.
    GrimoireList::Build(document, *pc, options);
    const QStringList head = {" ", "Grimoire of Merlin", "",
                              "          \tskill\t            \t        \tcost to cast/   \tpage",
                              "Spell name\tlevel\ttime to cast\tduration\tcost to maintain\tno."};
    EXPECT_EQ(blockTexts(document), head + GrimoireList::Entries(*pc, false) + footer);
    // Both header lines are bold and the second is also underlined, while the entries are plain.
    EXPECT_TRUE(fontOf(document, head.at(3)).bold());
    EXPECT_TRUE(fontOf(document, head.at(4)).bold() && fontOf(document, head.at(4)).underline());
    EXPECT_FALSE(fontOf(document, "Fire\t12(2)\t1 sec\t \t2/1\tG12").bold());

    options.grimoireOrderBy = 1;
    // Building into the same document again must replace its content, because the expectation
    // below holds only the new lines.
    GrimoireList::Build(document, *pc, options);
    // Grouped by college, each group starts with a "<college> college" heading and its entries are
    // indented by four spaces. Ice Lance's entry loses its trailing blank page column.
    const QStringList byCollege = head + QStringList{"Fire college", "    Fire\t12(2)\t1 sec\t \t2/1\tG12",
                                 "    Fireball\t 9(1)\t1 sec\tInstant\t1/1\tB154", "Water college",
                                 "    Ice Lance\t10(1)\t2 sec\t1 min\t2/1"} +
                                  footer;
    EXPECT_EQ(blockTexts(document), byCollege);
    const QFont college = fontOf(document, "Fire college");
    EXPECT_TRUE(college.bold() && college.italic());
    QList<double> stops;
    // The sixth paragraph, the "Fire college" heading, carries the column tab stops. 140 points is
    // 2800 twips, which matches the "\tx2800" in the RTF test.
    for (const QTextOption::Tab& tab : document.begin().next().next().next().next().next().blockFormat().tabPositions())
        stops << tab.position;
    EXPECT_EQ(stops, (QList<double>{0, 140 * DocumentParagraphs::unitsPerPoint, 175 * DocumentParagraphs::unitsPerPoint,
                                    240 * DocumentParagraphs::unitsPerPoint, 290 * DocumentParagraphs::unitsPerPoint,
                                    380 * DocumentParagraphs::unitsPerPoint}));
}

TEST_F(SpellListsTest, LevelsAndCostsOfEveryWidthAndSign) {
    // The same spell at several levels and costs, some costs repeated: each entry shows its own level and cost.
    const struct {
        int level;
        float cost;
    } spells[] = {{-5, -0.0f}, {0, 0.0f}, {7, 0.5f}, {123, 1.25f}, {-12, 0.0f}, {100000, -0.0f}};
    QStringList expected;
    for (const auto& spell : spells) {
        add(kFire, spell.level, spell.cost);
        // "%1" with width 2 pads to at least two places: 0 gives " 0", -5 stays "-5" and 123 stays
        // "123".
        expected << QString("Fire\t%1(%2)\t1 sec\t \t2/1\tG12").arg(spell.level, 2).arg(FloatToText(spell.cost));
    }
    QStringList entries = GrimoireList::Entries(*pc, false);
    // Every entry has the same spell name, so both lists are sorted and the order among equal
    // names is not asserted.
    entries.sort();
    expected.sort();
    EXPECT_EQ(entries, expected);
    EXPECT_TRUE(expected.contains("Fire\t 0(0)\t1 sec\t \t2/1\tG12"));
    // A cost of -0.0 shows as whatever FloatToText makes of it; the entry does not reformat it.
    EXPECT_TRUE(expected.contains("Fire\t-5(" + FloatToText(-0.0f) + ")\t1 sec\t \t2/1\tG12"));
}

TEST_F(SpellListsTest, AGrimoireWithoutSpellsHasTheTitleAndHeadersOnly) {
    // Feint is not a spell, so the grimoire gets only its five header lines and the footer.
    add(kFeint, 12, 4);
    ResourceFreeTextDocument document;
    GrimoireList::Build(document, *pc, options);
    EXPECT_EQ(blockTexts(document).size(), 5 + footer.size());
    EXPECT_EQ(blockTexts(document).mid(5), footer);
}

TEST_F(SpellListsTest, MartialArtsListHardAndAverageManeuversByName) {
    add(kKick, 11, 1);
    add(kJab, 13, 1);
    add(kFeint, 12, 4);
    add(kFire, 12, 2);
    const QString feintSources = dm->SourcesText(*dm->GetSkill(QString::number(kFeint)));
    // Only Hard and Average maneuvers appear, so Jab (type "E") is left out, and Fire is not in
    // the combat category. Feint sorts before Kick although Kick was added first. Kick has no
    // source rows, so its reference is empty.
    EXPECT_EQ(MartialArtsList::Entries(*pc),
              (QStringList{"Feint (Hard)\t\t12\t" + feintSources, "Kick (Average)\t\t11\t"}));
    EXPECT_FALSE(feintSources.isEmpty());
    ResourceFreeTextDocument document;
    MartialArtsList::Build(document, *pc, options);
    EXPECT_EQ(blockTexts(document), QStringList({" ", "Martial Arts for Merlin", "", "Maneuver\tlevel\treference"}) +
                                        MartialArtsList::Entries(*pc) + footer);
    EXPECT_TRUE(fontOf(document, "Maneuver\tlevel\treference").bold());

    const QStringList html = MartialArtsList::HtmlLines(*pc, options, true);
    // The first "</tr>" closes the header row; the ten lines after it are the two maneuver rows of
    // three cells each, with the sources text escaped.
    const qsizetype row = html.indexOf("</tr>") + 1;
    EXPECT_EQ(html.mid(row, 10),
              (QStringList{"<tr>", "    <td>Feint (Hard)</td>", "    <td>12</td>",
                           "    <td>" + feintSources.toHtmlEscaped() + "</td>", "</tr>", "<tr>",
                           "    <td>Kick (Average)</td>", "    <td>11</td>", "    <td></td>", "</tr>"}));
}

TEST_F(SpellListsTest, GrimoireHtmlSimpleAndFull) {
    add(kFireball, 9, 1);
    add(kFire, 12, 2);
    options.grimoireOrderBy = 1;
    const QStringList simple = GrimoireList::HtmlLines(*pc, options, true);
    // The generator meta line is taken from the output itself and checked only by its prefix
    // below.
    const QStringList start = {"<html>", "<head>", simple.value(2),
                               "\t<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">",
                               "\t<title>Grimoire of Merlin</title>", "</head>", " ", "<body>",
                               "<h1>Grimoire of Merlin</h1>",
                               "<table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"2\">", "<tr>",
                               "    <td valign=\"BOTTOM\"><b><u>Spell name</u></b></td>",
                               "    <td valign=\"BOTTOM\"><b>skill<br><u>level</u></b></td>",
                               "    <td valign=\"BOTTOM\"><b><u>time to cast</u></b></td>",
                               "    <td valign=\"BOTTOM\"><b><u>duration</u></b></td>",
                               "    <td valign=\"BOTTOM\"><b>cost to cast/<br><u>cost to maintain</u></b></td>",
                               "    <td valign=\"BOTTOM\"><b>page<br><u>no.</u></b></td>", "</tr>"};
    // A college row has a bold first cell and five empty cells. Spell cells are indented with two
    // no-break spaces, and the level is not padded ("9(1)", unlike " 9(1)" in rich text). A
    // missing duration is just the indent.
    const QStringList rows = {"<tr>",
                              "    <td><b>Fire college</b></td>",
                              "    <td></td>",
                              "    <td></td>",
                              "    <td></td>",
                              "    <td></td>",
                              "    <td></td>",
                              "</tr>",
                              "<tr>",
                              "    <td>&nbsp;&nbsp;Fire</td>",
                              "    <td>&nbsp;&nbsp;12(2)</td>",
                              "    <td>&nbsp;&nbsp;1 sec</td>",
                              "    <td>&nbsp;&nbsp;</td>",
                              "    <td>&nbsp;&nbsp;2/1</td>",
                              "    <td>&nbsp;&nbsp;G12</td>",
                              "</tr>",
                              "<tr>",
                              "    <td>&nbsp;&nbsp;Fireball</td>",
                              "    <td>&nbsp;&nbsp;9(1)</td>",
                              "    <td>&nbsp;&nbsp;1 sec</td>",
                              "    <td>&nbsp;&nbsp;Instant</td>",
                              "    <td>&nbsp;&nbsp;1/1</td>",
                              "    <td>&nbsp;&nbsp;B154</td>",
                              "</tr>"};
    const QStringList end = {"</table>", " <br>", "<i>Made with QIRO, the character generator for VEXAL</i><br>",
                             "<i>VEXAL is a tabletop role-playing game.</i><br>", "</body>", "</html>"};
    EXPECT_TRUE(simple.value(2).startsWith("\t<meta name=\"GENERATOR\" content=\"QIRO "));
    EXPECT_EQ(simple, start + rows + end);

    // The colour value 8388608 is 0x800000, yet it comes out as "#000080", so blue sits in the
    // high byte of the stored value. The 12-point title becomes size "3" and the 10-point content
    // size "2".
    options.fonts[PrintOptions::GrimoireTitleFont] = {QFont("Arial", 12), 8388608};
    options.fonts[PrintOptions::GrimoireContentFont] = {QFont("Times", 10), 0};
    const QStringList full = GrimoireList::HtmlLines(*pc, options, false);
    EXPECT_EQ(full.mid(8, 3), (QStringList{"<font face=\"Arial\" size=\"3\" color=\"#000080\">", "Grimoire of Merlin<br>",
                                           "<font face=\"Times\" size=\"2\" color=\"#000000\">"}));
    // The full page shades each college row, which the simple page does not.
    EXPECT_EQ(full.at(full.indexOf("    <td><b>Fire college</b></td>") - 1), "<tr bgcolor=\"Silver\">");
    EXPECT_EQ(full.mid(full.size() - 3), (QStringList{"</font>", "</body>", "</html>"}));

    // By name the cells have no indent, and the rows follow the rich text's order.
    options.grimoireOrderBy = 0;
    const QStringList byName = GrimoireList::HtmlLines(*pc, options, true);
    // By name, Fire precedes Fireball and no college heading or indent appears.
    EXPECT_LT(byName.indexOf("    <td>Fire</td>"), byName.indexOf("    <td>Fireball</td>"));
    EXPECT_FALSE(byName.join("").contains("college"));
}

TEST_F(SpellListsTest, HtmlEscapesNamesAndCatalogTexts) {
    const int i = add(kFire, 12, 2);
    // A custom name replaces the catalog name in the listing, and both it and the character's name
    // must reach the page escaped.
    pc->Skills.Items(i)->CustomName = "<Fire>";
    pc->Name = "A&B";
    const QString page = GrimoireList::HtmlLines(*pc, options, false).join("\n");
    EXPECT_TRUE(page.contains("    <td>&lt;Fire&gt;</td>"));
    EXPECT_TRUE(page.contains("<title>Grimoire of A&amp;B</title>"));
    EXPECT_FALSE(page.contains("<Fire>"));
}

TEST_F(SpellListsTest, ListsAreSavedInEachFormat) {
    addSpells();
    DocumentOutput output;
    output.characterName = pc->Name;
    // DocumentOutput builds each format on demand through these two callbacks, a rich document for
    // text and RTF and HTML lines for the web formats.
    output.richDocument = [this]() -> std::unique_ptr<QTextDocument> {
        auto document = std::make_unique<ResourceFreeTextDocument>();
        GrimoireList::Build(*document, *pc, options);
        return document;
    };
    output.htmlLines = [this](bool simple) { return GrimoireList::HtmlLines(*pc, options, simple); };
    QString error;
    ASSERT_TRUE(output.Save(DocumentOutput::Text, home.file("g.txt"), error));
    // Text output starts with the blank title line and uses CRLF line ends.
    EXPECT_TRUE(home.read("g.txt").startsWith(" \r\nGrimoire of Merlin\r\n\r\n"));
    ASSERT_TRUE(output.Save(DocumentOutput::RichText, home.file("g.rtf"), error));
    const QByteArray rtf = home.read("g.rtf");
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    // RTF tab stops are in twips, 20 per point, so the grimoire stops 140, 175, 240, 290 and 380
    // become 2800 to 7600.
    EXPECT_TRUE(rtf.contains("\\tx0\\tx2800\\tx3500\\tx4800\\tx5800\\tx7600 "));
    ASSERT_TRUE(output.Save(DocumentOutput::SimpleHtml, home.file("g.html"), error));
    EXPECT_TRUE(home.read("g.html").endsWith("</html>\r\n"));
    // Saving into a folder that was never created fails and fills in the error text.
    EXPECT_FALSE(output.Save(DocumentOutput::FullHtml, home.file("none/g.html"), error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(HtmlPageTest, HtmlEscapedLineEscapesTheTextBetweenItsMarkup) {
    // Only the middle text is escaped: "&", "<", ">" and '"' become entities, while an apostrophe
    // and "é" stay as they are. An "&nbsp;" in the text becomes "&amp;nbsp;".
    const TextCase<QString> cases[] = {
        {"", "<td></td>"},
        {"Fire", "<td>Fire</td>"},
        {"<Fire>", "<td>&lt;Fire&gt;</td>"},
        {"A & \"B\"", "<td>A &amp; &quot;B&quot;</td>"},
        {"&&<<>>\"\"", "<td>&amp;&amp;&lt;&lt;&gt;&gt;&quot;&quot;</td>"},
        {"'é' &nbsp;", "<td>'é' &amp;nbsp;</td>"},
    };
    forEachCase(cases, [](const TextCase<QString>& row) {
        EXPECT_EQ(HtmlEscapedLine(u"<td>", row.text, u"</td>"), row.expected);
        // With empty markup on both sides the result must equal Qt's toHtmlEscaped.
        EXPECT_EQ(HtmlEscapedLine(u"", row.text, u""), row.text.toHtmlEscaped());
    });
}

TEST(SpellListsTextTest, FindShortTextFindsWhatIndexOfFinds) {
    // The cases include overlap ("TT: 1" finds "T:" at 1), a needle longer than the text, empty
    // text or needle, and a two-byte character before the match.
    const TextCase<QString> cases[] = {
        {"T: 2 sec | D: 1 min", "T:"}, {"T: 2 sec | D: 1 min", "D:"}, {"T: 2 sec | D: 1 min", "E:"},
        {"TT: 1", "T:"},               {"ab", "b:"},                   {"College][Spell][x", "]["},
        {"", "T:"},                    {"T:", ""},                     {"", ""},
        {"D", "D:"},                   {"x D:", "D:"},                 {"éT:", "T:"},
    };
    forEachCase(cases, [](const TextCase<QString>& row) {
        EXPECT_EQ(FindShortText(row.text, row.expected), QStringView(row.text).indexOf(QStringView(row.expected)));
    });
}

TEST(HtmlPageTest, LinesAreEncodedAsTheirJoinedText) {
    // Characters of one to four bytes, and lone halves of a pair at a line's end, its start and inside.
    const QStringList cases[] = {
        {},
        {""},
        {"<html>", "", "é ü ß €", "\U0001F600 \U00010400"},
        {QString(QChar(0xD83D)), QString(QChar(0xDE00)) + "x", "a" + QString(QChar(0xD83D)) + "b"},
        {"x" + QString(QChar(0xD83D)), QString(QChar(0xDE00))},
        {"x", QString(QChar(0xDE00)) + "y", "\U0001F600" + QString(QChar(0xDE00))},
        // The last plain character and the first beyond it, between plain lines.
        {"plain", QString(QChar(0x7F)), "ab" + QString(QChar(0x80)), "<td>", "end é", "x"},
        // Line ends inside a line's text.
        {"one\ntwo", "three\r\nfour", "\r\n", "five"},
    };
    for (const QStringList& lines : cases) {
        // The reference joins the lines before encoding. A high half at a line's end is therefore
        // followed by CR and stays lone rather than pairing with the next line's low half, and
        // every line, the last included, ends in CRLF.
        const QByteArray joined = (lines.join("\r\n") + "\r\n").toUtf8();
        EXPECT_EQ(HtmlLinesAsUtf8(lines), joined) << lines.join("|").toStdString();
        // A page written into one text saves the same bytes and gives back the same lines.
        HtmlText page;
        page << lines;
        EXPECT_EQ(page.utf8(), joined) << lines.join("|").toStdString();
        // Both {} and {""} encode to a single CRLF, but lines() must still give each list back.
        // The same holds for lines that contain "\n", so the text keeps its own line boundaries.
        EXPECT_EQ(page.lines(), lines);
    }
}

TEST(HtmlPageTest, APageTextEscapesItsLinesAsTheLinesAreEscaped) {
    const QString texts[] = {"", "plain", "a<&\">b", "&&", "\U0001F600<"};
    HtmlText page;
    // Reserving one line of one character is less than the loop needs, so the page must grow past
    // its reservation.
    page.reserve(1, 1); // grows as it must
    QStringList expected;
    for (const QString& text : texts) {
        page.addEscaped(u"&nbsp;", text, u"<br>");
        page << QStringLiteral("<p>");
        expected << HtmlEscapedLine(u"&nbsp;", text, u"<br>") << "<p>";
    }
    EXPECT_EQ(page.lines(), expected);
    EXPECT_EQ(page.lineCount(), expected.size());
    // Index 4 is the third text's escaped line, because each text adds two lines.
    EXPECT_EQ(expected.at(4), "&nbsp;a&lt;&amp;&quot;&gt;b<br>");
    EXPECT_EQ(page.utf8(), HtmlLinesAsUtf8(expected));
}

// Every character that has an entity is escaped wherever it stands in a long text: at each place of a run of
// characters, alone or next to another, and at the end; the text as toHtmlEscaped gives it.
TEST(HtmlPageTest, EscapingFindsEntitiesAtEveryPlaceOfALongText) {
    const QString plain = "The quick brown fox, 12 jumps (over) the lazy dog!";
    HtmlText page;
    QStringList expected;
    for (const QChar special : {u'<', u'>', u'&', u'"'}) {
        // Each of the four characters is inserted at every position from before the first
        // character to after the last.
        for (qsizetype at = 0; at <= plain.size(); ++at) {
            QString text = plain;
            text.insert(at, special);
            QString twice = text;
            // The second copy lands nine places later, or at the end once fewer than nine places
            // remain.
            twice.insert(std::min(at + 9, twice.size()), special);
            for (const QString& line : {text, twice}) {
                EXPECT_EQ(HtmlEscapedLine({}, line, {}), line.toHtmlEscaped()) << line.toStdString();
                page.addEscaped(u"", line, u"");
                expected << line.toHtmlEscaped();
            }
        }
    }
    EXPECT_EQ(page.lines(), expected);
}

} // namespace spell_lists_test
