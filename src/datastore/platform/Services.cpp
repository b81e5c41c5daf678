/*
 * Supplies the silent default services, the slot that holds the installed instance, the default
 * answers of the optional questions and the shorthand message boxes, which all go to whatever
 * instance() returns at the time of the call.
 */
#include "datastore/platform/Services.h"

namespace {

// Answers with the first button offered and shows nothing; used until the program installs its own.
class SilentServices final : public Services {
public:
    // Buttons are tried in this fixed order, not the enum's: Yes | No gives Yes, so confirm() is
    // true, and Ok | Cancel gives Ok; Help is never tried, so Help alone gives None.
    Button messageBox(const QString&, MessageKind, Buttons buttons) override {
        for (Button b : {Button::Ok, Button::Yes, Button::No, Button::Cancel, Button::Abort, Button::Retry,
                         Button::Ignore, Button::All})
            if (buttons.testFlag(b))
                return b;
        return Button::None;
    }
    void showInformation(const QString&) override {}
    void hideInformation() override {}
    void beginBusy() override {}
    void endBusy() override {}
    void splashStep() override {}
};

// A function-local static, so the slot is null before the first install, whatever the order in
// which statics are initialized.
Services*& installed() {
    static Services* value = nullptr;
    return value;
}

} // namespace

Services::~Services() = default;

// Help's bit is removed, so Yes | No | Help is offered as Yes | No, and helpContext goes unused.
Services::Button Services::messageBoxWithHelp(const QString& text, MessageKind kind, Buttons buttons, int) {
    return messageBox(text, kind, buttons & ~Buttons(Button::Help));
}

int Services::chooseGroup(const QString&, const QStringList&) {
    return -1;
}

bool Services::openDocument(const QString&) {
    return false;
}

bool Services::mayOpenWindow(const QString&) {
    return false;
}

QList<int> Services::chooseItems(const QString&, const QStringList&, int) {
    return {};
}

Services& Services::instance() {
    static SilentServices silent;
    return installed() ? *installed() : silent;
}

void Services::install(Services* services) {
    installed() = services;
}

void Services::error(const QString& text) {
    instance().messageBox(text, MessageKind::Error, Button::Ok);
}

void Services::warning(const QString& text) {
    instance().messageBox(text, MessageKind::Warning, Button::Ok);
}

void Services::information(const QString& text) {
    instance().messageBox(text, MessageKind::Information, Button::Ok);
}

bool Services::confirm(const QString& text, Buttons buttons) {
    return instance().messageBox(text, MessageKind::Confirmation, buttons) == Button::Yes;
}
