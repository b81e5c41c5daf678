/*
 * Installs itself as the current clock on construction and removes itself on destruction.
 */
#include "FixedClock.h"

FixedClock::FixedClock(const QDate& today) : date(today) {
    Clock::install(this);
}

FixedClock::~FixedClock() {
    Clock::install(nullptr);
}
