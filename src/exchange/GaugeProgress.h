#pragma once

#include "exchange/ProgressSink.h"

#include <QElapsedTimer>

class QLabel;
class QProgressBar;

// Progress shown on a gauge (and a label, when given): the gauge moves and the message loop runs at every new stage
// and every few hundredths of a second between steps and pulses, so the window keeps painting without spending the
// work's time on it.
class GaugeProgress : public ProgressSink {
public:
    explicit GaugeProgress(QProgressBar& gauge, QLabel* label = nullptr);

    void setLabel(const QString& label) override;
    void setMaximum(int maximum) override;
    void step() override;
    void pulse() override;

private:
    void processEvents();

    QProgressBar& gauge;
    QLabel* label;
    QElapsedTimer sinceEvents;
    int stepsDone = 0;
};
