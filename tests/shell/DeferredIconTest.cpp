#include "shell/DeferredIcon.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <gtest/gtest.h>

namespace {

QImage painted(const QIcon& icon, const QSize& size, QIcon::Mode mode) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    icon.paint(&painter, QRect(QPoint(0, 0), size), Qt::AlignCenter, mode);
    painter.end();
    return image;
}

// The deferred icon draws what the icon read from the file at once draws, by pixmap and by painting, in every mode.
TEST(DeferredIconTest, DrawsAsTheIconReadAtOnce) {
    for (const QString& file : {QStringLiteral(":/icons/open.svg"), QStringLiteral(":/qiro.svg")}) {
        const QIcon direct(file);
        const QIcon deferred = DeferredIcon::fromFile(file);
        ASSERT_FALSE(direct.isNull()) << file.toStdString();
        EXPECT_FALSE(deferred.isNull()) << file.toStdString();
        for (const QSize& size : {QSize(16, 16), QSize(32, 24), QSize(48, 48)}) {
            EXPECT_EQ(deferred.actualSize(size), direct.actualSize(size)) << file.toStdString();
            for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active}) {
                const QImage expected = direct.pixmap(size, 1.0, mode).toImage();
                EXPECT_FALSE(expected.isNull());
                EXPECT_EQ(deferred.pixmap(size, 1.0, mode).toImage(), expected) << file.toStdString();
                EXPECT_EQ(painted(deferred, size, mode), painted(direct, size, mode)) << file.toStdString();
            }
        }
    }
}

// Copies share the one reading; a missing file gives a null icon, as the icon read at once does.
TEST(DeferredIconTest, CopiesAndMissingFiles) {
    const QIcon deferred = DeferredIcon::fromFile(QStringLiteral(":/icons/open.svg"));
    const QIcon copy = deferred;
    EXPECT_EQ(copy.cacheKey(), deferred.cacheKey());
    EXPECT_EQ(copy.pixmap(QSize(24, 24), 1.0).toImage(), deferred.pixmap(QSize(24, 24), 1.0).toImage());

    const QString missing = QStringLiteral(":/icons/no-such-icon.svg");
    EXPECT_TRUE(QIcon(missing).isNull());
    EXPECT_TRUE(DeferredIcon::fromFile(missing).isNull());
    EXPECT_TRUE(DeferredIcon::fromFile(missing).pixmap(QSize(16, 16), 1.0).isNull());
}

} // namespace
