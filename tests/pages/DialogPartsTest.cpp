/*
 * Checks that OkCancelHelpButtons gives the dialog a help button named btnHelp with the given
 * text. A click on it opens the help window at index.html, read from the temporary program folder.
 * That window is parented to the dialog, and the services receive no messages.
 */
#include "pages/DialogParts.h"
#include "FakeServices.h"
#include "TempProgramFolder.h"
#include "shell/TfrmHelp.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(DialogParts, TheHelpButtonShowsTheHelpWindowOverTheDialog) {
    TempProgramFolder program;
    FakeServices services;
    program.write("Help/index.html", "<html><head><title>Contents</title></head><body>QIRO</body></html>");
    QDialog dialog;
    QDialogButtonBox* buttons = OkCancelHelpButtons(dialog, "&Help");
    auto* help = buttons->findChild<QPushButton*>("btnHelp");
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->text(), "&Help");
    dialog.show();
    EXPECT_TRUE(help->isVisible());
    QTest::mouseClick(help, Qt::LeftButton);
    TfrmHelp* shown = TfrmHelp::instance();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->currentPage(), "index.html");
    EXPECT_EQ(shown->parentWidget(), &dialog);
    // The dialog stays open.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(services.messages(), QStringList());
}

} // namespace
