#pragma once

#include "PauseProbe.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

// For the start-up benchmark: writes "drawn" on the output once a window has first reached the screen with content,
// then "free" once the work the program posted until then (what it does once its window is drawn) has run and the
// interface waits for input, and then closes the window (leaves it open when QIRO_BENCH_KEEP_OPEN is set). After
// each paint of the window itself it looks at what the window system holds of the window: a
// window still black (nothing drawn yet) is waited for further. It watches from the application, ahead of the
// window's own watchers, so that the look comes before any work the program posts once its window is drawn.
class DrawnWindowReport : public QObject {
public:
    explicit DrawnWindowReport(QWidget* window) : window(window) {
        QCoreApplication::instance()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window && event->type() == QEvent::Paint && !reported)
            // After the paint: the picture is handed to the window system once the painting has ended.
            QTimer::singleShot(0, this, [this] { reportIfDrawn(); });
        return false;
    }

    // Whether most of the picture is not black.
    static bool hasContent(const QImage& image) {
        if (image.isNull())
            return false;
        const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
        qint64 lit = 0;
        for (int y = 0; y < rgb.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
            for (int x = 0; x < rgb.width(); ++x)
                lit += qGray(line[x]) > 16;
        }
        return lit * 2 > qint64(rgb.width()) * rgb.height();
    }

private:
    void reportIfDrawn() {
        if (reported || !window || !window->isVisible())
            return;
        QScreen* screen = window->screen();
        QElapsedTimer look;
        look.start();
        const bool drawn = screen && hasContent(screen->grabWindow(window->winId()).toImage());
        // The look is the benchmark's, not the program's: on a real window system the grab alone takes tens of ms.
        PauseProbe::excuse(look.elapsed());
        if (!drawn)
            return;
        reported = true;
        std::fputs("drawn\n", stdout);
        std::fflush(stdout);
        // Posted behind the work posted until now, and once more behind what that work posts.
        QTimer::singleShot(0, this, [this] { QTimer::singleShot(0, this, [this] { reportFree(); }); });
    }

    void reportFree() {
        std::fputs("free\n", stdout);
        std::fflush(stdout);
        // For profiling the start alone: end at once, without the program's shutdown.
        if (qEnvironmentVariableIsSet("QIRO_BENCH_EXIT_ON_SHOWN"))
            std::_Exit(0);
        if (window && !qEnvironmentVariableIsSet("QIRO_BENCH_KEEP_OPEN"))
            window->close();
    }

    QPointer<QWidget> window;
    bool reported = false;
};
