#include "datastore/Tokens.h"

#include "CaseTable.h"

#include <gtest/gtest.h>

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
