#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TPC;

// The dialog in which the user tries an expression against a character: the expression, the Evaluate button, the
// result, and the list of the functions a formula may call. The character is not owned; the main window hands over
// its current one, which must outlive the dialog.
class TfrmEvaluate : public QDialog {
    Q_OBJECT
public:
    explicit TfrmEvaluate(TPC& character, QWidget* parent = nullptr);

    // The function lines of Memo1: name and arguments, TAB, what the function gives.
    static const QStringList& FunctionLines();

    QLineEdit* edExpression = nullptr;
    QPushButton* btnEvaluate = nullptr;
    QLabel* lblResult = nullptr;
    QLabel* Label1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;

public Q_SLOTS:
    // Evaluates the expression against the character and shows the value in lblResult; an error is shown in an error
    // box and leaves lblResult as it was.
    void btnEvaluateClick();

private:
    TPC& pc;
};
