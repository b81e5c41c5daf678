#include "shell/ImmediateShow.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QWidget>
#include <QWindow>

void ImmediateShow::show(QWidget* window) {
    // A window shown again (the information box with a new text) comes to the front; a new one is there already.
    if (window->isVisible())
        window->raise();
    window->show();
    const QDeadlineTimer deadline(500);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    while (window->windowHandle() && !window->windowHandle()->isExposed() && !deadline.hasExpired()) {
        QThread::msleep(5);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    window->repaint();
}
