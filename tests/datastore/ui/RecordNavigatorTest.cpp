/*
 * Tests RecordNavigator attached to a MemTable whose Name field cannot be posted empty. The
 * enabled buttons follow the table's position, state and read-only flag. A hook set with
 * setBeforeAction sees each press first and can veto it. Delete asks for confirmation through the
 * services, and a refused post is reported as an error while the row stays in Edit.
 */
#include "datastore/ui/RecordNavigator.h"
#include "datastore/sql/MemTable.h"

#include "FakeServices.h"

#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using B = RecordNavigator::Button;

class RecordNavigatorTest : public ::testing::Test {
protected:
    void SetUp() override { navigator.setRecordSet(&table); }

    void addRows(const QStringList& names) {
        for (const QString& name : names) {
            table.append();
            table.setValue("Name", name);
            table.post();
        }
    }
    // The enabled buttons as letters, in button order: F P N L I D E S(post) C R.
    QString enabled() const {
        QString letters;
        // The letter is picked by indexing with the button's enum value, so this string must
        // follow the Button enum order: value 0 is First.
        const char* codes = "FPNLIDESCR";
        for (B b : RecordNavigator::allButtons())
            if (navigator.isButtonEnabled(b))
                letters += QLatin1Char(codes[b]);
        return letters;
    }

    FakeServices services;
    MemTable table{{{"Code", FieldKind::AutoInc}, {"Name", FieldKind::String, 20, true}}};
    // Built with the editing buttons only, among which Edit is not shown, although its enabled
    // state is still tracked.
    RecordNavigator navigator{RecordNavigator::editingButtons()};
};

} // namespace

TEST_F(RecordNavigatorTest, ButtonsFollowThePositionAndTheState) {
    // With an empty table, only Insert and Refresh can act.
    EXPECT_EQ(enabled(), "IR");
    addRows({"Axe", "Bow", "Club"});
    table.first();
    // On the first of three rows, First and Prior are off.
    EXPECT_EQ(enabled(), "NLIDER");
    table.next();
    EXPECT_EQ(enabled(), "FPNLIDER");
    table.last();
    EXPECT_EQ(enabled(), "FPIDER");
    table.edit();
    // In Edit, navigation to the end and Edit itself are off, while Post and Cancel come on.
    EXPECT_EQ(enabled(), "FPIDSCR");
    table.cancel();
    table.first();
    table.insert();
    // The new row counts as the last one.
    EXPECT_EQ(enabled(), "FPIDSCR");
    table.cancel();
    table.setReadOnly(true);
    navigator.updateButtons();
    // Read-only on the first row leaves only Next, Last and Refresh; updateButtons is called after
    // setReadOnly before the states are read.
    EXPECT_EQ(enabled(), "NLR");
    // The widget's buttons follow; hidden ones stay hidden.
    EXPECT_FALSE(navigator.button(B::Insert)->isEnabled());
    EXPECT_TRUE(navigator.button(B::Next)->isEnabled());
    EXPECT_FALSE(navigator.isShown(B::Edit));
    EXPECT_TRUE(navigator.button(B::Edit)->isHidden());
}

TEST_F(RecordNavigatorTest, TheHookRunsFirstAndMayStopTheAction) {
    addRows({"Axe", "Bow"});
    table.first();
    QList<B> seen;
    bool allow = false;
    navigator.setBeforeAction([&](B b) {
        seen << b;
        return allow;
    });
    // The hook returns false, so press reports failure and the cursor stays on record 1.
    EXPECT_FALSE(navigator.press(B::Next));
    EXPECT_EQ(table.recNo(), 1);
    allow = true;
    EXPECT_TRUE(navigator.press(B::Next));
    EXPECT_EQ(table.recNo(), 2);
    // A disabled button does nothing, not even the hook.
    EXPECT_FALSE(navigator.press(B::Post));
    // Both Next presses reached the hook, the vetoed one included, and the disabled Post did not.
    EXPECT_EQ(seen, QList<B>({B::Next, B::Next}));
}

TEST_F(RecordNavigatorTest, DeleteAsksAndDeletesOnlyOnOk) {
    addRows({"Axe", "Bow"});
    table.first();
    // Queues Cancel as the answer to the next message, so the confirmation is declined.
    services.answerNext(Services::Button::Cancel);
    EXPECT_FALSE(navigator.press(B::Delete));
    EXPECT_EQ(table.recordCount(), 2);
    ASSERT_EQ(services.messages(), QStringList({"Delete record?"}));
    // The confirmation offers Ok and Cancel.
    EXPECT_EQ(services.calls.last().buttons, Services::Buttons(Services::Button::Ok) | Services::Button::Cancel);
    services.answerNext(Services::Button::Ok);
    EXPECT_TRUE(navigator.press(B::Delete));
    EXPECT_EQ(table.recordCount(), 1);
    // Deleting the first row leaves "Bow" as the current one.
    EXPECT_EQ(table.asString("Name"), "Bow");
}

TEST_F(RecordNavigatorTest, ARefusedPostIsShownAndTheRowStaysInEdit) {
    addRows({"Axe"});
    table.edit();
    table.setValue("Name", QString());
    EXPECT_FALSE(navigator.press(B::Post));
    EXPECT_EQ(table.state(), RecordSet::State::Edit);
    ASSERT_EQ(services.messages().size(), 1);
    EXPECT_EQ(services.calls.last().kind, Services::MessageKind::Error);
    EXPECT_TRUE(navigator.isButtonEnabled(B::Cancel));
    // Cancel leaves Edit and brings back the stored "Axe".
    EXPECT_TRUE(navigator.press(B::Cancel));
    EXPECT_EQ(table.asString("Name"), "Axe");
}
