/*
 * Tests the text helpers for enhancements and limitations. MultiplyEnhLimit turns "Name {p%}" or
 * "Name x n {p%}" into the next multiple, and raises ConversionError when the count or percentage
 * cannot be read. SplitEnhLimit splits a text into a name and the text in braces. GetEnhLimits
 * joins rows back into texts, leaving out rows with blank names.
 */
#include "pages/EnhLimitItems.h"

#include "CaseTable.h"
#include "datastore/text/ConversionError.h"

#include <gtest/gtest.h>

// The new percentage is the old one times the new count over the old count, cut toward zero: "Name
// x 3 {50%}" gives 50 × 4 / 3 = 66.67, so 66, and "Name 2 {10%}" gives 10 × 3 / 2 = 15.
TEST(EnhLimitItems, MultiplierAddsOneUnitEachTime) {
    const TextCase<QString> cases[] = {
        {"Extra range {20%}", "Extra range x 2 {40%}"},
        {"Extra range x 2 {40%}", "Extra range x 3 {60%}"},
        {"Stealthy {-25%}", "Stealthy x 2 {-50%}"},
        // A name ending in a blank and a digit counts as multiplied already.
        {"Name 2 {10%}", "Name x 3 {15%}"},
        // The per-unit percentage is cut toward zero.
        {"Name x 3 {50%}", "Name x 4 {66%}"},
        {"Name x 3 {-50%}", "Name x 4 {-66%}"},
        // A word ending in "x" keeps it, also once multiplied.
        {"Reflex {10%}", "Reflex x 2 {20%}"},
        {"Reflex x 2 {20%}", "Reflex x 3 {30%}"},
        {"Box x 5 {+25%}", "Box x 6 {30%}"},
    };
    forEachCase(cases, [](const TextCase<QString>& c) { EXPECT_EQ(MultiplyEnhLimit(c.text), c.expected); });
}

TEST(EnhLimitItems, MultiplierThatCannotBeReadRaisesTheConversionError) {
    // A count of 0, written with or without "x", divides by zero. A text with no braces reads an
    // empty percentage.
    const TextCase<QString> cases[] = {
        {"Name 0 {10%}", "Division by zero"},
        {"Name x 0 {10%}", "Division by zero"},
        {"Name {ten%}", "'ten' is not a valid integer value"},
        {"Name without braces", "'' is not a valid integer value"},
    };
    forEachCase(cases, [](const TextCase<QString>& c) {
        try {
            MultiplyEnhLimit(c.text);
            ADD_FAILURE() << "no error";
        } catch (const ConversionError& e) {
            EXPECT_EQ(e.message(), c.expected);
        }
    });
}

TEST(EnhLimitItems, SplitAndJoin) {
    // The name is trimmed, and the value runs from the first "{" to the last "}", so "Two {a} {b}"
    // keeps "a} {b". A text without braces is all name.
    EXPECT_EQ(SplitEnhLimit("  Extra range {+20%} "), (EnhLimitRow{"Extra range", "+20%"}));
    EXPECT_EQ(SplitEnhLimit("Odd"), (EnhLimitRow{"Odd", ""}));
    EXPECT_EQ(SplitEnhLimit("Two {a} {b}"), (EnhLimitRow{"Two", "a} {b"}));

    const QList<EnhLimitRow> rows = {
        {"Extra range", "+20%"}, {"   ", "+5%"}, {"", ""}, {"Only at night", "-25%"}, {" Spaced ", " 5 "}};
    // Rows whose name is empty or blank are dropped. Name and value are joined as "name{value}"
    // with no added space and no trimming.
    EXPECT_EQ(GetEnhLimits(rows),
              (QStringList{"Extra range{+20%}", "Only at night{-25%}", " Spaced { 5 }"}));
    EXPECT_TRUE(GetEnhLimits({{"", "+10%"}}).isEmpty());
}
