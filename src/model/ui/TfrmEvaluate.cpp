/*
 * Builds the expression dialog in code: a line edit with a sample expression and a default
 * Evaluate button, a selectable result label, and a read-only list of formula functions whose
 * descriptions line up at one tab stop. The dialog is sized from the text width of the longest
 * function line and centred on its screen. Clicking Evaluate, or pressing Enter through the
 * default button, shows the text ExpressionResultText gives for the character. Any std::exception
 * that call raises goes to the shared error display instead of the label.
 */
#include "model/ui/TfrmEvaluate.h"

#include "datastore/platform/Services.h"
#include "model/ExpressionResultText.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <exception>

TfrmEvaluate::TfrmEvaluate(TPC& character, QWidget* parent) : QDialog(parent), pc(character) {
    setWindowTitle(QStringLiteral("Evaluate Expression"));

    edExpression = new QLineEdit(QStringLiteral("5-2*3"), this);
    edExpression->setObjectName(QStringLiteral("edExpression"));
    btnEvaluate = new QPushButton(QStringLiteral("Evaluate"), this);
    btnEvaluate->setObjectName(QStringLiteral("btnEvaluate"));
    btnEvaluate->setDefault(true);
    lblResult = new QLabel(this);
    lblResult->setObjectName(QStringLiteral("lblResult"));
    // Mouse selection lets the user copy the result while the label stays read-only.
    lblResult->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Label1 = new QLabel(QStringLiteral("Available Functions:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    // NoFocus keeps Tab moving only between the edit and the button, and NoWrap keeps each
    // function on one line so that its tab can align it.
    Memo1->setFocusPolicy(Qt::NoFocus);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setPlainText(FunctionLines().join(u'\n'));
    // One tab stop past the longest function name lines the descriptions up.
    const QFontMetrics metrics(Memo1->font());
    // The stop is measured in the memo's own font on the longest name plus padding, so every tab
    // in FunctionLines reaches the same column.
    Memo1->setTabStopDistance(metrics.horizontalAdvance(QStringLiteral("SkillInGroup(n1,n2)    ")));

    auto* expressionRow = new QHBoxLayout;
    expressionRow->addWidget(edExpression, 1);
    expressionRow->addWidget(btnEvaluate);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(expressionRow);
    layout->addWidget(lblResult);
    layout->addWidget(Label1);
    layout->addWidget(Memo1, 1);

    connect(btnEvaluate, &QPushButton::clicked, this, &TfrmEvaluate::btnEvaluateClick);

    // The width fits the longest full line plus four left margins; the height adds four text lines
    // to the layout's preferred height so more of the list shows.
    resize(metrics.horizontalAdvance(QStringLiteral("SkillInGroup(n1,n2)    return 1 if skill n1 is in skill group "
                                                    "n2")) +
               4 * layout->contentsMargins().left(),
           sizeHint().height() + metrics.lineSpacing() * 4);
    // screen() can be null, hence the check; the centring uses the screen's available area, not
    // its full geometry.
    if (const QScreen* display = screen())
        move(display->availableGeometry().center() - rect().center());
}

// Built once on first call and shared; these are display spellings, while the interpreter matches
// names without regard to case.
const QStringList& TfrmEvaluate::FunctionLines() {
    static const QStringList lines{
        QStringLiteral("Max(n1,n2)\tmaximum value"),
        QStringLiteral("Min(n1,n2)\tminimum value"),
        QStringLiteral("Equal(n1,n2)\tn1 is equal to n2"),
        QStringLiteral("LT(n1,n2)\tn1 less than n2"),
        QStringLiteral("LE(n1,n2)\tn1 less than or equal to n2"),
        QStringLiteral("GT(n1,n2)\tn1 greater than n2"),
        QStringLiteral("GE(n1,n2)\tn1 greater than or equal to n2"),
        QStringLiteral("IIF(n1,n2,n3)\tif n1 <> 0 then return n2 else return n3"),
        QStringLiteral("Power(n1,n2)\traise n1 to the power of n2"),
        QStringLiteral("RoundDown(n)\tround down value"),
        QStringLiteral("RoundUp(n)\tround up value"),
        QStringLiteral("SkillInGroup(n1,n2)\treturn 1 if skill n1 is in skill group n2"),
        QStringLiteral("SkillCost(n)\treturn cost of skill n"),
        QStringLiteral("SkillLevel(n)\treturn level of skill n"),
    };
    return lines;
}

void TfrmEvaluate::btnEvaluateClick() {
    // The text is set inside the handler, so a failing evaluation never reaches setText and the
    // previous result stays.
    Services::runShowingErrors<std::exception>(
        [&] { lblResult->setText(ExpressionResultText(pc, edExpression->text())); });
}
