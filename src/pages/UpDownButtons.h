#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

// The small up and down arrows beside a number edit. A click on them keeps the focus in the edit; a step gives the
// edit the focus, moves its number by one within the range and reports the new text with `stepped`; the arrow keys in
// the edit step the same way. What the user types into the edit is not limited by the range: a number outside it
// steps back into the range.
class UpDownButtons : public QWidget {
    Q_OBJECT

public:
    UpDownButtons(QLineEdit& edit, int minimum, int maximum, QWidget* parent = nullptr);

    int Min() const { return minimum; }
    int Max() const { return maximum; }
    // The number after one step up (+1) or down (-1) from the edit's number; the same number when the step would
    // leave the range from inside it. A text that is no number counts as the minimum.
    static int steppedValue(const QString& text, int step, int minimum, int maximum);
    // Steps the edit as a click on the arrow does.
    void step(int direction);

    QToolButton* btnUp = nullptr;
    QToolButton* btnDown = nullptr;

Q_SIGNALS:
    // The edit shows a new number after a step.
    void stepped();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit& edit;
    int minimum;
    int maximum;
};
