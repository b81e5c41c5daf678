/*
 * Checks the layout rules of MainToolbar through its buttons() and spacers() lists and its named
 * members. With both flags of applyStyle true, each button shows a caption under its icon and
 * auto-raises, and buttons and spacers share one height. With both flags false, the captions
 * become empty and the buttons get a fixed, non-raised size. Further tests cover captions that
 * must fit at a large application font, toggles that start checked, tooltip texts, and the version
 * label, which shows only above a width threshold.
 */
#include "shell/MainToolbar.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <optional>

namespace {

// The texts are gathered in buttons() order, so comparing the lists also checks the order of the
// buttons.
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
    // At least the classic 38 by 39; all of one height, which the spacers take too.
    const int height = toolbar.sbNew->maximumHeight();
    EXPECT_GE(height, 39);
    for (const QToolButton* button : toolbar.buttons()) {
        SCOPED_TRACE(button->objectName().toStdString());
        EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        EXPECT_EQ(button->maximumHeight(), height);
        EXPECT_EQ(button->minimumHeight(), height);
        EXPECT_GE(button->minimumWidth(), 38);
        EXPECT_GE(button->minimumWidth(), button->sizeHint().width());
        EXPECT_TRUE(button->autoRaise());
    }
    ASSERT_EQ(toolbar.spacers().size(), 7);
    for (const QFrame* spacer : toolbar.spacers()) {
        EXPECT_EQ(spacer->frameShape(), QFrame::VLine);
        EXPECT_EQ(spacer->maximumHeight(), height);
    }
    // The toolbar's minimum height is at least 40, or the button height when that is larger.
    EXPECT_GE(toolbar.minimumHeight(), qMax(40, height));

    toolbar.applyStyle(false, false);
    // QStringList(12) holds twelve empty strings. This shows that the plain style clears every
    // caption but keeps all twelve buttons.
    EXPECT_EQ(captions(toolbar), QStringList(12));
    const int plainHeight = toolbar.sbNew->maximumHeight();
    EXPECT_GE(plainHeight, 24);
    for (const QToolButton* button : toolbar.buttons()) {
        SCOPED_TRACE(button->objectName().toStdString());
        EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
        EXPECT_EQ(button->minimumSize(), button->maximumSize());
        EXPECT_GE(button->minimumWidth(), 25);
        EXPECT_EQ(button->minimumHeight(), plainHeight);
        EXPECT_FALSE(button->autoRaise());
        EXPECT_FALSE(button->icon().isNull());
    }
    for (const QFrame* spacer : toolbar.spacers()) {
        EXPECT_EQ(spacer->frameShape(), QFrame::NoFrame);
        EXPECT_EQ(spacer->maximumHeight(), plainHeight);
    }
    // Here the minimum height must be exactly the larger of 25 and one more than the button
    // height: a button height of 24 gives 25, and 30 gives 31.
    EXPECT_EQ(toolbar.minimumHeight(), qMax(25, plainHeight + 1));
}

// The application font for one test.
class ApplicationFont {
public:
    // Remembers the current application font and sets a copy with the given point size. The
    // destructor puts the remembered font back. Copying is deleted so that the restore happens
    // exactly once.
    explicit ApplicationFont(int pointSize) : previous(QApplication::font()) {
        QFont font = previous;
        font.setPointSize(pointSize);
        QApplication::setFont(font);
    }
    ~ApplicationFont() { QApplication::setFont(previous); }
    ApplicationFont(const ApplicationFont&) = delete;
    ApplicationFont& operator=(const ApplicationFont&) = delete;

private:
    QFont previous;
};

// With a large font (as on a high-resolution screen) every caption fits inside its button, and all captions sit on
// one line: the buttons share their height. Also when the font changes after the style was applied.
TEST(MainToolbar, CaptionsFitTheirButtonsAtALargeFont) {
    for (const bool fontFirst : {true, false}) {
        SCOPED_TRACE(fontFirst ? "font set before the toolbar" : "font changed on a shown toolbar");
        // The font is held in an optional so it can be set either before the toolbar exists or
        // after the window is shown. It is declared before the window, so the window is destroyed
        // before the old font comes back.
        std::optional<ApplicationFont> large;
        if (fontFirst)
            large.emplace(20);
        QWidget window;
        auto* toolbar = new MainToolbar(&window);
        toolbar->applyStyle(true, true);
        window.resize(2400, 300);
        // A width of 2400 keeps width from limiting the buttons. The height follows sizeHint, and
        // it is taken again after the font may have changed.
        toolbar->resize(2400, toolbar->sizeHint().height());
        window.show();
        if (!fontFirst)
            large.emplace(20);
        toolbar->resize(2400, toolbar->sizeHint().height());
        // Lets the font change and the relayout take effect before the sizes are measured.
        QCoreApplication::processEvents();
        for (const QToolButton* button : toolbar->buttons()) {
            SCOPED_TRACE(button->objectName().toStdString());
            const QFontMetrics metrics(button->font());
            EXPECT_GE(button->width(), metrics.horizontalAdvance(button->text())) << button->width();
            // With captions under the icons, a button needs at least one line of text plus the
            // icon height.
            EXPECT_GE(button->height(), metrics.height() + button->iconSize().height()) << button->height();
            EXPECT_GE(button->width(), button->sizeHint().width());
            EXPECT_GE(button->height(), button->sizeHint().height());
            EXPECT_EQ(button->height(), toolbar->sbNew->height());
        }
        EXPECT_GE(toolbar->minimumHeight(), toolbar->sbNew->height());
    }
}

TEST(MainToolbar, TheSideWindowTogglesStartDownAndTheHintsAreSet) {
    MainToolbar toolbar;
    // The three side-window toggles must be checkable and start checked.
    for (const QToolButton* toggle : {toolbar.ebSummary, toolbar.ebAddInfo, toolbar.ebQuickRoll}) {
        EXPECT_TRUE(toggle->isCheckable());
        EXPECT_TRUE(toggle->isChecked());
    }
    EXPECT_EQ(toolbar.sbSave->toolTip(), "Save (Ctrl-S)");
    EXPECT_EQ(toolbar.btnOpen->toolTip(), "Open (Ctrl+O)");
    EXPECT_EQ(toolbar.sbClose->toolTip(), "Exit");
    EXPECT_EQ(toolbar.rtbRecalculate->toolTip(), "Refresh Calculations");
    for (const QToolButton* button : toolbar.buttons())
        EXPECT_FALSE(button->toolTip().isEmpty()) << button->objectName().toStdString();
}

TEST(MainToolbar, TheVersionShowsOnlyOnAToolbarAtLeast650PixelsWide) {
    MainToolbar toolbar;
    toolbar.rlVersion->setText("1.1");
    toolbar.show();
    // The widths run 700, 649, 650, 400, so the label has to hide and reappear as the width
    // crosses the 650 boundary in both directions. 650 itself still shows it.
    for (const auto& [width, shown] : {std::pair{700, true}, {649, false}, {650, true}, {400, false}}) {
        toolbar.resize(width, 40);
        QCoreApplication::processEvents();
        EXPECT_EQ(toolbar.rlVersion->isVisible(), shown) << width;
        if (shown) {
            // Whenever the label is shown, it keeps a fixed width of 64 at every toolbar width
            // tested.
            EXPECT_EQ(toolbar.rlVersion->width(), 64);
        }
    }
}

} // namespace
