#pragma once

#include <QObject>

// Keeps the frame of every window the program opens inside the available area of its screen (the screen less its
// panels), shrinking and moving the window where needed: when the window is shown, and again when it is first
// activated, as only by then has the window manager framed it and told the frame's size. Menus, tooltips and other
// popups are left alone, and so are maximized windows.
class FramesOnScreen : public QObject {
    Q_OBJECT

public:
    // Watches every window of the application until the application ends.
    static void install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};
