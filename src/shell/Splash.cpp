#include "shell/Splash.h"

#include "shell/ImmediateShow.h"
#include "shell/TfrmAboutBox.h"

#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

namespace {

// Cleared by itself when the window is freed, so a step after the splash is gone does nothing.
QPointer<TfrmAboutBox>& reference() {
    static QPointer<TfrmAboutBox> value;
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
    ImmediateShow::show(box);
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
    if (TfrmAboutBox* box = reference(); box && box->ProgressBar1->value() < box->ProgressBar1->maximum())
        box->ProgressBar1->setValue(box->ProgressBar1->value() + 1);
}
