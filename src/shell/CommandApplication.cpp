#include "shell/CommandApplication.h"

#include "datastore/platform/Services.h"

#include <new>

bool CommandApplication::notify(QObject* receiver, QEvent* event) {
    return deliverGuarded([&] { return QApplication::notify(receiver, event); });
}

bool CommandApplication::deliverGuarded(const std::function<bool()>& deliver) {
    try {
        return deliver();
    } catch (const std::bad_alloc&) {
        // What the command held is released by now, so the box has the memory it needs.
        Services::error(outOfMemoryText());
        return false;
    }
}

QString CommandApplication::outOfMemoryText() {
    return QStringLiteral("There is not enough memory to finish this command; it was stopped.");
}
