/*
 * Tests the dialog that asks what to do when an imported item's name already exists. It checks
 * that the conflict text shows plainly with control characters replaced, that the preselected
 * choice follows the argument, and that OK, All and closing the window each return the selected
 * choice. It also checks that long names wrap inside the window, and that Help opens the help page
 * while the question stays open. ImportActionAsker is exercised as a modal caller, answered from a
 * zero-delay timer.
 */
#include "exchange/TfrmImportAction.h"

#include "FakeServices.h"
#include "TempProgramFolder.h"
#include "shell/TfrmHelp.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

// EXPECT_NE only records a failure and continues, so a missing child reports its object name and
// the function returns null.
template <typename T> T* child(QWidget& parent, const char* name) {
    T* found = parent.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

TEST(TfrmImportActionTest, ShowsTheItemPlainAndAnswersTheSelectedChoice) {
    TfrmImportAction dialog;
    EXPECT_EQ(dialog.windowTitle(), "Import item with same name already exists");
    // Keep as the given choice preselects the second radio button (Item1). The label is plain
    // text, so the "<b>" tags must show literally rather than as bold.
    dialog.setConflict("Skills.DAT: <b>Karate</b>", ConflictAsker::Keep);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* label = child<QLabel>(dialog, "lblConflict");
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(label->text(), "An item of the same name (Skills.DAT: <b>Karate</b>) has been found in both the import "
                             "data and the existing data.");
    EXPECT_EQ(child<QGroupBox>(dialog, "rgImportAction")->title(), "Would you like to:");
    EXPECT_TRUE(child<QRadioButton>(dialog, "rgImportActionItem1")->isChecked());

    // Item0 answers Replace: selecting it and pressing OK accepts the dialog with Replace, not for
    // all items.
    QTest::mouseClick(child<QRadioButton>(dialog, "rgImportActionItem0"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(dialog, "btnOK"), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.answer().choice, ConflictAsker::Replace);
    EXPECT_FALSE(dialog.answer().all);
}

TEST(TfrmImportActionTest, AllAndClosingAnswerTheSelectedChoice) {
    TfrmImportAction dialog;
    // The newline and the \x01 control character are each expected to show as "?", keeping the
    // question on one readable line.
    dialog.setConflict("Skills.DAT: Kar\nate\x01", ConflictAsker::Add);
    EXPECT_TRUE(dialog.lblConflict->text().contains("(Skills.DAT: Kar?ate?)"));
    dialog.show();
    // All accepts with the preselected Add and sets `all`, without the user touching the radio
    // buttons.
    QTest::mouseClick(dialog.btnAll, Qt::LeftButton);
    EXPECT_EQ(dialog.answer().choice, ConflictAsker::Add);
    EXPECT_TRUE(dialog.answer().all);

    // The asker shows the dialog modally; closing it answers what was selected.
    ImportActionAsker asker(nullptr);
    // A zero-delay timer runs inside the modal event loop that ask() starts. It finds the dialog
    // through activeModalWidget, selects Item1 (Keep) and closes the window. The answer is then
    // Keep rather than the Replace passed in.
    QTimer::singleShot(0, [] {
        auto* shown = qobject_cast<TfrmImportAction*>(QApplication::activeModalWidget());
        ASSERT_NE(shown, nullptr);
        QTest::mouseClick(shown->findChild<QRadioButton*>("rgImportActionItem1"), Qt::LeftButton);
        shown->close();
    });
    const ConflictAsker::Answer answer = asker.ask("Skills.DAT: Karate", ConflictAsker::Replace);
    EXPECT_EQ(answer.choice, ConflictAsker::Keep);
    EXPECT_FALSE(answer.all);
}

TEST(TfrmImportActionTest, LongNamesAreShownWholeAndWrapped) {
    // Two possessions whose names differ only in their last words.
    const QString common = "Broadsword of the northern marches, basket hilt, engraved blade and scabbard of dark red ";
    TfrmImportAction dialog;
    for (const QString& name : QStringList{common + "leather", common + "velvet"}) {
        // Each name exceeds 90 characters, and the two differ only at the end, so a cut label
        // would hide the difference.
        ASSERT_GT(name.size(), 90);
        dialog.setConflict("Possessions.DAT: " + name, ConflictAsker::Add);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        QLabel* label = child<QLabel>(dialog, "lblConflict");
        EXPECT_TRUE(label->text().contains("(Possessions.DAT: " + name + ")")) << label->text().toStdString();
        // The question is wrapped inside the window, not cut and not wider than it.
        EXPECT_TRUE(label->wordWrap());
        EXPECT_LE(label->width(), dialog.width());
        // At least two line spacings tall shows the text wrapped onto several lines instead of
        // being clipped to one.
        EXPECT_GE(label->height(), 2 * label->fontMetrics().lineSpacing());
    }
}

TEST(TfrmImportActionTest, HelpShowsTheExchangeHelpPage) {
    // The temporary program folder holds the help pages the help window loads, so the test sees
    // which page it opens.
    TempProgramFolder program;
    FakeServices services;
    program.write("Help/index.html", "<html><head><title>Contents</title></head><body>QIRO</body></html>");
    program.write("Help/importaction.html", "<html><head><title>Import</title></head><body>Import</body></html>");
    TfrmImportAction dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QPushButton* help = child<QPushButton>(dialog, "btnHelp");
    ASSERT_TRUE(help->isVisible());
    QTest::mouseClick(help, Qt::LeftButton);
    // The help window is reached through TfrmHelp::instance(). The test deletes it at the end.
    TfrmHelp* window = TfrmHelp::instance();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->currentPage(), "importaction.html");
    EXPECT_TRUE(window->isVisible());
    // The question stays open to be answered.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(services.messages().isEmpty());
    delete window;
}

} // namespace
