#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

// A small window that stays on top while a long piece of work runs: what is being done (lblProgress) and how far it
// got (Gauge1).
class TfrmProgress : public QDialog {
    Q_OBJECT

public:
    explicit TfrmProgress(QWidget* parent = nullptr);

    // Starts a step: its text, and the gauge empty with that many units to go.
    void StartStep(const QString& text, int units);
    // The gauge at that many units done.
    void SetPosition(int units);

    QLabel* lblProgress = nullptr;
    QProgressBar* Gauge1 = nullptr;
};
