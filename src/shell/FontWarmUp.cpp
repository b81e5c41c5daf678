#include "shell/FontWarmUp.h"

#include <QFontDatabase>
#include <QStringList>
#include <fontconfig/fontconfig.h>

FontWarmUp::FontWarmUp() {
    worker = std::thread([application = ready.get_future()]() mutable {
        // Parsing the configuration files and loading the font caches is most of what the first text costs.
        FcInit();
        if (application.get())
            QFontDatabase::families();
    });
}

FontWarmUp::~FontWarmUp() {
    wait();
}

void FontWarmUp::wait() {
    if (!told) {
        told = true;
        ready.set_value(false);
    }
    if (worker.joinable())
        worker.join();
}

void FontWarmUp::applicationReady() {
    if (told)
        return;
    told = true;
    ready.set_value(true);
}
