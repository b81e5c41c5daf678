#include "shell/AfterFirstPaint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

// Watches the window for its first paint, posts the work then and goes; a child of the window, so it goes with it.
class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(QWidget* window, std::function<void()> work)
        : QObject(window), window(window), work(std::move(work)) {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window && event->type() == QEvent::Paint) {
            window->removeEventFilter(this);
            // Posted: the painting and the hand-over of the picture to the window system end first.
            QTimer::singleShot(0, window, std::move(work));
            deleteLater();
        }
        return false;
    }

private:
    QWidget* window;
    std::function<void()> work;
};

} // namespace

void AfterFirstPaint::run(QWidget* window, std::function<void()> work) {
    new FirstPaintWatch(window, std::move(work));
}
