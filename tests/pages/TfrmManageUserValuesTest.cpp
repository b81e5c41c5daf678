/*
 * Tests the user-values dialog on its own, then through the main window over a stored character. A
 * UserValueLine holds the name=value text, a flag that follows the item's check box and a flag
 * that, when false, keeps the line from being edited. F12 released anywhere in the dialog, or a
 * double click on a line, asks FakeChoosers for a new value; TakeResult copies the lines back to
 * the caller only after OK. The second fixture builds a character's tables, opens the skills page
 * and runs the dialog modally from the window's menu action.
 */
#include "pages/TfrmManageUserValues.h"

#include "FakeChoosers.h"
#include "ListPageFixture.h"
#include "SettingBuilder.h"
#include "TempDataFolder.h"
#include "WhileModal.h"
#include "datastore/platform/AppPaths.h"
#include "datastore/platform/IniFile.h"
#include "model/TPC.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Luck has an empty value, and Odd has a second = inside its value.
const QList<UserValueLine> lines = {
    {"Base Cost=10", true, true}, {"Fixed=3", true, false}, {"Luck=", false, true}, {"Odd=a=b", false, true}};

class ManageUserValues : public ::testing::Test {
protected:
    void SetUp() override {
        dialog = std::make_unique<TfrmManageUserValues>();
        dialog->SetLines(lines);
        dialog->show();
        dialog->activateWindow();
        // Key releases only reach an active window, so the test stops here if the dialog never
        // becomes active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }

    QRect itemRect(int row) const {
        return dialog->rclUserValues->visualItemRect(dialog->rclUserValues->item(row));
    }
    void select(int row) { dialog->rclUserValues->setCurrentRow(row); }

    TempDataFolder home;
    FakeChoosers choosers;
    // Declared after the fakes so it is destroyed before them.
    std::unique_ptr<TfrmManageUserValues> dialog;
};

} // namespace

TEST_F(ManageUserValues, F12AnywhereAsksForTheValueAndTakesTheAnswerAsTyped) {
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Manage User Values"));
    EXPECT_EQ(dialog->Lines(), lines);

    select(0);
    choosers.answerTextNext(QStringLiteral(" 12.5 "));
    // Released on the OK button: the dialog sees it first.
    QPushButton* ok = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    QTest::keyRelease(ok, Qt::Key_F12);
    ASSERT_EQ(choosers.count("inputText"), 1);
    EXPECT_EQ(choosers.calls.last().title, QStringLiteral("Change base cost"));
    EXPECT_EQ(choosers.calls.last().text, QStringLiteral("Enter new cost"));
    EXPECT_EQ(choosers.calls.last().value, QStringLiteral("10"));
    // The answer is kept as typed, its spaces included.
    EXPECT_EQ(dialog->Lines().at(0), (UserValueLine{"Base Cost= 12.5 ", true, true}));

    // The value is all after the first "=".
    select(3);
    choosers.answerTextNext(QStringLiteral("c"));
    QTest::keyRelease(dialog->rclUserValues, Qt::Key_F12);
    EXPECT_EQ(choosers.calls.last().value, QStringLiteral("a=b"));
    EXPECT_EQ(dialog->Lines().at(3).text, QStringLiteral("Odd=c"));
}

TEST_F(ManageUserValues, DoubleClickAsksAndCancelKeepsTheValue) {
    choosers.answerTextNext(QStringLiteral("7"));
    // The first click makes row 2 current; the double click then edits it, offering the empty
    // value after Luck=.
    QTest::mouseClick(dialog->rclUserValues->viewport(), Qt::LeftButton, {}, itemRect(2).center());
    QTest::mouseDClick(dialog->rclUserValues->viewport(), Qt::LeftButton, {}, itemRect(2).center());
    ASSERT_EQ(choosers.count("inputText"), 1);
    EXPECT_EQ(choosers.calls.last().value, QString());
    EXPECT_EQ(dialog->Lines().at(2).text, QStringLiteral("Luck=7"));

    // No scripted answer: the input box is cancelled.
    QTest::keyRelease(dialog->rclUserValues, Qt::Key_F12);
    EXPECT_EQ(choosers.count("inputText"), 2);
    EXPECT_EQ(dialog->Lines().at(2).text, QStringLiteral("Luck=7"));
}

TEST_F(ManageUserValues, ADisabledLineNeverChanges) {
    // An answer is ready, yet no input box is shown for the line whose second flag is false.
    choosers.answerTextNext(QStringLiteral("99"));
    select(1);
    QTest::keyRelease(dialog->rclUserValues, Qt::Key_F12);
    QTest::mouseDClick(dialog->rclUserValues->viewport(), Qt::LeftButton, {}, itemRect(1).center());
    EXPECT_EQ(choosers.count("inputText"), 0);
    EXPECT_EQ(dialog->Lines().at(1), (UserValueLine{"Fixed=3", true, false}));
}

TEST_F(ManageUserValues, CancelReturnsNothingChanged) {
    QList<UserValueLine> callers = lines;
    select(0);
    choosers.answerTextNext(QStringLiteral("1"));
    QTest::keyRelease(dialog->rclUserValues, Qt::Key_F12);
    dialog->rclUserValues->item(2)->setCheckState(Qt::Checked);
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    // Cancel returns false and leaves the caller's list as it was, though a value and a check box
    // were changed.
    EXPECT_FALSE(dialog->TakeResult(callers));
    EXPECT_EQ(callers, lines);
}

TEST_F(ManageUserValues, OkHandsBackEveryLineWithItsStates) {
    QList<UserValueLine> callers = lines;
    dialog->rclUserValues->item(0)->setCheckState(Qt::Unchecked);
    dialog->rclUserValues->item(2)->setCheckState(Qt::Checked);
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    ASSERT_TRUE(dialog->TakeResult(callers));
    // Only the check flags differ; each text and each second flag comes back as given.
    EXPECT_EQ(callers, (QList<UserValueLine>{{"Base Cost=10", false, true},
                                             {"Fixed=3", true, false},
                                             {"Luck=", true, true},
                                             {"Odd=a=b", false, true}}));
}

TEST_F(ManageUserValues, TheDialogReopensWhereItWasClosed) {
    dialog->setGeometry(QRect(37, 61, 420, 333));
    // The frame's position and the inside's size, as the placement keeps them.
    const QRect closedAt(dialog->pos(), dialog->size());
    dialog->reject();
    // The first dialog is destroyed before the new one is built, and the new one must open at
    // closedAt.
    dialog.reset();
    TfrmManageUserValues reopened;
    EXPECT_EQ(QRect(reopened.pos(), reopened.size()), closedAt);
}

namespace {

// The real main window and dialog over a character with Luck=4 (a value of its own), Wealth=2 (the catalog does not
// let a character change it) and Gone=7 (its catalog row is gone).
class ManageUserValuesOfACharacter : public ListPageFixture {
protected:
    void SetUp() override {
        // Luck may be changed per character, Wealth may not, and Gone has no catalog row.
        SettingBuilder()
            .addSetting("Default", "Default")
            .addRows("Default", "pcinfo",
                     {"Code", "Name", "ST", "DX", "IQ", "HT", "PointTotal", "RaceCode", "UserValues"},
                     {{1, "Hero", 10, 10, 10, 10, 100, -1, "Luck=4\r\nWealth=2\r\nGone=7"}})
            .addRows("Default", "uservalues", {"Code", "Name", "DefaultValue", "CustomizePerCharacter"},
                     {{1, "Luck", 1, 1}, {2, "Wealth", 1, 0}});
        // Points LastPC at the character's Code 1.
        IniFile::forBasePath(IniBasePath).writeInteger("Tables", "LastPC", 1);
        openPage(TfrmMain::SkillsPage, {});
        // The window runs the real dialog through its Execute.
        window->SetManageUserValues(&TfrmManageUserValues::Execute);
    }
    // Action > Manage User Values, worked by `act` and closed with OK.
    void manage(const std::function<void(TfrmManageUserValues&)>& act) {
        // The test fails when whileModal returns false.
        ASSERT_TRUE(whileModal<TfrmManageUserValues>(
            [this] { window->Item("ManageUserValues1")->trigger(); },
            [&act](TfrmManageUserValues& dialog) {
                act(dialog);
                QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
            }));
    }
};

} // namespace

TEST_F(ManageUserValuesOfACharacter, OkKeepsTheValuesTheDialogShowsDisabledOrDoesNotShow) {
    manage([](TfrmManageUserValues&) {});
    // Lines shown disabled, and lines not shown at all, still come back in the stored order.
    EXPECT_EQ(pc().UserValues, QStringList({"Luck=4", "Wealth=2", "Gone=7"}));

    // Unchecking the character's own value drops only that one.
    manage([](TfrmManageUserValues& dialog) {
        const QList<QListWidgetItem*> luck = dialog.rclUserValues->findItems("Luck=4", Qt::MatchExactly);
        ASSERT_EQ(luck.size(), 1);
        luck[0]->setCheckState(Qt::Unchecked);
    });
    // Unchecking Luck drops only Luck; Wealth and Gone stay.
    EXPECT_EQ(pc().UserValues, QStringList({"Wealth=2", "Gone=7"}));
    // Dropping a value marks the character as modified.
    EXPECT_TRUE(pc().Modified());
}
