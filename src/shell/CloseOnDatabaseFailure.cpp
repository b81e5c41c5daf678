/*
 * An event filter owned by the main window queues a close on each activation while a data module
 * exists and reports a failed open.
 */
#include "shell/CloseOnDatabaseFailure.h"

#include "datastore/TDM1.h"

#include <QEvent>
#include <QWidget>

CloseOnDatabaseFailure::CloseOnDatabaseFailure(QWidget* mainWindow) : QObject(mainWindow), window(mainWindow) {
    setObjectName(QStringLiteral("CloseOnDatabaseFailure"));
    mainWindow->installEventFilter(this);
}

void CloseOnDatabaseFailure::install(QWidget* mainWindow) {
    new CloseOnDatabaseFailure(mainWindow);
}

bool CloseOnDatabaseFailure::eventFilter(QObject* watched, QEvent* event) {
    // The close waits until the activation has been handled.
    if (watched == window && event->type() == QEvent::WindowActivate && DM1 && DM1->DatabaseOpenFailed)
        QMetaObject::invokeMethod(window, &QWidget::close, Qt::QueuedConnection);
    // The event always passes on, so the window still handles its activation.
    return QObject::eventFilter(watched, event);
}
