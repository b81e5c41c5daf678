#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

// Keeps a window disabled while another window opened from it is shown, and enables it again when the object goes,
// also when an exception passes. The window's own controls (menu bar, toolbars, page area, status bar) are disabled,
// not the window itself: a window opened over it (its child) must stay usable. Guards nest: each one puts back what
// it found.
class DisabledWhileOpen {
public:
    explicit DisabledWhileOpen(QWidget& window);
    ~DisabledWhileOpen();
    DisabledWhileOpen(const DisabledWhileOpen&) = delete;
    DisabledWhileOpen& operator=(const DisabledWhileOpen&) = delete;

    // Whether a guard holds the window now.
    static bool isHeld(const QWidget& window);

private:
    struct Disabled {
        QPointer<QWidget> control;
        bool wasEnabled;
    };
    QPointer<QWidget> window;
    QList<Disabled> controls;
};
