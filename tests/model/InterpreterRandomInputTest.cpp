#include "CharacterFixture.h"
#include "RandomText.h"

#include "datastore/text/ConversionError.h"
#include "model/EvaluationError.h"
#include "model/TQIROInterpreter.h"

namespace {

const QStringList kFormulaFragments = {
    "1",      "0",        "7",      "2.5",         ".",       "99999999999999999999", "ST",     "dx",
    "IQ",     "HT",       "X",      "PARRY_SKILL", "(",       ")",                    "((",     "))",
    ",",      "+",        "-",      "*",           "/",       " ",                    "\t",     "\r\n",
    "\"",     "\\",       "\"a\"",  "\"Brawling\"", "MAX(",   "MIN(",                 "IIF(",   "POWER(",
    "EQUAL(", "LT(",      "GE(",    "ROUNDUP(",    "ROUNDDOWN(", "SKILLLEVEL(",      "HASSKILL(", "SKILLCOST(",
    "SKILLINGROUP(", "\"Parry_2_3\"", "FOO(", "400", "-1",  "0.5",                  "1e5",    "_",
    "POWER(10,400)", "POWER(0-1,0.5)",
};

// Evaluates the text and tells what came of it: a value (any number, not-a-number included) or one of the two
// errors a formula may raise, with its message. Anything else escapes and fails the test.
QString outcome(TInterpreter& interpreter, const QString& text) {
    try {
        const double value = interpreter.Evaluate(text);
        return std::isnan(value) ? QStringLiteral("no number") : QStringLiteral("value");
    } catch (const EvaluationError& error) {
        EXPECT_FALSE(error.message().isEmpty());
        EXPECT_LE(error.message().size(), 200) << "a message quotes a long input";
        return QStringLiteral("error");
    } catch (const ConversionError& error) {
        EXPECT_FALSE(error.message().isEmpty());
        EXPECT_LE(error.message().size(), 200) << "a message quotes a long input";
        return QStringLiteral("error");
    }
}

class InterpreterRandomInput : public CharacterFixture {};

// A few thousand random formulas made of the language's pieces: each gives a value or a clear error, the same one
// every time, and the interpreter is ready for the next formula afterwards.
TEST_F(InterpreterRandomInput, EveryFormulaGivesAValueOrAClearError) {
    auto pc = newCharacter();
    pc->Skills.Add({.code = QString::number(FixtureCatalog::kBrawling), .level = 12});
    pc->ParrySkill = "Brawling";
    TQIROInterpreter game(*pc);
    TInterpreter plain;
    plain.SetVariable("ST", 10);
    RandomText random(kFormulaFragments, 20261212);
    QMap<QString, int> outcomes;
    for (int i = 0; i < 4000; ++i) {
        const QString text = random.next(i % 10 == 0 ? 200 : 12);
        SCOPED_TRACE(text.toStdString());
        for (TInterpreter* interpreter : {static_cast<TInterpreter*>(&game), &plain}) {
            const QString first = outcome(*interpreter, text);
            EXPECT_EQ(outcome(*interpreter, text), first);
            ++outcomes[first];
            EXPECT_DOUBLE_EQ(interpreter->Evaluate("2*(3+4)"), 14);
        }
    }
    // The inputs reached every kind of outcome, so the loop tried more than the tokenizer's errors.
    EXPECT_GT(outcomes.value("value"), 100);
    EXPECT_GT(outcomes.value("error"), 100);
    EXPECT_GT(outcomes.value("no number"), 0);
}

} // namespace
