/*
 * Holds one configuration update from the window's first close event, then drops it if the close
 * was refused.
 */
#include "shell/ClosingUpdate.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

ClosingUpdate::ClosingUpdate(QWidget* window, IniFile file) : window(window), file(std::move(file)) {
    window->installEventFilter(this);
}

bool ClosingUpdate::eventFilter(QObject* watched, QEvent* event) {
    // The !update test keeps a repeated close from opening a second update.
    if (watched == window && event->type() == QEvent::Close && !update) {
        update.emplace(file);
        QTimer::singleShot(0, this, &ClosingUpdate::endIfRefused);
    }
    return QObject::eventFilter(watched, event);
}

void ClosingUpdate::endIfRefused() {
    // A window still visible refused the close; resetting writes what was gathered.
    if (window && window->isVisible())
        update.reset();
}
