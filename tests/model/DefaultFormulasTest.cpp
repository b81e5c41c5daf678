// The Block and Parry formulas the catalog installs, run through the interpreter with stand-ins for the game
// functions they call.
#include "model/EvaluationError.h"
#include "model/TInterpreter.h"

#include <QHash>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// The nested IIF calls are split by CRLF breaks and leading spaces, so the interpreter must read
// the formula across line breaks. The first shield skill found wins, otherwise DX-4 is used, and
// the chosen value is halved.
const QString BlockFormula = QStringLiteral("IIF(HasSkill(\"Shield\"), SkillLevel(\"Shield\"), \r\n"
                                            "  IIF(HasSkill(\"Buckler\"), SkillLevel(\"Buckler\"),\r\n"
                                            "    IIF(HasSkill(\"Cloak\"), SkillLevel(\"Cloak\"), DX-4))) / 2.0");
// PARRY_SKILL is a placeholder that evaluateParry swaps for a quoted skill name. Skills in the
// Parry_2_3 group parry at two thirds of their level; all others parry at half.
const QString ParryFormula = QStringLiteral("IIF(SkillInGroup(PARRY_SKILL, \"Parry_2_3\"), "
                                            "SkillLevel(PARRY_SKILL)*2/3, SkillLevel(PARRY_SKILL)/2)");

// The game functions the two formulas name, over a fixed list of skills; numeric arguments are read again by the
// nested evaluation, as the game interpreter does.
class GameFunctionsStandIn : public TInterpreter {
public:
    // Handles the four function names the two formulas use, in any case. Skill names are matched
    // upper-cased against the skills table, and any other name throws EvaluationError, which fails
    // the evaluation.
    double CallFunction(const QString& name, const QStringList& arguments) override {
        // Logged before dispatch, with the arguments exactly as received, so the tests can see
        // what the interpreter handed over.
        called.append(name.toUpper() + u'(' + arguments.join(u',') + u')');
        const QString function = name.toUpper();
        // As the logged IIF(0,0,6) shows, IIF receives its arguments already reduced to numbers.
        // EvaluateNested only reads back the number of the branch the condition picks.
        if (function == QLatin1String("IIF"))
            return EvaluateNested(arguments.at(0)) != 0 ? EvaluateNested(arguments.at(1))
                                                        : EvaluateNested(arguments.at(2));
        if (function == QLatin1String("HASSKILL"))
            return skills.contains(arguments.at(0).toUpper()) ? 1 : 0;
        if (function == QLatin1String("SKILLLEVEL"))
            return skills.value(arguments.at(0).toUpper(), 0);
        if (function == QLatin1String("SKILLINGROUP"))
            return arguments.at(1) == QLatin1String("Parry_2_3") && parryTwoThirds.contains(arguments.at(0).toUpper());
        throw EvaluationError(QStringLiteral("Unknown function: ") + name);
    }

    // The parry skill in place of PARRY_SKILL, as a string literal.
    double evaluateParry(const QString& parrySkill) {
        QString text = ParryFormula;
        // With an empty name the placeholder stays in the text, and the interpreter then reads
        // PARRY_SKILL as a variable.
        if (!parrySkill.isEmpty())
            text.replace(QRegularExpression(QStringLiteral("PARRY_SKILL"), QRegularExpression::CaseInsensitiveOption),
                         QuotedString(parrySkill));
        return Evaluate(text);
    }

    // Keys must already be upper case, because every lookup upper-cases the name it was given.
    QHash<QString, double> skills; // upper-cased name -> level
    // Upper-cased names that the SKILLINGROUP call places in the Parry_2_3 group.
    QStringList parryTwoThirds{"STAFF", "FENCING", "KARATE"};
    // Every call in order, as name(arguments); it grows across evaluations of the same object.
    QStringList called;
};

TEST(DefaultFormulas, BlockTakesTheFirstShieldSkillOrDexterity) {
    struct Case {
        QHash<QString, double> skills;
        double block;
    };
    // Shield 14 beats Cloak 11, giving 14 / 2 = 7. Buckler 12 gives 6 and Cloak 11 gives 5.5. With
    // no shield skill at all, DX 12 gives (12 - 4) / 2 = 4.
    const QList<Case> cases{
        {{{"SHIELD", 14}, {"CLOAK", 11}}, 7},
        {{{"BUCKLER", 12}}, 6},
        {{{"CLOAK", 11}}, 5.5},
        {{}, 4},
    };
    for (const Case& c : cases) {
        // A new interpreter for each case, so neither DX nor the call log carries over.
        GameFunctionsStandIn interpreter;
        interpreter.SetVariable(QStringLiteral("DX"), 12);
        interpreter.skills = c.skills;
        EXPECT_DOUBLE_EQ(interpreter.Evaluate(BlockFormula), c.block);
    }
}

TEST(DefaultFormulas, BlockCallsEveryFunctionWithItsSkillName) {
    GameFunctionsStandIn interpreter;
    interpreter.SetVariable(QStringLiteral("DX"), 10);
    // With DX 10 and no skills the result is (10 - 4) / 2 = 3. All three HASSKILL and SKILLLEVEL
    // calls are logged, so every IIF argument is evaluated, not only the branch returned. The log
    // is sorted so the check does not depend on call order.
    EXPECT_EQ(interpreter.Evaluate(BlockFormula), 3);
    QStringList sorted = interpreter.called;
    sorted.sort();
    EXPECT_EQ(sorted,
              (QStringList{"HASSKILL(Buckler)", "HASSKILL(Cloak)", "HASSKILL(Shield)", "IIF(0,0,6)", "IIF(0,0,6)",
                           "IIF(0,0,6)", "SKILLLEVEL(Buckler)", "SKILLLEVEL(Cloak)", "SKILLLEVEL(Shield)"}));
}

TEST(DefaultFormulas, ParryIsTwoThirdsForGroupSkillsAndHalfOtherwise) {
    struct Case {
        const char* parrySkill;
        double level;
        double parry;
    };
    // Karate 12 is in the group, giving 12 * 2 / 3 = 8. Judo is not, so 12 gives 6 and 13 gives
    // 6.5. The lower-case karate shows the group test ignores case.
    const QList<Case> cases{{"Karate", 12, 8}, {"karate", 13, 13.0 * 2 / 3}, {"Judo", 12, 6}, {"Judo", 13, 6.5}};
    for (const Case& c : cases) {
        GameFunctionsStandIn interpreter;
        interpreter.skills = {{QString::fromUtf8(c.parrySkill).toUpper(), c.level}};
        EXPECT_DOUBLE_EQ(interpreter.evaluateParry(QString::fromUtf8(c.parrySkill)), c.parry) << c.parrySkill;
        // The log keeps the name as given, not upper-cased, and without the quotes it was passed
        // in.
        EXPECT_TRUE(interpreter.called.contains(QStringLiteral("SKILLINGROUP(") + c.parrySkill +
                                                QStringLiteral(",Parry_2_3)")));
    }
}

TEST(DefaultFormulas, ParryWithoutParrySkillReadsItAsAVariable) {
    GameFunctionsStandIn interpreter;
    interpreter.skills = {{"KARATE", 12}};
    // The unset variable reads as 0. SKILLLEVEL then looks up "0", finds nothing, and the parry is
    // 0 / 2 = 0.
    EXPECT_EQ(interpreter.evaluateParry(QString()), 0);
    EXPECT_TRUE(interpreter.called.contains(QStringLiteral("SKILLLEVEL(0)")));
}

TEST(DefaultFormulas, ParrySkillWithQuotesPassesThroughWhole) {
    GameFunctionsStandIn interpreter;
    interpreter.skills = {{"SWORD \"LONG\"", 15}};
    // Level 15 halved to 7.5 shows that the embedded quotes reached the lookup intact.
    EXPECT_DOUBLE_EQ(interpreter.evaluateParry(QStringLiteral("Sword \"Long\"")), 7.5);
}

} // namespace
