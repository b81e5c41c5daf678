/*
 * Implements the quiet services and turns exceptions into message text.
 */
#include "shell/AutomationCall.h"

#include "datastore/sql/DatabaseError.h"

QString AutomationCall::messageOf(const std::exception& e) {
    // Database and automation errors carry their own message; any other exception falls back to
    // what(), read as UTF-8.
    if (const auto* database = dynamic_cast<const DatabaseError*>(&e))
        return database->message();
    if (const auto* automation = dynamic_cast<const AutomationError*>(&e))
        return automation->message();
    return QString::fromUtf8(e.what());
}

// The current services are captured before this object replaces them, so nested instances restore
// in reverse order.
AutomationCall::QuietServices::QuietServices() : previous(Services::instance()) {
    Services::install(this);
}

AutomationCall::QuietServices::~QuietServices() {
    Services::install(&previous);
}

Services::Button AutomationCall::QuietServices::messageBox(const QString& text, MessageKind kind, Buttons buttons) {
    if (reported.isEmpty() && (kind == MessageKind::Error || kind == MessageKind::Warning))
        reported = text;
    // The lowest set flag is returned; with no flag set, the answer is None.
    for (unsigned bit = 1; bit <= unsigned(Button::All); bit <<= 1)
        if (buttons.testFlag(Button(bit)))
            return Button(bit);
    return Button::None;
}

void AutomationCall::QuietServices::raiseReported() const {
    if (!reported.isEmpty())
        throw AutomationError(reported);
}
