/*
 * Checks the text parsing helpers of DpxFile: how a bracketed header maps to a section number, how
 * a line of a section becomes items, how an item splits into a key and a value, and how item
 * values are looked up and read as numbers. Each test feeds literal texts and compares them with
 * expected results, several through TextCase rows run by forEachCase.
 */
#include "exchange/DpxFile.h"
#include "CaseTable.h"
#include "PinnedLocale.h"
#include "QStringPrinting.h"

#include <cmath>
#include <limits>

namespace {

// Header matching ignores letter case but not spacing or brackets. "[ Skills]" with a leading
// space and "[Skills" without its closing bracket are both Unknown, as are an empty name and a
// name not in the list.
TEST(DpxFileTest, HeadersIgnoreCaseAndUnknownOnesFallToSection18) {
    const TextCase<int> cases[] = {
        {"[System]", DpxFile::System},
        {"[system notes]", DpxFile::SystemNotes},
        {"[General]", DpxFile::General},
        {"[POINTS]", DpxFile::Points},
        {"[Race]", DpxFile::Race},
        {"[Stats]", DpxFile::Stats},
        {"[EncMults]", DpxFile::EncMults},
        {"[PD/DR]", DpxFile::PDDR},
        {"[BaseDamage]", DpxFile::BaseDamage},
        {"[Misc]", DpxFile::Misc},
        {"[ADVANTAGES]", DpxFile::Advantages},
        {"[Disadvantages]", DpxFile::Disadvantages},
        {"[Quirks]", DpxFile::Quirks},
        {"[Powers]", DpxFile::Powers},
        {"[Skills]", DpxFile::Skills},
        {"[Spells]", DpxFile::Spells},
        {"[Packages]", DpxFile::Packages},
        {"[packageitems]", DpxFile::PackageItems},
        {"[Cyber]", DpxFile::Unknown},
        {"[Skills", DpxFile::Unknown},
        {"[ Skills]", DpxFile::Unknown},
        {"[]", DpxFile::Unknown},
    };
    forEachCase(cases, [](const TextCase<int>& c) { EXPECT_EQ(DpxFile::SectionOf(c.text), c.expected); });
}

TEST(DpxFileTest, LinesOfFiveSectionsAreOneItemTheOthersAreCommaLists) {
    // The name of [General] keeps its comma; a skill line is split and every piece trimmed.
    EXPECT_EQ(DpxFile::ItemsOf(DpxFile::General, "charname(Sir Robin, the Brave)"),
              QStringList{"charname(Sir Robin, the Brave)"});
    // Sections 1, 2, 3, 6 and 8 keep "a(1), b(2)" as one item, while every other section number
    // from 0 to 18 splits it at the comma into two.
    for (const int section : {1, 2, 3, 6, 8})
        EXPECT_EQ(DpxFile::ItemsOf(section, "a(1), b(2)").size(), 1) << section;
    for (const int section : {0, 4, 5, 7, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18})
        EXPECT_EQ(DpxFile::ItemsOf(section, "a(1), b(2)").size(), 2) << section;
    EXPECT_EQ(DpxFile::ItemsOf(DpxFile::Skills, "name(Broadsword) ,level(14),  points(8)"),
              (QStringList{"name(Broadsword)", "level(14)", "points(8)"}));
}

// In each case the key comes out lowercased and both parts trimmed. The value runs from the first
// "(" to the last ")", so "(12)" gives an empty key and the value 12.
TEST(DpxFileTest, SplitKeyValue) {
    struct Case {
        QString text;
        QString key;
        QString value;
    };
    const Case cases[] = {
        {"charname(Sir Robin, the Brave)", "charname", "Sir Robin, the Brave"},
        {"  NameExt ( left eye ) ", "nameext", "left eye"},
        {"name(Judo", "name", "Judo"},  // no closing parenthesis: the value as it is
        {"name(a(b))", "name", "a(b)"}, // only the last ")" goes
        {"name()", "name", ""},
        {"Quirk", "quirk", ""}, // no "(": all key
        {"(12)", "", "12"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        const DpxFile::Item item = DpxFile::SplitKeyValue(c.text);
        EXPECT_EQ(item.key, c.key) << c.text.toStdString();
        EXPECT_EQ(item.value, c.value) << c.text.toStdString();
    }
}

// A missing key gives an empty text or 0. A value that is present but not a number, like "-1-2",
// also reads as 0.
TEST(DpxFileTest, ItemLookupsTakeTheFirstMatchingItemAndNumbersStrictly) {
    const QStringList items{"name(Broadsword)", "LEVEL(14)", "level(9)", "points(8.5)", "levels(3)", "cost(-1-2)"};
    EXPECT_EQ(DpxFile::TextItem(items, "Name"), "Broadsword");
    EXPECT_EQ(DpxFile::IntegerItem(items, "level"), 14); // the first of two, found without regard to case
    EXPECT_EQ(DpxFile::NumberItem(items, "points"), 8.5);
    EXPECT_EQ(DpxFile::TextItem(items, "nameext"), "");
    EXPECT_EQ(DpxFile::IntegerItem(items, "nameext"), 0);
    EXPECT_EQ(DpxFile::NumberItem(items, "cost"), 0);
    // The key is followed by "(": "levels(3)" is not the item "level".
    EXPECT_EQ(DpxFile::IntegerItem({"levels(3)"}, "level"), 0);
}

// Only an optional leading "-" followed by digits is accepted, so "+3", "1.5" and "1 2" read as 0
// while leading zeros are fine. A value beyond the qint64 range is clamped to its maximum or
// minimum rather than read as 0.
TEST(DpxFileTest, IntegerTextsAreReadStrictly) {
    constexpr qint64 top = std::numeric_limits<qint64>::max();
    constexpr qint64 bottom = std::numeric_limits<qint64>::min();
    const TextCase<qint64> cases[] = {
        {"14", 14},
        {"-5", -5},
        {"007", 7},
        {"0", 0},
        {"1-2", 0},
        {"-", 0},
        {"-5-3", 0},
        {"abc", 0},
        {"", 0},
        {"+3", 0},
        {"1.5", 0},
        {"1 2", 0},
        {"70000", 70000},
        {"99999999999999999999", top},
        {"-99999999999999999999", bottom},
    };
    forEachCase(cases, [](const TextCase<qint64>& c) { EXPECT_EQ(DpxFile::IntegerValue(c.text), c.expected); });
}

TEST(DpxFileTest, NumberTextsAreReadStrictlyWithADot) {
    // The file writes "." whatever the locale: a German locale reads it the same and refuses a comma.
    PinnedLocale german("de_DE");
    const TextCase<double> cases[] = {
        {"150.9", 150.9}, {"-10", -10}, {"2.5", 2.5}, {".5", 0.5}, {"5.", 5},
        {"-0.25", -0.25}, {"1-2", 0},   {"-", 0},     {".", 0},    {"1.2.3", 0},
        {"2,5", 0},       {"1e3", 0},   {"abc", 0},   {"", 0},     {"99999999999", 99999999999.0},
    };
    forEachCase(cases, [](const TextCase<double>& c) { EXPECT_DOUBLE_EQ(DpxFile::NumberValue(c.text), c.expected); });
    // A text too large for a double, here 400 nines, reads as infinity rather than as 0.
    EXPECT_TRUE(std::isinf(DpxFile::NumberValue(QString(400, u'9'))));
}

} // namespace
