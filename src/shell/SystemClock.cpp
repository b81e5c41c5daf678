/*
 * Answers Clock's today() with the system's current local date.
 */
#include "shell/SystemClock.h"

#include <QDate>

QDate SystemClock::today() const {
    return QDate::currentDate();
}
