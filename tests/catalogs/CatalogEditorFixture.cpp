/*
 * Implements the catalog editor fixture and two grid helpers that drive a QTableView as a user
 * would, with mouse clicks and keys. SetUp writes one setting with sources, skills and their
 * links, a possession and two character skill rows, one of which names character 999, which has no
 * pcinfo row, and then opens the data module on it. openForm puts a new TfrmAttributes on the
 * given cursor, and both restoreSources and TearDown drop the form before they touch the data
 * module. column reads straight from the database and does not go through the cursors.
 */
#include "CatalogEditorFixture.h"

#include "datastore/sql/Database.h"
#include "datastore/sql/SqlSyntax.h"
#include "datastore/sql/TableCursor.h"
#include "datastore/ui/RecordNavigator.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QToolButton>

void CatalogEditorFixture::SetUp() {
    settings.addSetting("Default", "Default")
        .addRows("Default", "sources", {"Code", "Name"}, {{1, "Basic Set"}, {2, "Compendium"}, {3, "Magic"}})
        .addRows("Default", "skillcategories", {"Code", "Name"}, {{1, "Combat"}, {2, "Athletics"}})
        .addRows("Default", "skills", {"Code", "Name", "CategoryCode", "Type"},
                 {{10, "Axe", 1, "P/A"}, {11, "Bow", 1, "P/A"}, {12, "Climbing", 2, "P/A"}})
        .addRows("Default", "skillsources", {"Code", "SkillCode", "SourceCode"}, {{1, 10, 1}, {2, 11, 1}, {3, 12, 2}})
        .addRows("Default", "possessions", {"Code", "Name", "ItemType", "ThrowingSkillCode"}, {{20, "Hatchet", 2, 10}})
        .addRows("Default", "possessionsources", {"Code", "PossessionCode", "SourceCode"}, {{1, 20, 1}})
        .addRows("Default", "pcinfo", {"Code", "Name"}, {{5, "Hero"}})
        .addRows("Default", "pcskills", {"Code", "PCcode", "SkillCode"}, {{1, 5, 10}, {2, 999, 10}});
    dm = std::make_unique<TDM1>();
    ASSERT_FALSE(dm->DatabaseOpenFailed);
}

void CatalogEditorFixture::TearDown() {
    form.reset();
    dm.reset();
}

TfrmAttributes& CatalogEditorFixture::openForm(TableCursor& table, const QString& formName,
                                               const QStringList& columns) {
    // Reassigning the pointer destroys any earlier form, so only one form is held.
    form = std::make_unique<TfrmAttributes>();
    form->setObjectName(formName);
    form->setDataSet(&table, columns);
    form->show();
    form->activateWindow();
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
    // reference; a window that never becomes active is reported, but the form is still returned.
    EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // The main grid gets focus, so key presses in the tests go to the grid.
    form->DBGrid1->setFocus();
    return *form;
}

void CatalogEditorFixture::restoreSources() {
    // The form is dropped first so that nothing edits the sources while they are replaced; cancel
    // then drops any edit of the cursor that was not posted.
    form.reset();
    dm->tblSources->cancel();
    dm->dbQIRO().exec("DELETE FROM sources");
    dm->dbQIRO().insertRows("sources", {"Code", "Name"}, {{1, "Basic Set"}, {2, "Compendium"}, {3, "Magic"}});
    // The cursor re-reads the table so that it sees the rows inserted through SQL.
    dm->tblSources->refresh();
}

QVariantList CatalogEditorFixture::column(const QString& table, const QString& field) const {
    // Both names are quoted, and ordering by rowid returns the rows in insertion order.
    QSqlQuery q = dm->dbQIRO().select("SELECT " + SqlSyntax::quote(field) + " FROM " + SqlSyntax::quote(table) +
                                      " ORDER BY rowid");
    QVariantList values;
    while (q.next())
        values << q.value(0);
    return values;
}

void addSourceLink(RecordNavigator& navigator, QTableView& grid, const QString& book, const QString& page) {
    // Insert on the navigator adds a new row; the grid then gets focus and moves to the first cell
    // of its last row, the source cell, before F2 opens that cell's editor.
    QTest::mouseClick(navigator.button(RecordNavigator::Insert), Qt::LeftButton);
    grid.setFocus();
    grid.setCurrentIndex(grid.model()->index(grid.model()->rowCount() - 1, 0));
    QTest::keyClick(&grid, Qt::Key_F2);
    // The source editor is a combo box named icSourceName among the grid's children; the name is
    // typed into its line edit and Tab commits it.
    auto* combo = grid.findChild<QComboBox*>("icSourceName");
    ASSERT_NE(combo, nullptr);
    QTest::keyClicks(combo->lineEdit(), book);
    QTest::keyClick(combo->lineEdit(), Qt::Key_Tab);
    if (page.isEmpty())
        return;
    // Tab has moved on to the page cell.
    ASSERT_EQ(grid.currentIndex().column(), 1);
    // After Tab the page cell may already have an open editor; F2 is pressed only when it has
    // none.
    if (!grid.indexWidget(grid.currentIndex()))
        QTest::keyClick(&grid, Qt::Key_F2);
    QWidget* editor = grid.indexWidget(grid.currentIndex());
    ASSERT_NE(editor, nullptr);
    // The page is typed but not committed, so its editor stays open and the row stays unposted.
    QTest::keyClicks(editor, page);
}

void clickGridRow(QTableView& grid, int row) {
    const QModelIndex cell = grid.model()->index(row, 0);
    // The click lands on the centre of the row's first cell in the viewport, which is the widget
    // that takes the grid's mouse events.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(cell).center());
}
