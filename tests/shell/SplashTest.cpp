/*
 * Checks the about box on its own and as the splash screen. Alone it shows its version, a fixed
 * size, an elliptical mask and an OK button that accepts. While a Splash lives, a static accessor
 * returns a shown, non-modal box with OK hidden and a 0 to 50 progress bar that Splash::step
 * advances.
 */
#include "shell/Splash.h"
#include "datastore/platform/VersionText.h"
#include "shell/TfrmAboutBox.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(TfrmAboutBox, ShowsTheVersionAndClosesWithOK) {
    TfrmAboutBox box;
    EXPECT_EQ(box.lblVersion->text(), QStringLiteral("Version ") + GetFileVersionText());
    EXPECT_EQ(box.size(), QSize(462, 461));
    // The window is the ellipse inscribed in it.
    EXPECT_TRUE(box.mask().contains(QPoint(231, 230)));
    // Points 3,3 and 458,457 sit just inside the corners of the 462 by 461 box, yet outside its
    // ellipse.
    EXPECT_FALSE(box.mask().contains(QPoint(3, 3)));
    EXPECT_FALSE(box.mask().contains(QPoint(458, 457)));

    box.show();
    EXPECT_FALSE(box.ProgressBar1->isVisible());
    EXPECT_TRUE(box.OKButton->isVisible());
    EXPECT_TRUE(box.OKButton->isDefault());
    QTest::mouseClick(box.OKButton, Qt::LeftButton);
    EXPECT_EQ(box.result(), QDialog::Accepted);
    EXPECT_FALSE(box.isVisible());
}

TEST(Splash, ShowsTheAboutBoxWithItsProgressBarWhileItLives) {
    EXPECT_EQ(Splash::frmAboutBox(), nullptr);
    {
        Splash splash;
        TfrmAboutBox* box = Splash::frmAboutBox();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isVisible());
        EXPECT_FALSE(box->isModal());
        EXPECT_FALSE(box->mask().contains(QPoint(3, 3)));
        EXPECT_FALSE(box->OKButton->isVisible());
        EXPECT_TRUE(box->ProgressBar1->isVisible());
        EXPECT_EQ(box->ProgressBar1->minimum(), 0);
        EXPECT_EQ(box->ProgressBar1->maximum(), 50);
        EXPECT_EQ(box->ProgressBar1->value(), 0);

        // Forty-nine steps leave the bar one short of its maximum. The fifty-first step then shows
        // that the value is held at 50.
        for (int i = 0; i < 49; ++i)
            Splash::step();
        EXPECT_EQ(box->ProgressBar1->value(), 49);
        Splash::step();
        Splash::step(); // one too many stays at the end
        EXPECT_EQ(box->ProgressBar1->value(), 50);
    }
    // Leaving the scope destroys the Splash, which clears the static reference, and a step with no
    // splash must do nothing.
    EXPECT_EQ(Splash::frmAboutBox(), nullptr);
    Splash::step(); // no splash: nothing to step
}

TEST(Splash, ReferenceIsClearedWhenTheWindowIsFreedElsewhere) {
    Splash splash;
    // Deleting the box directly, not through Splash, must still null the accessor, so the step
    // that follows finds no box.
    delete Splash::frmAboutBox();
    EXPECT_EQ(Splash::frmAboutBox(), nullptr);
    Splash::step();
}

} // namespace
