#pragma once

class QWidget;

// Shows a window and paints it before returning, for windows shown while the program works without returning to the
// message loop (the splash, the information box). Lets only non-input events run meanwhile, and waits at most half a
// second for the window system to map the window.
class ShowAndPaintNow {
public:
    static void show(QWidget* window);
};
