/*
 * Tests how TTmEdit colours itself with the focus. Its defaults come from the application palette.
 * With UseFocusColor on, it swaps background, text colour and font as the focus enters and leaves.
 * With it off, it leaves the palette and font the caller set. Each test shows an active window
 * holding the edit and a plain QLineEdit, so the focus really moves between the two.
 */
#include "pages/TTmEdit.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A window with the edit and a plain edit to move the focus to.
class FocusColor : public ::testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        edit = new TTmEdit(&window);
        other = new QLineEdit(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        // Focus starts on the other edit, so the first focus() call on the TTmEdit is a real focus
        // change.
        other->setFocus();
        window.show();
        window.activateWindow();
        // Focus changes reach widgets only in an active window, so SetUp waits for activation; a
        // fatal failure here keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    void focus(QWidget* widget) {
        widget->setFocus(Qt::TabFocusReason);
        // Processing events lets the focus events reach the edit before its palette is read; the
        // assert fails the test if the focus went elsewhere.
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), widget);
    }
    QColor background() const { return edit->palette().color(QPalette::Base); }
    QColor textColor() const { return edit->palette().color(QPalette::Text); }

    QWidget window;
    TTmEdit* edit = nullptr;
    QLineEdit* other = nullptr;
};

} // namespace

TEST_F(FocusColor, DefaultsFollowTheSystemColours) {
    // The palette QApplication holds for the edit's class is the reference the defaults are
    // compared with.
    const QPalette system = QApplication::palette(edit);
    EXPECT_TRUE(edit->UseFocusColor());
    EXPECT_EQ(edit->FocusColor(), system.color(QPalette::Highlight));
    EXPECT_EQ(edit->NonFocusColor(), system.color(QPalette::Base));
    EXPECT_EQ(edit->FocusFont().color, system.color(QPalette::HighlightedText));
    EXPECT_EQ(edit->NonFocusFont().color, system.color(QPalette::Text));
}

TEST_F(FocusColor, OnTheEditSwitchesColourAndFontWithTheFocus) {
    QFont big = edit->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    QFont small = edit->font();
    small.setItalic(true);
    edit->SetFocusColor(QColor(255, 255, 0));
    edit->SetNonFocusColor(QColor(0, 0, 128));
    edit->SetFocusFont({big, QColor(255, 0, 0)});
    edit->SetNonFocusFont({small, QColor(0, 255, 255)});
    // A change of the look shows at once.
    EXPECT_EQ(background(), QColor(0, 0, 128));
    EXPECT_EQ(edit->font(), small);

    focus(edit);
    EXPECT_EQ(background(), QColor(255, 255, 0));
    EXPECT_EQ(textColor(), QColor(255, 0, 0));
    EXPECT_EQ(edit->font(), big);

    focus(other);
    EXPECT_EQ(background(), QColor(0, 0, 128));
    EXPECT_EQ(textColor(), QColor(0, 255, 255));
    EXPECT_EQ(edit->font(), small);
}

TEST_F(FocusColor, OffTheEditKeepsTheColoursItIsGiven) {
    edit->SetUseFocusColor(false);
    QPalette scheme = edit->palette();
    scheme.setColor(QPalette::Base, QColor(10, 20, 30));
    scheme.setColor(QPalette::Text, QColor(200, 210, 220));
    edit->setPalette(scheme);
    const QFont font = edit->font();
    edit->SetFocusColor(QColor(255, 255, 0));
    edit->SetFocusFont({QFont(QStringLiteral("Monospace"), 20), QColor(255, 0, 0)});

    // Both focus states are checked: neither entering nor leaving the edit may change the palette
    // or font it was given.
    for (QWidget* target : {static_cast<QWidget*>(edit), static_cast<QWidget*>(other)}) {
        focus(target);
        EXPECT_EQ(background(), QColor(10, 20, 30));
        EXPECT_EQ(textColor(), QColor(200, 210, 220));
        EXPECT_EQ(edit->font(), font);
    }
}
