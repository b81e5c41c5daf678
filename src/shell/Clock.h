#pragma once

class QDate;

// Today's date as the program sees it (the tip of the day shows once a day). The program installs the system's clock
// at its start; tests install a fixed one.
class Clock {
public:
    virtual ~Clock();

    virtual QDate today() const = 0;

    // The installed clock; before any is installed, the system's.
    static const Clock& instance();
    // Installs a clock (not owned); nullptr restores the default.
    static void install(const Clock* clock);
    // Days since 1899-12-30, as QIRO.INI stores dates.
    static int dayNumber(const QDate& date);
};
