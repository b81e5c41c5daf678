#include "datastore/catalog/CompiledText.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

int compiles = 0;

QStringList splitCounted(const QString& text) {
    ++compiles;
    return text.isEmpty() ? QStringList() : text.split(u'|');
}

} // namespace

TEST(CompiledText, GivesTheFormOfTheCurrentTextAndCompilesAgainOnlyWhenTheTextIsReplaced) {
    CompiledText<QStringList> form;
    QString text = QString::fromLatin1("a|b"); // a text with data of its own, as the catalog gives
    compiles = 0;
    EXPECT_EQ(form.of(text, &splitCounted), (QStringList{"a", "b"}));
    EXPECT_EQ(form.of(text, &splitCounted), (QStringList{"a", "b"}));
    EXPECT_EQ(compiles, 1);

    text += QStringLiteral("|c");
    EXPECT_EQ(form.of(text, &splitCounted), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(compiles, 2);

    // Empty texts, null or not, hold no data to share: they are compiled once, however often they are asked for.
    const QString kinds[] = {QString(), QStringLiteral(""), QString(), QString::fromLatin1("")};
    compiles = 0;
    for (int round = 0; round < 3; ++round)
        for (const QString& empty : kinds)
            EXPECT_TRUE(form.of(empty, &splitCounted).isEmpty());
    EXPECT_EQ(compiles, 1);

    // After an empty text, a text with content is compiled again, and the other way round.
    EXPECT_EQ(form.of(QStringLiteral("x"), &splitCounted), QStringList{"x"});
    EXPECT_TRUE(form.of(QString(), &splitCounted).isEmpty());
    EXPECT_EQ(compiles, 3);
}
