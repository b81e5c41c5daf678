/*
 * Tests PlaceholderText, a list of paragraphs holding runs of text with format numbers. The tests
 * cover single replacement, list placeholders filled with items, a placeholder spread over runs,
 * and values with line ends. Paragraphs are built by hand, and results are read back through their
 * runs or plainText.
 */
#include "output/PlaceholderText.h"

#include "CaseTable.h"
#include "QStringPrinting.h"

#include <gtest/gtest.h>

namespace {

using TextRun = PlaceholderText::Run;
using Paragraph = PlaceholderText::Paragraph;

// Paragraphs of one run each, in format 0.
PlaceholderText lines(const QStringList& texts) {
    // Aggregate order is slot, properties, splitOff, runs; each line gets its index as slot,
    // properties 7, and one run in format 0.
    PlaceholderText text;
    for (const QString& line : texts)
        text.paragraphs.append({int(text.paragraphs.size()), 7, false, {TextRun{line, 0}}});
    return text;
}

// Two-digit padding makes the sort numeric: count 12 is built from "Skill 12" down, and sorting
// puts "Skill 01 (1)\r" first.
QStringList skills(int count) {
    QStringList items;
    for (int i = count; i > 0; --i)
        items << QStringLiteral("Skill %1 (1)\r").arg(i, 2, 10, QLatin1Char('0'));
    std::sort(items.begin(), items.end());
    return items;
}

struct ListCase {
    const char* name;
    QString placeholder;
    int placeholders; // one paragraph each
    QStringList items;
    int limit;
    int filled;  // paragraphs holding an item
    int emptied; // paragraphs left empty
    int left;    // placeholders not replaced
};

} // namespace

TEST(PlaceholderTextTest, ListsFillOnePlaceholderPerItemThenEmptyTheLimitsWorth) {
    const QStringList threeQuirks = {"Hums (-1)\r", "Picky (-1)\r", "Vain (-1)\r"};
    QStringList sevenQuirks = threeQuirks;
    sevenQuirks << "A (-1)\r" << "B (-1)\r" << "C (-1)\r" << "D (-1)\r";
    // Forty placeholders under a limit of 100 take 12 items and empty the other 28; with limit 5,
    // three quirks fill three and empty three, leaving four, while seven quirks are all placed,
    // empty none and leave three.
    const ListCase cases[] = {
        {"40 skills, 12 items", "[SKILL]", 40, skills(12), 100, 12, 28, 0},
        {"10 quirks, 3 items", "[QUIRK]", 10, threeQuirks, 5, 3, 3, 4},
        {"10 quirks, 7 items over the limit", "[QUIRK]", 10, sevenQuirks, 5, 7, 0, 3},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlaceholderText text = lines(QStringList(c.placeholders, c.placeholder));
        text.ReplacePlaceholderList(c.placeholder, c.items, c.limit);
        int filled = 0;
        int emptied = 0;
        int left = 0;
        QStringList seen;
        for (const Paragraph& p : text.paragraphs) {
            QString line;
            for (const TextRun& r : p.runs)
                line += r.text;
            if (line == c.placeholder)
                ++left;
            else if (line.isEmpty())
                ++emptied;
            else
                seen << line;
        }
        filled = int(seen.size());
        // Each item ends its paragraph: the item and an empty paragraph after it, split off the placeholder's.
        EXPECT_EQ(filled, c.filled);
        EXPECT_EQ(emptied, c.emptied + c.filled);
        EXPECT_EQ(left, c.left);
        QStringList expected;
        for (const QString& item : c.items)
            expected << item.chopped(1);
        EXPECT_EQ(seen, expected);
    }
}

TEST(PlaceholderTextTest, APlaceholderOverRunsTakesTheFormatOfItsFirstRun) {
    PlaceholderText text;
    // The placeholder spans all three runs; the value and "Uses " keep format 1, " daily" keeps 3,
    // and the middle run disappears.
    text.paragraphs.append({0, 0, false, {TextRun{"Uses [SK", 1}, TextRun{"IL", 2}, TextRun{"L] daily", 3}}});
    ASSERT_TRUE(text.ReplacePlaceholder("[SKILL]", "Sword-12"));
    QList<QPair<QString, int>> runs;
    for (const TextRun& r : text.paragraphs[0].runs)
        runs.append({r.text, r.format});
    const QList<QPair<QString, int>> expected = {{"Uses ", 1}, {"Sword-12", 1}, {" daily", 3}};
    EXPECT_EQ(runs, expected);
    EXPECT_EQ(text.plainText(), "Uses Sword-12 daily\n");
}

TEST(PlaceholderTextTest, NeverSearchesAcrossParagraphsOrInsideValuesOrOpaqueItems) {
    // The value inserted for [NAME] is not searched again, and the opaque field splits "[SKI" from
    // "LL]", so only one [SKILL] can be replaced and the second attempt returns false.
    PlaceholderText text = lines({"[SK", "ILL]", "[NAME] [SKILL]", "[SKILL]"});
    TextRun field;
    field.opaque = true;
    field.format = 9;
    text.paragraphs[3].runs.insert(1, field); // "[SKI" field "LL]" is no placeholder
    text.paragraphs[3].runs[0].text = "[SKI";
    text.paragraphs[3].runs.append(TextRun{"LL]", 0});
    ASSERT_TRUE(text.ReplacePlaceholder("[NAME]", "Holds [SKILL] in name"));
    ASSERT_TRUE(text.ReplacePlaceholder("[SKILL]", "Axe"));
    EXPECT_FALSE(text.ReplacePlaceholder("[SKILL]", "Bow"));
    EXPECT_EQ(text.plainText(), "[SK\nILL]\nHolds [SKILL] in name Axe\n[SKILL]\n");
}

TEST(PlaceholderTextTest, ParagraphEndsInAValueSplitTheParagraphKeepingItsProperties) {
    PlaceholderText text;
    text.paragraphs.append({0, 5, false, {TextRun{"A [QUIRK] B", 2}, TextRun{" C", 3}}});
    text.paragraphs.append({1, 6, false, {TextRun{"next", 2}}});
    // "\r\n" counts as one break and "\r" as another, giving three pieces and two new paragraphs;
    // these carry the first one's slot and properties and are marked splitOff.
    ASSERT_TRUE(text.ReplacePlaceholder("[QUIRK]", "one\r\ntwo\rthree"));
    ASSERT_EQ(text.paragraphs.size(), 4);
    EXPECT_EQ(text.plainText(), "A one\ntwo\nthree B C\nnext\n");
    for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(text.paragraphs[p].slot, 0);
        EXPECT_EQ(text.paragraphs[p].properties, 5);
        EXPECT_EQ(text.paragraphs[p].splitOff, p > 0);
    }
    EXPECT_FALSE(text.paragraphs[3].splitOff);
    // The continued text keeps its run formats.
    EXPECT_EQ(text.paragraphs[2].runs.first().format, 2);
    EXPECT_EQ(text.paragraphs[2].runs.last().format, 3);
}
