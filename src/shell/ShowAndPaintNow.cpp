#include "shell/ShowAndPaintNow.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QThread>
#include <QWidget>
#include <QWindow>

namespace {

// Notes whether the window itself was painted while it is being shown.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget* window) : window(window) { window->installEventFilter(this); }
    ~PaintWatch() override { window->removeEventFilter(this); }
    PaintWatch(const PaintWatch&) = delete;
    PaintWatch& operator=(const PaintWatch&) = delete;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window && event->type() == QEvent::Paint)
            painted = true;
        return false;
    }

    bool painted = false;

private:
    QWidget* window;
};

} // namespace

void ShowAndPaintNow::show(QWidget* window) {
    const PaintWatch watch(window);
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
    // Where the window system exposed it at once, the window was painted while it was shown: painting it again would
    // only draw the same picture twice.
    if (!watch.painted || !window->windowHandle() || !window->windowHandle()->isExposed())
        window->repaint();
}
