#pragma once

#include <QDialog>

class QLabel;

// The information box shown without waiting while long work runs: no buttons, stays on top, centred on the screen.
// The user cannot close it; the code that showed it closes it when the work ends.
class TfrmActionMessage : public QDialog {
    Q_OBJECT
public:
    explicit TfrmActionMessage(QWidget* parent = nullptr);

    QLabel* lblMessage = nullptr;

    // Escape does not close the box.
    void reject() override;

protected:
    // Closing from the window's frame is refused; close() called by the program closes it.
    void closeEvent(QCloseEvent* event) override;
};
