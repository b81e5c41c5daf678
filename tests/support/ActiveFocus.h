#pragma once

#include <QCoreApplication>
#include <QTest>
#include <QWidget>

// Makes the control's window the active one and gives the control the focus, as a user clicking into it does: key
// presses then reach it with everything that needs the focus (completion of combos, shortcuts). A window shown a
// moment before may still take the activation back, so it is asked again until both hold. True when they do.
inline bool focusInActiveWindow(QWidget& control) {
    QWidget& window = *control.window();
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (window.isActiveWindow() && control.hasFocus())
            return true;
        window.activateWindow();
        // Whether it became active is asked at the top of the next attempt.
        static_cast<void>(QTest::qWaitForWindowActive(&window, 250));
        control.setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
    }
    return window.isActiveWindow() && control.hasFocus();
}
