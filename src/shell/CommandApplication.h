#pragma once

#include <QApplication>

#include <functional>

// The program's application object. Every command a user starts runs inside the delivery of an event (a menu item,
// a button, a key); an allocation failure inside one (a hostile file asking for more memory than there is) ends that
// command with an error box instead of ending the program.
class CommandApplication : public QApplication {
    Q_OBJECT

public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override;

    // Runs one delivery; a std::bad_alloc from it is told in an error box and the event counts as not handled.
    static bool deliverGuarded(const std::function<bool()>& deliver);
    static QString outOfMemoryText();
};
