#include "exchange/GaugeProgress.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>

namespace {

constexpr qint64 kEventsEveryMs = 30;

} // namespace

GaugeProgress::GaugeProgress(QProgressBar& progressBar, QLabel* stageLabel) : gauge(progressBar), label(stageLabel) {
    sinceEvents.start();
}

void GaugeProgress::setLabel(const QString& text) {
    if (label)
        label->setText(text);
    processEvents();
}

void GaugeProgress::setMaximum(int maximum) {
    stepsDone = 0;
    gauge.setRange(0, std::max(maximum, 0));
    gauge.setValue(0);
}

void GaugeProgress::step() {
    if (stepsDone < gauge.maximum())
        ++stepsDone;
    pulse();
}

void GaugeProgress::pulse() {
    if (sinceEvents.elapsed() >= kEventsEveryMs)
        processEvents();
}

void GaugeProgress::processEvents() {
    // The gauge follows the steps here only: moving it at every step costs more than the step.
    gauge.setValue(stepsDone);
    QApplication::processEvents();
    sinceEvents.restart();
}
