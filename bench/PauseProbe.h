#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>

// For the start-up benchmark and for trying the program by hand: a heartbeat on the interface thread that writes
// "pause <ms> at <ms>" on the output for every gap between two beats longer than the limit, the time counted from
// the probe's start (the application's creation). Its beats come from the event loop, so a pause is time in which
// the program answered no input and drew nothing.
class PauseProbe : public QObject {
public:
    static constexpr int kBeatMs = 10;
    static constexpr int kLimitMs = 50;

    PauseProbe() : QObject(QCoreApplication::instance()) {
        clock.start();
        beat.setInterval(kBeatMs);
        beat.setTimerType(Qt::PreciseTimer);
        QObject::connect(&beat, &QTimer::timeout, this, [this] { tick(); });
        beat.start();
    }

private:
    void tick() {
        const qint64 now = clock.elapsed();
        if (const qint64 pause = now - last - kBeatMs; pause > kLimitMs) {
            std::printf("pause %lld at %lld\n", static_cast<long long>(pause), static_cast<long long>(last));
            std::fflush(stdout);
        }
        last = now;
    }

    QElapsedTimer clock;
    QTimer beat;
    qint64 last = 0;
};
