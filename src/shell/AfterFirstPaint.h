#pragma once

#include <functional>

class QWidget;

// Runs work once a window has been drawn for the first time: the work is posted when the window itself receives its
// first paint, so it runs after that picture has reached the screen. Work that would otherwise keep a newly shown
// window black (reading what the start left unread) waits so. Nothing runs when the window goes before it is drawn.
class AfterFirstPaint {
public:
    static void run(QWidget* window, std::function<void()> work);
};
