/*
 * Tests the enhancement/limitation editor grid and its picker of catalog lines. AnsweredEditor
 * replaces the modal run of the picker with a test callback that works on the real picker widget
 * and chooses between OK and cancel, so Add is driven without a modal loop. Memos go in through
 * LoadEnhLimits as CRLF-terminated lines and come out of GetEnhLimits as a list, with the space
 * before the brace gone. FakeServices answers the delete confirmation and records the multiplier's
 * error. The last test builds the catalog lines from a table that TDM1 opens over a temporary data
 * folder.
 */
#include "pages/TfrmEnhLimitEditor.h"
#include "pages/TfrmPickEnhLimits.h"

#include "FakeServices.h"
#include "SettingBuilder.h"
#include "TempDataFolder.h"
#include "datastore/TDM1.h"
#include "datastore/sql/TableCursor.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Four catalog lines with codes 1 to 4; the picker's rows keep this order.
const QList<TfrmPickEnhLimits::Line> catalog = {
    {"Area effect {50%}", 1}, {"Extra range {20%}", 2}, {"Only at night {-25%}", 3}, {"Reflex {10%}", 4}};

// The editor with its picker answered by the test: the answer works on the real picker and says whether it was OK.
class AnsweredEditor : public TfrmEnhLimitEditor {
public:
    using TfrmEnhLimitEditor::TfrmEnhLimitEditor;
    std::function<bool(TfrmPickEnhLimits&)> answer;
    int pickerRuns = 0;

protected:
    // Each run is counted; with no answer set, or an answer that returns false, the run counts as
    // cancelled.
    int runPicker(TfrmPickEnhLimits& picker) override {
        ++pickerRuns;
        return answer && answer(picker) ? QDialog::Accepted : QDialog::Rejected;
    }
};

void check(TfrmPickEnhLimits& picker, int row) {
    picker.CheckListBox1->item(row)->setCheckState(Qt::Checked);
}

QString memo(const QStringList& lines) {
    // Every line ends with CRLF, the last one included: {"a", "b"} becomes a, CRLF, b, CRLF.
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

} // namespace

TEST(TfrmEnhLimitEditor, AddFillsTheFirstEmptyRowsWithTheCheckedLines) {
    FakeServices services;
    AnsweredEditor editor(catalog);
    // Row 1 is empty, so the first checked line goes there and the others go below Also kept, into
    // rows 3 and 4.
    editor.LoadEnhLimits(memo({"Kept {+5%}", "", "Also kept {-10%}"}));
    editor.answer = [](TfrmPickEnhLimits& picker) {
        EXPECT_EQ(picker.CheckListBox1->count(), 4);
        check(picker, 1);
        check(picker, 2);
        // The third is multiplied once, and then checked: the multiplied text is taken.
        picker.CheckListBox1->setCurrentRow(0);
        picker.bbMutl->click();
        check(picker, 0);
        return true;
    };
    editor.btnAdd->click();
    EXPECT_EQ(editor.pickerRuns, 1);
    // Checked lines go in list order: row 0, multiplied from 50% to x 2 at 100%, fills the empty
    // row, then list rows 1 and 2 follow.
    EXPECT_EQ(editor.GetEnhLimits(), (QStringList{"Kept{+5%}", "Area effect x 2{100%}", "Also kept{-10%}",
                                                  "Extra range{20%}", "Only at night{-25%}"}));

    // Cancel adds nothing.
    editor.answer = [](TfrmPickEnhLimits& picker) {
        check(picker, 3);
        return false;
    };
    editor.btnAdd->click();
    // Cancel adds nothing, though row 3 was checked in the picker.
    EXPECT_EQ(editor.GetEnhLimits().size(), 5);
}

TEST(TfrmEnhLimitEditor, AddKeepsOnlyWhatFitsInTheRows) {
    FakeServices services;
    AnsweredEditor editor(catalog);
    QStringList full;
    // One row short of full, so of the two checked lines only the first, list row 0, fits and the
    // second is dropped.
    for (int i = 1; i <= TfrmEnhLimitEditor::ItemRows - 1; ++i)
        full << QStringLiteral("Item %1 {%1%}").arg(i);
    editor.LoadEnhLimits(memo(full));
    editor.answer = [](TfrmPickEnhLimits& picker) {
        check(picker, 0);
        check(picker, 1);
        return true;
    };
    editor.btnAdd->click();
    const QStringList lines = editor.GetEnhLimits();
    ASSERT_EQ(lines.size(), TfrmEnhLimitEditor::ItemRows);
    EXPECT_EQ(lines.last(), QStringLiteral("Area effect{50%}"));
}

TEST(TfrmEnhLimitEditor, DeleteAsksAndMovesTheRowsBelowUp) {
    FakeServices services;
    AnsweredEditor editor(catalog);
    editor.show();
    editor.LoadEnhLimits(memo({"First {+5%}", "Second {-10%}", "Third {20%}"}));

    // Row 1 from the Description column; refused with No, so nothing is deleted.
    editor.sgEnhLimits->setCurrentCell(1, 0);
    services.answerNext(Services::Button::No);
    editor.btnDelete->click();
    EXPECT_EQ(services.messages(), QStringList{"Delete enh./limit. \"Second\"?"});
    EXPECT_EQ(services.calls.last().kind, Services::MessageKind::Confirmation);
    EXPECT_EQ(editor.GetEnhLimits().size(), 3);

    // The same row from the Value column: the row is deleted whichever column is current.
    editor.sgEnhLimits->setCurrentCell(1, 1);
    services.answerNext(Services::Button::Yes);
    editor.btnDelete->click();
    EXPECT_EQ(editor.GetEnhLimits(), (QStringList{"First{+5%}", "Third{20%}"}));
    const QList<EnhLimitRow> rows = editor.Rows();
    EXPECT_EQ(rows.at(1), (EnhLimitRow{"Third", "20%"}));
    // Rows below move up and the grid keeps its rows, the freed one left empty at the bottom.
    EXPECT_EQ(rows.at(2), EnhLimitRow());
    EXPECT_EQ(rows.last(), EnhLimitRow());

    // An empty row asks nothing.
    services.calls.clear();
    editor.sgEnhLimits->setCurrentCell(5, 0);
    editor.btnDelete->click();
    EXPECT_TRUE(services.messages().isEmpty());
}

TEST(TfrmEnhLimitEditor, EmptyAndLongMemosComeBackWhole) {
    AnsweredEditor editor(catalog);
    // A null memo still gives ItemRows empty rows under their headers, and an empty list back.
    editor.LoadEnhLimits(QString());
    EXPECT_EQ(editor.sgEnhLimits->rowCount(), TfrmEnhLimitEditor::ItemRows);
    EXPECT_EQ(editor.sgEnhLimits->horizontalHeaderItem(0)->text(), QStringLiteral("Description"));
    EXPECT_EQ(editor.sgEnhLimits->horizontalHeaderItem(1)->text(), QStringLiteral("Value"));
    EXPECT_TRUE(editor.GetEnhLimits().isEmpty());

    QStringList long120;
    for (int i = 1; i <= 120; ++i)
        long120 << QStringLiteral("Item %1{%1%}").arg(i);
    // These lines have no space before the brace, so all 120 come back exactly as written and in
    // order.
    editor.LoadEnhLimits(memo(long120));
    EXPECT_EQ(editor.GetEnhLimits(), long120);

    // A shorter memo loaded after it leaves no old rows behind.
    editor.LoadEnhLimits(memo({"Only{1%}"}));
    EXPECT_EQ(editor.GetEnhLimits(), QStringList{"Only{1%}"});
}

TEST(TfrmEnhLimitEditor, TextTypedIntoACellIsTakenOnOk) {
    AnsweredEditor editor(catalog);
    editor.show();
    editor.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
    // The cell's editor is open as soon as the grid has the focus, and as soon as a cell is current.
    editor.sgEnhLimits->setFocus();
    QCoreApplication::processEvents();
    // Focus has passed from the grid to the open cell editor, so the typing goes into the cell.
    ASSERT_NE(QApplication::focusWidget(), editor.sgEnhLimits);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Typed"));
    // Moving to the Value cell opens its editor; the text still in that editor when GetEnhLimits
    // runs is taken, with nothing done to commit it.
    editor.sgEnhLimits->setCurrentCell(0, 1);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("+15%"));
    EXPECT_EQ(editor.GetEnhLimits(), QStringList{"Typed{+15%}"});
}

TEST(TfrmPickEnhLimits, MultiplierByButtonAndKeysAndItsErrors) {
    FakeServices services;
    // The second line's name ends in 0, which is what makes the multiplier fail below.
    TfrmPickEnhLimits picker({{"Extra range {20%}", 2}, {"Name 0 {10%}", 5}});
    QListWidget* list = picker.CheckListBox1;

    // No line selected: nothing happens.
    picker.bbMutl->click();
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Extra range {20%}"));

    list->setCurrentRow(0);
    picker.bbMutl->click();
    QTest::keyClick(list, Qt::Key_Asterisk, Qt::NoModifier);
    QTest::keyClick(list, Qt::Key_Plus, Qt::NoModifier);
    // Three steps, by the button, the asterisk key and the plus key, take the line from 20% to x 4
    // at 80%.
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Extra range x 4 {80%}"));
    EXPECT_EQ(list->currentRow(), 0) << "the keys never reach the type-ahead search";
    EXPECT_TRUE(services.messages().isEmpty());

    list->setCurrentRow(1);
    picker.bbMutl->click();
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("Name 0 {10%}"));
    // The error leaves the line's text as it was.
    EXPECT_EQ(services.messages(), QStringList{"Division by zero"});
    EXPECT_EQ(services.calls.last().kind, Services::MessageKind::Error);
}

TEST(TfrmPickEnhLimits, CatalogLinesFollowTheTableAndKeepItsRow) {
    TempDataFolder home;
    FakeServices services;
    SettingBuilder()
        .addSetting("Default", "Default")
        .addRows("Default", "enhancementslimitations", {"Code", "Name", "Percentage"},
                 {{7, "Only at night", -25}, {3, "Area effect", 50}, {9, "Extra range", 20}});
    TDM1 dm;
    TableCursor& table = *dm.tblEnhancementsLimitations;
    ASSERT_TRUE(table.isOpen());
    // Moved to the second record so the test can see that CatalogLines puts the cursor back.
    table.setRecNo(2);
    const QVariant before = table.value("Code");
    const QList<TfrmPickEnhLimits::Line> lines = TfrmPickEnhLimits::CatalogLines(table);
    ASSERT_EQ(lines.size(), 3);
    QStringList texts;
    QList<int> codes;
    for (const auto& line : lines) {
        texts << line.text;
        codes << line.code;
    }
    // Lines are sorted by name and written as name, space, percentage in braces, and each code
    // stays with its name.
    EXPECT_EQ(texts, (QStringList{"Area effect {50%}", "Extra range {20%}", "Only at night {-25%}"}));
    EXPECT_EQ(codes, (QList<int>{3, 9, 7}));
    EXPECT_EQ(table.value("Code"), before);

    TfrmPickEnhLimits picker(lines);
    // Each picker row keeps its code under Qt::UserRole.
    EXPECT_EQ(picker.CheckListBox1->item(2)->data(Qt::UserRole).toInt(), 7);
    EXPECT_EQ(picker.windowTitle(), QStringLiteral("Add Enhancements/Limitations"));
}
