#include "exchange/PackageProgressWindow.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {

constexpr qint64 kEventsEveryMs = 30;

} // namespace

PackageProgressWindow::PackageProgressWindow(const QString& caption, QWidget* parent) : QDialog(parent) {
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    lblProgress = new QLabel(this);
    lblProgress->setObjectName(QStringLiteral("lblProgress"));
    lblProgress->setTextFormat(Qt::PlainText);
    lblProgress->setMinimumWidth(360);
    Gauge1 = new QProgressBar(this);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    layout->addWidget(lblProgress);
    layout->addWidget(Gauge1);
    sinceEvents.start();
}

void PackageProgressWindow::setLabel(const QString& label) {
    lblProgress->setText(label);
    processEvents();
}

void PackageProgressWindow::setMaximum(int maximum) {
    stepsDone = 0;
    Gauge1->setRange(0, std::max(maximum, 0));
    Gauge1->setValue(0);
}

void PackageProgressWindow::step() {
    if (stepsDone < Gauge1->maximum())
        ++stepsDone;
    if (sinceEvents.elapsed() >= kEventsEveryMs)
        processEvents();
}

void PackageProgressWindow::processEvents() {
    // The gauge follows the steps here only: moving it at every step costs more than the step.
    Gauge1->setValue(stepsDone);
    QApplication::processEvents();
    sinceEvents.restart();
}
