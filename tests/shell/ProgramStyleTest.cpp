#include "shell/ProgramStyle.h"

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

// The program's style draws every standard icon as Fusion does, the overflow arrows (read on first draw) included,
// in both directions and with or without a style option.
TEST(ProgramStyleTest, StandardIconsAreFusions) {
    ProgramStyle style;
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    QStyleOption leftToRight;
    leftToRight.direction = Qt::LeftToRight;
    QStyleOption rightToLeft;
    rightToLeft.direction = Qt::RightToLeft;
    for (const QStyle::StandardPixmap icon :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton,
          QStyle::SP_DialogOkButton, QStyle::SP_MessageBoxWarning}) {
        const QStyleOption* const options[] = {nullptr, &leftToRight, &rightToLeft};
        for (const QStyleOption* option : options) {
            const QIcon expected = fusion->standardIcon(icon, option);
            const QIcon actual = style.standardIcon(icon, option);
            ASSERT_FALSE(expected.isNull()) << int(icon);
            EXPECT_FALSE(actual.isNull()) << int(icon);
            for (const int size : {8, 16, 32})
                EXPECT_EQ(picture(actual, size), picture(expected, size)) << int(icon) << " at " << size;
        }
    }
    // The arrows' directions differ, so the comparison above can tell them apart.
    EXPECT_NE(picture(style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &leftToRight), 16),
              picture(style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &rightToLeft), 16));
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
