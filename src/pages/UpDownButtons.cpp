/*
 * Builds two auto-repeating arrow buttons, stacked with no margins or spacing, that step the edit
 * by +1 or -1. An event filter on the edit catches its Up and Down keys and steps the same way.
 * Each step that changes the text emits stepped.
 */
#include "pages/UpDownButtons.h"

#include "datastore/text/UDFs.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

UpDownButtons::UpDownButtons(QLineEdit& edit, int minimum, int maximum, QWidget* parent)
    : QWidget(parent), edit(edit), minimum(minimum), maximum(maximum) {
    auto makeArrow = [this](Qt::ArrowType arrow, int direction) {
        auto* button = new QToolButton(this);
        button->setArrowType(arrow);
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setFixedSize(16, 11);
        connect(button, &QToolButton::clicked, this, [this, direction] { step(direction); });
        return button;
    };
    btnUp = makeArrow(Qt::UpArrow, 1);
    btnDown = makeArrow(Qt::DownArrow, -1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(btnUp);
    layout->addWidget(btnDown);
    // A click on an arrow leaves the focus in the edit: the arrows themselves never take it, and the click would
    // otherwise give it to the nearest parent that does.
    setFocusPolicy(Qt::ClickFocus);
    setFocusProxy(&edit);
    edit.installEventFilter(this);
}

int UpDownButtons::steppedValue(const QString& text, int step, int minimum, int maximum) {
    // Clamps before stepping. In 1..10, "12" gives 10 without a step, "10" plus 1 stays 10, and
    // "5" plus 1 gives 6.
    const int value = TextToIntDef(text.trimmed(), minimum);
    if (value < minimum)
        return minimum;
    if (value > maximum)
        return maximum;
    // The sum is widened so that INT_MAX plus one cannot overflow.
    const long long next = static_cast<long long>(value) + step;
    return next < minimum || next > maximum ? value : static_cast<int>(next);
}

void UpDownButtons::step(int direction) {
    // A disabled or read-only edit neither changes nor takes the focus.
    if (!isEnabled() || edit.isReadOnly())
        return;
    edit.setFocus();
    const QString text = QString::number(steppedValue(edit.text(), direction, minimum, maximum));
    // At a limit the text is unchanged, so no stepped signal is sent.
    if (text == edit.text())
        return;
    edit.setText(text);
    Q_EMIT stepped();
}

bool UpDownButtons::eventFilter(QObject* watched, QEvent* event) {
    // While the arrows are hidden, Up and Down reach the edit as usual.
    if (watched == &edit && event->type() == QEvent::KeyPress && !isHidden()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            step(key == Qt::Key_Up ? 1 : -1);
            // Returning true consumes the key, so the edit does not also handle it.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
