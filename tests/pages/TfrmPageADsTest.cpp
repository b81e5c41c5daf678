/*
 * Tests the advantages/disadvantages list page of the real main window against a small in-memory
 * setting. It covers the grid of the character's entries with their costs and levels, the catalog
 * list in its three views, buying, copying, and the wizard flow. A fixture builds the setting and
 * a stored character, writes a wizard script into the program folder and installs a scripted
 * wizard runner, which each test can load with answers before it buys an item or runs the Wizard
 * command. A second fixture covers an advantage that the character's race also grants, and checks
 * that every edit of the row prices it again less the race's share. One free test checks how the
 * wizard script is read, and one walks the labels of the other list pages.
 */
#include "pages/TfrmPageADs.h"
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
#include "pages/TfrmEnhLimitEditor.h"
#include "shell/MainPreferences.h"
#include "shell/TfrmMain.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

// Codes of the catalog rows that SetUp inserts; the wizard notes match the names listed by the
// script that SetUp writes.
constexpr int kAlly = 1;         // Social, 5 points, one level, has a wizard
constexpr int kPatron = 2;       // Social, 10 points + 5 a level, has a wizard
constexpr int kAcuteHearing = 3; // Physical, 2 points + 2 a level, no wizard
constexpr int kQuirks = 4;       // Quirks, -1 point, has a wizard
constexpr int kBadTemper = 5;    // Physical, -10 points, no wizard

// The wizard window as a script: records each call and answers with the queued results (cancel when none).
struct ScriptedWizards {
    // One run of the wizard window: the script file it was given and the item name it was preset
    // to, empty when the user chose a new item from any wizard.
    struct Call {
        QString fileName;
        QString preset;
    };
    QList<Call> calls;
    // Consumed front first by takeFirst, so a test queues answers in the order in which the page
    // will open wizards.
    QList<AdvDisadWizardResult> results;

    // The returned runner captures this, so it has to be uninstalled before the struct is
    // destroyed; TearDown does that for the fixture's member.
    AdvDisadWizardRunner runner() {
        return [this](const QString& fileName, const QString& preset) {
            calls.append({fileName, preset});
            return results.isEmpty() ? AdvDisadWizardResult{} : results.takeFirst();
        };
    }
    // The presets alone, in call order.
    QStringList presets() const {
        QStringList names;
        for (const Call& call : calls)
            names << call.preset;
        return names;
    }
};

// A result for a wizard the user finished; the cost is text so that a test can pass one that is no
// number.
AdvDisadWizardResult finished(const QString& name, const QString& description, const QString& cost) {
    return {true, name, description, cost};
}

// The real main window over the pages library on a small setting of five catalog advantages in three categories and
// the stored character "Hero" with Ally (sort value 2) and Acute Hearing 3 (sort value 1). The program folder's
// wizard script has wizards for Ally, Patron and Quirks; the wizard window is scripted.
class AdvDisadsPageTest : public ListPageFixture {
protected:
    void SetUp() override {
        SettingBuilder()
            .addSetting("Default", "Default")
            .addRows("Default", "advdisadcategories", {"Code", "Name"}, {{1, "Social"}, {2, "Physical"}, {3, "Quirks"}})
            .addRows("Default", "advdisad",
                     {"Code", "Name", "CategoryCode", "InitCost", "MultiLevel", "CostPerLevel", "Visible"},
                     {{kAlly, "Ally", 1, 5, 0, 0, 1},
                      {kPatron, "Patron", 1, 10, 1, 5, 1},
                      {kAcuteHearing, "Acute Hearing", 2, 2, 1, 2, 1},
                      {kQuirks, "Quirks", 3, -1, 0, 0, 1},
                      {kBadTemper, "Bad Temper", 2, -10, 0, 0, 1}})
            .addRows("Default", "sources", {"Code", "Name"}, {{1, "Core Rules"}})
            .addRows("Default", "advdisadsources", {"Code", "AdvDisadCode", "SourceCode", "SourcePage"},
                     {{1, kAlly, 1, 40}, {2, kBadTemper, 1, 41}})
            .addRows("Default", "pcinfo", {"Code", "Name", "ST", "DX", "IQ", "HT", "PointTotal", "RaceCode"},
                     {{1, "Hero", 10, 10, 10, 10, 100, -1}})
            .addRows("Default", "pcadvdisad", {"Code", "PCcode", "AdvDisadCode", "Description", "Level"},
                     {{1, 1, kAlly, "", 0}, {2, 1, kAcuteHearing, "", 3}});
        IniFile::forBasePath(IniBasePath).writeInteger("Tables", "LastPC", 1);
        // The section header and the spaces around the second equals sign are part of the script
        // on purpose: the page still reads Ally, Patron and Quirks from it.
        writeScript(program.path() + "AdvDisad.Wizards", "Name=Ally\n[Wizard]\nName = Patron\nName=Quirks\n");
        // Installed after the script exists; a test that needs no runner replaces it with an empty
        // one before opening the window.
        TfrmPageADs::InstallWizardRunner(wizards.runner());
    }

    void TearDown() override {
        ListPageFixture::TearDown();
        // Uninstalled after the base teardown, so a runner pointing at this fixture's wizards is
        // not left installed for the next test.
        TfrmPageADs::InstallWizardRunner({});
    }

    // ASSERT_TRUE can only leave a void function, so this helper returns nothing; the QFile closes
    // and flushes when it goes out of scope.
    static void writeScript(const QString& fileName, const QByteArray& text) {
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // autoWizards becomes AutoUseADWizards, which decides whether buying an item that has a wizard
    // opens it. The data-module callback sets CustomSortValue = 3 - Code, giving Ally (code 1) 2
    // and Acute Hearing (code 2) 1.
    void open(bool autoWizards = true) {
        MainPreferences preferences;
        preferences.AutoUseADWizards = autoWizards;
        openPage(TfrmMain::AdvDisadsPage, preferences,
                 [](TDM1& dm) { dm.dbQIRO().exec("UPDATE pcadvdisad SET CustomSortValue = 3 - Code"); });
    }

    TfrmPageADs& page() const { return static_cast<TfrmPageADs&>(listPage()); }
    QStringList gridNames() const { return column("AdvDisadName"); }
    int rowOf(const QString& name) const { return gridNames().indexOf(name); }
    // The entry of the row showing that name.
    TAbility& entryOf(const QString& name) const {
        // Grid rows and the character's list can be in different orders, so the row's hidden Row
        // field supplies the list index; a name not in the grid is reported by the EXPECT.
        const int row = rowOf(name);
        EXPECT_GE(row, 0) << name.toStdString();
        return *pc().AdvDisads.Items(table().valueAt(row, table().fieldIndex("Row")).toInt());
    }
    // GoToRow takes the character's list index, not the grid row, so the Row field is read first.
    void goTo(const QString& name) const {
        ASSERT_TRUE(page().GoToRow(table().valueAt(rowOf(name), table().fieldIndex("Row")).toInt()));
    }
    // Character 1's stored rows in Code order; a save that follows the grid's sort order shows up
    // here as a changed code order.
    QVariantList storedCodes() const {
        QVariantList codes;
        QSqlQuery query = dm->dbQIRO().select("SELECT AdvDisadCode FROM pcadvdisad WHERE PCcode = ? ORDER BY Code", {1});
        while (query.next())
            codes << query.value(0);
        return codes;
    }

    ScriptedWizards wizards;
};

TEST(AdvDisadWizardNames, OnlyNameLinesWithAnEqualsSignNameAWizard) {
    const TempDataFolder folder;
    // Each case overwrites the same file. Together they show that the Name key is matched
    // regardless of case, spaces and tabs around the key and value are trimmed, and CRLF endings
    // are accepted. A key such as Names, or a line without an equals sign, does not count, an
    // empty value names nothing, and the names keep the file's order.
    const struct {
        QByteArray text;
        QStringList names;
    } cases[] = {
        {"Name=Ally\n  NAME =  Patron  \nNames=Foo\nDescription=x\n", {"Ally", "Patron"}},
        {"name=Zebra\r\n\tName\t=\tAlly\r\n", {"Zebra", "Ally"}},
        {"Name\nName:Ally\nName=\n= Name\n", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        folder.write("AdvDisad.Wizards", c.text);
        EXPECT_EQ(TfrmPageADs::ReadWizardNames(folder.file("AdvDisad.Wizards")), c.names) << c.text.toStdString();
    }
    // A file that does not exist yields no names rather than an error.
    EXPECT_TRUE(TfrmPageADs::ReadWizardNames(folder.file("missing.Wizards")).isEmpty());
}

TEST_F(AdvDisadsPageTest, WizardNamesComeFromTheDataFoldersScriptWhenThereIsOneElseFromTheProgramFolder) {
    open();
    // Names from the program folder's script, in its order.
    EXPECT_EQ(page().WizardNames, (QStringList{"Ally", "Patron", "Quirks"}));
    EXPECT_EQ(TfrmPageADs::WizardFileName(), program.path() + "AdvDisad.Wizards");

    // Once the names are reloaded, a script in the data folder takes over. The page's list comes
    // back alphabetical, Ally before Bad Temper, although the file lists Bad Temper first and
    // ReadWizardNames keeps file order.
    home.write("AdvDisad.Wizards", "Name=Bad Temper\nName=Ally\n");
    page().LoadWizardNames();
    EXPECT_EQ(page().WizardNames, (QStringList{"Ally", "Bad Temper"}));
    EXPECT_EQ(TfrmPageADs::WizardFileName(), home.file("AdvDisad.Wizards"));

    // Without any script the page is whole and has no wizards.
    QFile::remove(home.file("AdvDisad.Wizards"));
    program.remove("AdvDisad.Wizards");
    // The window is rebuilt so the page loads its names again with neither script present;
    // LoadingRows being false shows the load ran to its end.
    window.reset();
    open();
    EXPECT_TRUE(page().WizardNames.isEmpty());
    EXPECT_FALSE(page().LoadingRows);
    EXPECT_EQ(gridNames(), (QStringList{"Acute Hearing", "Ally"}));
}

TEST_F(AdvDisadsPageTest, ShowsTheEntriesWithCostsAndTheCatalogWithItsInitialCosts) {
    open();
    EXPECT_EQ(page().objectName(), "frmPageADs");
    EXPECT_EQ(page().lblCurrentItems->text(), "Current Adv/Disads");
    EXPECT_EQ(gridNames(), (QStringList{"Acute Hearing", "Ally"}));
    // Acute Hearing at level 3 costs 6, its initial 2 plus 2 for each of the two levels above the
    // first; Ally is single-level, so its level cell is blank.
    EXPECT_EQ(cell(rowOf("Acute Hearing"), "ActualCost"), "6");
    EXPECT_EQ(cell(rowOf("Ally"), "ActualCost"), "5");
    EXPECT_EQ(cell(rowOf("Acute Hearing"), "Level"), "3");
    EXPECT_EQ(cell(rowOf("Ally"), "Level"), "");

    // A catalog line is the name, the initial cost in braces with ",..." for multi-level items,
    // and the category in capitals. The by-category view drops the category, and the by-source
    // view lists only Ally and Bad Temper, the two items with a source row.
    page().rbAlphabetical->click();
    EXPECT_EQ(availableLines(), (QStringList{"Acute Hearing\t{2,...}\t(PHYSICAL)", "Ally\t{5}\t(SOCIAL)",
                                    "Bad Temper\t{-10}\t(PHYSICAL)", "Patron\t{10,...}\t(SOCIAL)",
                                    "Quirks\t{-1}\t(QUIRKS)"}));
    page().rbByCategory->click();
    page().cboViewDetail->setCurrentIndex(page().cboViewDetail->findText("Social"));
    page().cboViewDetailChange();
    EXPECT_EQ(availableLines(), (QStringList{"Ally\t{5}", "Patron\t{10,...}"}));
    page().rbBySource->click();
    EXPECT_EQ(availableLines(), (QStringList{"Ally\t{5}\t(SOCIAL)", "Bad Temper\t{-10}\t(PHYSICAL)"}));

    // The status line names the row's sources.
    page().dbgCurrentItems->setCurrentIndex(page().dsInMemItems->index(rowOf("Ally"), 0));
    // The expected text is built from the data module's own SourcesText, so only the prefix and
    // the source name are fixed by this test.
    EXPECT_EQ(window->rzspStatus->text(), "For more information, see " + dm->SourcesText(*dm->GetAdvDisad("1")));
    EXPECT_TRUE(window->rzspStatus->text().contains("Core Rules")) << window->rzspStatus->text().toStdString();
}

TEST_F(AdvDisadsPageTest, APurchaseGivesLevelsOnlyToMultiLevelItemsAndHidesTheEmptyLevel) {
    // Wizards are off, so no purchase opens one and the runner's call list has to stay empty.
    open(false);
    // Bad Temper is single-level and gets level 0 with its -10 cost; Patron is multi-level and
    // starts at level 1, costing its initial 10.
    page().BuyCatalogItem(kBadTemper);
    page().BuyCatalogItem(kPatron);
    processEvents();
    EXPECT_EQ(entryOf("Bad Temper").Level, 0);
    EXPECT_EQ(cell(rowOf("Bad Temper"), "Level"), "");
    EXPECT_EQ(cell(rowOf("Bad Temper"), "ActualCost"), "-10");
    EXPECT_EQ(entryOf("Patron").Level, 1);
    EXPECT_EQ(cell(rowOf("Patron"), "Level"), "1");
    EXPECT_EQ(cell(rowOf("Patron"), "ActualCost"), "10");
    EXPECT_TRUE(pc().Modified());

    // The empty level cell is painted in one colour; a multi-level item's level shows.
    const ListPageModel& model = *page().dsInMemItems;
    const auto colours = [&](const QString& name) {
        const QModelIndex level = model.index(rowOf(name), model.columnOf("Level"));
        return std::make_pair(level.data(Qt::BackgroundRole).value<QColor>(),
                              level.data(Qt::ForegroundRole).value<QColor>());
    };
    EXPECT_EQ(colours("Bad Temper").first, colours("Bad Temper").second);
    EXPECT_NE(colours("Patron").first, colours("Patron").second);

    // A level typed into an item without levels is dropped at the post; a multi-level item takes it and its cost.
    auto& m = *page().dsInMemItems;
    // The edit goes in through the model on the Bad Temper row, and moving the current index to
    // another row posts it; the single-level item keeps level 0.
    page().dbgCurrentItems->setCurrentIndex(m.index(rowOf("Bad Temper"), m.columnOf("Level")));
    ASSERT_TRUE(m.setData(m.index(rowOf("Bad Temper"), m.columnOf("Level")), 4, Qt::EditRole));
    page().dbgCurrentItems->setCurrentIndex(m.index(rowOf("Patron"), m.columnOf("Level")));
    processEvents();
    EXPECT_EQ(entryOf("Bad Temper").Level, 0);
    EXPECT_EQ(cell(rowOf("Bad Temper"), "Level"), "");
    // Patron at level 3: 10 plus 5 for each of the two extra levels gives 20.
    ASSERT_TRUE(m.setData(m.index(rowOf("Patron"), m.columnOf("Level")), 3, Qt::EditRole));
    page().dbgCurrentItems->setCurrentIndex(m.index(rowOf("Ally"), 0));
    processEvents();
    EXPECT_EQ(entryOf("Patron").Level, 3);
    EXPECT_EQ(cell(rowOf("Patron"), "ActualCost"), "20");
    EXPECT_TRUE(wizards.calls.isEmpty());
}

TEST_F(AdvDisadsPageTest, APurchaseOffersTheItemsWizardWhenThePreferencesAskForIt) {
    open(true);
    // Cancelled: the item stays as bought.
    page().BuyCatalogItem(kAlly);
    processEvents();
    // Ally has a wizard and no answer is queued, so the wizard runs preset to Ally and is
    // cancelled; the bought entry is the third, index 2.
    EXPECT_EQ(wizards.presets(), QStringList{"Ally"});
    EXPECT_EQ(wizards.calls[0].fileName, program.path() + "AdvDisad.Wizards");
    EXPECT_EQ(pc().AdvDisads.Count(), 3);
    EXPECT_FALSE(pc().AdvDisads.Items(2)->UsesCustomCost);

    // Finished: the description and the custom cost are the wizard's.
    wizards.results = {finished("Patron", "Guild of thieves", "12.5")};
    // The wizard's cost text "12.5" becomes a custom cost, and the cost column shows it in place
    // of the catalog 10.
    page().BuyCatalogItem(kPatron);
    processEvents();
    const TAbility& patron = entryOf("Patron");
    EXPECT_EQ(patron.Description, "Guild of thieves");
    EXPECT_TRUE(patron.UsesCustomCost);
    EXPECT_FLOAT_EQ(patron.CustomCost, 12.5f);
    EXPECT_EQ(cell(rowOf("Patron"), "CustomCost"), "12.5");
    EXPECT_EQ(cell(rowOf("Patron"), "ActualCost"), "12.5");

    // No wizard for Quirks after a purchase, nor for items without one.
    wizards.calls.clear();
    // Quirks is in the wizard list, yet buying it opens no wizard.
    page().BuyCatalogItem(kQuirks);
    page().BuyCatalogItem(kBadTemper);
    processEvents();
    EXPECT_TRUE(wizards.calls.isEmpty());

    // Off: nothing is offered.
    window.reset();
    // Rebuilding the window reads the preferences again, now with wizards off.
    open(false);
    page().BuyCatalogItem(kAlly);
    processEvents();
    EXPECT_TRUE(wizards.calls.isEmpty());
}

TEST_F(AdvDisadsPageTest, TheWizardCommandModifiesTheCurrentItemOrBuildsANewOne) {
    open(false);
    // With a runner installed, both the button and the main menu's Wizard1 item are enabled.
    ASSERT_TRUE(page().sbWizard->isEnabled());
    EXPECT_TRUE(window->Item("Wizard1")->isEnabled());
    EXPECT_EQ(page().sbWizard->toolTip(), "Create Custom Advantages or Disadvantages (F8)");

    // Yes: the current item is modified, even an item named Quirks would be.
    goTo("Ally");
    // Ally has a wizard, so the page first asks whether to modify it. Yes runs that wizard preset
    // to Ally and changes the entry in place, so the count stays at 2.
    services.answerNext(Services::Button::Yes);
    wizards.results = {finished("Ally", "Sidekick", "7")};
    page().Wizard();
    processEvents();
    ASSERT_EQ(services.messages(), QStringList{"Do you want to modify the current item (\"Ally\")?"});
    EXPECT_EQ(services.calls.last().kind, Services::MessageKind::Confirmation);
    EXPECT_EQ(wizards.presets(), QStringList{"Ally"});
    EXPECT_EQ(pc().AdvDisads.Count(), 2);
    EXPECT_EQ(entryOf("Ally").Description, "Sidekick");
    EXPECT_FLOAT_EQ(entryOf("Ally").CustomCost, 7.0f);

    // No: a new item from any wizard, level 0 with the wizard's custom cost.
    services.calls.clear();
    wizards.calls.clear();
    // No runs the wizard with an empty preset. The returned name " Patron " is trimmed before the
    // catalog lookup, and the new entry gets level 0 even though Patron is multi-level.
    goTo("Ally");
    services.answerNext(Services::Button::No);
    wizards.results = {finished(" Patron ", "The Duke", "15")};
    page().Wizard();
    processEvents();
    EXPECT_EQ(wizards.presets(), QStringList{""});
    ASSERT_EQ(pc().AdvDisads.Count(), 3);
    const TAbility& added = *pc().AdvDisads.Items(2);
    EXPECT_EQ(added.Code, QString::number(kPatron));
    EXPECT_EQ(added.Description, "The Duke");
    EXPECT_EQ(added.Level, 0);
    EXPECT_TRUE(added.UsesCustomCost);
    EXPECT_FLOAT_EQ(added.Cost, 15.0f);

    // An item without a wizard: no question, straight to a new item.
    services.calls.clear();
    // Acute Hearing has no wizard, so no question is asked; with no answer queued the wizard is
    // cancelled and nothing is added.
    goTo("Acute Hearing");
    page().Wizard();
    EXPECT_TRUE(services.messages().isEmpty());
    EXPECT_EQ(pc().AdvDisads.Count(), 3);
}

TEST_F(AdvDisadsPageTest, AWizardForNoCatalogItemOrWithACostThatIsNoNumberAddsNothing) {
    open(false);
    // From a row without a wizard, Wizard skips the question and goes straight to a new item,
    // where each result below is refused with its message.
    goTo("Acute Hearing");
    const struct {
        AdvDisadWizardResult result;
        QString message;
    } cases[] = {
        {finished("Dragon", "x", "5"), "Internal error: could not find Adv/Disad/Quirk code for [Dragon]"},
        {finished("Patron", "x", "abc"), "'abc' is not a valid floating point value"},
    };
    // The character's list and the grid's table both have to stay at two rows, so a refused result
    // leaves no partly made entry behind.
    for (const auto& c : cases) {
        services.calls.clear();
        wizards.results = {c.result};
        page().Wizard();
        processEvents();
        EXPECT_EQ(services.messages(), QStringList{c.message});
        EXPECT_EQ(pc().AdvDisads.Count(), 2);
        EXPECT_EQ(table().recordCount(), 2);
    }
    // A cost that is no number from an offered wizard leaves the bought item unchanged.
    window.reset();
    // The same invalid cost from a wizard offered at purchase is reported, but the purchase
    // stands: three entries, the new one without a custom cost.
    open(true);
    services.calls.clear();
    wizards.results = {finished("Ally", "x", "abc")};
    page().BuyCatalogItem(kAlly);
    processEvents();
    EXPECT_EQ(services.messages(), QStringList{"'abc' is not a valid floating point value"});
    EXPECT_EQ(pc().AdvDisads.Count(), 3);
    EXPECT_FALSE(pc().AdvDisads.Items(2)->UsesCustomCost);
}

TEST_F(AdvDisadsPageTest, WithoutAWizardWindowTheWizardCommandIsDisabledAndNothingIsOffered) {
    // The empty runner replaces the fixture's before the window opens, so the page has no wizard
    // window from the start.
    TfrmPageADs::InstallWizardRunner({});
    open(true);
    EXPECT_FALSE(page().sbWizard->isEnabled());
    EXPECT_FALSE(page().WizardEnabled());
    EXPECT_FALSE(window->Item("Wizard1")->isEnabled());
    // Even with AutoUseADWizards on, buying Ally shows no message and the Wizard command does
    // nothing; only the purchase adds an entry.
    page().BuyCatalogItem(kAlly);
    page().Wizard();
    processEvents();
    EXPECT_TRUE(services.messages().isEmpty());
    EXPECT_EQ(pc().AdvDisads.Count(), 3);
}

TEST_F(AdvDisadsPageTest, BuyByCategoryGivesLevelsToMultiLevelItemsAndOffersEachWizard) {
    open(true);
    // The buy dialog's tree is answered by checking Patron, Bad Temper and Ally.
    answerTreeChecking([](const QString& text) {
        return text.startsWith("Patron") || text.startsWith("Bad Temper") || text.startsWith("Ally");
    });
    // The first wizard offered is cancelled and the second finished. The presets are sorted
    // afterwards, so the check does not depend on which item is offered first.
    wizards.results = {{}, finished("Patron", "A knight", "8")};
    page().BuyByCategory();
    processEvents();
    EXPECT_EQ(dialogsShown, QStringList{"frmBuyItems"});
    QStringList presets = wizards.presets();
    presets.sort();
    EXPECT_EQ(presets, (QStringList{"Ally", "Patron"}));
    ASSERT_EQ(pc().AdvDisads.Count(), 5);
    // Entries 2 to 4 are the three bought; only Patron, the multi-level one, gets level 1.
    for (int i = 2; i < 5; ++i) {
        const TAbility& entry = *pc().AdvDisads.Items(i);
        EXPECT_EQ(entry.Level, entry.Code == QString::number(kPatron) ? 1 : 0) << entry.Code.toStdString();
    }
    EXPECT_EQ(table().recordCount(), 5);
    EXPECT_TRUE(pc().Modified());
}

TEST_F(AdvDisadsPageTest, TheSortOrderAndLongDescriptionsSurviveASaveAndReload) {
    open(false);
    // Padded with '!' to 75 characters, so the whole text has to survive the grid, the save and
    // the reload.
    const QString description = QString("Sworn to the Order of the Silver Hand, a mercenary company").leftJustified(75, QLatin1Char('!'));
    ASSERT_EQ(description.size(), 75);
    auto& m = *page().dsInMemItems;
    page().dbgCurrentItems->setCurrentIndex(m.index(rowOf("Ally"), m.columnOf("Description")));
    ASSERT_TRUE(m.setData(m.index(rowOf("Ally"), m.columnOf("Description")), description, Qt::EditRole));
    page().dbgCurrentItems->setCurrentIndex(m.index(rowOf("Acute Hearing"), 0));
    processEvents();
    EXPECT_EQ(entryOf("Ally").Description, description);

    // A click just inside the CustomSortValue header section sorts by it: Acute Hearing (1) before
    // Ally (2).
    QHeaderView& header = *page().dbgCurrentItems->horizontalHeader();
    const int sortColumn = m.columnOf("CustomSortValue");
    QTest::mouseClick(header.viewport(), Qt::LeftButton, {},
                      QPoint(header.sectionViewportPosition(sortColumn) + 5, header.height() / 2));
    EXPECT_EQ(gridNames(), (QStringList{"Acute Hearing", "Ally"}));
    // The save writes the entries in grid order, which storedCodes shows as Acute Hearing before
    // Ally.
    pc().Save();
    EXPECT_EQ(storedCodes(), (QVariantList{kAcuteHearing, kAlly}));
    window.reset();
    open(false);
    // The sort is remembered, and the reloaded description is whole.
    EXPECT_EQ(table().indexFieldNames(), "CustomSortValue");
    EXPECT_EQ(entryOf("Ally").Description, description);
    EXPECT_EQ(cell(rowOf("Ally"), "Description"), description);
}

} // namespace

// Buying Patron adds its initial 10 to the summary's advantages, and Bad Temper puts -10 into
// disadvantages, each straight after the purchase with no recalculation called.
TEST_F(AdvDisadsPageTest, BuyingAnAdvantageUpdatesThePointSummaryAtOnce) {
    open(false);
    const QString advantagesBefore = window->LastSummary().Advantages;
    page().BuyCatalogItem(kPatron);
    processEvents();
    EXPECT_EQ(window->LastSummary().Advantages, QString::number(advantagesBefore.toInt() + 10));
    page().BuyCatalogItem(kBadTemper);
    processEvents();
    EXPECT_EQ(window->LastSummary().Disadvantages, "-10");
}

// Pressing Down after typing both posts the edit and moves to Ally, so the copy button then copies
// Ally and adds a second Ally row.
TEST_F(AdvDisadsPageTest, TheFirstDownAfterAnEditMovesAndCopyCopiesTheRowMovedTo) {
    open();
    typeIntoCell(rowOf("Acute Hearing"), "Description", "Keen");
    pressGridKey(Qt::Key_Down);
    EXPECT_EQ(currentGridRow(), rowOf("Ally"));
    EXPECT_EQ(entryOf("Acute Hearing").Description, "Keen");
    QTest::mouseClick(page().sbAddCopy, Qt::LeftButton);
    processEvents();
    EXPECT_EQ(gridNames(), (QStringList{"Acute Hearing", "Ally", "Ally"}));
}

TEST_F(AdvDisadsPageTest, EachListPageHeadsItsCatalogSideAndTheCharactersGridWithTheirOwnLabels) {
    open();
    // Each row pairs a main-window tab with the texts its two labels are expected to show.
    const struct {
        int tab;
        const char* available; // none on the skills page
        const char* current;
    } pages[] = {{TfrmMain::AdvDisadsPage, "Available Adv/Disads", "Current Adv/Disads"},
                 {TfrmMain::QuirksPage, "Available Quirks", "Current Quirks"},
                 {TfrmMain::PossessionsPage, "Available Possessions", "Current Possessions"},
                 {TfrmMain::SkillsPage, nullptr, "Current Skills"}};
    // Each label sits above its list. The current-items label shares the grid's parent, while the
    // available label shares the catalog list's parent, which differs from the grid's.
    for (const auto& p : pages) {
        SCOPED_TRACE(p.current);
        window->TabControl1->setCurrentIndex(p.tab);
        processEvents();
        auto& listPage = *qobject_cast<TfrmListPage*>(window->Page(p.tab));
        EXPECT_EQ(listPage.lblCurrentItems->text(), p.current);
        EXPECT_EQ(listPage.lblCurrentItems->parentWidget(), listPage.dbgCurrentItems->parentWidget());
        EXPECT_LT(listPage.lblCurrentItems->geometry().bottom(), listPage.dbgCurrentItems->geometry().top());
        auto* available = listPage.findChild<QLabel*>("lblAvailItems");
        // The skills page has no lblAvailItems at all.
        if (!p.available) {
            EXPECT_EQ(available, nullptr);
            continue;
        }
        ASSERT_NE(available, nullptr);
        EXPECT_EQ(available->text(), p.available);
        EXPECT_EQ(available->parentWidget(), listPage.lbAvailData->parentWidget());
        EXPECT_NE(available->parentWidget(), listPage.dbgCurrentItems->parentWidget());
        EXPECT_LT(available->geometry().bottom(), listPage.lbAvailData->geometry().top());
    }
}

namespace {

// Mountain-Born has InitCost 5 and CostPerLevel 5, so levels 1, 2 and 3 cost 5, 10 and 15 before
// enhancements and limitations.
constexpr int kMountainBorn = 1; // 5 points a level, takes enhancements and limitations
constexpr int kHighlander = 2;   // a race with Mountain-Born 1

// A character of the race "Highlander", which grants Mountain-Born at level 1: the race's share of the advantage is
// 5 points, which the character's own cost leaves out.
class RaceGrantedAdvantageTest : public ListPageFixture {
protected:
    // Hero (code 1) has race code 2, Highlander, a pcinfo row flagged UseAsRace. Both hold
    // Mountain-Born at level 1, and LastPC points at Hero.
    void SetUp() override {
        SettingBuilder()
            .addSetting("Default", "Default")
            .addRows("Default", "advdisadcategories", {"Code", "Name"}, {{1, "Physical"}})
            .addRows("Default", "advdisad",
                     {"Code", "Name", "CategoryCode", "InitCost", "MultiLevel", "CostPerLevel",
                      "SupportEnhancementsLimits", "Visible"},
                     {{kMountainBorn, "Mountain-Born", 1, 5, 1, 5, 1, 1}})
            .addRows("Default", "pcinfo", {"Code", "Name", "ST", "DX", "IQ", "HT", "PointTotal", "RaceCode", "UseAsRace"},
                     {{1, "Hero", 10, 10, 10, 10, 100, kHighlander, 0}, {kHighlander, "Highlander", 10, 10, 10, 10, 0, -1, 1}})
            .addRows("Default", "pcadvdisad", {"Code", "PCcode", "AdvDisadCode", "Description", "Level"},
                     {{1, 1, kMountainBorn, "", 1}, {2, kHighlander, kMountainBorn, "", 1}});
        IniFile::forBasePath(IniBasePath).writeInteger("Tables", "LastPC", 1);
        openPage(TfrmMain::AdvDisadsPage, MainPreferences{});
        activateWindow();
    }

    // The advantage's Cost cell and the summary's advantages, as the user reads them.
    QString shownCosts() const { return cell(0, "ActualCost") + " / " + window->LastSummary().Advantages; }

    // A click on the Enh./Limit. cell's button; the editor is answered with `answer`.
    void editEnhLimits(std::function<int(QDialog&)> answer) {
        // answerDialog is the fixture's hook for the next dialog, so it is set before the click
        // that opens the editor.
        answerDialog = std::move(answer);
        ListPageGrid& grid = *listPage().dbgCurrentItems;
        const QModelIndex index = listPage().dsInMemItems->index(0, listPage().dsInMemItems->columnOf("EnhLimSTR"));
        // The cell is clicked and then edit is called so that the cell editor, named
        // cbodlgEnhLimits, exists; its tool button opens the enhancement/limitation editor that
        // answer handles.
        clickCell(0, "EnhLimSTR");
        grid.edit(index);
        auto* cellEditor = grid.findChild<QWidget*>("cbodlgEnhLimits");
        ASSERT_NE(cellEditor, nullptr);
        auto* button = cellEditor->findChild<QToolButton*>();
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        processEvents();
    }
};

// Answers the enhancement/limitation editor with one line and OK, or with Cancel after typing it.
std::function<int(QDialog&)> enhLimitAnswer(const QString& description, const QString& value, bool ok) {
    // Any other dialog is rejected; the editor's first table row gets the description and the
    // value before the dialog returns.
    return [=](QDialog& dialog) {
        auto* editor = qobject_cast<TfrmEnhLimitEditor*>(&dialog);
        if (!editor)
            return int(QDialog::Rejected);
        editor->sgEnhLimits->setItem(0, 0, new QTableWidgetItem(description));
        editor->sgEnhLimits->setItem(0, 1, new QTableWidgetItem(value));
        return int(ok ? QDialog::Accepted : QDialog::Rejected);
    };
}

} // namespace

TEST_F(RaceGrantedAdvantageTest, EveryChangeOfTheRowCostsItAgainLessTheRacesShare) {
    // Read as "row cost / summary advantages". At level 1 the race's 5 covers the whole 5, so the
    // row shows 0 while the summary counts 5.
    EXPECT_EQ(shownCosts(), "0 / 5");

    // Level 2: 10 less the race's 5 is 5, while the summary shows the full 10.
    typeIntoCell(0, "Level", "2");
    EXPECT_EQ(shownCosts(), "5 / 10");

    // OK in the editor costs the row at once: 10 x 0.8 - 5. Cancel changes nothing.
    editEnhLimits(enhLimitAnswer("Limited", "-20", false));
    EXPECT_EQ(shownCosts(), "5 / 10");
    editEnhLimits(enhLimitAnswer("Limited", "-20", true));
    EXPECT_EQ(shownCosts(), "3 / 8");
    EXPECT_EQ(pc().AdvDisads.Items(0)->EnhancementsLimitations, QStringList{"Limited{-20}"});

    // Level 3 keeps the -20 limitation: 15 × 0.8 = 12, less 5 = 7.
    typeIntoCell(0, "Level", "3");
    EXPECT_EQ(shownCosts(), "7 / 12");

    // Back at the race's level the race carries it all.
    clickCell(0, "AdvDisadName");
    typeIntoCell(0, "Level", "1");
    EXPECT_EQ(shownCosts(), "0 / 5");

    // What F5 shows agrees.
    clickCell(0, "AdvDisadName");
    typeIntoCell(0, "Level", "3");
    // RefreshCalculations1Click recomputes everything and has to land on the same 7 / 12 that the
    // row edits produced.
    window->RefreshCalculations1Click();
    processEvents();
    EXPECT_EQ(shownCosts(), "7 / 12");
}
