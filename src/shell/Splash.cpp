#include "shell/Splash.h"

#include "shell/ShowAndPaintNow.h"
#include "shell/TfrmAboutBox.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

namespace {

// Cleared by itself when the window is freed, so a step after the splash is gone does nothing.
QPointer<TfrmAboutBox>& reference() {
    static QPointer<TfrmAboutBox> value;
    return value;
}

// The bar is drawn at most once a frame: the start spends its steps far faster than a screen shows them, and drawing
// every one of them would cost the start more than the steps' own work.
constexpr qint64 framePeriodMs = 16;

QElapsedTimer& lastDrawn() {
    static QElapsedTimer value;
    return value;
}

} // namespace

Splash::Splash() {
    auto* box = new TfrmAboutBox;
    box->setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    box->OKButton->hide();
    box->ProgressBar1->setRange(0, steps);
    box->ProgressBar1->setValue(0);
    box->ProgressBar1->show();
    reference() = box;
    ShowAndPaintNow::show(box);
    lastDrawn().start();
}

Splash::~Splash() {
    TfrmAboutBox* box = reference();
    reference() = nullptr;
    if (box) {
        box->close();
        delete box;
    }
}

TfrmAboutBox* Splash::frmAboutBox() {
    return reference();
}

void Splash::step() {
    TfrmAboutBox* box = reference();
    if (!box || box->ProgressBar1->value() >= box->ProgressBar1->maximum())
        return;
    QProgressBar* bar = box->ProgressBar1;
    // The bar would draw itself at once on every new value; it is drawn here instead when a frame's time has passed.
    bar->setUpdatesEnabled(false);
    bar->setValue(bar->value() + 1);
    bar->setUpdatesEnabled(true);
    if (!lastDrawn().isValid() || lastDrawn().elapsed() >= framePeriodMs) {
        bar->repaint();
        lastDrawn().start();
    }
}
