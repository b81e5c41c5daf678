/*
 * Drives the small catalog editors (sources, enhancements and limitations, quirks and user values)
 * with real key and mouse input. It checks what the screen shows and what the database and INI
 * file hold afterwards. Each test builds an editor on the fixture's data module and opens it
 * through show(), which waits for activation and focuses the grid so that function keys sent to
 * the grid reach the editor. Stored rows are then read back through column(). Values written
 * through ini() before an editor is built are what it opens on, and what it writes when it closes
 * is read back through the same helper.
 */
#include "CatalogEditorFixture.h"

#include "catalogs/TfrmCtlgQuirks.h"
#include "catalogs/TfrmCtlgSources.h"
#include "catalogs/TfrmCtlgUserValues.h"
#include "catalogs/TfrmDeleteChoices.h"
#include "catalogs/TfrmEnhLimits.h"
#include "datastore/platform/AppPaths.h"
#include "datastore/platform/IniFile.h"
#include "datastore/sql/Database.h"
#include "datastore/sql/RecordSetModel.h"
#include "datastore/sql/TableCursor.h"
#include "shell/TfrmHelp.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QTableView>
#include <QTest>
#include <functional>
#include <QToolButton>

namespace {

class SmallCatalogEditorsTest : public CatalogEditorFixture {
protected:
    // Shows an editor, active, with the grid focused.
    template <class Editor> Editor& show(std::unique_ptr<Editor>& editor) {
        editor->show();
        editor->activateWindow();
        // EXPECT is used rather than ASSERT because gtest's ASSERT macros can only be used in
        // functions returning void, and this helper returns a reference.
        EXPECT_TRUE(QTest::qWaitForWindowActive(editor.get()));
        // The tests send F4, F5, F7 and Ctrl+Insert to DBGrid1, so the grid must hold focus when
        // show() returns.
        editor->DBGrid1->setFocus();
        return *editor;
    }
    // Built fresh on each call over the fixture's IniBasePath, so a test can preset a value before
    // constructing an editor and read what the editor stored after it closes.
    IniFile ini() const { return IniFile::forBasePath(IniBasePath); }
};

} // namespace

TEST_F(SmallCatalogEditorsTest, SourceEditorReloadsTheSourceListAtEveryCloseAndGivesTheOrderBack) {
    // Starting from the Code order lets the end of the test see the editor give that order back
    // after it closes.
    dm->tblSources->setIndexFieldNames("Code");
    // The name is changed directly in the database, so the data module's cached source list still
    // holds the old name until the editor reloads it.
    dm->dbQIRO().exec("UPDATE sources SET Name = 'Basic Set 4e' WHERE Code = 1");
    auto editor = std::make_unique<TfrmCtlgSources>(*dm, character);
    TfrmCtlgSources& f = show(editor);
    EXPECT_EQ(f.objectName(), "frmCtlgSources");
    EXPECT_EQ(f.windowTitle(), "Catalog of available Sources");
    // Ordered by name while open: "Basic Set 4e", "Compendium", "Magic".
    dm->tblSources->last();
    // While the editor is open the rows are ordered by name, so the last row is Magic.
    EXPECT_EQ(dm->tblSources->asString("Name"), "Magic");
    // The cached list is still stale while the editor is open.
    EXPECT_EQ(dm->GetSource(1)->Name, "Basic Set");

    // ExplorerButton4 closes the editor. Closing reloads the source list, so the new name shows,
    // and restores the Code order the test set at the start.
    QTest::mouseClick(f.ExplorerButton4, Qt::LeftButton);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(dm->GetSource(1)->Name, "Basic Set 4e");
    EXPECT_EQ(dm->tblSources->indexFieldNames(), "Code");
}

TEST_F(SmallCatalogEditorsTest, SourceDeleteRunsTheInUseCheck) {
    QStringList listed;
    auto editor = std::make_unique<TfrmCtlgSources>(*dm, character);
    // The in-use dialog is replaced by a runner that records each line it would list and returns
    // false. The second case shows that this answer leaves every row in place.
    editor->setDeleteChoicesRunner([&listed](TfrmDeleteChoices& dialog) {
        for (int i = 0; i < dialog.lbPCs->count(); ++i)
            listed << dialog.lbPCs->item(i)->text();
        return false;
    });
    TfrmCtlgSources& f = show(editor);

    // "Magic" is linked nowhere: only the confirmation.
    ASSERT_TRUE(dm->tblSources->locate("Name", "Magic"));
    // Ok is queued for the plain confirmation that an unlinked source gets, so Magic is removed
    // below.
    services.answerNext(Services::Button::Ok);
    // F4 on the grid deletes the current row. For Magic the runner is never called, so listed
    // stays empty.
    QTest::keyClick(f.DBGrid1, Qt::Key_F4);
    EXPECT_TRUE(listed.isEmpty());
    EXPECT_EQ(services.messages(), QStringList({"Delete record?"}));
    EXPECT_EQ(column("sources", "Name"), QVariantList({"Basic Set", "Compendium"}));

    // "Basic Set" is linked by two skills and a possession: the listing, and Cancel keeps everything.
    ASSERT_TRUE(dm->tblSources->locate("Name", "Basic Set"));
    QTest::keyClick(f.DBGrid1, Qt::Key_F4);
    // Each linked row is listed as "Table: Name", with skills before possessions.
    EXPECT_EQ(listed, QStringList({"Skills: Axe", "Skills: Bow", "Possessions: Hatchet"}));
    EXPECT_EQ(column("sources", "Name"), QVariantList({"Basic Set", "Compendium"}));
    // The link rows are untouched as well, not only the sources.
    EXPECT_EQ(column("skillsources", "SourceCode"), QVariantList({1, 1, 2}));
}

TEST_F(SmallCatalogEditorsTest, EnhLimitAddCopyStartsARowWithTheSourceAndPageOnlyAndF7StoresNothing) {
    // Area Effect carries source 7 and page 33, while Costs Fatigue has neither. These two rows
    // give the two cases of the loop below.
    dm->dbQIRO().insertRows("enhancementslimitations", {"Code", "Name", "Percentage", "SourceCode", "SourcePage"},
                            {{1, "Area Effect", 50, 7, 33}, {2, "Costs Fatigue", -10, QVariant(), QVariant()}});
    // Source 7 gives the lookup combo a name to show for the copied code.
    dm->dbQIRO().insertRows("sources", {"Code", "Name"}, {{7, "Powers"}});
    // The rows were inserted straight into the database, so the cursor must be refreshed to see
    // them.
    dm->tblEnhancementsLimitations->refresh();
    auto editor = std::make_unique<TfrmEnhLimits>(*dm);
    TfrmEnhLimits& f = show(editor);
    TableCursor& table = *dm->tblEnhancementsLimitations;
    // Every field of the cursor, the source's name included.
    EXPECT_EQ(f.gridModel()->columnCount(), table.fieldNames().size());
    EXPECT_GE(f.gridModel()->columnOf("SourceName"), 0);
    EXPECT_EQ(f.AddCopy1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Insert));

    // from names the row to copy. sourceShown and pageShown are the texts the lookup combo and the
    // page edit must show on the new row.
    struct Case {
        const char* name;
        const char* from;
        QVariant sourceCode;
        QVariant sourcePage;
        const char* sourceShown;
        const char* pageShown;
    };
    const Case cases[] = {{"with source and page", "Area Effect", 7, 33, "Powers", "33"},
                          {"without them", "Costs Fatigue", QVariant(), QVariant(), "", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(table.locate("Name", c.from));
        // The current row is being edited: Add Copy posts it first.
        table.edit();
        table.setValue("Percentage", 40);
        // Ctrl+Insert is AddCopy1's shortcut, as checked above.
        QTest::keyClick(f.DBGrid1, Qt::Key_Insert, Qt::ControlModifier);
        EXPECT_EQ(table.state(), RecordSet::State::Insert);
        EXPECT_EQ(table.value("SourceCode"), c.sourceCode);
        EXPECT_EQ(table.value("SourcePage"), c.sourcePage);
        // Only the source code and page carry over: Name starts empty and Percentage starts null.
        EXPECT_EQ(table.asString("Name"), "");
        EXPECT_TRUE(table.isNull("Percentage"));
        EXPECT_EQ(QApplication::focusWidget(), f.dbeName);
        // The new row's controls show the copied source and page before anything is posted.
        EXPECT_EQ(f.dblcSourceName->currentText(), c.sourceShown);
        EXPECT_EQ(f.dbeSourcePage->text(), c.pageShown);
        EXPECT_EQ(f.dbeName->text(), "");

        // F7 cancels the new row, so the table keeps just its two names, while the 40 posted by
        // Add Copy stays on the copied row.
        QTest::keyClick(f.dbeName, Qt::Key_F7);
        EXPECT_EQ(table.state(), RecordSet::State::Browse);
        EXPECT_EQ(column("enhancementslimitations", "Name"), QVariantList({"Area Effect", "Costs Fatigue"}));
        // Index 0 is Area Effect and index 1 is Costs Fatigue, so the check falls on the row that
        // was edited in this case.
        EXPECT_EQ(column("enhancementslimitations", "Percentage").value(c.from == QString("Area Effect") ? 0 : 1), 40);
    }
}

TEST_F(SmallCatalogEditorsTest, QuirkEditorOpensOnTheRememberedQuirkOrTheFirstAndRemembersTheLast) {
    dm->dbQIRO().insertRows("quirkcategories", {"Code", "Name"}, {{1, "Habits"}, {2, "Beliefs"}});
    // Banana and apple differ in case. The editor opens on apple when no remembered name matches,
    // so its name order ignores case and puts apple first.
    dm->dbQIRO().insertRows("quirks", {"Code", "Name", "CategoryCode"}, {{1, "Banana", 1}, {2, "apple", 2}});
    struct Case {
        const char* lastName;
        const char* opensOn;
    };
    // "Gone" matches no quirk and "" names none, so both fall back to the first row, apple.
    // "banana" finds Banana even though the case differs.
    const Case cases[] = {{"Gone", "apple"}, {"", "apple"}, {"banana", "Banana"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastName);
        // The value is written before the editor is constructed, because the editor reads it when
        // it opens.
        ini().writeString("QuirksCtlg", "LastName", c.lastName);
        auto editor = std::make_unique<TfrmCtlgQuirks>(*dm);
        TfrmCtlgQuirks& f = show(editor);
        EXPECT_EQ(f.quirks().asString("Name"), c.opensOn);
        EXPECT_EQ(f.dbeName->text(), c.opensOn);
        // apple belongs to category 2 (Beliefs) and Banana to category 1 (Habits).
        EXPECT_EQ(f.dbeCategoryCode->text(), c.opensOn == QString("apple") ? "2" : "1");
        EXPECT_EQ(f.gridModel()->headerData(1, Qt::Horizontal).toString(), "Category");
        // Column 1 shows the category's name rather than its code. Row 0 is apple, whose category
        // is Beliefs.
        EXPECT_EQ(f.gridModel()->data(f.gridModel()->index(0, 1)).toString(), "Beliefs");
        f.quirks().last();
        f.close();
        // Closing on the last row stores that row's name, Banana, whichever quirk the editor
        // opened on.
        EXPECT_EQ(ini().readString("QuirksCtlg", "LastName"), "Banana");
    }
}

TEST_F(SmallCatalogEditorsTest, UserValueEditorKeepsTheDetailHeightAndF5StartsWithTheDefaults) {
    int kept = 0;
    {
        auto editor = std::make_unique<TfrmCtlgUserValues>(*dm);
        TfrmCtlgUserValues& f = show(editor);
        const QList<int> sizes = f.Splitter1->sizes();
        // The top pane grows by 37 pixels and the other pane shrinks by the same amount, so the
        // splitter's total is unchanged.
        kept = sizes[0] + 37;
        f.Splitter1->setSizes({kept, sizes[1] - 37});
        // Panel3 is the splitter's first pane, so its height must equal the size just set.
        ASSERT_EQ(f.Panel3->height(), kept);

        // F5 starts a new row already filled with the user value defaults.
        QTest::keyClick(f.DBGrid1, Qt::Key_F5);
        TableCursor& values = *dm->tblUserValues;
        EXPECT_EQ(values.state(), RecordSet::State::Insert);
        EXPECT_EQ(values.value("DefaultValue").toDouble(), 1.0);
        EXPECT_EQ(values.value("CustomizePerCharacter"), QVariant(true));
        EXPECT_EQ(values.value("Box1"), QVariant(false));
        EXPECT_EQ(values.value("Box2"), QVariant(false));
        // F7 cancels the insert, so nothing is stored and the close that follows does not meet a
        // pending row.
        QTest::keyClick(f.DBGrid1, Qt::Key_F7);
        f.close();
    }
    // Closing stores the top pane's height as TopSize. The block above has already destroyed the
    // editor.
    EXPECT_EQ(ini().readInteger("CtlgUserValues", "TopSize", 0), kept);
    auto editor = std::make_unique<TfrmCtlgUserValues>(*dm);
    TfrmCtlgUserValues& f = show(editor);
    // A new editor restores the stored height.
    EXPECT_EQ(f.Panel3->height(), kept);
}

TEST_F(SmallCatalogEditorsTest, AQuirkAddedInTheEditorIsStoredWithItsCategory) {
    dm->dbQIRO().insertRows("quirkcategories", {"Code", "Name"}, {{1, "Habits"}, {2, "Beliefs"}});
    // The table is emptied first, so the new quirk is its only row.
    dm->dbQIRO().exec("DELETE FROM quirks");
    auto editor = std::make_unique<TfrmCtlgQuirks>(*dm);
    TfrmCtlgQuirks& f = show(editor);
    QTest::keyClick(f.DBGrid1, Qt::Key_F5);
    QTest::keyClicks(f.dbeName, "Hums");
    f.dblcCategoryName->setCurrentIndex(f.dblcCategoryName->findText("Beliefs"));
    // A user's choice emits activated, but setCurrentIndex does not, so the signal is emitted here
    // to act as the user would.
    f.dblcCategoryName->activated(f.dblcCategoryName->currentIndex());
    // F10 posts the new row together with the chosen category code.
    QTest::keyClick(f.dbeName, Qt::Key_F10);
    EXPECT_EQ(f.quirks().state(), RecordSet::State::Browse);
    EXPECT_EQ(column("quirks", "Name"), QVariantList({"Hums"}));
    EXPECT_EQ(column("quirks", "CategoryCode"), QVariantList({2}));
    // The grid shows the category name for the stored code 2.
    EXPECT_EQ(f.gridModel()->data(f.gridModel()->index(0, 1)).toString(), "Beliefs");
}

TEST_F(SmallCatalogEditorsTest, EnhLimitQuirkAndUserValueDeletesAskOnlyForConfirmation) {
    Database& db = dm->dbQIRO();
    // uservalues and quirks are emptied first, so each table holds only the one row inserted below
    // and a successful delete leaves it empty.
    db.exec("DELETE FROM uservalues");
    db.exec("DELETE FROM quirks");
    db.insertRows("enhancementslimitations", {"Code", "Name"}, {{1, "Area Effect"}});
    db.insertRows("quirks", {"Code", "Name"}, {{1, "Hums"}});
    db.insertRows("uservalues", {"Code", "Name"}, {{1, "Fame"}});
    dm->tblEnhancementsLimitations->refresh();
    dm->tblUserValues->refresh();
    struct Case {
        const char* table;
        // make returns the TfrmAttributes base, so one loop can drive all three editors.
        std::function<std::unique_ptr<TfrmAttributes>()> make;
    };
    const Case cases[] = {
        {"enhancementslimitations", [this] { return std::make_unique<TfrmEnhLimits>(*dm); }},
        {"quirks", [this] { return std::make_unique<TfrmCtlgQuirks>(*dm); }},
        {"uservalues", [this] { return std::make_unique<TfrmCtlgUserValues>(*dm); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        // Earlier calls are cleared, so messages() holds only this case's prompt.
        services.calls.clear();
        std::unique_ptr<TfrmAttributes> editor = c.make();
        TfrmAttributes& f = show(editor);
        services.answerNext(Services::Button::Ok);
        QTest::keyClick(f.DBGrid1, Qt::Key_F4);
        EXPECT_EQ(services.messages(), QStringList({"Delete record?"}));
        EXPECT_TRUE(column(c.table, "Name").isEmpty());
        // No in-use answer is recorded, so these editors skip the in-use check that the source
        // editor runs.
        EXPECT_FALSE(f.lastInUseAnswer().has_value());
    }
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(SmallCatalogEditorsTest, UserValueHelpButtonShowsTheHelpOverTheEditor) {
    // The page file is placed under Help in the program folder. The help window must report it as
    // its current page.
    program.write("Help/uservalues.html", "<html><head><title>User-defined values</title></head><body>QIRO</body></html>");
    auto editor = std::make_unique<TfrmCtlgUserValues>(*dm);
    TfrmCtlgUserValues& f = show(editor);
    ASSERT_TRUE(f.SpeedButton1->isVisible());
    QTest::mouseClick(f.SpeedButton1, Qt::LeftButton);
    TfrmHelp* help = TfrmHelp::instance();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->currentPage(), "uservalues.html");
    // The help window opens over the editor without hiding it, and without showing any message.
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(services.messages().isEmpty());
    // The help window outlives the editor's button click, so the test deletes it.
    delete help;
}
