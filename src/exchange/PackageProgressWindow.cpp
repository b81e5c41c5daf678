/*
 * Builds the package progress dialog: a plain-text label above a bar, both with fixed object
 * names, and a GaugeProgress that drives them and receives every ProgressSink call the window
 * gets.
 */
#include "exchange/PackageProgressWindow.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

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
    progress = std::make_unique<GaugeProgress>(*Gauge1, lblProgress);
}

PackageProgressWindow::~PackageProgressWindow() = default;
