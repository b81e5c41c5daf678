/*
 * Checks WizardResult::compute, which turns a wizard and the chosen option index of each group
 * into a whole-number cost and a description. Each case writes a small script, reads it with
 * WizardScriptReader and computes over the chosen options, by default the first option of every
 * group. Separate tests cover the cost rules, the description rules and the errors thrown as
 * ConversionError.
 */
#include "creation/WizardResult.h"
#include "creation/TWizards.h"
#include "creation/WizardScriptReader.h"
#include "datastore/platform/TextFileLines.h"
#include "datastore/text/ConversionError.h"

#include <gtest/gtest.h>

namespace {

// A wizard whose page holds one group per option line given, each with that one option (so the first is chosen).
TWizard wizardOf(const QStringList& options, const QString& extra = QString()) {
    // The extra lines go after NAME and before the page.
    QString script = QStringLiteral("[WIZARD: T]\nNAME = Thing\n") + extra + QStringLiteral("\nNEWPAGE: P\n");
    for (const QString& option : options)
        script += QStringLiteral("SELECT ONE: G\n") + option + u'\n';
    TWizards wizards;
    WizardScriptReader::read(TextFileLines::split(script), wizards);
    // The first wizard is copied out, so it outlives the local TWizards.
    return *wizards.Items(0);
}

QList<int> firstOptions(int groups) {
    // One index per group, all zero, which chooses each group's first option.
    return QList<int>(groups, 0);
}

struct CostCase {
    QStringList options;
    QString extra;
    int cost;
    QString description;
};

TEST(WizardResult, SumsScalesAndDescribesTheChosenOptions) {
    // Ten 300% options multiply +1000 by 3 to the tenth power, 59049, giving 59049000.
    const QStringList tenTimes300 = QStringList(10, QStringLiteral("300% | x")) << QStringLiteral("+1000 | y");
    // Cost cases: +5 at 50% is 2.5, kept as 2; -15 at 50% is -7.5, kept as -7; EXTRA COST 3 turns
    // the scaled 2 into 5, so the extra is added after scaling; two 33% options leave 1000 at 100,
    // not the 108.9 an exact product gives, as if 33% of 33% were kept as 10%; -0 with EXTRA COST
    // -4 gives -4.
    const CostCase cases[] = {
        {{"+5 | a", "50% | b"}, {}, 2, ""},
        {{"+10 | a", "200% | b"}, {}, 20, ""},
        {{"-10 | a", "50% | b"}, {}, -5, ""},
        {{"-15 | a", "50% | b"}, {}, -7, ""},
        {{"+5 | a", "50% | b"}, "EXTRA COST: 3", 5, ""},
        {{"33% | a", "33% | b", "+1000 | c"}, {}, 100, ""},
        {{"50% | a", "50% | b", "+100 | c"}, {}, 25, ""},
        {tenTimes300, {}, 59049000, ""},
        {{" +5 | sturdy | {same}", "0 | quick | fast"}, {}, 5, "Sturdy, fast"},
        {{"1 | A | {Same}", "2 | b | {SAME}", "3 | c | {same}"}, {}, 6, "A, b, c"},
        {{"1 | a | {nothing}", "2 | b | {NONE}", "3 | c", "4 | d | plain words"}, {}, 10, "Plain words"},
        {{"0 | a |  ", "0 | Élan | {same}"}, {}, 0, "Élan"},
        {{"-0 | a"}, "EXTRA COST: -4", -4, ""},
    };
    for (const CostCase& c : cases) {
        SCOPED_TRACE(c.options.join(" / ").toStdString());
        // For descriptions, {same} in any letter case takes the label, while {nothing}, {none} and
        // a blank or missing text add nothing; the joined result's first letter is capitalised, so
        // " +5 | sturdy | {same}" and "fast" give "Sturdy, fast", and a leading space before a
        // cost is accepted.
        const WizardResult result = WizardResult::compute(wizardOf(c.options, c.extra), firstOptions(c.options.size()));
        EXPECT_EQ(result.Cost, c.cost);
        EXPECT_EQ(result.Description, c.description);
    }
}

TEST(WizardResult, TakesTheChosenOptionOfEachGroupAcrossPages) {
    TWizards wizards;
    WizardScriptReader::read(TextFileLines::split("[WIZARD: T]\n"
                                                  "NEWPAGE: One\n"
                                                  "SELECT ONE: How often\n"
                                                  "100% | Sometimes | {none}\n"
                                                  "200% | Always | always\n"
                                                  "SELECT ONE: Nothing to choose\n"
                                                  "NEWPAGE: Two\n"
                                                  "SELECT ONE: Who\n"
                                                  "-5 | one | a single foe\n"
                                                  "-10 | gang | a gang of thugs\n"),
                             wizards);
    const TWizard& wizard = *wizards.Items(0);
    // The group without options counts nothing, whatever stands in its place.
    const WizardResult result = WizardResult::compute(wizard, {1, 7, 1});
    // Always scales gang's -10 to -20, and the description joins their texts in group order across
    // both pages.
    EXPECT_EQ(result.Cost, -20);
    EXPECT_EQ(result.Description, "Always, a gang of thugs");
    // With the first options chosen, -5 at 100% stays -5.
    EXPECT_EQ(WizardResult::compute(wizard, {0, -1, 0}).Cost, -5);
}

TEST(WizardResult, ACostThatIsNoWholeNumberOrLeavesTheRangeIsAnError) {
    struct ErrorCase {
        QStringList options;
        QString message;
    };
    // "5.5", "%50" with the sign in front, an empty cost and 99999999999, which is beyond the int
    // range, are each rejected as text; twenty 1000% options and two costs of 2000000000 overflow
    // the total, while adding -2000000000 brings the sum back to 2000000000 without error, even
    // though it passes 4000000000 on the way.
    const ErrorCase cases[] = {
        {{"+5 | a", "lots | b"}, "'lots' is not a valid integer value"},
        {{"5.5 | a"}, "'5.5' is not a valid integer value"},
        {{"%50 | a"}, "'%50' is not a valid integer value"},
        {{" | a"}, "'' is not a valid integer value"},
        {{"99999999999 | a"}, "'99999999999' is not a valid integer value"},
        {QStringList(20, QStringLiteral("1000% | x")) << QStringLiteral("+1 | y"),
         "The cost of the chosen options is too large to be a whole number."},
        {{"2000000000 | a", "2000000000 | b"}, "The cost of the chosen options is too large to be a whole number."},
        {{"2000000000 | a", "2000000000 | b", "-2000000000 | c"}, ""},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.options.join(" / ").toStdString());
        // Only the last case should return: an error case that returns fails the message check,
        // and the returning case has its cost checked against 2000000000.
        try {
            const WizardResult result = WizardResult::compute(wizardOf(c.options), firstOptions(c.options.size()));
            EXPECT_TRUE(c.message.isEmpty()) << "cost " << result.Cost;
            EXPECT_EQ(result.Cost, 2000000000);
        } catch (const ConversionError& e) {
            EXPECT_EQ(e.message(), c.message);
        }
    }
}

} // namespace
