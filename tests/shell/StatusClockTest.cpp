/*
 * Tests the status-bar clock: the text it builds for one fixed moment under two locales, and that
 * starting and stopping the clock also shows and hides the widget.
 */
#include "shell/StatusClock.h"

#include <QDateTime>
#include <QLocale>
#include <gtest/gtest.h>

namespace {

TEST(StatusClock, ShowsDayNameDateAndTimeWithSecondsInTheLocalesForms) {
    const QDateTime moment(QDate(2024, 3, 5), QTime(14, 7, 9));
    // The German form puts an abbreviated day name with a period and a zero-padded day.month.year
    // first. US English gives month/day/year without padding and a 12-hour time. Both put two
    // blanks before the time.
    EXPECT_EQ(StatusClock::clockText(moment, QLocale(QLocale::German, QLocale::Germany)), "Di. 05.03.24  14:07:09");
    EXPECT_EQ(StatusClock::clockText(moment, QLocale(QLocale::English, QLocale::UnitedStates)),
              "Tue 3/5/24  2:07:09 PM");
}

TEST(StatusClock, RunsOnlyWhileShown) {
    StatusClock clock;
    EXPECT_EQ(clock.objectName(), "RzClockStatus1");
    clock.setRunning(true);
    EXPECT_TRUE(clock.isRunning());
    EXPECT_FALSE(clock.isHidden());
    EXPECT_FALSE(clock.text().isEmpty());
    clock.setRunning(false);
    EXPECT_FALSE(clock.isRunning());
    EXPECT_TRUE(clock.isHidden());
}

} // namespace
