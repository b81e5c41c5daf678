/*
 * Tests the possessions list page of the real main window on a small setting with en_US pinned, so
 * money and weight texts are fixed. It covers the grid's columns, custom cost and weight edits
 * kept to four decimals, and quality chosen by name. It also covers the carried totals, buying,
 * copying and quick picking, a row whose possession is missing from the catalog, and sorting and
 * long descriptions across a save. The fixture stores the setting and the character. prepare opens
 * only the data module so a test can add stored rows first, and open builds the window; both apply
 * the same sort values. A scripted quick pick and scripted menu commands answer for the windows
 * the page would open.
 */
#include "pages/TfrmPageEquip.h"
#include "ListPageFixture.h"
#include "PinnedLocale.h"
#include "SettingBuilder.h"
#include "datastore/TDM1.h"
#include "datastore/platform/AppPaths.h"
#include "datastore/platform/IniFile.h"
#include "datastore/sql/Database.h"
#include "datastore/sql/MemTable.h"
#include "model/TPC.h"
#include "pages/AvailableItemsList.h"
#include "pages/CharacterPages.h"
#include "pages/ListPageDelegate.h"
#include "pages/ListPageGrid.h"
#include "pages/ListPageModel.h"
#include "pages/QuickPickChooser.h"
#include "shell/MainPreferences.h"
#include "shell/StartCreations.h"
#include "shell/TfrmAdditionalInfo.h"
#include "shell/TfrmMain.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QSqlQuery>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Codes of the catalog rows that SetUp inserts; kMissing has no possessions row and is used for a
// stored entry the catalog cannot resolve.
constexpr int kBroadsword = 1; // Weapon / Swords, $1,000.25, 3.5 lb, in "Arms and Armour"
constexpr int kTorch = 2;      // Other / Tools, $10, 1 lb
constexpr int kRope = 3;       // Other / Tools, $5, 2 lb
constexpr int kLantern = 4;    // Other / Tools, $20, 3 lb, not owned
constexpr int kMissing = 57;   // no catalog row

// The quick pick as a script: records the request and answers with the queued choice (Cancel when none).
struct ScriptedQuickPick {
    // Installs itself as the quick pick runner for its lifetime. The lambda captures this, which
    // is why copying is deleted and the destructor uninstalls it.
    ScriptedQuickPick() {
        QuickPickChooser::setRunner([this](QWidget&, const QuickPickChooser::Request& request) {
            requests.append(request);
            // std::exchange hands back the queued answer and clears it, so each answer serves one
            // request and later requests get nullopt, which is Cancel.
            return std::exchange(answer, std::nullopt);
        });
    }
    ~ScriptedQuickPick() { QuickPickChooser::setRunner({}); }
    ScriptedQuickPick(const ScriptedQuickPick&) = delete;
    ScriptedQuickPick& operator=(const ScriptedQuickPick&) = delete;

    // Every request the page made, in order, so a test can check the catalog, tech level and
    // categories offered.
    QList<QuickPickChooser::Request> requests;
    std::optional<QList<int>> answer;
};

// The real main window over the pages library on a small setting: four catalog possessions in two categories and the
// stored character "Hero" (tech level 3) with 2 Broadswords (carried), 5 Torches (not carried) and 1 Rope (carried,
// at a custom $0.10 and 0.25 lb), sort values 3, 1, 2. en_US is pinned.
class PossessionsPageTest : public ListPageFixture {
protected:
    // Stores only the setting and the last-character setting; unlike the advantages fixture it
    // opens nothing, so each test chooses prepare or open.
    void SetUp() override {
        SettingBuilder()
            .addSetting("Default", "Default")
            .addRows("Default", "possessioncategories", {"Code", "Type", "Name"}, {{1, 2, "Swords"}, {2, 4, "Tools"}})
            // Costs are stored in ten-thousandths.
            .addRows("Default", "possessions", {"Code", "Name", "ItemType", "Category", "Cost", "Weight", "TechLevel"},
                     {{kBroadsword, "Broadsword", 2, 1, 10002500, 3.5, "3"},
                      {kTorch, "Torch", 4, 2, 100000, 1.0, "1"},
                      {kRope, "Rope", 4, 2, 50000, 2.0, "0"},
                      {kLantern, "Lantern", 4, 2, 200000, 3.0, "4"}})
            .addRows("Default", "sources", {"Code", "Name"}, {{1, "Arms and Armour"}, {2, "Empty Book"}})
            .addRows("Default", "possessionsources", {"Code", "PossessionCode", "SourceCode", "SourcePage"},
                     {{1, kBroadsword, 1, 12}})
            .addRows("Default", "pcinfo", {"Code", "Name", "ST", "DX", "IQ", "HT", "PointTotal", "RaceCode", "TechLevel"},
                     {{1, "Hero", 10, 10, 10, 10, 100, -1, 3}})
            .addRows("Default", "pcpossessions",
                     {"Code", "PCcode", "PossessionCode", "Quantity", "InUse", "Carried", "Quality",
                      "CustomCostPerItem", "CustomWeightPerItem", "Description"},
                     {{1, 1, kBroadsword, 2, 1, 1, 2, QVariant(), QVariant(), "Family blade"},
                      {2, 1, kTorch, 5, 0, 0, 1, QVariant(), QVariant(), ""},
                      {3, 1, kRope, 1, 1, 1, 0, 1000, 0.25, ""}});
        IniFile::forBasePath(IniBasePath).writeInteger("Tables", "LastPC", 1);
    }

    // The data module on the setting (before the window, so a test can change stored rows first).
    void prepare() { openDataModule(&storeSortValues); }

    // Creates the main window; with `showTab` its Possessions tab is shown.
    void open(bool showTab = true, const MainPreferences& preferences = {}) {
        // With showTab false the window is built without showing the Possessions tab, so work done
        // when the tab is first shown can be observed on its own.
        openPage(TfrmMain::PossessionsPage, preferences, &storeSortValues, showTab);
    }

    // Codes 1, 2 and 3 get sort values 3, 1 and 2, so sorting by CustomSortValue orders Torch,
    // Rope, Broadsword.
    static void storeSortValues(TDM1& dm) {
        const int sortValues[] = {3, 1, 2};
        for (int code = 1; code <= 3; ++code)
            dm.dbQIRO().exec("UPDATE pcpossessions SET CustomSortValue = ? WHERE Code = ?", {sortValues[code - 1], code});
    }

    TfrmPageEquip& page() const { return *qobject_cast<TfrmPageEquip*>(window->Page(TfrmMain::PossessionsPage)); }
    ListPageModel& model() const { return *page().dsInMemItems; }
    QModelIndex index(int row, const QString& field) const { return model().index(row, model().columnOf(field)); }
    // Grid order, read cell by cell from PossessionName.
    QStringList gridNames() const {
        QStringList names;
        for (int row = 0; row < model().rowCount(); ++row)
            names << cell(row, "PossessionName");
        return names;
    }
    int rowOf(const QString& name) const { return gridNames().indexOf(name); }
    // Grid rows map to the character's list through the hidden Row field, because the grid's order
    // can differ from the list's.
    TPossession& entryOf(const QString& name) const {
        const int row = rowOf(name);
        EXPECT_GE(row, 0) << name.toStdString();
        return *pc().Possessions.Items(table().valueAt(row, table().fieldIndex("Row")).toInt());
    }
    // Edits a cell through the grid's model as the user's editor does, then leaves the row, which posts it.
    void editAndLeave(const QString& name, const QString& field, const QVariant& value) {
        const int row = rowOf(name);
        page().dbgCurrentItems->setCurrentIndex(index(row, field));
        ASSERT_TRUE(model().setData(index(row, field), value, Qt::EditRole)) << field.toStdString();
        leaveRow(row);
    }
    // Moves to row 1, or to row 0 when leaving any other row, so the current row changes and the
    // edit is posted.
    void leaveRow(int row) {
        page().dbgCurrentItems->setCurrentIndex(model().index(row == 0 ? 1 : 0, 0));
        processEvents();
    }
    // The two panel labels, cost then weight, as the user reads them.
    QStringList totals() const { return {page().lblCost->text(), page().lblWeight->text()}; }
    QVariantList storedCodes() const {
        QVariantList codes;
        QSqlQuery query = dm->dbQIRO().select("SELECT PossessionCode FROM pcpossessions WHERE PCcode = 1 ORDER BY Code");
        while (query.next())
            codes << query.value(0);
        return codes;
    }

    PinnedLocale locale{"en_US"};
};

TEST_F(PossessionsPageTest, ShowsThePossessionsWithTheirCostsAndTheCatalogByTypeAndCategory) {
    open();
    EXPECT_EQ(page().objectName(), "frmPageEquip");
    EXPECT_EQ(page().lblCurrentItems->text(), "Current Possessions");
    QStringList titles;
    for (int column = 0; column < model().columnCount(); ++column)
        titles << model().headerData(column, Qt::Horizontal).toString();
    EXPECT_EQ(titles, (QStringList{"PossessionName", "Description", "Quantity", "In Use?", "Carried?", "Quality",
                                   "Cost/Item", "New Cost", "TotalCost", "Weight/Item", "New Weight", "TotalWeight",
                                   "Sort"}));
    EXPECT_EQ(gridNames(), (QStringList{"Broadsword", "Rope", "Torch"}));

    // Broadsword: 2 × 1000.25 = 2000.5 and 2 × 3.5 lb = 7, and its empty CustomCostPerItem means
    // the catalog price is used. Quality 2 shows Fine and the rope's 0 shows Cheap.
    const int sword = rowOf("Broadsword");
    EXPECT_EQ(cell(sword, "Description"), "Family blade");
    EXPECT_EQ(cell(sword, "Quantity"), "2");
    EXPECT_EQ(cell(sword, "Quality"), "Fine");
    EXPECT_EQ(cell(rowOf("Rope"), "Quality"), "Cheap");
    EXPECT_EQ(cell(sword, "CostPerItem"), "1000.25");
    EXPECT_EQ(cell(sword, "CustomCostPerItem"), "");
    EXPECT_EQ(cell(sword, "TotalCost"), "2000.5");
    EXPECT_EQ(cell(sword, "TotalWeight"), "7");
    // The rope uses its custom 1000 ten-thousandths, $0.10, and 0.25 lb, for quantity 1.
    EXPECT_EQ(cell(rowOf("Rope"), "TotalCost"), "0.1");
    EXPECT_EQ(cell(rowOf("Rope"), "TotalWeight"), "0.25");
    EXPECT_EQ(index(sword, "InUse").data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(index(rowOf("Torch"), "Carried").data(Qt::CheckStateRole).toInt(), Qt::Unchecked);

    // The four catalog columns are read-only in their own colours.
    for (const char* field : {"CostPerItem", "WeightPerITem", "TotalCost", "TotalWeight"}) {
        // Each of the four has to differ from the background of Quantity, an editable column.
        EXPECT_FALSE(index(sword, field).flags() & Qt::ItemIsEditable) << field;
        EXPECT_NE(index(sword, field).data(Qt::BackgroundRole), index(sword, "Quantity").data(Qt::BackgroundRole))
            << field;
    }

    const auto lines = [this] {
        QStringList texts;
        for (int i = 0; i < page().lbAvailData->count(); ++i)
            texts << page().lbAvailData->item(i)->text();
        return texts;
    };
    QStringList combo;
    for (int i = 0; i < page().cboViewDetail->count(); ++i)
        combo << page().cboViewDetail->itemText(i);
    // Combo entries are type-category pairs in alphabetical order. The list starts on the first,
    // Other-Tools, whose three items show with an empty second field.
    EXPECT_EQ(combo, (QStringList{"Other-Tools", "Weapon-Swords"}));
    EXPECT_EQ(lines(), (QStringList{"Lantern\t", "Rope\t", "Torch\t"}));
    page().rbAlphabetical->click();
    EXPECT_EQ(lines(), (QStringList{"Broadsword\t\t(WEAPON-SWORDS)", "Lantern\t\t(OTHER-TOOLS)", "Rope\t\t(OTHER-TOOLS)",
                                    "Torch\t\t(OTHER-TOOLS)"}));
    // Only Broadsword has a possessionsources row, so the by-source view lists it alone.
    page().rbBySource->click();
    EXPECT_EQ(lines(), QStringList{"Broadsword\t\t(WEAPON-SWORDS)"});

    // The status line names the row's sources; a row without sources says nothing more.
    page().dbgCurrentItems->setCurrentIndex(model().index(sword, 0));
    EXPECT_EQ(window->rzspStatus->text(), "For more information, see " + dm->PossessionSourcesText(kBroadsword));
    EXPECT_TRUE(window->rzspStatus->text().contains("Arms and Armour")) << window->rzspStatus->text().toStdString();
    // No message was raised while the page loaded.
    EXPECT_TRUE(services.messages().isEmpty());
}

TEST_F(PossessionsPageTest, NewCostsAreKeptToTheTenThousandthAndEmptyCellsGiveTheCatalogValues) {
    open();
    // Quantity 3, then a new cost of 12.34567 kept as 12.3457; the total is 3 × 12.3457 = 37.0371.
    editAndLeave("Torch", "Quantity", 3.0);
    editAndLeave("Torch", "CustomCostPerItem", 12.34567);
    const TPossession& torch = entryOf("Torch");
    EXPECT_TRUE(torch.UsesCustomCost);
    EXPECT_DOUBLE_EQ(torch.CustomCostPerItem, 12.3457);
    EXPECT_DOUBLE_EQ(torch.Quantity, 3);
    EXPECT_EQ(cell(rowOf("Torch"), "CustomCostPerItem"), "12.3457");
    EXPECT_EQ(cell(rowOf("Torch"), "TotalCost"), "37.0371");
    EXPECT_TRUE(pc().Modified());

    // Clearing the new weight returns the rope to its catalog weight; clearing the new cost to its catalog cost.
    editAndLeave("Rope", "CustomWeightPerItem", QVariant());
    EXPECT_FALSE(entryOf("Rope").UsesCustomWeight);
    EXPECT_EQ(cell(rowOf("Rope"), "CustomWeightPerItem"), "");
    EXPECT_EQ(cell(rowOf("Rope"), "TotalWeight"), "2");
    editAndLeave("Rope", "CustomCostPerItem", QVariant());
    EXPECT_FALSE(entryOf("Rope").UsesCustomCost);
    EXPECT_EQ(cell(rowOf("Rope"), "TotalCost"), "5");

    // The quality is chosen by its text in the cell's drop-down list and stored as its number.
    const int rope = rowOf("Rope");
    const QModelIndex quality = index(rope, "Quality");
    page().dbgCurrentItems->setCurrentIndex(quality);
    // The delegate creates and fills the editor directly, so the list's items and the write-back
    // can be checked without opening an editor in the grid.
    auto& delegate = static_cast<ListPageDelegate&>(*page().dbgCurrentItems->itemDelegate());
    std::unique_ptr<QWidget> editor(delegate.createEditor(page().dbgCurrentItems->viewport(), {}, quality));
    auto* list = qobject_cast<QComboBox*>(editor.get());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->objectName(), "cboQuality");
    delegate.setEditorData(list, quality);
    EXPECT_EQ(list->currentText(), "Cheap");
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    // A list index matches the stored number: Cheap 0, Good 1, Fine 2, Very Fine 3, as
    // Broadsword's 2 and the rope's 0 showed.
    EXPECT_EQ(items, (QStringList{"Cheap", "Good", "Fine", "Very Fine"}));
    list->setCurrentIndex(list->findText("Fine"));
    delegate.setModelData(list, &model(), quality);
    leaveRow(rope);
    EXPECT_EQ(entryOf("Rope").Quality, 2);
    EXPECT_EQ(cell(rowOf("Rope"), "Quality"), "Fine");
    EXPECT_EQ(table().valueAt(rowOf("Rope"), table().fieldIndex("Quality")).toInt(), 2);
}

TEST_F(PossessionsPageTest, TheTotalsShowTheCarriedPossessionsAfterAReloadAndAfterARecalculation) {
    open();
    // Only carried rows count: Broadsword $2,000.50 + Rope $0.10 = $2,000.60, and 7 + 0.25 = 7.25
    // lb; the five torches are not carried.
    const QStringList carried{"$2,000.60", "7.25"};
    EXPECT_EQ(totals(), carried);
    // The labels are blanked first, so each check proves the totals were written again.
    page().lblCost->setText("$0.00");
    page().lblWeight->setText("0.0");
    page().RefreshPage(false);
    EXPECT_EQ(totals(), carried);

    // A recalculation started on another tab ends with the same carried sums.
    window->TabControl1->setCurrentIndex(TfrmMain::SkillsPage);
    processEvents();
    page().lblCost->setText("$0.00");
    window->RefreshCalculations1Click();
    EXPECT_EQ(totals(), carried);
    page().lblCost->setText("$0.00");
    window->RecalculateSummary();
    EXPECT_EQ(totals(), carried);

    // Buying changes the panel at once.
    window->TabControl1->setCurrentIndex(TfrmMain::PossessionsPage);
    processEvents();
    // The Lantern is bought carried: +$20 and +3 lb.
    page().BuyCatalogItem(kLantern);
    EXPECT_EQ(totals(), (QStringList{"$2,020.60", "10.25"}));
}

TEST_F(PossessionsPageTest, BuyingCopyingAndQuickPickingAddOrCountPossessions) {
    open();
    // With default preferences and no quick pick runner installed, the quick pick button is off.
    EXPECT_FALSE(page().sbQuickPick->isEnabled());
    // A purchase starts in use, carried, at quantity 1 and quality 1 (Good), with the catalog cost
    // and weight.
    page().BuyCatalogItem(kLantern);
    ASSERT_EQ(pc().Possessions.Count(), 4);
    const TPossession& lantern = *pc().Possessions.Items(3);
    EXPECT_EQ(lantern.PossessionCode, kLantern);
    EXPECT_TRUE(lantern.InUse);
    EXPECT_TRUE(lantern.Carried);
    EXPECT_DOUBLE_EQ(lantern.Quantity, 1);
    EXPECT_EQ(lantern.Quality, 1);
    EXPECT_FALSE(lantern.UsesCustomCost);
    EXPECT_FALSE(lantern.UsesCustomWeight);
    EXPECT_TRUE(lantern.Description.isEmpty());
    EXPECT_EQ(cell(rowOf("Lantern"), "Quality"), "Good");
    EXPECT_EQ(table().recordCount(), 4);
    EXPECT_TRUE(pc().Modified());

    // A copy keeps the row's values, its custom cost to the ten-thousandth.
    editAndLeave("Rope", "CustomCostPerItem", 0.123456);
    // The custom cost 0.123456 is kept as 0.1235, and the copy takes it together with the rope's
    // custom weight of 0.25.
    ASSERT_TRUE(page().GoToRow(table().valueAt(rowOf("Rope"), table().fieldIndex("Row")).toInt()));
    page().AddCopy();
    ASSERT_EQ(pc().Possessions.Count(), 5);
    const TPossession& copy = *pc().Possessions.Items(4);
    EXPECT_EQ(copy.PossessionCode, kRope);
    EXPECT_DOUBLE_EQ(copy.CustomCostPerItem, 0.1235);
    EXPECT_TRUE(copy.UsesCustomWeight);
    EXPECT_DOUBLE_EQ(copy.CustomWeightPerItem, 0.25);
    EXPECT_EQ(gridNames().count("Rope"), 2);

    // Quick pick: an owned possession gets one more, a new one a row; the categories are offered by type.
    ScriptedQuickPick quickPick;
    // Rebuilding drops the unsaved lantern and copy, so the grid starts again from Broadsword,
    // Rope and Torch.
    window.reset();
    MainPreferences preferences;
    preferences.AutoQPSelect = false;
    open(true, preferences);
    EXPECT_TRUE(page().sbQuickPick->isEnabled());
    EXPECT_EQ(page().sbQuickPick->toolTip(), "Buy Many Possessions (F9)");
    // Broadsword is already owned, so its quantity goes from 2 to 3; Lantern appears twice, which
    // gives one new row with quantity 2.
    quickPick.answer = QList<int>{kBroadsword, kLantern, kLantern};
    QTest::mouseClick(page().sbQuickPick, Qt::LeftButton);
    processEvents();
    ASSERT_EQ(quickPick.requests.size(), 1);
    EXPECT_EQ(quickPick.requests[0].catalog, QuickPickChooser::Catalog::Possessions);
    // The request carries Hero's tech level 3 and one category for each possessioncategories row,
    // named as type / category.
    EXPECT_EQ(quickPick.requests[0].techLevel, 3);
    EXPECT_EQ(quickPick.requests[0].categories,
              (QList<QuickPickChooser::Category>{{"Weapon / Swords", 1, false}, {"Other / Tools", 2, false}}));
    EXPECT_DOUBLE_EQ(entryOf("Broadsword").Quantity, 3);
    EXPECT_DOUBLE_EQ(entryOf("Lantern").Quantity, 2);
    EXPECT_EQ(gridNames(), (QStringList{"Broadsword", "Lantern", "Rope", "Torch"}));
    EXPECT_EQ(cell(rowOf("Broadsword"), "Quantity"), "3");

    // Cancel adds nothing.
    window->RunItem("BuyItemsfromlist1");
    // The menu item runs the same quick pick, and with no answer queued it is cancelled.
    processEvents();
    EXPECT_EQ(quickPick.requests.size(), 2);
    EXPECT_EQ(pc().Possessions.Count(), 4);
}

TEST_F(PossessionsPageTest, APossessionMissingFromTheCatalogIsReportedOnceWhenTheTabIsShown) {
    prepare();
    // Stored directly before the window exists, so the page meets an entry whose code, kMissing,
    // has no catalog row.
    dm->dbQIRO().exec("INSERT INTO pcpossessions (Code, PCcode, PossessionCode, Quantity, InUse, Carried, Quality, "
                      "CustomSortValue) VALUES (4, 1, ?, 3, 1, 1, 1, 4)",
                      {kMissing});
    // The tab is not shown, and no message appears until it is.
    open(false);
    EXPECT_TRUE(services.messages().isEmpty());

    window->TabControl1->setCurrentIndex(TfrmMain::PossessionsPage);
    processEvents();
    EXPECT_EQ(services.messages(), QStringList{"Could not find possession code 57"});
    EXPECT_EQ(services.calls.last().kind, Services::MessageKind::Error);
    // The unresolved row shows a blank name with zero cost and weight, so the carried totals come
    // from the other rows alone.
    const int missing = int(table().findRow({"PossessionCode"}, {kMissing}));
    ASSERT_GE(missing, 0);
    EXPECT_EQ(cell(missing, "PossessionName"), "");
    EXPECT_EQ(cell(missing, "CostPerItem"), "0");
    EXPECT_EQ(cell(missing, "TotalCost"), "0");
    EXPECT_EQ(cell(missing, "TotalWeight"), "0");
    EXPECT_EQ(totals(), (QStringList{"$2,000.60", "7.25"}));

    // Painting, scrolling, sorting, moving between rows and the totals ask nothing more.
    page().dbgCurrentItems->resize(200, 60);
    // Repainting, scrolling, sorting, moving between rows and updating the totals all touch the
    // missing row, and the count has to stay at one message.
    page().dbgCurrentItems->viewport()->repaint();
    page().dbgCurrentItems->verticalScrollBar()->setValue(page().dbgCurrentItems->verticalScrollBar()->maximum());
    page().dbgCurrentItems->viewport()->repaint();
    page().TitleClick("CustomSortValue");
    page().TitleClick("PossessionName");
    for (int row = 0; row < model().rowCount(); ++row)
        page().dbgCurrentItems->setCurrentIndex(model().index(row, 0));
    page().UpdateTotals();
    processEvents();
    EXPECT_EQ(services.messages().size(), 1);

    // A recalculation from another tab reloads the page quietly.
    window->TabControl1->setCurrentIndex(TfrmMain::BasicInfoPage);
    processEvents();
    window->RefreshCalculations1Click();
    processEvents();
    EXPECT_EQ(services.messages().size(), 1);
    // No message containing "with code" appeared during the reload.
    EXPECT_FALSE(services.messages().join('\n').contains("with code"));
}

TEST_F(PossessionsPageTest, TheSortOrderAndLongDescriptionsSurviveASaveAndReload) {
    open();
    // 300 characters of repeated text, so a long description has to survive the grid, the save and
    // the reload.
    const QString description = QString("A coil of hemp rope, knotted every foot; ").repeated(8).left(300);
    ASSERT_EQ(description.size(), 300);
    editAndLeave("Rope", "Description", description);
    EXPECT_EQ(entryOf("Rope").Description, description);

    QHeaderView& header = *page().dbgCurrentItems->horizontalHeader();
    const int sortColumn = model().columnOf("CustomSortValue");
    // Sorting by the header orders the rows by CustomSortValue: Torch (1), Rope (2), Broadsword
    // (3).
    QTest::mouseClick(header.viewport(), Qt::LeftButton, {},
                      QPoint(header.sectionViewportPosition(sortColumn) + 5, header.height() / 2));
    EXPECT_EQ(gridNames(), (QStringList{"Torch", "Rope", "Broadsword"}));
    // The save writes the rows in grid order, which storedCodes shows as Torch, Rope, Broadsword.
    pc().Save();
    EXPECT_EQ(storedCodes(), (QVariantList{kTorch, kRope, kBroadsword}));

    window.reset();
    open();
    EXPECT_EQ(table().indexFieldNames(), "CustomSortValue");
    EXPECT_EQ(gridNames(), (QStringList{"Torch", "Rope", "Broadsword"}));
    EXPECT_EQ(entryOf("Rope").Description, description);
    EXPECT_EQ(cell(rowOf("Rope"), "Description"), description);
    // The custom values came back as they were stored.
    EXPECT_DOUBLE_EQ(entryOf("Rope").CustomCostPerItem, 0.1);
    // The rope's stored 1000 ten-thousandths came back as 0.1, and its custom weight flag is still
    // set.
    EXPECT_TRUE(entryOf("Rope").UsesCustomWeight);
}

} // namespace

TEST_F(PossessionsPageTest, CategoriesAndSourcesAddedByACatalogCommandAreListedWithoutSwitchingTheView) {
    open();
    const auto comboTexts = [this] {
        QStringList texts;
        for (int i = 0; i < page().cboViewDetail->count(); ++i)
            texts << page().cboViewDetail->itemText(i);
        return texts;
    };
    // Weapon-Swords is chosen first, so the test can see that the choice is kept after the combo
    // is rebuilt.
    page().cboViewDetail->setCurrentIndex(page().cboViewDetail->findText("Weapon-Swords"));
    page().cboViewDetailChange();

    // The catalog commands are scripted: each adds a row as its editor or import would.
    window->SetCommand("ArmorsWeaponsPossessionsCategories1", [this] {
        dm->dbQIRO().exec("INSERT INTO possessioncategories (Code, Type, Name) VALUES (3, 2, 'Axes')");
        return true;
    });
    window->SetCommand("ImportCatalogs1", [this] {
        dm->dbQIRO().exec("INSERT INTO sources (Code, Name) VALUES (3, 'Axes and Adzes')");
        return true;
    });
    // Each scripted command inserts one row and reports success; the page has to pick the row up
    // without a change of view.
    window->Item("ArmorsWeaponsPossessionsCategories1")->trigger();
    processEvents();
    // Axes has type 2 like Swords, so it is listed as Weapon-Axes, in its alphabetical place.
    EXPECT_EQ(comboTexts(), (QStringList{"Other-Tools", "Weapon-Axes", "Weapon-Swords"}));
    // The chosen category stays chosen, and its list shows.
    EXPECT_EQ(page().cboViewDetail->currentText(), "Weapon-Swords");
    ASSERT_EQ(page().lbAvailData->count(), 1);
    EXPECT_TRUE(page().lbAvailData->item(0)->text().startsWith("Broadsword\t"));

    // In the by-source view the new source appears in the combo, while the current choice stays on
    // the first source.
    page().rbBySource->click();
    window->Item("ImportCatalogs1")->trigger();
    processEvents();
    EXPECT_EQ(comboTexts(), (QStringList{"Arms and Armour", "Axes and Adzes", "Empty Book"}));
    EXPECT_EQ(page().cboViewDetail->currentText(), "Arms and Armour");
}

TEST_F(PossessionsPageTest, AfterAnEditTheGridStaysOnTheRowClickedAndRemoveTakesThatRow) {
    open();
    typeIntoCell(rowOf("Broadsword"), "Description", "Old blade");
    // Clicking Rope after typing posts the Broadsword edit. The current row then has to be Rope,
    // so Delete removes Rope rather than the edited row.
    clickCell(rowOf("Rope"), "PossessionName");
    EXPECT_EQ(currentGridRow(), rowOf("Rope"));
    QTest::mouseClick(page().sbDelete, Qt::LeftButton);
    processEvents();
    EXPECT_EQ(gridNames(), (QStringList{"Broadsword", "Torch"}));
    EXPECT_EQ(entryOf("Broadsword").Description, "Old blade");
}

TEST_F(PossessionsPageTest, AQuantityBelowOneIsRefusedAndTheOldQuantityStays) {
    open();
    const std::pair<const char*, const char*> refused[] = {{"-3", "Quantity must be at least 1 (-3)"},
                                                           {"0", "Quantity must be at least 1 (0)"},
                                                           {"0.5", "Quantity must be at least 1 (0.5)"}};
    // Each refused quantity puts the typed value in its message; the torch keeps 5, and its total
    // stays 5 × $10 = $50.
    for (const auto& [typed, message] : refused) {
        SCOPED_TRACE(typed);
        services.calls.clear();
        typeIntoCell(rowOf("Torch"), "Quantity", typed);
        clickCell(rowOf("Rope"), "PossessionName");
        EXPECT_EQ(services.messages(), QStringList{message});
        EXPECT_EQ(entryOf("Torch").Quantity, 5);
        EXPECT_EQ(cell(rowOf("Torch"), "Quantity"), "5");
        EXPECT_EQ(cell(rowOf("Torch"), "TotalCost"), "50");
    }
    // A valid 3 is posted with no message.
    services.calls.clear();
    typeIntoCell(rowOf("Torch"), "Quantity", "3");
    clickCell(rowOf("Rope"), "PossessionName");
    EXPECT_EQ(services.messages(), QStringList());
    EXPECT_EQ(entryOf("Torch").Quantity, 3);
}

TEST_F(PossessionsPageTest, AnEditedQuantityRedrawsTheTotalsTheEncumbranceAndMoveAtOnce) {
    open();
    // The additional info window shows Move. It is created for this window and recalculated, so
    // the value read before the edit is current.
    const std::unique_ptr<QObject> info = StartCreations::createAdditionalInfo(window.get());
    window->RecalculateSummary();
    const QString moveBefore = static_cast<TfrmAdditionalInfo*>(info.get())->dbeMove->text();
    ASSERT_EQ(pc().EncumbranceLevel(), 0);

    // Ten broadswords: 10 × 1000.25 + 0.10 = $10,002.60 and 10 × 3.5 + 0.25 = 35.25 lb, which
    // raises the encumbrance level above 0 and changes Move.
    typeIntoCell(rowOf("Broadsword"), "Quantity", "10");
    clickCell(rowOf("Rope"), "PossessionName");
    EXPECT_EQ(entryOf("Broadsword").Quantity, 10);
    EXPECT_EQ(totals(), (QStringList{"$10,002.60", "35.25"}));
    EXPECT_GT(pc().EncumbranceLevel(), 0);
    const QString moveAfter = static_cast<TfrmAdditionalInfo*>(info.get())->dbeMove->text();
    EXPECT_EQ(moveAfter, QString::number(pc().Move()));
    EXPECT_NE(moveAfter, moveBefore);
}
