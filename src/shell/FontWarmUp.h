#pragma once

#include <future>
#include <thread>

// Reads the system's font configuration and fills the application's font database on a thread of its own while the
// start does other work, so that the first window to draw text (the splash) finds them ready instead of waiting for
// them. Reading the configuration begins at once; filling the database waits for applicationReady(), since it needs
// the application's platform. wait() (called when the object is freed at the latest) waits for the thread: call it
// before the first text is drawn, since fontconfig would read its configuration a second time for a caller that
// comes while the thread still reads it, and before the application is freed.
class FontWarmUp {
public:
    FontWarmUp();
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

    // The QGuiApplication exists: the database may be filled. Not calling it leaves the database alone.
    void applicationReady();
    void wait();

private:
    std::promise<bool> ready;
    std::thread worker;
    bool told = false;
};
