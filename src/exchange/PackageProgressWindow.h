#pragma once

#include "exchange/GaugeProgress.h"

#include <QDialog>

#include <memory>

class QLabel;
class QProgressBar;

// The progress window of package work: its label (lblProgress) names the stage, its gauge (Gauge1) follows the steps
// (see GaugeProgress).
class PackageProgressWindow : public QDialog, public ProgressSink {
    Q_OBJECT
public:
    explicit PackageProgressWindow(const QString& caption, QWidget* parent = nullptr);
    ~PackageProgressWindow() override;

    void setLabel(const QString& label) override { progress->setLabel(label); }
    void setMaximum(int maximum) override { progress->setMaximum(maximum); }
    void step() override { progress->step(); }
    void pulse() override { progress->pulse(); }

    QProgressBar* Gauge1 = nullptr;
    QLabel* lblProgress = nullptr;

private:
    std::unique_ptr<GaugeProgress> progress;
};
