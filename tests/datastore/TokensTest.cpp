/*
 * Checks the "|"-separated field helpers: TokenCount, GetToken for a field by its 1-based index,
 * and GetTokens for the whole list. The last test ties the three together, so that GetTokens
 * yields exactly TokenCount fields and each one equals GetToken at the same index.
 */
#include "datastore/text/Tokens.h"

#include "CaseTable.h"

#include <gtest/gtest.h>

// Every "|" counts, a final one too, while an empty text counts as no field at all.
TEST(Tokens, TokenCountCountsSeparatorsPlusOne) {
    EXPECT_EQ(TokenCount(""), 0);
    EXPECT_EQ(TokenCount(" "), 1);
    EXPECT_EQ(TokenCount("A"), 1);
    EXPECT_EQ(TokenCount("|"), 2);
    EXPECT_EQ(TokenCount("A|B|"), 3);
}

TEST(Tokens, GetTokenTrimsFieldsAndNeverSplitsOnTheLastCharacter) {
    struct Case {
        QString text;
        int n;
        QString token;
    };
    // A "|" in the last position is kept as text, so field 2 of "A|B|" is "B|" and field 1 of "|"
    // is "|". An index at or below 0 gives field 1, and one past the count gives the last field.
    // Blanks and tabs around each field are trimmed.
    const Case cases[] = {
        {"A|B|", 1, "A"},
        {"A|B|", 2, "B|"},
        {"A|B|", 3, "B|"},
        {" a | b |\tc ", 0, "a"},
        {" a | b |\tc ", -4, "a"},
        {" a | b |\tc ", 1, "a"},
        {" a | b |\tc ", 2, "b"},
        {" a | b |\tc ", 3, "c"},
        {" a | b |\tc ", 9, "c"},
        {"A||B", 2, ""},
        {"A||B", 3, "B"},
        {"|A", 1, ""},
        {"|A", 2, "A"},
        {"|", 1, "|"},
        {"", 1, ""},
        {"", 3, ""},
    };
    forEachCase(cases, [](const Case& c) { EXPECT_EQ(GetToken(c.text, c.n), c.token); });
}

TEST(Tokens, GetTokensGivesEveryFieldAsGetTokenDoes) {
    // Through the checks below, "A|B|" gives three fields, the last two both "B|". The
    // 5000-character text checks a long field followed by a run of separators.
    const QString texts[] = {"",
                             " ",
                             "A",
                             "|",
                             "||",
                             "A|B|",
                             " a | b |\tc ",
                             "A||B",
                             "|A",
                             "Money+10%| Status+1 ",
                             QString(5000, u'x') + "|" + QString(3, u'|')};
    for (const QString& text : texts) {
        // Only the first 40 characters are traced, so the long case stays readable in a failure.
        SCOPED_TRACE(text.left(40).toStdString());
        const QStringList tokens = GetTokens(text);
        ASSERT_EQ(tokens.size(), TokenCount(text));
        for (int n = 1; n <= tokens.size(); ++n)
            EXPECT_EQ(tokens[n - 1], GetToken(text, n)) << n;
    }
}
