/*
 * Clears each button's size limits, takes the tallest size hint (but no less than least's height)
 * as the common height, and then gives each button the wider of its own hint and least's width.
 */
#include "shell/ToolbarButtons.h"

#include <QToolButton>
#include <algorithm>

int FitToolbarButtons(const QList<QToolButton*>& buttons, bool showLabels, QSize least) {
    // The size the font and the style ask for is measured afresh.
    for (QToolButton* button : buttons) {
        button->setMinimumSize(0, 0);
        button->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    int height = least.height();
    for (const QToolButton* button : buttons)
        height = std::max(height, button->sizeHint().height());
    // Example: least 24x24 with hints 30x20 and 50x28 gives sizes 30x28 and 50x28.
    for (QToolButton* button : buttons) {
        const int width = std::max(least.width(), button->sizeHint().width());
        if (showLabels) {
            button->setMinimumSize(width, height);
            button->setMaximumSize(QWIDGETSIZE_MAX, height);
        } else {
            button->setFixedSize(width, height);
        }
    }
    return height;
}
