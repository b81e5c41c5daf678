/*
 * Checks the list pages' pure rules with case tables and single asserts. These cover how
 * enhancement and limitation lines are joined, when a custom cost counts, which type texts are
 * maneuvers, and how the spell warning is worded for a given decimal separator.
 */
#include "CaseTable.h"
#include "pages/ListPageRules.h"

#include <gtest/gtest.h>

TEST(ListPageRules, EnhLimSTRJoinsTheLinesWithSemicolons) {
    // Each line break becomes ";" and then only one trailing ";" is dropped. For example,
    // "A{1}\r\n\r\n" first gives "A{1};;" and ends as "A{1};".
    const TextCase<QString> cases[] = {
        {"", ""},
        {"Extra{+20%}", "Extra{+20%}"},
        {"Extra{+20%}\r\n", "Extra{+20%}"},
        {"Extra{+20%}\r\nSlow{-10%}\r\n", "Extra{+20%};Slow{-10%}"},
        {"Extra{+20%}\r\nSlow{-10%}", "Extra{+20%};Slow{-10%}"},
        {"\r\n", ""},                    // a lone line break shows nothing
        {"\r\nX{5}\r\n", ";X{5}"},       // a leading empty line stays
        {"A{1}\r\n\r\n", "A{1};"},       // only one final ";" goes
    };
    forEachCase(cases, [](const TextCase<QString>& c) { EXPECT_EQ(ListPageRules::EnhLimSTR(c.text), c.expected); });
}

TEST(ListPageRules, ACustomCostIsUsedWhileItsCellHoldsText) {
    // A zero cost still counts as custom; only a null variant or an empty string does not.
    EXPECT_TRUE(ListPageRules::UsesCustomCost(QVariant(2.5)));
    EXPECT_TRUE(ListPageRules::UsesCustomCost(QVariant(0.0)));
    EXPECT_TRUE(ListPageRules::UsesCustomCost(QVariant(QStringLiteral("3"))));
    EXPECT_FALSE(ListPageRules::UsesCustomCost(QVariant()));
    EXPECT_FALSE(ListPageRules::UsesCustomCost(QVariant(QString())));
}

TEST(ListPageRules, OneLetterTypesAEHAreManeuvers) {
    // Surrounding spaces are ignored (" E " counts), but the match is whole and case-sensitive, so
    // "AH", "PA" and "a" are no maneuvers.
    const TextCase<bool> cases[] = {
        {"A", true}, {" E ", true}, {"H", true}, {"AH", false}, {"PA", false}, {"M", false}, {"", false}, {"a", false},
    };
    forEachCase(cases, [](const TextCase<bool>& c) { EXPECT_EQ(ListPageRules::IsManeuverType(c.text), c.expected); });
}

TEST(ListPageRules, TheSpellWarningUsesTheGivenSeparator) {
    EXPECT_EQ(ListPageRules::SpellCostWarning(QLatin1Char('.')),
              "Spell cost should never be less than 1.0 points (see p. B146)");
    EXPECT_EQ(ListPageRules::SpellCostWarning(QLatin1Char(',')),
              "Spell cost should never be less than 1,0 points (see p. B146)");
}
