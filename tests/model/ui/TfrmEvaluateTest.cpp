/*
 * Drives the TfrmEvaluate dialog over a character with DX 12 and Brawling 10. Tests type into
 * edExpression with real key events, press btnEvaluate and read lblResult. They check the fixed
 * layout and the function list, result formatting under a pinned locale, and that an error
 * produces exactly one Error message through the fixture's services while the label keeps its last
 * value. Each line of FunctionLines is also tested against TQIROInterpreter for its argument
 * count.
 */
#include "CaseTable.h"
#include "CharacterFixture.h"
#include "PinnedLocale.h"

#include "model/EvaluationError.h"
#include "model/TQIROInterpreter.h"
#include "model/ui/TfrmEvaluate.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

namespace {

using namespace FixtureCatalog;

// The dialog shown over a character with DX 12 and Brawling at level 10.
class EvaluateDialog : public CharacterFixture {
protected:
    // The form is shown and waited on until exposed, so the simulated key and mouse events reach
    // it.
    void SetUp() override {
        CharacterFixture::SetUp();
        pc = newCharacter();
        pc->DX = 12;
        pc->Skills.Add({.code = QString::number(kBrawling), .level = 10});
        form = std::make_unique<TfrmEvaluate>(*pc);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    // The form is destroyed before the character it was built over.
    void TearDown() override {
        form.reset();
        pc.reset();
        CharacterFixture::TearDown();
    }

    template <typename T> T* control(const char* name) const {
        T* found = form->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // The edit starts with "5-2*3" and keyClicks appends, so the field is cleared first.
    void type(const QString& text) const {
        auto* edit = control<QLineEdit>("edExpression");
        edit->clear();
        QTest::keyClicks(edit, text);
    }

    // Types the expression and clicks Evaluate.
    void evaluate(const QString& text) const {
        type(text);
        QTest::mouseClick(control<QPushButton>("btnEvaluate"), Qt::LeftButton);
    }

    QString result() const { return control<QLabel>("lblResult")->text(); }

    std::unique_ptr<TPC> pc;
    std::unique_ptr<TfrmEvaluate> form;
};

TEST_F(EvaluateDialog, ShowsTheExpressionButtonAndFunctionList) {
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Evaluate Expression"));
    EXPECT_EQ(control<QLineEdit>("edExpression")->text(), QStringLiteral("5-2*3"));
    auto* button = control<QPushButton>("btnEvaluate");
    EXPECT_EQ(button->text(), QStringLiteral("Evaluate"));
    EXPECT_TRUE(button->isDefault());
    auto* label = control<QLabel>("Label1");
    EXPECT_EQ(label->text(), QStringLiteral("Available Functions:"));
    EXPECT_TRUE(label->font().bold());
    auto* memo = control<QPlainTextEdit>("Memo1");
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_EQ(memo->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(memo->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(memo->toPlainText().split(u'\n'), TfrmEvaluate::FunctionLines());
    EXPECT_EQ(TfrmEvaluate::FunctionLines().first(), QStringLiteral("Max(n1,n2)\tmaximum value"));
    EXPECT_EQ(TfrmEvaluate::FunctionLines().size(), 14);
}

// The untouched expression 5-2*3 evaluates to -1.
TEST_F(EvaluateDialog, TheInitialExpressionGivesMinusOne) {
    QTest::mouseClick(control<QPushButton>("btnEvaluate"), Qt::LeftButton);
    EXPECT_EQ(result(), QStringLiteral("-1"));
}

// Traces: Brawling's level 10 divided by 4 shows 2.5. HasSkill matches "brawling" regardless of
// case, so IIF gives DX, 12. 10 to the 20th shows as 1E20. 2/3 shows 15 significant digits. None
// of these raise a message.
TEST_F(EvaluateDialog, TypedExpressionIsEvaluatedAgainstTheCharacter) {
    PinnedLocale english(QStringLiteral("en_US"));
    const TextCase<QString> cases[] = {
        {"SkillLevel(\"Brawling\")/4", "2.5"},
        {"IIF(HasSkill(\"brawling\"), DX, 0)", "12"},
        {"POWER(10, 20)", "1E20"},
        {"2/3", "0.666666666666667"},
    };
    for (const auto& c : cases) {
        evaluate(c.text);
        EXPECT_EQ(result(), c.expected) << c.text.toStdString();
    }
    EXPECT_TRUE(services.messages().isEmpty());
}

// Return in the edit triggers the default Evaluate button, and DX/2 gives 6.
TEST_F(EvaluateDialog, ReturnInTheExpressionPressesEvaluate) {
    type(QStringLiteral("DX/2"));
    QTest::keyClick(control<QLineEdit>("edExpression"), Qt::Key_Return);
    EXPECT_EQ(result(), QStringLiteral("6"));
}

// Under de_DE, 10/4 shows with a comma as "2,5".
TEST_F(EvaluateDialog, ResultUsesTheLocalesDecimalSeparator) {
    PinnedLocale german(QStringLiteral("de_DE"));
    evaluate(QStringLiteral("10/4"));
    EXPECT_EQ(result(), QStringLiteral("2,5"));
}

// The first click sets the label to -1, so each failing expression must leave exactly that. Each
// case also must raise exactly one message, of kind Error, with the given text.
TEST_F(EvaluateDialog, AnErrorIsShownAndTheLastResultStays) {
    QTest::mouseClick(control<QPushButton>("btnEvaluate"), Qt::LeftButton);
    const TextCase<QString> cases[] = {
        {"MAX(1, 2", "Missing closing bracket(s)"},
        {"Foo(1)", "Unknown function: Foo"},
        {"MAX(1)", "Function MAX needs 2 arguments but was given 1"},
        {"\"abc\"+1", "'abc' is not a valid floating point value"},
    };
    for (const auto& c : cases) {
        services.calls.clear();
        evaluate(c.text);
        ASSERT_EQ(services.calls.size(), 1) << c.text.toStdString();
        EXPECT_EQ(services.calls[0].text, c.expected);
        EXPECT_EQ(services.calls[0].kind, Services::MessageKind::Error);
        EXPECT_EQ(result(), QStringLiteral("-1"));
    }
}

// Each listed function is one the interpreter knows, with the number of arguments the line shows.
TEST_F(EvaluateDialog, EveryListedFunctionTakesTheListedArguments) {
    // Captures the name and the text inside the first parentheses, followed by a tab and a
    // description. For "Max(n1,n2)\tmaximum value" the count is 2, so Max(1,1) must evaluate.
    // Max(1) must then throw an EvaluationError whose message starts with "Function Max ".
    static const QRegularExpression signature(QStringLiteral("^(\\w+)\\(([^)]*)\\)\t\\S"));
    TQIROInterpreter interpreter(*pc);
    for (const QString& line : TfrmEvaluate::FunctionLines()) {
        const QRegularExpressionMatch match = signature.match(line);
        ASSERT_TRUE(match.hasMatch()) << line.toStdString();
        const QString name = match.captured(1);
        const qsizetype count = match.captured(2).split(u',').size();
        QStringList arguments(count, QStringLiteral("1"));
        EXPECT_NO_THROW(interpreter.Evaluate(name + u'(' + arguments.join(u',') + u')')) << line.toStdString();
        // Dropping one argument gives a call with one fewer than listed.
        arguments.removeLast();
        try {
            interpreter.Evaluate(name + u'(' + arguments.join(u',') + u')');
            ADD_FAILURE() << "no error with too few arguments: " << line.toStdString();
        } catch (const EvaluationError& error) {
            EXPECT_TRUE(error.message().startsWith(QStringLiteral("Function ") + name + u' ')) << line.toStdString();
        }
    }
}

} // namespace
