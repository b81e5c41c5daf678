/*
 * Installs one application-wide event filter that fits framed windows onto their screen on every
 * Show and once more on the first WindowActivate. A dynamic property marks each window after that
 * first activation fit, so later activations skip it.
 */
#include "datastore/ui/FramesOnScreen.h"

#include "datastore/ui/FormPlacement.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace {

// Set on a window once its frame was fitted at its first activation.
constexpr char fittedProperty[] = "qiroFrameFitted";

bool isFramedWindow(const QWidget* widget) {
    if (!widget->isWindow())
        return false;
    switch (widget->windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
    case Qt::Desktop:
        return false;
    default:
        return true;
    }
}

} // namespace

void FramesOnScreen::install() {
    auto* app = QCoreApplication::instance();
    // A FramesOnScreen child of the application means the filter is installed, so repeated calls
    // add no second one.
    if (!app || app->findChild<FramesOnScreen*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    app->installEventFilter(new FramesOnScreen(app));
}

bool FramesOnScreen::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type == QEvent::Show || type == QEvent::WindowActivate) && watched->isWidgetType()) {
        auto* window = static_cast<QWidget*>(watched);
        if (isFramedWindow(window)) {
            if (type == QEvent::Show)
                KeepFrameOnScreen(window);
            else if (!window->property(fittedProperty).toBool()) {
                window->setProperty(fittedProperty, true);
                KeepFrameOnScreen(window);
            }
        }
    }
    // The event is never consumed; it always goes on to its receiver.
    return QObject::eventFilter(watched, event);
}
