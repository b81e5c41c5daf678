#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>

// For the start-up benchmark and for trying the program by hand: a heartbeat on the interface thread that writes
// "pause <ms> at <ms>" on the output for every gap between two beats longer than the limit, the time counted from
// the probe's start (the application's creation). Its beats come from the event loop, so a pause is time in which
// the program answered no input and drew nothing. Time the benchmark's own watchers spend on the interface thread
// (the look at the drawn window) is told to the probe and left out of the pause it falls in.
class PauseProbe : public QObject {
public:
    static constexpr int kBeatMs = 10;
    static constexpr int kLimitMs = 50;

    PauseProbe() : QObject(QCoreApplication::instance()) {
        instance() = this;
        clock.start();
        beat.setInterval(kBeatMs);
        beat.setTimerType(Qt::PreciseTimer);
        QObject::connect(&beat, &QTimer::timeout, this, [this] { tick(); });
        beat.start();
    }

    ~PauseProbe() override { instance() = nullptr; }

    // Leaves this many milliseconds of the running gap out of the pause it becomes: the benchmark's own work.
    static void excuse(qint64 ms) {
        if (instance())
            instance()->excused += ms;
    }

private:
    static PauseProbe*& instance() {
        static PauseProbe* probe = nullptr;
        return probe;
    }

    void tick() {
        const qint64 now = clock.elapsed();
        const qint64 pause = now - last - kBeatMs - excused;
        excused = 0;
        if (pause > kLimitMs) {
            std::printf("pause %lld at %lld\n", static_cast<long long>(pause), static_cast<long long>(last));
            std::fflush(stdout);
        }
        last = now;
    }

    QElapsedTimer clock;
    QTimer beat;
    qint64 last = 0;
    qint64 excused = 0;
};
