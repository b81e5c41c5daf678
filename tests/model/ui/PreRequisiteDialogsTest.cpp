/*
 * Tests two Qt pick dialogs. TfrmPreRequisites is a checklist whose OK button depends on how many
 * items are checked against the number to pick. TfrmPickOptionalPreReqs is a list whose OK needs a
 * selected group. Each dialog is first driven as a plain widget, then through the helper that
 * shows it modally and returns the choice. For the modal cases, onNextDialog queues the clicks so
 * that they run inside the dialog's own event loop.
 */
#include "model/ui/TfrmPickOptionalPreReqs.h"
#include "model/ui/TfrmPreRequisites.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Finds a child widget by object name. A missing one fails the test, reporting the name, and
// yields null.
template <typename Widget> Widget* child(QWidget& dialog, const char* name) {
    auto* widget = dialog.findChild<Widget*>(QLatin1String(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// Runs the work on the modal dialog that is shown next.
void onNextDialog(const std::function<void(QDialog&)>& work) {
    // A zero-delay timer set before the modal call fires only once the dialog's event loop runs.
    // The work then acts on the first visible QDialog among the top-level widgets and stops. With
    // no visible dialog, nothing runs. The work is captured by value so it outlives the caller's
    // argument.
    QTimer::singleShot(0, [work] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible()) {
                work(*dialog);
                return;
            }
    });
}

} // namespace

// With 2 to pick, OK follows the checked count. One checked leaves it disabled, two or three
// enable it, and unchecking back down to one disables it again. After the steps only item 1 is
// checked, so CheckedItems gives [1].
TEST(TfrmPreRequisites, OkIsEnabledExactlyWhenEnoughItemsAreChecked) {
    TfrmPreRequisites dialog;
    EXPECT_EQ(dialog.windowTitle(), "Pre-Requisites...");
    // A fresh dialog asks for one item.
    EXPECT_EQ(dialog.NumberToPick(), 1);
    dialog.SetItems({"Add skill Brawling", "Add skill Karate", "Raise attribute ST at 12"});
    dialog.SetNumberToPick(2);
    dialog.SetItemName("Fencing");
    auto* ok = child<QPushButton>(dialog, "bbOk");
    auto* list = child<QListWidget>(dialog, "CheckListBox1");
    EXPECT_EQ(child<QLabel>(dialog, "lblNumToPick")->text(), "2");
    EXPECT_EQ(child<QLabel>(dialog, "lblItemName")->text(), "Fencing");

    const struct {
        int item;
        Qt::CheckState state;
        bool ok;
    } steps[] = {{0, Qt::Checked, false},
                 {2, Qt::Checked, true},
                 {1, Qt::Checked, true},
                 {0, Qt::Unchecked, true},
                 {2, Qt::Unchecked, false}};
    EXPECT_FALSE(ok->isEnabled());
    for (const auto& step : steps) {
        list->item(step.item)->setCheckState(step.state);
        EXPECT_EQ(ok->isEnabled(), step.ok) << step.item;
    }
    EXPECT_EQ(dialog.CheckedItems(), QList<int>({1}));
}

// PickItems gives the indexes checked when OK closes the dialog, and an empty list on Cancel even
// with items checked.
TEST(TfrmPreRequisites, PickItemsGivesTheCheckedItemsOnOkAndNoneOnCancel) {
    onNextDialog([](QDialog& dialog) {
        dialog.findChild<QListWidget*>("CheckListBox1")->item(1)->setCheckState(Qt::Checked);
        dialog.findChild<QPushButton*>("bbOk")->click();
    });
    EXPECT_EQ(TfrmPreRequisites::PickItems("Fencing", {"Add skill Brawling", "Add skill Karate"}, 1), QList<int>({1}));

    onNextDialog([](QDialog& dialog) {
        dialog.findChild<QListWidget*>("CheckListBox1")->item(0)->setCheckState(Qt::Checked);
        dialog.findChild<QPushButton*>("bbCancel")->click();
    });
    EXPECT_TRUE(TfrmPreRequisites::PickItems("Fencing", {"Add skill Brawling"}, 1).isEmpty());
}

// SetChoice puts the item name into the message and adds one list row per group string. OK is
// enabled only while a row is selected.
TEST(TfrmPickOptionalPreReqs, ShowsTheGroupsAndEnablesOkWithASelection) {
    TfrmPickOptionalPreReqs dialog;
    dialog.SetChoice("Fencing", {"Brawling@12", "Judo"});
    EXPECT_EQ(dialog.windowTitle(), "Pick Optional Pre-requisites");
    EXPECT_EQ(child<QLabel>(dialog, "lblPickMsg")->text(),
              "Please pick one group of pre-requisites for Fencing from the following ones:");
    auto* list = child<QListWidget>(dialog, "ListBox1");
    auto* ok = child<QPushButton>(dialog, "bbOk");
    EXPECT_EQ(list->count(), 2);
    EXPECT_FALSE(ok->isEnabled());
    list->item(1)->setSelected(true);
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_EQ(dialog.SelectedIndex(), 1);
    list->clearSelection();
    EXPECT_FALSE(ok->isEnabled());
}

// The helper gives the selected row index on OK and -1 on Cancel, whatever was selected.
TEST(TfrmPickOptionalPreReqs, PickOptionalPreReqGroupGivesTheChosenIndexOrMinusOne) {
    onNextDialog([](QDialog& dialog) {
        dialog.findChild<QListWidget*>("ListBox1")->item(1)->setSelected(true);
        dialog.findChild<QPushButton*>("bbOk")->click();
    });
    EXPECT_EQ(PickOptionalPreReqGroup("Fencing", {"Brawling@12", "Judo"}), 1);

    onNextDialog([](QDialog& dialog) {
        dialog.findChild<QListWidget*>("ListBox1")->item(0)->setSelected(true);
        dialog.findChild<QPushButton*>("bbCancel")->click();
    });
    EXPECT_EQ(PickOptionalPreReqGroup("Fencing", {"Brawling@12", "Judo"}), -1);
}
