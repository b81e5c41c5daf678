/*
 * A status-bar label that, while running, rewrites its text every half second from the current
 * local date and time in the widget's own locale; setRunning starts or stops the timer together
 * with the label's visibility.
 */
#include "shell/StatusClock.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

namespace {

constexpr int refreshMs = 500;

// The locale's long time format (the one with seconds) without its time-zone field.
QString timeWithSecondsFormat(const QLocale& locale) {
    // Removes each whole-word run of t, the time-zone field of Qt's format syntax, with the blanks
    // before it; "HH:mm:ss t" becomes "HH:mm:ss".
    static const QRegularExpression zone(QStringLiteral("\\s*\\bt+\\b"));
    return locale.timeFormat(QLocale::LongFormat).remove(zone).trimmed();
}

} // namespace

StatusClock::StatusClock(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("RzClockStatus1"));
    timer.setInterval(refreshMs);
    connect(&timer, &QTimer::timeout, this, &StatusClock::tick);
}

void StatusClock::setRunning(bool running) {
    setVisible(running);
    if (running) {
        // Ticks at once so the text is current the moment it shows, not half a second later.
        tick();
        timer.start();
    } else {
        timer.stop();
    }
}

QString StatusClock::clockText(const QDateTime& moment, const QLocale& locale) {
    return locale.dayName(moment.date().dayOfWeek(), QLocale::ShortFormat) + u' ' +
           locale.toString(moment.date(), QLocale::ShortFormat) + QStringLiteral("  ") +
           locale.toString(moment.time(), timeWithSecondsFormat(locale));
}

void StatusClock::tick() {
    setText(clockText(QDateTime::currentDateTime(), locale()));
}
