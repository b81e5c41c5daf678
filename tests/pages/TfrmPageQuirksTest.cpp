/*
 * Drives the quirks page of the real main window through its grid, its catalog list and its
 * toolbar, and checks the character's quirk entries, the grid cells, the stored rows and the point
 * summary. The fixture builds a setting of four catalog quirks in two categories and the stored
 * character "Hero", then opens the page with fixed sort values. Helpers map a grid text to its row
 * and to its entry through the table's "Row" field. Edits are made through the model and posted by
 * moving to another row, the same path the user's editor takes. Most tests finish by saving,
 * reopening the window and checking what was stored or remembered.
 */
#include "pages/TfrmPageQuirks.h"
#include "ListPageFixture.h"
#include "SettingBuilder.h"
#include "datastore/TDM1.h"
#include "datastore/platform/AppPaths.h"
#include "datastore/platform/IniFile.h"
#include "datastore/sql/Database.h"
#include "datastore/sql/MemTable.h"
#include "model/PointSummary.h"
#include "model/TPC.h"
#include "pages/AvailableItemsList.h"
#include "pages/CharacterPages.h"
#include "pages/ListPageGrid.h"
#include "pages/ListPageModel.h"
#include "shell/MainPreferences.h"
#include "shell/MainToolbar.h"
#include "shell/TfrmMain.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

// Catalog codes used by the tests; the trailing comments give each quirk's category code (1
// Habits, 2 Beliefs).
constexpr int kHums = 1;      // Habits
constexpr int kDistrust = 2;  // Beliefs
constexpr int kLongName = 3;  // Beliefs, a text of 75 characters
constexpr int kCollects = 4;  // Habits

// leftJustified pads with dots up to 75 characters and does not cut a longer text, so the name
// always has at least 75 characters; the buy test relies on its full length surviving a save.
const QString longName = QString("Believes that every door in the old town hides a secret passage to the sea")
                             .leftJustified(75, QLatin1Char('.'));

// The real main window over the pages library on a small setting of four catalog quirks in two categories and the
// stored character "Hero" with the quirks "Likes cats" (no custom cost, sort value 2) and "Bad singer" (custom cost
// -2, sort value 1).
class QuirksPageTest : public ListPageFixture {
protected:
    void SetUp() override {
        SettingBuilder()
            .addSetting("Default", "Default")
            .addRows("Default", "quirkcategories", {"Code", "Name"}, {{1, "Habits"}, {2, "Beliefs"}})
            .addRows("Default", "quirks", {"Code", "Name", "CategoryCode"},
                     {{kHums, "Hums while working", 1},
                      {kDistrust, "Distrusts wizards", 2},
                      {kLongName, longName, 2},
                      {kCollects, "Collects buttons", 1}})
            .addRows("Default", "pcinfo", {"Code", "Name", "ST", "DX", "IQ", "HT", "PointTotal", "RaceCode"},
                     {{1, "Hero", 10, 10, 10, 10, 100, -1}})
            .addRows("Default", "pcquirks", {"Code", "PCcode", "Description", "UsesCustomCost", "CustomCost"},
                     {{1, 1, "Likes cats", 0, 0}, {2, 1, "Bad singer", 1, -2}});
        // Records the stored character with code 1, Hero, under Tables/LastPC in the ini file at
        // the test base path.
        IniFile::forBasePath(IniBasePath).writeInteger("Tables", "LastPC", 1);
    }

    void open() {
        // The callback sets CustomSortValue to 3 - Code, so Likes cats (code 1) gets 2 and Bad
        // singer (code 2) gets 1; the grid then lists Bad singer first.
        openPage(TfrmMain::QuirksPage, {},
                 [](TDM1& dm) { dm.dbQIRO().exec("UPDATE pcquirks SET CustomSortValue = 3 - Code"); });
    }

    TfrmPageQuirks& page() const { return static_cast<TfrmPageQuirks&>(listPage()); }
    QStringList gridTexts() const { return column("Description"); }
    int rowOf(const QString& text) const { return gridTexts().indexOf(text); }
    // The entry of the row showing that text.
    TQuirk& entryOf(const QString& text) const {
        const int row = rowOf(text);
        EXPECT_GE(row, 0) << text.toStdString();
        // The table's "Row" field holds the index into pc().Quirks, so this works even when the
        // grid order differs from the entry order.
        return *pc().Quirks.Items(table().valueAt(row, table().fieldIndex("Row")).toInt());
    }
    QStringList entryTexts() const {
        QStringList texts;
        for (int i = 0; i < pc().Quirks.Count(); ++i)
            texts << pc().Quirks.Items(i)->Description;
        return texts;
    }
    // Edits a cell as the user's editor does, then moves to another row, which posts it.
    void editCell(const QString& text, const QString& field, const QVariant& value) {
        ListPageModel& m = *page().dsInMemItems;
        // A missing text aborts only this helper, through the ASSERT; the test itself goes on.
        const int row = rowOf(text);
        ASSERT_GE(row, 0) << text.toStdString();
        page().dbgCurrentItems->setCurrentIndex(m.index(row, m.columnOf(field)));
        ASSERT_TRUE(m.setData(m.index(row, m.columnOf(field)), value, Qt::EditRole));
        // Leaving the row posts the edit. Row 0 moves to row 1 and any other row moves to row 0,
        // so the grid needs at least two rows.
        page().dbgCurrentItems->setCurrentIndex(m.index(row == 0 ? 1 : 0, 0));
        processEvents();
    }
    // The stored quirks of the character as "text=cost" (the custom cost, or "-" without one), in stored order.
    QStringList storedQuirks() const {
        QStringList rows;
        QSqlQuery query = dm->dbQIRO().select(
            "SELECT Description, UsesCustomCost, CustomCost FROM pcquirks WHERE PCcode = ? ORDER BY Code", {1});
        while (query.next())
            rows << query.value(0).toString() + "=" + (query.value(1).toBool() ? query.value(2).toString() : "-");
        return rows;
    }
};

TEST_F(QuirksPageTest, ShowsTheQuirksWithTheirCostsAndTheCatalogInTwoViews) {
    open();
    EXPECT_EQ(page().objectName(), "frmPageQuirks");
    EXPECT_EQ(page().lblCurrentItems->text(), "Current Quirks");
    // Listed by sort value (Bad singer 1, Likes cats 2), not by stored code.
    EXPECT_EQ(gridTexts(), (QStringList{"Bad singer", "Likes cats"}));
    // Without a custom cost the actual cost is -1 and the "New Cost" cell stays empty.
    EXPECT_EQ(cell(rowOf("Likes cats"), "ActualCost"), "-1");
    EXPECT_EQ(cell(rowOf("Likes cats"), "CustomCost"), "");
    EXPECT_EQ(cell(rowOf("Bad singer"), "ActualCost"), "-2");
    EXPECT_EQ(cell(rowOf("Bad singer"), "CustomCost"), "-2");
    const ListPageModel& m = *page().dsInMemItems;
    EXPECT_EQ(m.headerData(m.columnOf("CustomCost"), Qt::Horizontal).toString(), "New Cost");
    EXPECT_EQ(m.headerData(m.columnOf("ActualCost"), Qt::Horizontal).toString(), "Actual Cost");

    // No source view, no catalog details, no quick pick; the "to be determined" button leads the toolbar.
    EXPECT_TRUE(page().rbBySource->isHidden());
    EXPECT_TRUE(page().btnViewDataDetails->isHidden());
    EXPECT_TRUE(page().sbQuickPick->isHidden());
    EXPECT_FALSE(page().tbBuyManyByCategory->isHidden());
    EXPECT_EQ(page().pnlToolbar->layout()->itemAt(0)->widget(), page().btnNew);
    EXPECT_EQ(page().btnNew->toolTip(), "Buy \"To Be Determined\" Quirk");

    EXPECT_TRUE(page().rbByCategory->isChecked());
    page().cboViewDetail->setCurrentIndex(page().cboViewDetail->findText("Habits"));
    page().cboViewDetailChange();
    // Each line holds the name and a tab; the alphabetical view below adds a second tab and the
    // category name in capitals.
    EXPECT_EQ(availableLines(), (QStringList{"Collects buttons\t", "Hums while working\t"}));
    page().rbAlphabetical->click();
    EXPECT_TRUE(page().cboViewDetail->isHidden());
    EXPECT_EQ(availableLines(), (QStringList{longName + "\t\t(BELIEFS)", "Collects buttons\t\t(HABITS)",
                                             "Distrusts wizards\t\t(BELIEFS)", "Hums while working\t\t(HABITS)"}));

    // The page writes no status line of its own.
    window->rzspStatus->setText("stale");
    // Moving to another row must leave the shared status panel empty, clearing the text set just
    // before.
    page().dbgCurrentItems->setCurrentIndex(m.index(rowOf("Likes cats"), 0));
    EXPECT_EQ(window->rzspStatus->text(), "");
}

TEST_F(QuirksPageTest, ACustomCostIsRoundedToAWholeNumberAndOneOutside16BitsIsRefused) {
    open();
    // The typed values hit round-half-to-even: 2.5 and -2.5 go to the even 2 and -2, while 3.5
    // goes to 4.
    const struct {
        double typed;
        qint16 stored;
    } cases[] = {{1.6, 2}, {-1.4, -1}, {2.5, 2}, {3.5, 4}, {-2.5, -2}, {0.4, 0}};
    for (const auto& c : cases) {
        editCell("Likes cats", "CustomCost", c.typed);
        const TQuirk& entry = entryOf("Likes cats");
        EXPECT_TRUE(entry.UsesCustomCost) << c.typed;
        EXPECT_EQ(entry.CustomCost, c.stored) << c.typed;
        EXPECT_EQ(entry.Cost, c.stored) << c.typed;
        EXPECT_EQ(cell(rowOf("Likes cats"), "CustomCost"), QString::number(c.stored)) << c.typed;
        EXPECT_EQ(cell(rowOf("Likes cats"), "ActualCost"), QString::number(c.stored)) << c.typed;
    }
    // Every value above fits in qint16, so no message is shown.
    EXPECT_TRUE(services.messages().isEmpty());
    EXPECT_TRUE(pc().Modified());

    // Out of range: refused with the conversion error, the entry keeps its cost and the cell shows it again; the
    // text typed into the same row is kept.
    ListPageModel& m = *page().dsInMemItems;
    const int row = rowOf("Bad singer");
    page().dbgCurrentItems->setCurrentIndex(m.index(row, m.columnOf("Description")));
    ASSERT_TRUE(m.setData(m.index(row, m.columnOf("Description")), "Sings badly", Qt::EditRole));
    // 40000 is above the qint16 maximum of 32767. Both edits sit on the same row and are posted
    // together by the row change below.
    ASSERT_TRUE(m.setData(m.index(row, m.columnOf("CustomCost")), 40000.0, Qt::EditRole));
    page().dbgCurrentItems->setCurrentIndex(m.index(rowOf("Likes cats"), 0));
    processEvents();
    // The whole pending row is not thrown away: the description edit is kept while the cost is
    // refused.
    EXPECT_EQ(services.messages(), QStringList{"'40000' is not a valid integer value"});
    const TQuirk& refused = entryOf("Sings badly");
    EXPECT_EQ(refused.CustomCost, -2);
    EXPECT_EQ(refused.Cost, -2);
    EXPECT_EQ(cell(rowOf("Sings badly"), "CustomCost"), "-2");

    // Clearing the cell turns the custom cost off: the quirk costs what any quirk costs.
    editCell("Sings badly", "CustomCost", QVariant());
    EXPECT_FALSE(entryOf("Sings badly").UsesCustomCost);
    EXPECT_EQ(cell(rowOf("Sings badly"), "ActualCost"), "-1");
    pc().Save();
    // Likes cats still keeps the last rounded custom cost, 0 from 0.4, so it is stored as "=0".
    EXPECT_EQ(storedQuirks(), (QStringList{"Likes cats=0", "Sings badly=-"}));
}

TEST_F(QuirksPageTest, AToBeDeterminedQuirkIsTypedOverAndAnEmptiedTextIsGoneAfterASave) {
    open();
    pc().SetModified(false);
    // The new entry has code -1, the text "<to be determined>", no custom cost and the actual cost
    // -1, and it marks the character modified, which enables Save1.
    QTest::mouseClick(page().btnNew, Qt::LeftButton);
    processEvents();
    ASSERT_EQ(pc().Quirks.Count(), 3);
    const TQuirk& added = *pc().Quirks.Items(2);
    EXPECT_EQ(added.Code, -1);
    EXPECT_EQ(added.Description, "<to be determined>");
    EXPECT_FALSE(added.UsesCustomCost);
    EXPECT_EQ(cell(rowOf("<to be determined>"), "ActualCost"), "-1");
    EXPECT_TRUE(pc().Modified());
    EXPECT_TRUE(window->Item("Save1")->isEnabled());

    editCell("<to be determined>", "Description", "Whistles off key");
    EXPECT_EQ(pc().Quirks.Items(2)->Description, "Whistles off key");
    // Emptying the text leaves an entry with "" in memory until the save; the stored rows and the
    // reopened grid no longer have it.
    editCell("Likes cats", "Description", "");
    EXPECT_EQ(entryTexts(), (QStringList{"Bad singer", "", "Whistles off key"}));
    pc().Save();
    EXPECT_EQ(storedQuirks(), (QStringList{"Bad singer=-2", "Whistles off key=-"}));
    window.reset();
    open();
    EXPECT_EQ(gridTexts(), (QStringList{"Bad singer", "Whistles off key"}));
}

TEST_F(QuirksPageTest, CatalogQuirksAreBoughtWholeAndTwiceAsOftenAsAsked) {
    open();
    // Buying the same code twice gives two entries; the unknown code 99 still gives an entry, with
    // the text "<<unknown>>".
    page().BuyCatalogItem(kDistrust);
    page().BuyCatalogItem(kDistrust);
    page().BuyCatalogItem(kLongName);
    page().BuyCatalogItem(99);
    processEvents();
    EXPECT_EQ(entryTexts(),
              (QStringList{"Bad singer", "Likes cats", "Distrusts wizards", "Distrusts wizards", longName,
                           "<<unknown>>"}));
    EXPECT_EQ(pc().Quirks.Items(2)->Code, kDistrust);
    EXPECT_EQ(cell(rowOf(longName), "Description"), longName);
    EXPECT_EQ(table().recordCount(), 6);

    // Bought from the list as the user does: the selected line.
    page().rbAlphabetical->click();
    // The line index comes from the text shown in the alphabetical view, category suffix included.
    page().lbAvailData->setCurrentRow(availableLines().indexOf("Hums while working\t\t(HABITS)"));
    page().Buy();
    processEvents();
    // Index 6 is the seventh entry, after the six bought or stored above.
    EXPECT_EQ(pc().Quirks.Items(6)->Description, "Hums while working");

    pc().Save();
    window.reset();
    open();
    EXPECT_EQ(pc().Quirks.Count(), 7);
    // After the reload the 75-character name is still complete in the entry and in the grid.
    EXPECT_EQ(pc().Quirks.Items(pc().Quirks.IndexOfText(longName))->Description, longName);
    EXPECT_EQ(cell(rowOf(longName), "Description"), longName);
}

TEST_F(QuirksPageTest, BuyByCategoryAddsTheCheckedQuirksAndSeesCatalogEditsAtItsNextUse) {
    open();
    pc().SetModified(false);
    // The answer checks two catalog quirks in the tree of the buy dialog; they are added in
    // catalog order (code 2 before code 4), while the grid shows its own order.
    answerTreeChecking([](const QString& text) { return text == "Collects buttons" || text == "Distrusts wizards"; });
    page().BuyByCategory();
    processEvents();
    EXPECT_EQ(dialogsShown, QStringList{"frmBuyItems"});
    EXPECT_EQ(entryTexts(), (QStringList{"Bad singer", "Likes cats", "Distrusts wizards", "Collects buttons"}));
    EXPECT_EQ(pc().Quirks.Items(3)->Code, kCollects);
    EXPECT_EQ(gridTexts(), (QStringList{"Bad singer", "Collects buttons", "Distrusts wizards", "Likes cats"}));
    EXPECT_EQ(cell(rowOf("Collects buttons"), "ActualCost"), "-1");
    EXPECT_TRUE(pc().Modified());

    // A quirk added to the catalog shows at the next use, and the checks of the last use are gone.
    dm->dbQIRO().exec("INSERT INTO quirks (Code, Name, CategoryCode) VALUES (5, 'Counts stairs', 1)");
    answerTreeChecking([](const QString& text) { return text == "Counts stairs"; });
    page().BuyByCategory();
    processEvents();
    EXPECT_TRUE(treeTexts.contains("Counts stairs"));
    EXPECT_EQ(pc().Quirks.Count(), 5);
    EXPECT_EQ(pc().Quirks.Items(4)->Description, "Counts stairs");

    // Cancelled: nothing is added.
    answerDialog = {};
    page().BuyByCategory();
    EXPECT_EQ(pc().Quirks.Count(), 5);
}

TEST_F(QuirksPageTest, ACopyIsAPlainTextWithTheRowsCostAndTheSortOrderIsSaved) {
    open();
    page().BuyCatalogItem(kHums);
    processEvents();
    // With the sort values set in open(), grid row 0 is Bad singer.
    ASSERT_TRUE(page().GoToRow(0)); // Bad singer
    page().AddCopy();
    processEvents();
    ASSERT_EQ(pc().Quirks.Count(), 4);
    // The copy is a plain text entry (code -1) that keeps the row's custom cost -2 and sort value
    // 1.
    const TQuirk& copy = *pc().Quirks.Items(3);
    EXPECT_EQ(copy.Code, -1);
    EXPECT_EQ(copy.Description, "Bad singer");
    EXPECT_TRUE(copy.UsesCustomCost);
    EXPECT_EQ(copy.CustomCost, -2);
    EXPECT_EQ(copy.CustomSortValue, 1);

    ASSERT_TRUE(page().GoToRow(2)); // Hums while working
    page().Remove();
    EXPECT_EQ(entryTexts(), (QStringList{"Bad singer", "Likes cats", "Bad singer"}));

    // Sorted by "Sort" (Likes cats 2, the two Bad singers 1) and saved in that order, remembered for the next run.
    QHeaderView& header = *page().dbgCurrentItems->horizontalHeader();
    const int sortColumn = page().dsInMemItems->columnOf("CustomSortValue");
    // Clicking the "Sort" header section sorts the grid by CustomSortValue; the save then stores
    // the rows in that order, and the index field name is read back after reopening.
    QTest::mouseClick(header.viewport(), Qt::LeftButton, {},
                      QPoint(header.sectionViewportPosition(sortColumn) + 5, header.height() / 2));
    EXPECT_EQ(gridTexts(), (QStringList{"Bad singer", "Bad singer", "Likes cats"}));
    pc().Save();
    EXPECT_EQ(storedQuirks(), (QStringList{"Bad singer=-2", "Bad singer=-2", "Likes cats=-"}));
    window.reset();
    open();
    EXPECT_EQ(table().indexFieldNames(), "CustomSortValue");
}

} // namespace

TEST_F(QuirksPageTest, BuyingOrEditingAQuirkUpdatesThePointSummaryAtOnce) {
    open();
    // -3 is -1 for Likes cats plus the custom -2 for Bad singer.
    EXPECT_EQ(window->LastSummary().Quirks, "-3");
    const QString availableBefore = window->RzToolbar1->lblAvailPoints->text();

    page().btnNewClick();
    processEvents();
    // The new quirk adds the default -1, giving -4, and the available points shown in the toolbar
    // change with it.
    EXPECT_EQ(window->LastSummary().Quirks, "-4");
    EXPECT_NE(window->RzToolbar1->lblAvailPoints->text(), availableBefore);

    editCell("Bad singer", "CustomCost", -5);
    // -1 + -1 + -5 = -7, once the new cost is posted.
    EXPECT_EQ(window->LastSummary().Quirks, "-7");
}

TEST_F(QuirksPageTest, ACostTypedAfterClickingAnotherQuirksCostCellGoesToThatQuirk) {
    open();
    typeIntoCell(rowOf("Likes cats"), "Description", "Loves cats");
    // The cost is typed into Bad singer's cell while the Likes cats row still holds its text edit;
    // both must go to their own rows.
    typeIntoCell(rowOf("Bad singer"), "CustomCost", "-1");
    clickCell(rowOf("Loves cats"), "Description");
    // Still two stored rows: moving between the rows adds and deletes none.
    EXPECT_EQ(storedQuirks().size(), 2);
    EXPECT_FALSE(entryOf("Loves cats").UsesCustomCost);
    EXPECT_TRUE(entryOf("Bad singer").UsesCustomCost);
    EXPECT_EQ(entryOf("Bad singer").CustomCost, -1);
    // The click on Loves cats leaves that row current after the edits are posted.
    EXPECT_EQ(currentGridRow(), rowOf("Loves cats"));
}
