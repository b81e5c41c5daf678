#include "shell/MainToolbar.h"

#include <QFrame>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

QStringList captions(const MainToolbar& toolbar) {
    QStringList texts;
    for (const QToolButton* button : toolbar.buttons())
        texts << button->text();
    return texts;
}

TEST(MainToolbar, CaptionsSizesAndFlatnessFollowTheStyle) {
    MainToolbar toolbar;
    toolbar.applyStyle(true, true);
    EXPECT_EQ(captions(toolbar), QStringList({"New", "Open", "Save", "Print", "Summary", "Info+", "Roll", "View",
                                              "Cost", "Refresh", "Pref.", "Close"}));
    for (const QToolButton* button : toolbar.buttons()) {
        SCOPED_TRACE(button->objectName().toStdString());
        EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        EXPECT_EQ(button->maximumHeight(), 39);
        EXPECT_EQ(button->minimumWidth(), 38);
        EXPECT_TRUE(button->autoRaise());
    }
    ASSERT_EQ(toolbar.spacers().size(), 7);
    for (const QFrame* spacer : toolbar.spacers()) {
        EXPECT_EQ(spacer->frameShape(), QFrame::VLine);
        EXPECT_EQ(spacer->maximumHeight(), 39);
    }
    EXPECT_GE(toolbar.minimumHeight(), 40);

    toolbar.applyStyle(false, false);
    EXPECT_EQ(captions(toolbar), QStringList(12));
    for (const QToolButton* button : toolbar.buttons()) {
        SCOPED_TRACE(button->objectName().toStdString());
        EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
        EXPECT_EQ(button->minimumSize(), QSize(25, 24));
        EXPECT_EQ(button->maximumSize(), QSize(25, 24));
        EXPECT_FALSE(button->autoRaise());
        EXPECT_FALSE(button->icon().isNull());
    }
    for (const QFrame* spacer : toolbar.spacers()) {
        EXPECT_EQ(spacer->frameShape(), QFrame::NoFrame);
        EXPECT_EQ(spacer->maximumHeight(), 24);
    }
    EXPECT_EQ(toolbar.minimumHeight(), 25);
}

TEST(MainToolbar, TheSideWindowTogglesStartDownAndTheHintsAreSet) {
    MainToolbar toolbar;
    for (const QToolButton* toggle : {toolbar.ebSummary, toolbar.ebAddInfo, toolbar.ebQuickRoll}) {
        EXPECT_TRUE(toggle->isCheckable());
        EXPECT_TRUE(toggle->isChecked());
    }
    EXPECT_EQ(toolbar.sbSave->toolTip(), "Save (Ctrl-S)");
    EXPECT_EQ(toolbar.btnOpen->toolTip(), "Open (Ctrl+O)");
    EXPECT_EQ(toolbar.sbClose->toolTip(), "Exit");
}

TEST(MainToolbar, TheVersionShowsOnlyOnAToolbarAtLeast650PixelsWide) {
    MainToolbar toolbar;
    toolbar.rlVersion->setText("1.1");
    toolbar.show();
    for (const auto& [width, shown] : {std::pair{700, true}, {649, false}, {650, true}, {400, false}}) {
        toolbar.resize(width, 40);
        QCoreApplication::processEvents();
        EXPECT_EQ(toolbar.rlVersion->isVisible(), shown) << width;
        if (shown) {
            EXPECT_EQ(toolbar.rlVersion->width(), 64);
        }
    }
}

} // namespace
