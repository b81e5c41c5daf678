#pragma once

#include "shell/Clock.h"

#include <QDate>

// A clock that stays on the date it is set to, and installs itself for its lifetime.
class FixedClock : public Clock {
public:
    explicit FixedClock(const QDate& date);
    ~FixedClock() override;
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;

    QDate today() const override { return date; }

    QDate date;
};
