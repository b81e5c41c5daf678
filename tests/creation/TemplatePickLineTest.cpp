/*
 * Tests TemplatePickLine, the reader and writer of one template pick line,
 * KIND(condition)=element|element. The condition is a count or COST= points. An element is an item
 * code with an optional {description}, a group key, or a nested list whose parts are joined by
 * middle dots. Read returns Read, Skipped with no problem text, or Reported with the text set.
 * Write and WriteNested build lines that read back to the same parts. KindOf, SplitItem,
 * SplitNested and KindWord are also tested on their own.
 */
#include "creation/TemplatePickLine.h"

#include <gtest/gtest.h>

namespace {

using Kind = TemplatePickLine::ElementKind;
using Result = TemplatePickLine::ReadResult;

// Traced cases: "COST=-25" sets countMode false with number -25. Elements are trimmed. "A(1)="
// gives one empty element. The unknown kind Q still reads, and " +3 " gives 3. A missing or
// unclosed bracket is skipped silently. Lowercase "cost=5", a letter, an empty, a decimal or an
// overlong number is reported.
TEST(TemplatePickLine, ReadsTheKindTheConditionAndTrimmedElements) {
    const struct {
        const char* line;
        Result result;
        const char* kind;
        bool countMode;
        int number;
        QStringList elements;
    } cases[] = {
        {"D(COST=-25)=40|41|(1)=42\u00B743", Result::Read, "D", false, -25, {"40", "41", "(1)=42\u00B743"}},
        {"A(1)=10|12{Pistol}|AG1", Result::Read, "A", true, 1, {"10", "12{Pistol}", "AG1"}},
        {"PS(2)= 100 | 101 ", Result::Read, "PS", true, 2, {"100", "101"}},
        {"A(1)=", Result::Read, "A", true, 1, {""}},
        {"Q(1)=5", Result::Read, "Q", true, 1, {"5"}},
        {"S( +3 )=7", Result::Read, "S", true, 3, {"7"}},
        {"A(cost=5)=7", Result::Reported, "", true, 0, {}},
        {"A1=10", Result::Skipped, "", true, 0, {}},
        {"A(1=10", Result::Skipped, "", true, 0, {}},
        {"A(x)=10", Result::Reported, "", true, 0, {}},
        {"A()=10", Result::Reported, "", true, 0, {}},
        {"A(COST=1.5)=10", Result::Reported, "", true, 0, {}},
        {"A(99999999999)=10", Result::Reported, "", true, 0, {}},
    };
    for (const auto& c : cases) {
        TemplatePickLine line;
        QString problem;
        const Result result = TemplatePickLine::Read(QString::fromUtf8(c.line), line, problem);
        EXPECT_EQ(result, c.result) << c.line;
        if (result != Result::Read) {
            // The problem text is empty exactly when the line was skipped.
            EXPECT_EQ(problem.isEmpty(), result == Result::Skipped) << c.line;
            continue;
        }
        EXPECT_EQ(line.kind, QString::fromLatin1(c.kind)) << c.line;
        EXPECT_EQ(line.countMode, c.countMode) << c.line;
        EXPECT_EQ(line.number, c.number) << c.line;
        EXPECT_EQ(line.elements, c.elements) << c.line;
    }
}

TEST(TemplatePickLine, ABadNumberIsReportedNamingTheLine) {
    TemplatePickLine line;
    QString problem;
    ASSERT_EQ(TemplatePickLine::Read("A(x)=10", line, problem), Result::Reported);
    // The message quotes the whole line and the text that failed as a number, even when that text
    // is empty.
    EXPECT_EQ(problem, "The pick line \"A(x)=10\" of this template was skipped: \"x\" is not a whole number.");
    ASSERT_EQ(TemplatePickLine::Read("A()=10", line, problem), Result::Reported);
    EXPECT_EQ(problem, "The pick line \"A()=10\" of this template was skipped: \"\" is not a whole number.");
}

TEST(TemplatePickLine, ElementKindsAndItems) {
    const struct {
        const char* element;
        Kind kind;
    } kinds[] = {{"5{Gold}", Kind::Item}, {"12", Kind::Item},     {"AG1", Kind::Group}, {"PSG12", Kind::Group},
                 {"(1)=42\u00B743", Kind::Nested}, {"SG1", Kind::Group}, {"", Kind::Group}};
    for (const auto& k : kinds)
        EXPECT_EQ(TemplatePickLine::KindOf(QString::fromUtf8(k.element)), k.kind) << k.element;
    EXPECT_TRUE(TemplatePickLine::IsTemplateGroupKey("AG1"));
    EXPECT_FALSE(TemplatePickLine::IsTemplateGroupKey("5{Gold}"));

    QString code, description;
    // The code is trimmed, while the description keeps its inner blanks, which is why the check
    // trims it first.
    TemplatePickLine::SplitItem("12{ Pistol }", code, description);
    EXPECT_EQ(code, "12");
    EXPECT_EQ(description.trimmed(), "Pistol");
    // Without braces the description is empty, and blanks around the code are dropped.
    TemplatePickLine::SplitItem(" 40 ", code, description);
    EXPECT_EQ(code, "40");
    EXPECT_EQ(description, "");
}

TEST(TemplatePickLine, NestedListsSplitAtTheirBracketAndBecomeLines) {
    QString condition;
    QStringList elements;
    // The condition runs through the closing bracket when "=" follows. The rest splits at the
    // middle dots, and the parts are trimmed.
    TemplatePickLine::SplitNested(QString::fromUtf8("(COST=-10)=42 \u00B7 43"), condition, elements);
    EXPECT_EQ(condition, "(COST=-10)");
    EXPECT_EQ(elements, QStringList({"42", "43"}));
    // Without "=" after the bracket there is no condition, and the bracket stays in the first
    // element.
    TemplatePickLine::SplitNested(QString::fromUtf8("(1)42\u00B743"), condition, elements);
    EXPECT_EQ(condition, "");
    EXPECT_EQ(elements, QStringList({"(1)42", "43"}));
    // The kind is put in front, and the middle dots become bars.
    EXPECT_EQ(TemplatePickLine::NestedPickToLine("D", QString::fromUtf8("(1)=42\u00B743")), "D(1)=42|43");
}

TEST(TemplatePickLine, AWrittenLineReadsBackToItsParts) {
    // The false flag means count mode, so no COST= prefix is written.
    const QString nested = TemplatePickLine::WriteNested(false, "1", {"42", "AG2"});
    EXPECT_EQ(nested, QString::fromUtf8("(1)=42\u00B7AG2"));
    const QString text = TemplatePickLine::Write("D", true, "-25", {"40", "41{Left}", nested});
    EXPECT_EQ(text, QString::fromUtf8("D(COST=-25)=40|41{Left}|(1)=42\u00B7AG2"));
    TemplatePickLine line;
    QString problem;
    ASSERT_EQ(TemplatePickLine::Read(text, line, problem), Result::Read);
    EXPECT_EQ(line.kind, "D");
    EXPECT_FALSE(line.countMode);
    EXPECT_EQ(line.number, -25);
    EXPECT_EQ(line.elements, QStringList({"40", "41{Left}", nested}));
}

TEST(TemplatePickLine, KindWords) {
    // Any other kind, lowercase "ps" included, reads as "Unknown [kind]", so kinds match
    // case-sensitively.
    const std::pair<const char*, const char*> words[] = {
        {"A", "advantages"},       {"D", "disadvantages"},       {"PS", "primary skills"}, {"SS", "secondary skills"},
        {"BS", "background skills"}, {"P", "psi powers"},       {"S", "spells"},          {"Q", "Unknown [Q]"},
        {"ps", "Unknown [ps]"}};
    for (const auto& [kind, word] : words)
        EXPECT_EQ(TemplatePickLine::KindWord(kind), word) << kind;
    EXPECT_TRUE(TemplatePickLine::IsAdvDisadKind("D"));
    EXPECT_FALSE(TemplatePickLine::IsAdvDisadKind("Q"));
}

} // namespace
