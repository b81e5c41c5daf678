/*
 * Checks the UDFs list and text helpers: splitting with or without trimming, splitting into
 * integers, joining, and the parts before and after a separator. It also checks font style letters
 * and NameToFileName. The split helpers append to the list they are given and return that same
 * list.
 */
#include "datastore/text/UDFs.h"

#include "CaseTable.h"

#include <gtest/gtest.h>

namespace {

// A text, the separator to split it at, and the pieces expected.
struct SplitCase {
    QString text;
    QString separator;
    QStringList pieces;
};

} // namespace

TEST(UDFsLists, SplitTextKeepsPiecesAsTheyAre) {
    // Pieces keep their blanks, and the separator is matched as a whole string, as ", " shows. An
    // empty text or an empty separator gives one piece, and a trailing separator adds an empty
    // piece.
    const SplitCase cases[] = {
        {"a|b|c", "|", {"a", "b", "c"}},
        {" a | b ", "|", {" a ", " b "}},
        {"a||b", "|", {"a", "", "b"}},
        {"a|", "|", {"a", ""}},
        {"|", "|", {"", ""}},
        {"", "|", {""}},
        {"abc", "|", {"abc"}},
        {"a, b,c", ", ", {"a", "b,c"}},
        {"a|b", "", {"a|b"}},
    };
    forEachCase(cases, [](const SplitCase& c) {
        QStringList list;
        EXPECT_EQ(SplitText(c.text, c.separator, list), c.pieces);
    });
}

TEST(UDFsLists, SplitTextTrimTrimsPiecesAndTheRest) {
    const SplitCase cases[] = {
        {" a |\tb | c\r\n", "|", {"a", "b", "c"}},
        {"a||b", "|", {"a", "", "b"}},
        {"a | ", "|", {"a", ""}},
        {"", "|", {""}},
        // The rest is trimmed before the next search, so runs of a blank separator count once.
        {"a   b ", " ", {"a", "b"}},
    };
    forEachCase(cases, [](const SplitCase& c) {
        QStringList list;
        EXPECT_EQ(SplitTextTrim(c.text, c.separator, list), c.pieces);
    });
}

TEST(UDFsLists, SplitHelpersAppendToTheGivenListAndReturnIt) {
    // The list starts with "kept" so the checks show pieces are appended after what is already
    // there.
    QStringList texts{"kept"};
    QStringList& returned = SplitText("a|b", "|", texts);
    EXPECT_EQ(&returned, &texts);
    EXPECT_EQ(texts, QStringList({"kept", "a", "b"}));

    SplitTextTrim(" c ", "|", texts);
    EXPECT_EQ(texts, QStringList({"kept", "a", "b", "c"}));

    QList<int> numbers{9};
    QList<int>& returnedNumbers = SplitIntegers("4| 5 |x", "|", numbers);
    EXPECT_EQ(&returnedNumbers, &numbers);
    EXPECT_EQ(numbers, QList<int>({9, 4, 5, 0}));
}

TEST(UDFsLists, SplitIntegersReadsEachPieceOrZero) {
    QList<int> numbers;
    // Pieces are trimmed before reading, since " 7 " gives 7. A plus sign, an overflow, a trailing
    // minus or an empty piece each give 0, so every piece still adds one number.
    SplitIntegers("-3, 12345678901 ,5-, 7 ,,+2", ",", numbers);
    EXPECT_EQ(numbers, QList<int>({-3, 0, 0, 7, 0, 0}));
}

TEST(UDFsLists, JoinText) {
    EXPECT_EQ(JoinText({}, ", "), "");
    EXPECT_EQ(JoinText({"a"}, ", "), "a");
    // An empty last item still gets a separator before it.
    EXPECT_EQ(JoinText({"a", "b", ""}, ", "), "a, b, ");
}

TEST(UDFsLists, TextBeforeAndAfterTheFirstSeparator) {
    struct Case {
        QString separator;
        QString text;
        QString before;
        QString after;
    };
    // The text is split at the first separator and both sides are trimmed. Without a separator,
    // and also with an empty one, the before part is the whole trimmed text and the after part is
    // empty.
    const Case cases[] = {
        {"=", " key = value = x ", "key", "value = x"},
        {"=", "\tno separator ", "no separator", ""},
        {"=", "=value", "", "value"},
        {"=", "key=", "key", ""},
        {"::", "a :: b", "a", "b"},
        {"", " a ", "a", ""},
    };
    forEachCase(cases, [](const Case& c) {
        EXPECT_EQ(TextBefore(c.separator, c.text), c.before);
        EXPECT_EQ(TextAfter(c.separator, c.text), c.after);
    });
}

TEST(UDFsOther, FontStyleFromLettersTakesUpperCaseLettersAnywhere) {
    // Only the upper-case letters B, I, U and S count, anywhere in the text. Lower-case letters
    // and other characters are ignored.
    const TextCase<FontStyles> cases[] = {
        {"BIUS", FontStyle::Bold | FontStyle::Italic | FontStyle::Underline | FontStyle::StrikeOut},
        {"SB", FontStyle::Bold | FontStyle::StrikeOut},
        {"xUx", FontStyle::Underline},
        {"b", {}},
        {"bius", {}},
        {"", {}},
    };
    forEachCase(cases, [](const auto& c) { EXPECT_EQ(FontStyleFromLetters(c.text), c.expected); });
}

TEST(UDFsOther, FontStyleToLettersWritesFixedOrder) {
    // The letters always come in the order B, I, U, S, whatever the order the flags are combined
    // in.
    EXPECT_EQ(FontStyleToLetters(FontStyle::StrikeOut | FontStyle::Bold), "BS");
    EXPECT_EQ(FontStyleToLetters(FontStyle::Underline | FontStyle::Italic), "IU");
    EXPECT_EQ(FontStyleToLetters(FontStyle::Bold | FontStyle::Italic | FontStyle::Underline | FontStyle::StrikeOut),
              "BIUS");
    EXPECT_EQ(FontStyleToLetters({}), "");
}

TEST(UDFsOther, NameToFileNameKeepsOnlyAsciiLettersAndHyphens) {
    // Every character other than an ASCII letter or "-" becomes a blank, so the length stays the
    // same. The "2" of "2nd" adds a second blank, and dots, slashes and "ë" become blanks too.
    EXPECT_EQ(NameToFileName("Sir O'Brien"), "Sir O Brien");
    EXPECT_EQ(NameToFileName("Jean-Luc 2nd"), "Jean-Luc  nd");
    EXPECT_EQ(NameToFileName("../etc/passwd"), "   etc passwd");
    EXPECT_EQ(NameToFileName(QString::fromUtf8("Zoë")), "Zo ");
    EXPECT_EQ(NameToFileName(""), "");
}

TEST(UDFsLists, SplitTextTrimOfSeparatorsThatHoldBlanks) {
    // The whole text is trimmed before the first search, so " | a | " becomes "| a |", which holds
    // no " | ". In the same way, "a\r\n" trims to "a", which holds no separator at all.
    const SplitCase cases[] = {
        {"a \r\n\r\n b", "\r\n", {"a", "b"}},
        {"a\r\n", "\r\n", {"a"}},
        {"x | a || b | y", " | ", {"x", "a || b", "y"}},
        {" | a | ", " | ", {"| a |"}}, // the trimmed text holds no blank before its first "|"
    };
    forEachCase(cases, [](const SplitCase& c) {
        QStringList list;
        EXPECT_EQ(SplitTextTrim(c.text, c.separator, list), c.pieces);
    });
}
