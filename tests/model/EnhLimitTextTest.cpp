/*
 * Checks the model's small text helpers. These read the percent in an item's braces and sum it
 * over a list, split and join the bar-separated stored form of those items, remove a trailing
 * "/TL", and write and read memo text as CRLF lines.
 */
#include "model/EnhLimitText.h"

#include "CaseTable.h"
#include "PinnedLocale.h"
#include "model/MemoLines.h"
#include "model/StripTL.h"

#include <gtest/gtest.h>

namespace {

TEST(EnhLimitText, PercentOfOneItem) {
    // The decimal separator is "." whatever the locale.
    PinnedLocale german(QStringLiteral("de_DE"));
    // Only the first pair of braces is read, up to its first closing brace, so "{+5%}0}" gives 5
    // and "{+5}{+7}" gives 5. A comma is no decimal separator even under German, and anything
    // unreadable counts 0.
    const TextCase<double> cases[] = {
        {"Extra Damage{+25%}", 25},
        {"Slow{-10}", -10},
        {"Odd{x}", 0},
        {"Armour Divisor{+50%}", 50},
        {"No braces at all", 0},
        {"Unclosed{+20", 0},
        {"Spaced{ -12.5 %}", -12.5},
        {"Percent wins{+5%}0}", 5},
        {"Two items{+5}{+7}", 5},
        {"Empty{}", 0},
        {"", 0},
        {"Comma{+2,5}", 0},
    };
    forEachCase(cases, [](const TextCase<double>& c) { EXPECT_DOUBLE_EQ(EnhLimitPercent(c.text), c.expected); });
}

TEST(EnhLimitText, TotalSumsTheLinesAndEmptyLinesCountNothing) {
    // 25 - 10 + 0 + 0 = 15: an unreadable item and an empty line each add nothing.
    EXPECT_DOUBLE_EQ(EnhLimitTotalPercent({"Extra Damage{+25%}", "Slow{-10}", "Odd{x}", ""}), 15);
    EXPECT_DOUBLE_EQ(EnhLimitTotalPercent({}), 0);
}

TEST(EnhLimitText, StoredTextSplitsAtEveryBarAndJoinsBack) {
    const TextCase<QStringList> cases[] = {
        {"", {""}},
        {"A{+10%}", {"A{+10%}"}},
        {"A{+10%}| B{-5} |", {"A{+10%}", " B{-5} ", ""}},
        {"||", {"", "", ""}},
    };
    forEachCase(cases, [](const TextCase<QStringList>& c) {
        EXPECT_EQ(EnhLimitLines(c.text), c.expected);
        // Splitting and joining undo each other, so a trailing bar yields a last empty line and
        // comes back from it.
        EXPECT_EQ(EnhLimitStoredText(c.expected), c.text);
    });
}

TEST(StripTL, RemovesOnlyAnUpperCaseTrailingTL) {
    const TextCase<QString> cases[] = {
        {"GUNS/TL", "GUNS"}, {"GUNS/tl", "GUNS/tl"}, {"GUNS", "GUNS"}, {"/TL", ""},
        {"TL", "TL"},        {"A/TL ", "A/TL "},     {"", ""},
    };
    forEachCase(cases, [](const TextCase<QString>& c) { EXPECT_EQ(StripTL(c.text), c.expected); });
}

TEST(MemoLines, LinesEndWithCrLfAndReadBackWhateverTheBreak) {
    EXPECT_EQ(MemoText({"Luck=2", "Wealth=x"}), QStringLiteral("Luck=2\r\nWealth=x\r\n"));
    EXPECT_EQ(MemoText({}), QString());
    // CRLF, LF and CR each end a line, and a last break adds no empty line, so "\r\n" reads as one
    // empty line.
    const TextCase<QStringList> cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"\r\n", {""}},
    };
    forEachCase(cases, [](const TextCase<QStringList>& c) { EXPECT_EQ(MemoLines(c.text), c.expected); });
}

} // namespace
