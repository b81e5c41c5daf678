#pragma once

#include <future>
#include <thread>

// Reads the system's font configuration and fills the application's font database on a thread of its own while the
// start does other work, so that the first window to draw text (the splash) finds them ready instead of waiting for
// them. Reading the configuration begins at once; filling the database waits for applicationReady(), since it needs
// the application's platform. wait() (called when the object is freed at the latest) waits for the thread: call it
// before the application is freed. Font look-ups made meanwhile simply wait for the filling to end: the font database
// is safe to use from any thread.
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
