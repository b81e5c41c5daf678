#pragma once

#include <QLabel>
#include <QTimer>

class QDateTime;
class QLocale;

// The clock pane of the main window's status bar: day name, date and time, refreshed twice a second while it runs.
class StatusClock : public QLabel {
    Q_OBJECT

public:
    explicit StatusClock(QWidget* parent = nullptr);

    // Shown and ticking, or hidden and stopped.
    void setRunning(bool running);
    bool isRunning() const { return timer.isActive(); }

    // The pane's text for a moment: the short day name, the short date, two blanks and the time with seconds, as the
    // locale writes them (without a time zone).
    static QString clockText(const QDateTime& moment, const QLocale& locale);

private:
    void tick();

    QTimer timer;
};
