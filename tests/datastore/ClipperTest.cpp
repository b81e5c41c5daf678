/*
 * Exercises Clipper's string helpers through case tables: trimming, blank tests, choosing by flag,
 * cutting to a count of characters, padding and repetition.
 */
#include "datastore/text/Clipper.h"

#include "CaseTable.h"

#include <gtest/gtest.h>

TEST(Clipper, TrimRemovesEveryControlCharacterButAllTrimOnlySpaces) {
    struct Case {
        QString text;
        QString trimmed;
        QString allTrimmed;
    };
    // Characters 1 and 31 lie below the space, so Trim strips them like spaces, while AllTrim,
    // which removes spaces only, leaves the text whole.
    const QString controls = QString(QChar(1)) + "a" + QChar(31);
    // The no-break space U+00A0 lies above the space and survives both trims.
    const QString noBreak = QString(QChar(0xA0)) + "a";
    const Case cases[] = {
        {"  a b  ", "a b", "a b"},
        {"\ta\t", "a", "\ta\t"},
        {" \t x \r\n", "x", "\t x \r\n"},
        {controls, "a", controls},
        {"!a!", "!a!", "!a!"},
        {noBreak, noBreak, noBreak},
        {"   ", "", ""},
        {"", "", ""},
    };
    forEachCase(cases, [](const Case& c) {
        EXPECT_EQ(Trim(c.text), c.trimmed);
        EXPECT_EQ(AllTrim(c.text), c.allTrimmed);
    });
}

TEST(Clipper, IsBlankMeansSpacesOnly) {
    EXPECT_TRUE(IsBlank(""));
    EXPECT_TRUE(IsBlank("    "));
    // A tab makes the text not blank, even though Trim would empty it.
    EXPECT_FALSE(IsBlank(" \t "));
    EXPECT_FALSE(IsBlank(" a "));
}

// Empty exactly when Trim leaves nothing: controls and spaces only, whatever else stands anywhere.
TEST(Clipper, IsTrimmedEmptyAgreesWithTrim) {
    const QString cases[] = {
        "", " ", "\t\r\n", QString(QChar(0)) + " \x1f", QString(QChar(0x20)) + QChar(0xA0), " a ", "x", "\tb\t", "!"};
    for (const QString& text : cases)
        EXPECT_EQ(IsTrimmedEmpty(text), Trim(text).isEmpty()) << text.toStdString();
    EXPECT_TRUE(IsTrimmedEmpty(" \t "));
    EXPECT_FALSE(IsTrimmedEmpty(QString(QChar(0xA0))));
}

TEST(Clipper, IIfChoosesByFlag) {
    EXPECT_EQ(IIfStr(true, "yes", "no"), "yes");
    EXPECT_EQ(IIfStr(false, "yes", "no"), "no");
    EXPECT_EQ(IIfInt(true, 1, 2), 1);
    EXPECT_EQ(IIfInt(false, 1, 2), 2);
}

TEST(Clipper, LeftAndRightCharsNeverReturnTheWholeTextForNegativeCounts) {
    struct Case {
        int n;
        QString left;
        QString right;
    };
    const Case cases[] = {
        {-1, "", ""}, {0, "", ""}, {2, "ab", "de"}, {5, "abcde", "abcde"}, {9, "abcde", "abcde"},
    };
    forEachCase(cases, [](const Case& c) {
        EXPECT_EQ(LeftChars("abcde", c.n), c.left);
        EXPECT_EQ(RightChars("abcde", c.n), c.right);
    });
}

TEST(Clipper, PadBringsTextToExactLengthCuttingFromTheEnd) {
    struct Case {
        QString text;
        int n;
        QString paddedLeft;
        QString paddedRight;
    };
    const Case cases[] = {
        {"abc", 5, "  abc", "abc  "}, {"abc", 3, "abc", "abc"}, {"Twelve chars", 10, "Twelve cha", "Twelve cha"},
        {"", 2, "  ", "  "},          {"abc", 0, "", ""},       {"abc", -3, "", ""},
    };
    forEachCase(cases, [](const Case& c) {
        EXPECT_EQ(PadLeft(c.text, c.n), c.paddedLeft);
        EXPECT_EQ(PadRight(c.text, c.n), c.paddedRight);
    });
}

TEST(Clipper, ReplicateAndSpaces) {
    EXPECT_EQ(Replicate(u'-', 3), "---");
    EXPECT_EQ(Replicate(u'-', 0), "");
    EXPECT_EQ(Replicate(u'-', -2), "");
    EXPECT_EQ(Spaces(4), "    ");
    EXPECT_EQ(Spaces(-1), "");
}
