#include "exchange/TfrmImportAction.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

template <typename T> T* child(QWidget& parent, const char* name) {
    T* found = parent.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

TEST(TfrmImportActionTest, ShowsTheItemPlainAndAnswersTheSelectedChoice) {
    TfrmImportAction dialog;
    EXPECT_EQ(dialog.windowTitle(), "Import item with same name already exists");
    dialog.setConflict("Skills.DAT: <b>Karate</b>", ConflictAsker::Keep);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* label = child<QLabel>(dialog, "lblConflict");
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(label->text(), "An item of the same name (Skills.DAT: <b>Karate</b>) has been found in both the import "
                             "data and the existing data.");
    EXPECT_EQ(child<QGroupBox>(dialog, "rgImportAction")->title(), "Would you like to:");
    EXPECT_TRUE(child<QRadioButton>(dialog, "rgImportActionItem1")->isChecked());
    EXPECT_FALSE(child<QPushButton>(dialog, "btnHelp")->isVisible());

    QTest::mouseClick(child<QRadioButton>(dialog, "rgImportActionItem0"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(dialog, "btnOK"), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.answer().choice, ConflictAsker::Replace);
    EXPECT_FALSE(dialog.answer().all);
}

TEST(TfrmImportActionTest, AllAndClosingAnswerTheSelectedChoice) {
    TfrmImportAction dialog;
    dialog.setConflict(QString(300, u'x') + "\n", ConflictAsker::Add);
    EXPECT_LT(dialog.lblConflict->text().size(), 200);
    EXPECT_FALSE(dialog.lblConflict->text().contains(u'\n'));
    dialog.show();
    QTest::mouseClick(dialog.btnAll, Qt::LeftButton);
    EXPECT_EQ(dialog.answer().choice, ConflictAsker::Add);
    EXPECT_TRUE(dialog.answer().all);

    // The asker shows the dialog modally; closing it answers what was selected.
    ImportActionAsker asker(nullptr);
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

} // namespace
