/*
 * Tests MemTable, a table held in memory that is walked and edited through one current row, and
 * MemTableModel, which shows that table to Qt views. Each test builds its own table from
 * pageFields, so no state passes between tests. Rows go in through addRow, which appends, sets two
 * fields and posts. names reads the rows back by walking from first to eof. The tests cover text
 * cut to declared sizes, the row counter, ordering by index fields, hooks and calculated fields,
 * and a model that follows the table and edits through it.
 */
#include "datastore/sql/MemTable.h"
#include "datastore/sql/DatabaseError.h"
#include "datastore/sql/MemTableModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// A small list-page table: a row key, a sized name and description, a sort value, a memo and a row index.
QList<FieldDef> pageFields() {
    // The sizes 10 and 6 are what CutsTextAndNumbersItsRows checks: longer text reads back cut to
    // these lengths.
    return {{"Code", FieldKind::AutoInc},          {"SkillName", FieldKind::String, 10},
            {"Description", FieldKind::String, 6}, {"Level", FieldKind::Int16},
            {"CustomCost", FieldKind::Float64},    {"EnhancementsLimitations", FieldKind::Memo},
            {"CustomSortValue", FieldKind::Int32}, {"Row", FieldKind::Int32}};
}

// After post the new row is the current one, so a caller can read its Code at once.
void addRow(MemTable& table, const QString& name, int sortValue) {
    table.append();
    table.setValue("SkillName", name);
    table.setValue("CustomSortValue", sortValue);
    table.post();
}

// Leaves the cursor past the last row, so tests that read a row afterwards first call first or
// locate.
QStringList names(MemTable& table) {
    QStringList result;
    for (table.first(); !table.eof(); table.next())
        result << table.asString("SkillName");
    return result;
}

} // namespace

TEST(MemTable, CutsTextAndNumbersItsRows) {
    MemTable table(pageFields());
    EXPECT_TRUE(table.isOpen());
    table.append();
    table.setValue("SkillName", "A very long skill name");
    table.setValue("Description", "1234567890");
    table.post();
    EXPECT_EQ(table.asString("SkillName"), "A very lon");
    EXPECT_EQ(table.asString("Description"), "123456");
    EXPECT_EQ(table.asInt("Code"), 1);
    addRow(table, "b", 1);
    EXPECT_EQ(table.asInt("Code"), 2);
    table.emptyTable();
    EXPECT_EQ(table.recordCount(), 0);
    addRow(table, "c", 1);
    // emptyTable removes the rows but keeps the counter, so the third row ever posted gets 3, not
    // 1.
    EXPECT_EQ(table.asInt("Code"), 3); // the counter goes on
    // A number never set reads as null, while a memo never set reads as empty text.
    EXPECT_TRUE(table.isNull("CustomCost"));
    EXPECT_EQ(table.asString("EnhancementsLimitations"), "");
}

TEST(MemTable, OrdersByNameWithoutCaseOrBySortValue) {
    MemTable table(pageFields());
    table.setIndexFieldNames("SkillName");
    addRow(table, "judo", 3);
    addRow(table, "Acrobatics", 2);
    addRow(table, "BOXING", 1);
    addRow(table, "acrobatics", 4);
    // Case is ignored, so "Acrobatics" and "acrobatics" tie, and the one added first comes first.
    EXPECT_EQ(names(table), (QStringList{"Acrobatics", "acrobatics", "BOXING", "judo"}));

    ASSERT_TRUE(table.locate("SkillName", "boxing", RecordSet::Case::Insensitive));
    table.setIndexFieldNames("CustomSortValue");
    // Changing the index keeps the cursor on the same row instead of moving it to the first.
    EXPECT_EQ(table.asString("SkillName"), "BOXING"); // the current row stays
    EXPECT_EQ(table.indexFieldNames(), "CustomSortValue");
    // Sort values: BOXING 1, Acrobatics 2, judo 3, acrobatics 4.
    EXPECT_EQ(names(table), (QStringList{"BOXING", "Acrobatics", "judo", "acrobatics"}));

    // An edited row moves to its new place.
    table.first();
    table.edit();
    table.setValue("CustomSortValue", 10);
    table.post();
    // BOXING goes from 1 to 10 and moves last, and the cursor moves with it to row 4.
    EXPECT_EQ(table.recNo(), 4);
    EXPECT_EQ(names(table), (QStringList{"Acrobatics", "judo", "acrobatics", "BOXING"}));
    EXPECT_THROW(table.setIndexFieldNames("Nope"), DatabaseError);
}

TEST(MemTable, HooksAndCalculatedFields) {
    MemTable table(pageFields());
    int afterPosts = 0;
    // onNewRecord runs during append, before any value is set, so Row reads -1 at once.
    table.onNewRecord = [](RecordSet& r) { r.setValue("Row", -1); };
    // "Guns" has four characters, so CustomCost is stored as 4.0.
    table.beforePost = [](RecordSet& r) { r.setValue("CustomCost", r.asString("SkillName").size()); };
    table.afterPost = [&](RecordSet&) { ++afterPosts; };
    // Trace: "Accurate {10}\r\nCheap {-20}\r\n" becomes "Accurate {10};Cheap {-20};", and the
    // trailing ';' is chopped. A lone ";" becomes empty text.
    table.setCalcFields({"EnhLimSTR"}, [](const RecordSet& r, QVariantHash& values) {
        QString text = r.asString("EnhancementsLimitations").replace("\r\n", ";");
        if (text == ";")
            text.clear();
        else if (text.size() > 1 && text.endsWith(';'))
            text.chop(1);
        values["EnhLimSTR"] = text;
    });
    table.append();
    EXPECT_EQ(table.asInt("Row"), -1);
    table.setValue("SkillName", "Guns");
    table.setValue("EnhancementsLimitations", "Accurate {10}\r\nCheap {-20}\r\n");
    EXPECT_EQ(table.asString("EnhLimSTR"), "Accurate {10};Cheap {-20}"); // also while inserting
    table.post();
    EXPECT_EQ(afterPosts, 1);
    EXPECT_EQ(table.asFloat("CustomCost"), 4.0);
    // The calculated field is found without case and is listed after the stored fields.
    EXPECT_EQ(table.asString("enhlimstr"), "Accurate {10};Cheap {-20}");
    EXPECT_EQ(table.fieldNames().last(), "EnhLimSTR");
}

TEST(MemTableModel, FollowsTheTableAndEditsThroughIt) {
    MemTable table(pageFields());
    table.setIndexFieldNames("SkillName");
    // Columns appear in the order given here, not the table's order. Rows follow the table's name
    // index.
    MemTableModel model(table, {"SkillName", "Level", "Code"});
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setReadOnly({"Code"});
    model.setHeaderTitle("Level", "Lvl");

    // Rows are added through the table, not the model. "Axe" sorts before "Staff", so it is row 0.
    addRow(table, "Staff", 1);
    addRow(table, "Axe", 2);
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), "Axe");
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Lvl");
    EXPECT_FALSE(model.flags(model.index(0, 2)) & Qt::ItemIsEditable);
    EXPECT_TRUE(model.flags(model.index(0, 1)) & Qt::ItemIsEditable);

    // Editing shows at once, is stored on submit (when the view leaves the row) and may move the row.
    EXPECT_TRUE(model.setData(model.index(0, 1), 12));
    EXPECT_EQ(model.data(model.index(0, 1)).toInt(), 12);
    // setData only starts an edit on the table; the post waits for submit.
    EXPECT_EQ(table.state(), RecordSet::State::Edit);
    EXPECT_TRUE(model.setData(model.index(0, 0), "Zweihander"));
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    // Posting moves "Zweihander" after "Staff", and the model reports the move with one
    // rowsRemoved signal.
    model.submit();
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(model.data(model.index(1, 0)).toString(), "Zweihander");
    EXPECT_EQ(model.data(model.index(1, 1)).toInt(), 12);

    // revert() forgets a pending edit.
    model.setData(model.index(0, 1), 99);
    model.revert();
    // After the move, row 0 is "Staff", whose Level was never set and reads 0.
    EXPECT_EQ(model.data(model.index(0, 1)).toInt(), 0);

    table.first();
    // Rows deleted or emptied through the table also leave the model.
    table.deleteRecord();
    EXPECT_EQ(model.rowCount(), 1);
    table.emptyTable();
    EXPECT_EQ(model.rowCount(), 0);
}
