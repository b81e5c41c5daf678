#pragma once

#include <future>
#include <thread>

// Reads the system's font configuration and fills the application's font database on a thread of its own while the
// start does other work, so that the first window to draw text (the splash) finds them ready instead of waiting for
// them. Reading the configuration begins at once; filling the database waits for applicationReady(), since it needs
// the application's platform. Once the database is filled, the thread draws a few words in the application's font,
// plain and bold, into an image of its own: the font files, the shaping tables and the code that draws text are then
// loaded when the splash draws its first words.
//
// waitForConfiguration() returns once the configuration is read and the database filled: call it before the first
// text is drawn, since fontconfig would read its configuration a second time for a caller that comes while the thread
// still reads it. wait() (called when the object is freed at the latest) waits for the whole thread: call it before
// the application is freed.
class FontWarmUp {
public:
    FontWarmUp();
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

    // The QGuiApplication exists: the database may be filled. Not calling it leaves the database alone.
    void applicationReady();
    void waitForConfiguration();
    void wait();

private:
    // Tells the thread, once, whether the application is ready.
    void tell(bool applicationIsReady);

    std::promise<bool> ready;
    std::promise<void> configured;
    std::shared_future<void> configurationRead;
    std::thread worker;
    bool told = false;
};
