/*
 * Tests the formula interpreter. Parameterized tables check the values of arithmetic, signs,
 * blanks and variables, the exact messages raised as EvaluationError or ConversionError, and the
 * token kinds and levels that Tokenize and DumpTokens report. RecordingInterpreter overrides
 * CallFunction to log each call's name and argument texts and to return scripted answers. That
 * lets the tests see the order of nested calls and how values are turned into argument texts.
 * Further tests check that an error empties the token list, that variables match without case,
 * that EvaluateNested calls no functions, and that NumberText and QuotedString read back
 * unchanged.
 */
#include "model/TInterpreter.h"

#include "PinnedLocale.h"
#include "datastore/text/ConversionError.h"
#include "model/EvaluationError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <utility>

namespace {

// Records every function call and answers each with the next scripted value (1 when none is left).
class RecordingInterpreter : public TInterpreter {
public:
    // The call is logged before it is answered, so the log holds every call even when the default
    // answer is used. Answers are consumed in call order, and inner calls run first, so the first
    // answer goes to the innermost call.
    double CallFunction(const QString& name, const QStringList& arguments) override {
        calls.append({name, arguments});
        return answers.isEmpty() ? 1.0 : answers.takeFirst();
    }

    // Each entry holds the function name as the interpreter passes it and the argument texts, in
    // the order the calls were made. Tests compare these with exact strings.
    QList<std::pair<QString, QStringList>> calls;
    // Scripted return values, taken from the front. Once the list is empty, each further call
    // gives 1.0.
    QList<double> answers;
};

// Returns the EvaluationError message, or "<no error>" when evaluation succeeds, so tables can
// compare messages as plain strings. Any other exception type, such as ConversionError, is not
// caught here and fails the calling test.
QString errorOf(TInterpreter& interpreter, const QString& text) {
    try {
        interpreter.Evaluate(text);
    } catch (const EvaluationError& error) {
        return error.message();
    }
    return QStringLiteral("<no error>");
}

// A formula text and the value it must give with ST set to 10 and DX set to 12.
struct ValueCase {
    const char* text;
    double value;
};

// gtest uses this to name a failing parameter by its formula instead of dumping the struct's
// bytes.
void PrintTo(const ValueCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class InterpreterValues : public ::testing::TestWithParam<ValueCase> {};

TEST_P(InterpreterValues, EvaluatesToTheValue) {
    TInterpreter interpreter;
    interpreter.SetVariable(QStringLiteral("ST"), 10);
    interpreter.SetVariable(QStringLiteral("DX"), 12);
    // EXPECT_DOUBLE_EQ allows a few ulps, so results such as "Dx/sT" (12/10) and "0.1+0.2" are
    // compared with the C++ double result rather than an exact decimal.
    EXPECT_DOUBLE_EQ(interpreter.Evaluate(QString::fromUtf8(GetParam().text)), GetParam().value) << GetParam().text;
}

// These cases check precedence ("5-2*3" gives -1), left association ("8-2-1" gives 5, "16/4/2"
// gives 2) and a minus after an operator read as a sign ("2--3" gives 5). They also check numbers
// with a leading dot or leading zeros.
INSTANTIATE_TEST_SUITE_P(Arithmetic, InterpreterValues,
                         ::testing::Values(ValueCase{"7", 7}, ValueCase{"5-2*3", -1}, ValueCase{"(5-2)*3", 9},
                                           ValueCase{"10/4", 2.5}, ValueCase{"2*-3", -6}, ValueCase{"-5", -5},
                                           ValueCase{"-5+2", -3}, ValueCase{"2--3", 5}, ValueCase{"2+-3", -1},
                                           ValueCase{"8-2-1", 5}, ValueCase{"16/4/2", 2}, ValueCase{"1+2*3-4/2", 5},
                                           ValueCase{"((1+2)*(3+4))", 21}, ValueCase{"2 * ( 3 + 4 ) * 5", 70},
                                           ValueCase{".5*4", 2}, ValueCase{"1.25+1", 2.25},
                                           ValueCase{"0.1+0.2", 0.1 + 0.2}, ValueCase{"007", 7},
                                           ValueCase{"(((4)))", 4}));

// A minus right after an opening bracket is a sign; blanks include CR, LF and TAB; an empty text is 0.
INSTANTIATE_TEST_SUITE_P(SignsBlanksAndEmpty, InterpreterValues,
                         ::testing::Values(ValueCase{"(-5)", -5}, ValueCase{"(-5)+(-3)", -8}, ValueCase{"2*(-3+1)", -4},
                                           ValueCase{"(+5)", 5}, ValueCase{"(-ST)", -10}, ValueCase{"\t1\r\n+\r\n2", 3},
                                           ValueCase{"", 0}, ValueCase{"   ", 0}, ValueCase{"()", 0}));

// Names match without case: "Dx/sT" is 12/10 = 1.2. An unknown name reads as 0: "Unknown+1" gives
// 1, and "ST_2" is a name of its own, not ST, so it gives 0.
INSTANTIATE_TEST_SUITE_P(Variables, InterpreterValues,
                         ::testing::Values(ValueCase{"ST-4", 6}, ValueCase{"st*2", 20}, ValueCase{"Dx/sT", 1.2},
                                           ValueCase{"Unknown+1", 1}, ValueCase{"ST_2", 0},
                                           ValueCase{"(ST+DX)/2", 11}));

struct ErrorCase {
    const char* text;
    const char* message;
};

void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

// Each case runs on a fresh base interpreter with no variables set and no functions.
class InterpreterErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(InterpreterErrors, RaisesTheMessage) {
    TInterpreter interpreter;
    EXPECT_EQ(errorOf(interpreter, QString::fromUtf8(GetParam().text)), QString::fromUtf8(GetParam().message))
        << GetParam().text;
}

// Positions count from 1 and point at the offending character: "5>3" fails at 2 on '>', "1+2;" at
// 4 on ';', "1..2" at 3 on the second dot. "MAX(1,2" reports the missing bracket rather than the
// missing functions. "-ST" fails where "-5" does not, so a leading minus is folded only into a
// number.
INSTANTIATE_TEST_SUITE_P(
    Messages, InterpreterErrors,
    ::testing::Values(ErrorCase{"MAX(1,2)", "No functions defined!"}, ErrorCase{"(1+2", "Missing closing bracket(s)"},
                      ErrorCase{"MAX(1,2", "Missing closing bracket(s)"},
                      ErrorCase{"1+2)", "Too many closing bracket(s)"}, ErrorCase{"2 3", "Missing operator?"},
                      ErrorCase{"ST DX", "Missing operator?"}, ErrorCase{"1..2", "Invalid float at 3"},
                      ErrorCase{"ST.X", "Invalid name at 3"}, ErrorCase{"5>3", "Syntax error at 2"},
                      ErrorCase{"5 & 3", "Syntax error at 3"}, ErrorCase{"1+2;", "Syntax error at 4"},
                      ErrorCase{"2x", "Syntax error at 2"}, ErrorCase{"5(", "Syntax error at 2"},
                      ErrorCase{"1\"a\"", "Syntax error at 2"}, ErrorCase{"A\"b\"", "Syntax error at 2"},
                      ErrorCase{"1/0", "Division by zero"}, ErrorCase{"1/(2-2)", "Division by zero"},
                      ErrorCase{"*5", "Missing left token for operator"},
                      ErrorCase{"-ST", "Missing left token for operator"},
                      ErrorCase{"5*", "Missing right token for operator"},
                      ErrorCase{"1)+(2", "Missing open bracket?"}));

// A text that is not a number where a number is read passes the conversion error unchanged.
TEST(InterpreterErrors, OperandThatIsNoNumberRaisesTheConversionError) {
    // Both texts reach the number conversion: a quoted string used as an operand, and a lone "-"
    // between an operator and a name. Each expected message quotes the text that failed.
    const QList<std::pair<QString, QString>> cases{
        {"\"abc\"+1", "'abc' is not a valid floating point value"},
        {"2*-ST", "'-' is not a valid floating point value"},
    };
    for (const auto& [text, message] : cases) {
        TInterpreter interpreter;
        try {
            interpreter.Evaluate(text);
            ADD_FAILURE() << "no error for " << text.toStdString();
        } catch (const ConversionError& error) {
            EXPECT_EQ(error.message(), message);
        }
        // A ConversionError also leaves the token list empty, like an EvaluationError does.
        EXPECT_TRUE(interpreter.Tokens().empty());
    }
}

TEST(InterpreterLocale, NumbersUseTheDotUnderAnyLocale) {
    // The German locale uses a comma as its decimal separator, so these checks show that formulas
    // still read dots and that argument texts are still written with dots.
    PinnedLocale german(QStringLiteral("de_DE"));
    RecordingInterpreter interpreter;
    interpreter.SetVariable(QStringLiteral("ST"), 2.5);
    // 10/4 + 1.5 + 2.5 = 6.5. Every term is exact in binary, so EXPECT_EQ can compare exactly.
    EXPECT_EQ(interpreter.Evaluate(QStringLiteral("10/4 + 1.5 + ST")), 6.5);
    interpreter.Evaluate(QStringLiteral("F(1/4, ST)"));
    ASSERT_EQ(interpreter.calls.size(), 1);
    // Arguments reach CallFunction as texts of their evaluated values: 1/4 becomes "0.25" and ST
    // becomes "2.5".
    EXPECT_EQ(interpreter.calls[0].second, (QStringList{"0.25", "2.5"}));
    EXPECT_EQ(interpreter.EvaluateNested(QStringLiteral("0.25*ST")), 0.625);
}

TEST(InterpreterTokens, TraceListsTextKindAndLevelPerToken) {
    TInterpreter interpreter;
    QStringList lines{QStringLiteral("kept")};
    // EvaluateTraced adds one line per token after the lines already present. Each line is the
    // text, the kind and the level, separated by TABs. The '+' sits at level 1 and the numbers at
    // level 0.
    EXPECT_EQ(interpreter.EvaluateTraced(QStringLiteral("1+2"), lines), 3);
    EXPECT_EQ(lines, (QStringList{"kept", "1\tttInteger\t0", "+\tttOperator\t1", "2\tttInteger\t0"}));
    EXPECT_TRUE(interpreter.Tokens().empty());
}

// The level that Tokenize must return and the exact lines DumpTokens must produce.
struct LevelCase {
    const char* text;
    int highest;
    QStringList dump;
};

void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class InterpreterLevels : public ::testing::TestWithParam<LevelCase> {};

TEST_P(InterpreterLevels, TokenizesWithKindsAndLevels) {
    TInterpreter interpreter;
    // Tokenize returns the highest level among the tokens, for example 7 for the '*' inside MAX's
    // brackets.
    EXPECT_EQ(interpreter.Tokenize(QString::fromUtf8(GetParam().text)), GetParam().highest);
    QStringList lines;
    interpreter.DumpTokens(lines);
    EXPECT_EQ(lines, GetParam().dump);
}

// The dumps show that each bracket pair raises the base level of its contents by 5. '+' and '-'
// sit 1 above their base and '*' and '/' sit 2 above it, so the '*' inside MAX is 5+2 = 7. A
// function name sits 3 above its base: 3 at the top and 8 inside one bracket. An opening bracket
// carries the outer base and a closing bracket the inner one. "2*-3" folds the sign into the
// number, while "(-5)" keeps '-' as an operator at 6.
INSTANTIATE_TEST_SUITE_P(
    Formulas, InterpreterLevels,
    ::testing::Values(
        LevelCase{"MAX(1,2*X)",
                  7,
                  {"MAX\tttFunctionName\t3", "(\tttOpenBracket\t0", "1\tttInteger\t5", ",\tttParamSep\t5",
                   "2\tttInteger\t5", "*\tttOperator\t7", "X\tttVarName\t5", ")\tttCloseBracket\t5"}},
        // A name followed by blanks and a bracket is still a function; its letters after the first keep their case.
        LevelCase{"skillLevel (\"Lore: Sea\") / 2.0",
                  5,
                  {"SkillLevel\tttFunctionName\t3", "(\tttOpenBracket\t0", "Lore: Sea\tttString\t5",
                   ")\tttCloseBracket\t5", "/\tttOperator\t2", "2.0\tttFloat\t0"}},
        LevelCase{"2*-3", 2, {"2\tttInteger\t0", "*\tttOperator\t2", "-3\tttInteger\t0"}},
        LevelCase{"-5", 0, {"-5\tttInteger\t0"}}, LevelCase{".5", 0, {"0.5\tttFloat\t0"}},
        LevelCase{"(-5)", 6, {"(\tttOpenBracket\t0", "-\tttOperator\t6", "5\tttInteger\t5", ")\tttCloseBracket\t5"}},
        LevelCase{"a(b(1))",
                  10,
                  {"A\tttFunctionName\t3", "(\tttOpenBracket\t0", "B\tttFunctionName\t8", "(\tttOpenBracket\t5",
                   "1\tttInteger\t10", ")\tttCloseBracket\t10", ")\tttCloseBracket\t5"}}));

// The error can come from Evaluate or from Tokenize alone. Either way the token list is left empty
// and the next formula evaluates normally.
TEST(InterpreterTokens, ErrorFreesTheTokensAndLeavesTheInterpreterReady) {
    TInterpreter interpreter;
    EXPECT_EQ(errorOf(interpreter, QStringLiteral("1/0")), QStringLiteral("Division by zero"));
    EXPECT_TRUE(interpreter.Tokens().empty());
    EXPECT_THROW(interpreter.Tokenize(QStringLiteral("1+(2")), EvaluationError);
    EXPECT_TRUE(interpreter.Tokens().empty());
    EXPECT_EQ(interpreter.Evaluate(QStringLiteral("1+1")), 2);
}

TEST(InterpreterVariables, AreMatchedWithoutCase) {
    TInterpreter interpreter;
    interpreter.SetVariable(QStringLiteral("St"), 10);
    EXPECT_EQ(interpreter.GetVariable(QStringLiteral("ST")), 10);
    // A name that differs only in case overwrites the same variable rather than adding a second
    // one.
    interpreter.SetVariable(QStringLiteral("sT"), 12.25);
    EXPECT_EQ(interpreter.GetVariable(QStringLiteral("st")), 12.25);
    EXPECT_EQ(interpreter.Evaluate(QStringLiteral("ST")), 12.25);
    // A variable that was never set reads as 0.
    EXPECT_EQ(interpreter.GetVariable(QStringLiteral("IQ")), 0);
}

TEST(InterpreterNested, UsesACopyOfTheVariablesAndNoFunctions) {
    RecordingInterpreter interpreter;
    interpreter.SetVariable(QStringLiteral("ST"), 10);
    // The nested evaluation still sees ST through the name "st". A plain Evaluate afterwards keeps
    // working.
    EXPECT_EQ(interpreter.EvaluateNested(QStringLiteral("st*2")), 20);
    EXPECT_EQ(errorOf(interpreter, QStringLiteral("1+1")), QStringLiteral("<no error>"));
    try {
        interpreter.EvaluateNested(QStringLiteral("F(1)"));
        ADD_FAILURE() << "no error";
    } catch (const EvaluationError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("No functions defined!"));
    }
    // Nested evaluation raised its error without ever reaching the CallFunction override.
    EXPECT_TRUE(interpreter.calls.isEmpty());
}

TEST(InterpreterFunctions, ReceiveValuesAndStringsAsTexts) {
    RecordingInterpreter interpreter;
    interpreter.SetVariable(QStringLiteral("ST"), 10);
    interpreter.answers = {4};
    // F answers 4, so 2*4+1 = 9. The expected arguments show that each one is evaluated first and
    // then written in fixed notation ("0.00001", not an exponent form). The string comes without
    // its quotes, and "2+3" arrives as "5".
    EXPECT_EQ(interpreter.Evaluate(QStringLiteral("2*F(1/4, st, 0.00001*1, \"Brawling\", -1, 2+3)+1")), 9);
    ASSERT_EQ(interpreter.calls.size(), 1);
    EXPECT_EQ(interpreter.calls[0].first, QStringLiteral("F"));
    EXPECT_EQ(interpreter.calls[0].second, (QStringList{"0.25", "10", "0.00001", "Brawling", "-1", "5"}));
}

TEST(InterpreterFunctions, InnerCallsComeFirstAndPassTheirValue) {
    RecordingInterpreter interpreter;
    interpreter.answers = {2.5, 7};
    // Inner runs first and takes the answer 2.5. Outer then receives "2.5" and answers 7, giving 7
    // - 1 = 6.
    EXPECT_EQ(interpreter.Evaluate(QStringLiteral("Outer(Inner(\"x\"), 3) - 1")), 6);
    ASSERT_EQ(interpreter.calls.size(), 2);
    EXPECT_EQ(interpreter.calls[0], std::make_pair(QStringLiteral("Inner"), QStringList{"x"}));
    EXPECT_EQ(interpreter.calls[1], std::make_pair(QStringLiteral("Outer"), QStringList{"2.5", "3"}));
}

TEST(InterpreterFunctions, NameBeforeBlanksAndBracketIsCalledAtItsLevel) {
    RecordingInterpreter interpreter;
    interpreter.answers = {4};
    // "f" is still called as a function despite the blank before its bracket, and it arrives
    // uppercased as "F". With the answer 4 the formula gives 2*4 = 8.
    EXPECT_EQ(interpreter.Evaluate(QStringLiteral("2 * f (3)")), 8);
    ASSERT_EQ(interpreter.calls.size(), 1);
    EXPECT_EQ(interpreter.calls[0], std::make_pair(QStringLiteral("F"), QStringList{"3"}));
}

TEST(InterpreterFunctions, NegativeArgumentsAfterBracketOrSeparator) {
    RecordingInterpreter interpreter;
    interpreter.Evaluate(QStringLiteral("MAX(-1,2)"));
    interpreter.Evaluate(QStringLiteral("MAX(1,-2.5)"));
    // Empty brackets call the function with an empty argument list.
    interpreter.Evaluate(QStringLiteral("f()"));
    ASSERT_EQ(interpreter.calls.size(), 3);
    EXPECT_EQ(interpreter.calls[0].second, (QStringList{"-1", "2"}));
    EXPECT_EQ(interpreter.calls[1].second, (QStringList{"1", "-2.5"}));
    EXPECT_EQ(interpreter.calls[2], std::make_pair(QStringLiteral("F"), QStringList{}));
}

// String contents keep every character and their case; outer blanks are trimmed; \" and \\ are escapes.
TEST(InterpreterFunctions, StringArgumentsKeepTheirCharacters) {
    struct Case {
        QString literal;
        QString argument;
    };
    const QList<Case> cases{
        {QStringLiteral("\"Brawling\""), QStringLiteral("Brawling")},
        {QStringLiteral("\"Lore: Sea's & Sky\""), QStringLiteral("Lore: Sea's & Sky")},
        {QStringLiteral("\"  padded\t\""), QStringLiteral("padded")},
        {QStringLiteral("\"a\\\"b\\\"\""), QStringLiteral("a\"b\"")},
        {QStringLiteral("\"C:\\temp\""), QStringLiteral("C:\\temp")},
        {QStringLiteral("\"a\\\\\""), QStringLiteral("a\\")},
        {QStringLiteral("\"(1+2), x\""), QStringLiteral("(1+2), x")},
    };
    for (const Case& c : cases) {
        RecordingInterpreter interpreter;
        interpreter.Evaluate(QStringLiteral("SKILLLEVEL(") + c.literal + u')');
        ASSERT_EQ(interpreter.calls.size(), 1) << c.literal.toStdString();
        EXPECT_EQ(interpreter.calls[0].second, QStringList{c.argument}) << c.literal.toStdString();
    }
}

TEST(InterpreterFunctions, QuotedStringReadsBackUnchanged) {
    // QuotedString must escape quotes and backslashes, including a trailing backslash, so that the
    // function receives exactly the original text.
    const QStringList texts{"Karate", "Lore: \"Sea\"", "Back\\slash\\", "a\\\"b", "O'Neil & Co."};
    for (const QString& text : texts) {
        RecordingInterpreter interpreter;
        interpreter.Evaluate(QStringLiteral("F(") + TInterpreter::QuotedString(text) + QStringLiteral(")"));
        ASSERT_EQ(interpreter.calls.size(), 1);
        EXPECT_EQ(interpreter.calls[0].second, QStringList{text}) << text.toStdString();
    }
}

TEST(InterpreterNumberText, IsPlainFixedNotationThatReadsBack) {
    // Each value has one expected text: fixed notation with no exponent, and -0.0 written as "0".
    // 1e21 is written out in full and 1/3 with sixteen threes.
    const QList<std::pair<double, QString>> cases{
        {0.0, "0"},
        {-0.0, "0"},
        {2.5, "2.5"},
        {-1.5, "-1.5"},
        {12, "12"},
        {1e-7, "0.0000001"},
        {1e21, "1000000000000000000000"},
        {1.0 / 3, "0.3333333333333333"},
    };
    TInterpreter interpreter;
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(TInterpreter::NumberText(value), text);
        // The comparison is exact, so each text must read back to the identical double. -0.0
        // compares equal to the 0 it reads back as.
        EXPECT_EQ(interpreter.Evaluate(text), value) << text.toStdString();
    }
    // -2/3 has no expected text. Only the read-back is checked.
    EXPECT_EQ(interpreter.Evaluate(TInterpreter::NumberText(-2.0 / 3)), -2.0 / 3);
}

} // namespace

// A function value that is infinite or not a number makes the whole formula give not-a-number, wherever it stands;
// it is never handed on as a text ("inf") that would read back as a variable.
TEST(InterpreterNonFinite, AValueThatIsNoNumberAnywhereGivesNoNumber) {
    // The first answer feeds the first call. The 1.0 that follows would feed a second call, but
    // the check below expects none.
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* text;
        double answer;
    } cases[] = {{"F(1)", inf}, {"G(F(1),2)", inf}, {"G(F(1),2)", nan}, {"1/F(1)", inf},
                 {"0*F(1)", nan}, {"(((F(1))))+1", -inf}, {"F(1)-F(1)", inf}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        RecordingInterpreter interpreter;
        interpreter.answers = {c.answer, 1.0};
        // Plain arithmetic would give -inf for -inf+1 and 0 for 1/inf. Here both cases must still
        // give NaN, so any non-finite function value poisons the whole result.
        EXPECT_TRUE(std::isnan(interpreter.Evaluate(QString::fromUtf8(c.text))));
        // Only the innermost call ran: nothing was handed a text that reads as a variable.
        ASSERT_FALSE(interpreter.calls.isEmpty());
        EXPECT_EQ(interpreter.calls.size(), 1);
        // The interpreter is ready for the next formula.
        EXPECT_DOUBLE_EQ(interpreter.Evaluate(QStringLiteral("2*3")), 6);
    }
}

// Nesting takes no more than its length: deep brackets and deep calls give their values.
TEST(InterpreterNesting, DeepBracketsAndCallsGiveTheirValues) {
    // Depth 20000 checks that very deep brackets and calls still evaluate.
    for (const int depth : {1, 2, 300, 20000}) {
        SCOPED_TRACE(depth);
        TInterpreter plain;
        // With depth 2 the text is "((2+3))*2", which gives 10.
        EXPECT_DOUBLE_EQ(plain.Evaluate(QString(depth, u'(') + QStringLiteral("2+3") + QString(depth, u')') +
                                        QStringLiteral("*2")),
                         10);
        QString sums;
        for (int i = 0; i < depth; ++i)
            sums += QStringLiteral("1+(");
        // Depth 2 builds "1+(1+(1))", the sum of depth+1 ones, so 3.
        EXPECT_DOUBLE_EQ(plain.Evaluate(sums + QStringLiteral("1") + QString(depth, u')')), depth + 1);

        RecordingInterpreter calls;
        for (int i = 0; i < depth; ++i)
            calls.answers << i + 2.0;
        QString nested;
        for (int i = 0; i < depth; ++i)
            nested += QStringLiteral("F(");
        nested += QStringLiteral("7") + QString(depth, u')');
        // The outermost call runs last and takes the last answer, depth+1.
        EXPECT_DOUBLE_EQ(calls.Evaluate(nested), depth + 1.0);
        ASSERT_EQ(calls.calls.size(), depth);
        EXPECT_EQ(calls.calls.first().second, QStringList{"7"});
        // The outermost call receives the text of the previous answer, which is depth. At depth 1
        // the only call is the innermost one, so it receives "7".
        EXPECT_EQ(calls.calls.last().second, QStringList{depth == 1 ? QStringLiteral("7") : QString::number(depth)});
    }
}

// Messages that quote the formula quote at most 80 characters of it, unprintable characters escaped.
TEST(InterpreterErrors, MessagesQuoteAtMostEightyCharactersOfTheInput) {
    TInterpreter interpreter;
    // A 5000-character string operand, so that the conversion message has to cut its quote.
    const QString longString = QStringLiteral("\"") + QString(5000, u'a') + QStringLiteral("\"+1");
    try {
        interpreter.Evaluate(longString);
        ADD_FAILURE() << "no error";
    } catch (const ConversionError& error) {
        // The quote keeps the first 80 characters and marks the cut with "...".
        EXPECT_EQ(error.message(), "'" + QString(80, u'a') + "...' is not a valid floating point value");
    }
    try {
        // The tokenizer drops a control character from a string but keeps a TAB, which the message escapes.
        interpreter.Evaluate(QStringLiteral("\"a\tb\x01\"+1"));
        ADD_FAILURE() << "no error";
    } catch (const ConversionError& error) {
        // The \x01 has been dropped and the TAB is shown as \t.
        EXPECT_EQ(error.message(), "'a\\tb' is not a valid floating point value");
    }
}
