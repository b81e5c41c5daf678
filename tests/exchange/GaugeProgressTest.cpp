#include "exchange/GaugeProgress.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// Posts an event that sets `delivered` once the message loop runs.
void postMark(bool& delivered) {
    delivered = false;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&delivered] { delivered = true; }, Qt::QueuedConnection);
}

TEST(GaugeProgressTest, APulseRunsTheMessageLoopOnceItIsDueAndLeavesTheGaugeWhereItIs) {
    QProgressBar gauge;
    GaugeProgress progress(gauge);
    progress.setMaximum(10);
    progress.setLabel(QString()); // runs the loop: the interval starts now
    progress.step();
    progress.step();

    bool delivered = false;
    postMark(delivered);
    QThread::msleep(40);
    progress.pulse();
    EXPECT_TRUE(delivered);
    EXPECT_EQ(gauge.value(), 2); // the steps done so far shown, no step added

    // A step after the interval shows itself the same way.
    postMark(delivered);
    QThread::msleep(40);
    progress.step();
    EXPECT_TRUE(delivered);
    EXPECT_EQ(gauge.value(), 3);
}

} // namespace
