#include "output/TextOrder.h"
#include "CaseTable.h"
#include "RandomText.h"

#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// The order the documents promise: the case-blind comparison, equal texts keeping their order.
QStringList referenceOrder(QStringList items) {
    std::stable_sort(items.begin(), items.end(), LessIgnoringCase);
    return items;
}

} // namespace

TEST(TextOrderTest, SortsWithoutRegardToCaseKeepingEqualTextsInOrder) {
    QStringList items = {"fire", "Fireball", "FIRE", "Fire", "apple", "fire\tx", "Fire]["};
    SortIgnoringCase(items);
    EXPECT_EQ(items, (QStringList{"apple", "fire", "FIRE", "Fire", "fire\tx", "Fire][", "Fireball"}));
}

TEST(TextOrderTest, OrdersAsTheCaseBlindComparisonForEveryKindOfText) {
    // Letters that fold to other letters, to two letters, or not at all; texts beyond the basic plane (a surrogate
    // pair folds as one character); prefixes and empty texts.
    const TextCase<int> cases[] = {
        {"Straße|STRASSE|strasse|straße|Strasse", 0},
        {"ΣΊΣΥΦΟΣ|σίσυφος|Σίσυφοσ|ς|σ|Σ", 0},
        {"İstanbul|istanbul|ISTANBUL|ıstanbul|I", 0},
        {"Ǆ|ǅ|ǆ|ǅx|Ǆx|µ|μ|Μ", 0},
        {"\U00010428x|\U00010400x|\U00010400|A\U00010428|a\U00010400|\uFFFD|\uD7FF", 0},
        {"||a|A||b", 0},
        {"Zeta|zeta|ÄRGER|ärger|aerger|Ärger|AE", 0},
    };
    forEachCase(cases, [](const TextCase<int>& row) {
        const QStringList texts = row.text.split(u'|');
        QStringList sorted = texts;
        SortIgnoringCase(sorted);
        EXPECT_EQ(sorted, referenceOrder(texts));
    });
}

TEST(TextOrderTest, RandomListsSortAsTheComparison) {
    RandomText random({"a", "A", "ß", "SS", "Σ", "σ", "ς", "\t", " ", "][", "İ", "ı", "ǅ"}, 46);
    for (int round = 0; round < 300; ++round) {
        QStringList texts;
        const int size = random.number(0, 40);
        for (int i = 0; i < size; ++i)
            texts << random.next(6);
        QStringList sorted = texts;
        SortIgnoringCase(sorted);
        ASSERT_EQ(sorted, referenceOrder(texts)) << "round " << round;
    }
}
