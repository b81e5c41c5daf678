#include "shell/ProgramStyle.h"

#include <QGuiApplication>
#include <QImage>
#include <QStyleFactory>
#include <QStyleOption>
#include <QToolBar>
#include <gtest/gtest.h>
#include <memory>

namespace {

QImage picture(const QIcon& icon, int size) {
    return icon.pixmap(QSize(size, size), 1.0).toImage();
}

// The program's style draws every standard icon as Fusion does (those asked without an option are read on first
// draw), the overflow arrows in both directions, with or without a style option.
TEST(ProgramStyleTest, StandardIconsAreFusions) {
    ProgramStyle style;
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    QStyleOption leftToRight;
    leftToRight.direction = Qt::LeftToRight;
    QStyleOption rightToLeft;
    rightToLeft.direction = Qt::RightToLeft;
    for (int value = 0; value <= int(QStyle::SP_LineEditClearButton); ++value) {
        const auto icon = QStyle::StandardPixmap(value);
        const QStyleOption* const options[] = {nullptr, &leftToRight, &rightToLeft};
        for (const QStyleOption* option : options) {
            const QIcon expected = fusion->standardIcon(icon, option);
            const QIcon actual = style.standardIcon(icon, option);
            // Asked before anything is drawn, as a button asks while it is laid out.
            EXPECT_EQ(actual.isNull(), expected.isNull()) << int(icon);
            for (const int size : {8, 16, 32})
                EXPECT_EQ(picture(actual, size), picture(expected, size)) << int(icon) << " at " << size;
        }
    }
    // The arrows' directions differ, so the comparison above can tell them apart.
    EXPECT_NE(picture(style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &leftToRight), 16),
              picture(style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &rightToLeft), 16));
}

// Icons asked without an option follow the program's layout direction, also after it changed.
TEST(ProgramStyleTest, IconsWithoutAnOptionFollowTheLayoutDirection) {
    ProgramStyle style;
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    const QImage leftToRight = picture(style.standardIcon(QStyle::SP_ArrowBack), 16);
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    const QImage rightToLeft = picture(style.standardIcon(QStyle::SP_ArrowBack), 16);
    const QImage expected = picture(fusion->standardIcon(QStyle::SP_ArrowBack), 16);
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    EXPECT_EQ(rightToLeft, expected);
    EXPECT_NE(rightToLeft, leftToRight);
    EXPECT_EQ(picture(style.standardIcon(QStyle::SP_ArrowBack), 16), leftToRight);
}

// A bar's overflow button keeps an arrow that still draws after the bar that asked for it is gone.
TEST(ProgramStyleTest, AnOverflowArrowOutlivesItsBar) {
    ProgramStyle style;
    QIcon arrow;
    {
        QToolBar bar;
        bar.setStyle(&style);
        QStyleOption option;
        option.initFrom(&bar);
        arrow = style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &option, &bar);
    }
    EXPECT_FALSE(picture(arrow, 16).isNull());
}

} // namespace
