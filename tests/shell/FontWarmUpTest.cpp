#include "shell/FontWarmUp.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// The start may end before the application is ready (a registration, a failed set-up): the thread then ends without
// touching the font database, and freeing the object does not hang.
TEST(FontWarmUpTest, EndsWhenTheApplicationIsNeverReady) {
    FontWarmUp fonts;
}

// Waiting for the configuration without the application ready ends too, and tells the thread so.
TEST(FontWarmUpTest, TheConfigurationIsWaitedForWithoutTheApplication) {
    FontWarmUp fonts;
    fonts.waitForConfiguration();
    fonts.applicationReady();
    fonts.wait();
}

// Filled ahead, the database answers as usual; waiting again, and freeing after waiting, are harmless.
TEST(FontWarmUpTest, FillsTheDatabaseOnceTheApplicationIsReady) {
    FontWarmUp fonts;
    fonts.applicationReady();
    fonts.applicationReady();
    fonts.wait();
    fonts.wait();
    EXPECT_TRUE(QFontDatabase::families().contains(QFontInfo(QApplication::font()).family()));
}

// Once the configuration is read the start draws its first words while the thread may still draw its own: both come
// out as usual.
TEST(FontWarmUpTest, TextIsDrawnWhileTheThreadDrawsItsSample) {
    FontWarmUp fonts;
    fonts.applicationReady();
    fonts.waitForConfiguration();
    EXPECT_TRUE(QFontDatabase::families().contains(QFontInfo(QApplication::font()).family()));
    QImage image(200, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        QFont bold = QApplication::font();
        bold.setBold(true);
        painter.setFont(bold);
        painter.setPen(Qt::black);
        painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("QIRO"));
    }
    fonts.wait();
    bool inked = false;
    for (int y = 0; y < image.height() && !inked; ++y)
        for (int x = 0; x < image.width() && !inked; ++x)
            inked = image.pixel(x, y) != QColor(Qt::white).rgba();
    EXPECT_TRUE(inked);
    EXPECT_GT(QFontMetrics(QApplication::font()).horizontalAdvance(QStringLiteral("QIRO")), 0);
}

} // namespace
