/*
 * Checks RecordSetModel, the item model over a MemTable cursor. Rows follow the table's index
 * order. A pending insert shows as an extra last row until it is posted or cancelled, and setData,
 * submit and revert drive the table's edit states. The fixture builds a table sorted by Name with
 * two rows and wraps it in a four-column model. It also attaches QAbstractItemModelTester in fatal
 * mode, so any inconsistent model signal aborts the test. Changes are made either through the
 * model or directly on the table, and the model must follow both.
 */
#include "datastore/sql/RecordSetModel.h"
#include "datastore/sql/MemTable.h"

#include "FakeServices.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// The field order fixes the model columns: 0 Code, 1 Name, 2 Level, 3 Spell. Name is required,
// which the refused-post test below relies on.
QList<FieldDef> catalogFields() {
    return {{"Code", FieldKind::AutoInc},
            {"Name", FieldKind::String, 20, true},
            {"Level", FieldKind::Int16},
            {"Spell", FieldKind::Boolean}};
}

// Appends and posts at once, so the table is back in browse state before the next row is added.
void addRow(MemTable& table, const QString& name) {
    table.append();
    table.setValue("Name", name);
    table.post();
}

class RecordSetModelTest : public ::testing::Test {
protected:
    // The rows are added as "Bow" then "Axe", but with the index on Name they show as Axe in row 0
    // and Bow in row 1.
    void SetUp() override {
        table.setIndexFieldNames("Name");
        addRow(table, "Bow");
        addRow(table, "Axe");
    }
    // Reads the Name column (1) of a model row in the display role.
    QString name(int row) const { return model.data(model.index(row, 1)).toString(); }

    FakeServices services;
    // Members are initialised in declaration order, so the table exists before the model and the
    // tester is attached last. SetUp then runs with the tester already watching the model.
    MemTable table{catalogFields()};
    RecordSetModel model{table, {"Code", "Name", "Level", "Spell"}};
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

} // namespace

// The vertical header marks the pending row with "*", while stored rows show their 1-based number,
// so row 1 shows 2.
TEST_F(RecordSetModelTest, TheRowBeingInsertedShowsLastUntilPostedOrCancelled) {
    table.insert();
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.currentModelRow(), 2);
    EXPECT_EQ(model.headerData(2, Qt::Vertical).toString(), "*");
    EXPECT_EQ(model.headerData(1, Qt::Vertical).toInt(), 2);
    // The pending row is edited through the model and shows its values.
    ASSERT_TRUE(model.setData(model.index(2, 1), "Crossbow"));
    EXPECT_EQ(name(2), "Crossbow");
    EXPECT_EQ(table.state(), RecordSet::State::Insert);

    // Posted, it takes its place in the order; the pending row is gone.
    model.submit();
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(name(0), "Axe");
    EXPECT_EQ(name(1), "Bow");
    EXPECT_EQ(name(2), "Crossbow");

    // revert cancels this second insert: the extra row goes and the table returns to Browse.
    table.insert();
    ASSERT_EQ(model.rowCount(), 4);
    model.revert();
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(table.state(), RecordSet::State::Browse);
}

// Editing a stored row while an insert is pending posts the insert first. "Club" sorts after Axe
// and Bow into row 2, and only then does row 0 enter Edit.
TEST_F(RecordSetModelTest, EditingAnotherRowPostsTheInsertFirst) {
    table.insert();
    model.setData(model.index(2, 1), "Club");
    ASSERT_TRUE(model.setData(model.index(0, 2), 4));
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(table.state(), RecordSet::State::Edit);
    EXPECT_EQ(name(0), "Axe");
    EXPECT_EQ(model.data(model.index(0, 2)).toInt(), 4);
    EXPECT_EQ(name(2), "Club");
}

// A Boolean column is edited only through CheckStateRole: it is not ItemIsEditable and has no
// DisplayRole value. The AutoInc Code column refuses setData altogether.
TEST_F(RecordSetModelTest, BooleansAreCheckBoxesAndAutoIncrementsReadOnly) {
    const QModelIndex spell = model.index(0, 3);
    EXPECT_TRUE(model.flags(spell) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(model.flags(spell) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.data(spell, Qt::DisplayRole).isValid());
    EXPECT_EQ(model.data(spell, Qt::CheckStateRole).toInt(), Qt::Unchecked);
    ASSERT_TRUE(model.setData(spell, Qt::Checked, Qt::CheckStateRole));
    model.submit();
    // asBool reads the current record, so the cursor is moved to row 0 (Axe) before the stored
    // value is checked.
    table.first();
    EXPECT_TRUE(table.asBool("Spell"));
    EXPECT_EQ(model.data(spell, Qt::CheckStateRole).toInt(), Qt::Checked);

    EXPECT_FALSE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.setData(model.index(0, 0), 99));
}

// "many" cannot be stored in the Int16 Level field. setData returns false, one message is
// recorded, and Level keeps 0.
TEST_F(RecordSetModelTest, ARefusedValueIsShownAsAnErrorAndNotStored) {
    EXPECT_FALSE(model.setData(model.index(0, 2), "many"));
    ASSERT_EQ(services.messages().size(), 1);
    EXPECT_EQ(model.data(model.index(0, 2)).toInt(), 0);

    // A required field left empty: the post is refused, the row stays in edit.
    model.setData(model.index(0, 1), QString());
    EXPECT_FALSE(model.submit());
    EXPECT_EQ(table.state(), RecordSet::State::Edit);
    EXPECT_EQ(services.messages().size(), 2);
}

// currentRecordMoved carries the new model row. It is 1 after last(), and 2 when insert() adds the
// pending row at the end.
TEST_F(RecordSetModelTest, MovesAndStateChangesAreSignalled) {
    QSignalSpy moved(&model, &RecordSetModel::currentRecordMoved);
    QSignalSpy state(&model, &RecordSetModel::recordStateChanged);
    table.last();
    ASSERT_FALSE(moved.isEmpty());
    EXPECT_EQ(moved.last().at(0).toInt(), 1);
    table.edit();
    table.cancel();
    EXPECT_GE(state.count(), 2);
    table.insert();
    EXPECT_EQ(moved.last().at(0).toInt(), 2);
}
