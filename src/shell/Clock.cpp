/*
 * Keeps the installed clock in a function-local static and falls back to a system clock made on
 * first use.
 */
#include "shell/Clock.h"

#include "shell/SystemClock.h"

#include <QDate>

namespace {

const Clock*& installed() {
    static const Clock* value = nullptr;
    return value;
}

} // namespace

Clock::~Clock() = default;

const Clock& Clock::instance() {
    if (installed())
        return *installed();
    static const SystemClock fallback;
    return fallback;
}

void Clock::install(const Clock* clock) {
    installed() = clock;
}

int Clock::dayNumber(const QDate& date) {
    // For example, 1900-01-01 gives 2.
    return int(QDate(1899, 12, 30).daysTo(date));
}
