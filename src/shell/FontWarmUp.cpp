#include "shell/FontWarmUp.h"

#include <QFont>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <fontconfig/fontconfig.h>

namespace {

// A few words in the application's font, plain and bold, drawn where nobody sees them.
void drawSampleWords() {
    QImage image(64, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QFont font;
    painter.setFont(font);
    painter.drawText(QRect(0, 0, 64, 16), Qt::AlignCenter, QStringLiteral("QIRO"));
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(0, 16, 64, 16), Qt::AlignCenter, QStringLiteral("QIRO"));
}

} // namespace

FontWarmUp::FontWarmUp() : configurationRead(configured.get_future().share()) {
    worker = std::thread([this, application = ready.get_future()]() mutable {
        // Parsing the configuration files and loading the font caches is most of what the first text costs.
        FcInit();
        const bool applicationIsReady = application.get();
        if (applicationIsReady)
            QFontDatabase::families();
        configured.set_value();
        if (applicationIsReady)
            drawSampleWords();
    });
}

FontWarmUp::~FontWarmUp() {
    wait();
}

void FontWarmUp::tell(bool applicationIsReady) {
    if (told)
        return;
    told = true;
    ready.set_value(applicationIsReady);
}

void FontWarmUp::applicationReady() {
    tell(true);
}

void FontWarmUp::waitForConfiguration() {
    tell(false);
    configurationRead.wait();
}

void FontWarmUp::wait() {
    tell(false);
    if (worker.joinable())
        worker.join();
}
