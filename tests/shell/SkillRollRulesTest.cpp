/*
 * Checks the pure rules behind skill and fright rolls by calling them with fixed numbers and
 * comparing the results. The rules cover the verdict of a roll against an effective skill and the
 * text for each verdict, reading a bonus or penalty typed as text, and the fright outcome. Fright
 * outcomes take an injected die function, so tests queue its values and see which ones were used.
 */
#include "shell/SkillRollRules.h"

#include <QList>
#include <gtest/gtest.h>

namespace {

using Verdict = SkillRollRules::Verdict;

TEST(SkillRollRules, TheVerdictOfARollAgainstTheEffectiveSkill) {
    const struct {
        qint64 roll, effective;
        Verdict verdict;
    } cases[] = {
        {17, 16, Verdict::Failure},         {17, 15, Verdict::CriticalFailure}, {18, 17, Verdict::CriticalFailure},
        {15, 5, Verdict::CriticalFailure},  {14, 5, Verdict::Failure},          {18, 30, Verdict::Success},
        {5, 14, Verdict::Success},          {6, 15, Verdict::Success},          {5, 15, Verdict::CriticalSuccess},
        {6, 16, Verdict::CriticalSuccess},  {3, 3, Verdict::CriticalSuccess},   {4, -5, Verdict::Failure},
        {10, 10, Verdict::Success},         {11, 10, Verdict::Failure},         {3, -7, Verdict::CriticalFailure},
        {3, std::numeric_limits<qint32>::max() + qint64(10), Verdict::CriticalSuccess},
    };
    // Each case pins an edge of the verdict. A roll of 17 fails against 16 but is a critical
    // failure against 15, and 18 is critical against 17. A roll of 15 against 5 is critical, while
    // 14 against 5 is a plain failure. A roll of 5 against 15 or 6 against 16 is a critical
    // success, while 5 against 14 is only a success. An effective skill beyond the qint32 range
    // still judges a roll of 3.
    for (const auto& c : cases)
        EXPECT_EQ(SkillRollRules::Judge(c.roll, c.effective), c.verdict) << c.roll << " against " << c.effective;
    EXPECT_EQ(SkillRollRules::VerdictText(Verdict::CriticalFailure), "Critical failure!!!");
    EXPECT_EQ(SkillRollRules::VerdictText(Verdict::Failure), "Failure!");
    EXPECT_EQ(SkillRollRules::VerdictText(Verdict::Success), "Success!");
    EXPECT_EQ(SkillRollRules::VerdictText(Verdict::CriticalSuccess), "Critical success!!!");
}

// Blank or all-space text reads as 0, and a leading sign and surrounding spaces are accepted.
// Fractions, a lone sign, inner spaces and a number past the qint64 range are refused.
TEST(SkillRollRules, ModifiersAreWholeNumbersAndBlankAddsNothing) {
    const struct {
        const char* text;
        bool ok;
        qint64 value;
    } cases[] = {{"", true, 0},      {"   ", true, 0},  {"+2", true, 2},   {" -3 ", true, -3},
                 {"abc", false, 0},  {"2.5", false, 0}, {"-", false, 0},   {"2147483647", true, 2147483647},
                 {"1 2", false, 0},  {"99999999999999999999", false, 0}};
    for (const auto& c : cases) {
        // The starting -99 matches no accepted value, so a successful read that left value
        // untouched would show. A failed read's value is not checked.
        qint64 value = -99;
        EXPECT_EQ(SkillRollRules::ReadModifier(c.text, value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
    EXPECT_EQ(SkillRollRules::InvalidModifierMessage(), "Invalid bonus/penalty value!  It must be a number.");
}

TEST(SkillRollRules, FrightOutcomesStateTheirNumbersAndRollFreshDiceInOrder) {
    QList<int> fresh;
    // The die hands out queued values in order and 0 once the queue is empty. The first six
    // outcomes get no queued values, so they show only the numbers passed in, with singular or
    // plural wording.
    auto die = [&fresh] { return fresh.isEmpty() ? 0 : fresh.takeFirst(); };
    EXPECT_TRUE(SkillRollRules::FrightOutcome(10, 1, 5, 5, die).contains("1 turn,"));
    EXPECT_TRUE(SkillRollRules::FrightOutcome(10, 3, 5, 5, die).contains("3 turns"));
    EXPECT_TRUE(SkillRollRules::FrightOutcome(11, 2, 3, 5, die).contains("5 turns"));
    EXPECT_TRUE(SkillRollRules::FrightOutcome(17, 1, 3, 5, die).contains("1 minute,"));
    EXPECT_TRUE(SkillRollRules::FrightOutcome(29, 4, 3, 5, die).contains("4 hours"));
    EXPECT_TRUE(SkillRollRules::FrightOutcome(30, 1, 3, 5, die).contains("1 day;"));

    // Result 20 draws both queued dice and result 31 the single queued one. The queue being empty
    // after each shows that every queued value was taken.
    fresh = {6, 2};
    const QString twenty = SkillRollRules::FrightOutcome(20, 1, 2, 3, die);
    EXPECT_TRUE(twenty.contains("12 minutes")) << twenty.toStdString();
    EXPECT_TRUE(twenty.contains("loses 2 of fatigue")) << twenty.toStdString();
    EXPECT_TRUE(fresh.isEmpty());
    fresh = {4};
    const QString thirtyOne = SkillRollRules::FrightOutcome(31, 2, 3, 4, die);
    EXPECT_TRUE(thirtyOne.contains("2 minutes and 7 of fatigue")) << thirtyOne.toStdString();
    EXPECT_TRUE(thirtyOne.contains("taking 4 of damage")) << thirtyOne.toStdString();
    EXPECT_TRUE(fresh.isEmpty());

    // Every result from 4 to 10000 has its outcome; one outside has the invalid text with the result.
    for (qint64 result : {4, 9, 13, 25, 39, 40, 10000})
        EXPECT_FALSE(SkillRollRules::FrightOutcome(result, 1, 1, 1, die).startsWith("Invalid")) << result;
    // Results 3 and 20011 fall outside the table and give the invalid text with the result in
    // parentheses.
    EXPECT_EQ(SkillRollRules::FrightOutcome(20011, 1, 1, 1, die), "Invalid fright check result (20011) ?!");
    EXPECT_EQ(SkillRollRules::FrightOutcome(3, 1, 1, 1, die), "Invalid fright check result (3) ?!");
}

TEST(SkillRollRules, TheFrightMessage) {
    // The header states the roll, the added difference and their sum. A blank line then precedes
    // the outcome unchanged; the outcome for result 13 names a new quirk.
    const QString outcome = SkillRollRules::FrightOutcome(13, 1, 1, 1, [] { return 1; });
    EXPECT_EQ(SkillRollRules::FrightMessage(10, 3, 13, outcome),
              "Fright Check Roll = 10 + difference of 3 = 13\n\n" + outcome);
    EXPECT_TRUE(outcome.contains("new quirk"));
}

} // namespace
