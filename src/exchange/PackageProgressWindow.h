#pragma once

#include "exchange/ProgressSink.h"

#include <QDialog>
#include <QElapsedTimer>

class QLabel;
class QProgressBar;

// The progress window of package work: its label (lblProgress) names the stage, its gauge (Gauge1) follows the steps.
// The gauge moves and the message loop runs at every new stage and every few hundredths of a second between steps, so
// the window keeps painting without spending the work's time on it.
class PackageProgressWindow : public QDialog, public ProgressSink {
    Q_OBJECT
public:
    explicit PackageProgressWindow(const QString& caption, QWidget* parent = nullptr);

    void setLabel(const QString& label) override;
    void setMaximum(int maximum) override;
    void step() override;

    QProgressBar* Gauge1 = nullptr;
    QLabel* lblProgress = nullptr;

private:
    void processEvents();

    QElapsedTimer sinceEvents;
    int stepsDone = 0;
};
