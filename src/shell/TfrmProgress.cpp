/*
 * Builds the stay-on-top progress window and drives its gauge: StartStep sets the caption and
 * gives the gauge a fresh range from zero, and SetPosition then moves it within that range.
 */
#include "shell/TfrmProgress.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

TfrmProgress::TfrmProgress(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("frmProgress"));
    setWindowTitle(QStringLiteral("Progress"));
    auto* layout = new QVBoxLayout(this);
    lblProgress = new QLabel(this);
    lblProgress->setObjectName(QStringLiteral("lblProgress"));
    Gauge1 = new QProgressBar(this);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    // About 45 average characters wide, so the gauge grows with the font rather than keeping a
    // fixed pixel width.
    Gauge1->setMinimumWidth(fontMetrics().averageCharWidth() * 45);
    layout->addWidget(lblProgress);
    layout->addWidget(Gauge1);
}

void TfrmProgress::StartStep(const QString& text, int units) {
    lblProgress->setText(text);
    // An empty range would show the gauge as busy rather than done.
    Gauge1->setRange(0, qMax(units, 1));
    Gauge1->setValue(0);
}

// Counts units done within the range last given to StartStep; Qt leaves the current value
// unchanged for a value outside that range.
void TfrmProgress::SetPosition(int units) {
    Gauge1->setValue(units);
}
