/*
 * Checks that CodeTextList orders its entries by the decimal text of their integer codes and finds
 * an entry only by that exact text.
 */
#include "datastore/catalog/CodeTextList.h"

#include "CaseTable.h"

#include <QList>
#include <QStringList>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Each code's item is a shared pointer to the code itself, so every item can be checked against
// its own text.
CodeTextList<int> listOf(const QList<int>& codes) {
    CodeTextList<int> list;
    for (int code : codes)
        list.Add(code, std::make_shared<const int>(code));
    list.Sort();
    return list;
}

} // namespace

TEST(CodeTextList, SortsByTheCodesDecimalText) {
    const int lowest = std::numeric_limits<int>::min();
    const int highest = std::numeric_limits<int>::max();
    const CodeTextList<int> list = listOf({9, 10, 100, 0, 2, 1000000000, highest, 19, -1, -10, -2, lowest, 1});
    QStringList order;
    for (int i = 0; i < list.Count(); ++i) {
        order << list.Strings(i);
        EXPECT_EQ(*list.Items(i), list.Strings(i).toInt());
    }
    QStringList expected = order;
    std::sort(expected.begin(), expected.end()); // the text order of the code texts themselves
    EXPECT_EQ(order, expected);
    EXPECT_EQ(order.first(), "-1");
    // In text order '-' precedes the digits, so the four negatives come first ("-1", "-10", "-2",
    // then the int minimum). "10" and "100" also come before "19" and "2".
    EXPECT_EQ(order.mid(4, 4), (QStringList{"0", "1", "10", "100"}));
}

TEST(CodeTextList, FindsOnlyTheExactCodeText) {
    const CodeTextList<int> list = listOf({0, 7, 12, -3, 2147483647});
    const TextCase<int> cases[] = {
        {"12", 12},
        {"7", 7},
        {"0", 0},
        {"-3", -3},
        {"2147483647", 2147483647},
        {"012", -1},
        {" 12", -1},
        {"12 ", -1},
        {"+7", -1},
        {"-0", -1},
        {"", -1},
        {"-", -1},
        {"1x", -1},
        {"3", -1},
        {"2147483648", -1},
        {"99999999999", -1},
    };
    forEachCase(cases, [&list](const auto& c) {
        const auto entry = list.Find(c.text);
        EXPECT_EQ(entry ? *entry : -1, c.expected);
        // Leading zeros, signs, spaces, "-0", absent codes and values past the int range are not
        // stored texts, so Find gives nothing and IndexOf a negative index.
        EXPECT_EQ(list.IndexOf(c.text) >= 0, c.expected != -1);
    });
}
