#pragma once

#include "shell/Clock.h"

// The system's local date.
class SystemClock : public Clock {
public:
    QDate today() const override;
};
