/*
 * Tests the skill, advantage and possession catalog editors where an entry and its source links
 * are edited together. SetUp seeds entries and links beyond the fixture's data and refreshes the
 * cursors so the editors see the new rows. Each test builds an editor through the table of
 * catalogs, drives it with real mouse and key events, and then checks the link tables directly
 * with SQL, not through the editor. After each run the editor is destroyed and the added rows
 * deleted, so the next catalog or case starts from the seeded data.
 */
#include "CatalogEditorFixture.h"

#include "catalogs/TfrmCtlgAdvDisad.h"
#include "catalogs/TfrmCtlgPossessions.h"
#include "catalogs/TfrmCtlgSkills.h"
#include "datastore/sql/Database.h"
#include "datastore/sql/RecordSetModel.h"
#include "datastore/sql/SqlSyntax.h"
#include "datastore/sql/TableCursor.h"
#include "datastore/ui/RecordNavigator.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <functional>

namespace {

// The skill, advantage and possession editors, each over three entries whose names sort in code order, the first
// with two source links (books 1 and 2).
class CatalogEntryLinksTest : public CatalogEditorFixture {
protected:
    void SetUp() override {
        CatalogEditorFixture::SetUp();
        Database& db = dm->dbQIRO();
        db.insertRows("advdisadcategories", {"Code", "Name"}, {{1, "Physical"}});
        db.insertRows("advdisad", {"Code", "Name", "CategoryCode", "InitCost", "MultiLevel"},
                      {{100, "Acute Hearing", 1, 2, true}, {101, "Bad Sight", 1, -10, false},
                       {102, "Charisma", 1, 5, true}});
        // Entry 100 gets two links, to books 1 and 2 at pages 12 and 30; the add-copy test relies
        // on the one to book 2.
        db.insertRows("advdisadsources", {"Code", "AdvDisadCode", "SourceCode", "SourcePage"},
                      {{1, 100, 1, 12}, {2, 100, 2, 30}});
        db.insertRows("possessions", {"Code", "Name", "ItemType"}, {{21, "Jacket", 1}, {22, "Rope", 4}});
        db.insertRows("skillsources", {"Code", "SkillCode", "SourceCode"}, {{4, 10, 2}});
        db.insertRows("possessionsources", {"Code", "PossessionCode", "SourceCode"}, {{2, 20, 2}});
        // The rows were written straight to the database, so the cursors are refreshed before any
        // editor reads them.
        dm->tblSkillSources->refresh();
        dm->tblAdvDisad->refresh();
        dm->tblAdvDisadSources->refresh();
        dm->tblPossessions->refresh();
    }
    void TearDown() override {
        // The editor is destroyed before the fixture tears down, while the data module it was
        // built over still exists.
        editor.reset();
        CatalogEditorFixture::TearDown();
    }

    // One catalog under test: how to build its editor, its entry and link tables, the link column
    // naming the owning entry, its entry codes in name order, and the name of its last entry,
    // which the quick search types.
    struct Catalog {
        const char* name;
        std::function<TfrmAttributes*(CatalogEntryLinksTest&)> make;
        const char* table;
        const char* linkTable;
        const char* linkField;
        QList<int> codes; // in name order
        const char* lastName;
    };
    static const QList<Catalog>& catalogs() {
        static const QList<Catalog> list = {
            {"skills", [](CatalogEntryLinksTest& t) { return new TfrmCtlgSkills(*t.dm, t.character); }, "skills", "skillsources",
             "SkillCode", {10, 11, 12}, "Climbing"},
            {"advantages", [](CatalogEntryLinksTest& t) { return new TfrmCtlgAdvDisad(*t.dm, t.character); },
             "advdisad", "advdisadsources", "AdvDisadCode", {100, 101, 102}, "Charisma"},
            {"possessions",
             [](CatalogEntryLinksTest& t) { return new TfrmCtlgPossessions(*t.dm, t.character, false); },
             "possessions", "possessionsources", "PossessionCode", {20, 21, 22}, "Rope"},
        };
        return list;
    }

    // Replaces any earlier editor and waits until it is the active window, so the moves that send
    // keys to the focus widget reach this editor.
    TfrmAttributes& open(const Catalog& catalog) {
        editor.reset(catalog.make(*this));
        editor->show();
        editor->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(editor.get()));
        return *editor;
    }
    // The record set the editor shows and edits.
    RecordSet& entries() const { return *editor->DBNavigator1->recordSet(); }
    // The link navigator and grid are found by object name, so renaming them in the editor breaks
    // these helpers.
    RecordSet& links() const { return *editor->findChild<RecordNavigator*>("DBNavigator2")->recordSet(); }
    QTableView& linkGrid() const { return *editor->findChild<QTableView*>("DBGrid2"); }
    // Every link as "entry:source:page", in entry order.
    QStringList linkOwners(const Catalog& catalog) const {
        // Ordering by rowid inside each entry keeps links in insertion order. A null page reads
        // back as an empty string, which matches the expected string built for an untouched row.
        QSqlQuery q =
            dm->dbQIRO().select(QStringLiteral("SELECT %1, SourceCode, SourcePage FROM %2 ORDER BY %1, rowid")
                                    .arg(SqlSyntax::quote(catalog.linkField), catalog.linkTable));
        QStringList owners;
        while (q.next())
            owners << q.value(0).toString() + ":" + q.value(1).toString() + ":" + q.value(2).toString();
        return owners;
    }

    std::unique_ptr<TfrmAttributes> editor;
};

} // namespace

// With a new link row pending (untouched, with its book chosen, or with its page still being typed), every way of moving to another entry either stores
// or drops the row first and moves, or is refused and leaves the entry, its links and the grid together where they
// were; the link is never stored under another entry.
TEST_F(CatalogEntryLinksTest, EveryMoveKeepsAPendingLinkWithTheEntryItWasBegunOn) {
    struct Move {
        const char* name;
        std::function<void(const Catalog&)> act;
    };
    const Move moves[] = {
        {"navigator Next",
         [this](const Catalog&) {
             QTest::mouseClick(editor->DBNavigator1->button(RecordNavigator::Next), Qt::LeftButton);
         }},
        {"navigator Last",
         [this](const Catalog&) {
             QTest::mouseClick(editor->DBNavigator1->button(RecordNavigator::Last), Qt::LeftButton);
         }},
        {"menu Next", [this](const Catalog&) { editor->Next1->trigger(); }},
        {"Alt+Down",
         [](const Catalog&) {
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::AltModifier);
         }},
        {"Alt+PgDn",
         [](const Catalog&) {
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown, Qt::AltModifier);
         }},
        {"Ins (a new entry)",
         [](const Catalog&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert); }},
        {"quick search",
         [this](const Catalog& c) {
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::ControlModifier);
             QTest::keyClicks(editor->edQuickSearch, c.lastName);
         }},
        {"the list", [this](const Catalog&) { clickGridRow(*editor->DBGrid1, 2); }},
    };
    for (const Catalog& catalog : catalogs()) {
        SCOPED_TRACE(catalog.name);
        for (const Move& move : moves) {
            SCOPED_TRACE(move.name);
            // A null page means the Insert button is only clicked. An empty page means a book is
            // chosen but no page typed. "77" means a page is still being typed. With 3 catalogs
            // and 8 moves this gives 72 runs.
            for (const QString& page : {QString(), QString(""), QString("77")}) {
                const bool bookChosen = !page.isNull();
                SCOPED_TRACE(!bookChosen ? "untouched" : page.isEmpty() ? "book chosen" : "page being typed");
                TfrmAttributes& e = open(catalog);
                const int first = catalog.codes.first();
                ASSERT_TRUE(entries().locate("Code", first));
                const QStringList before = linkOwners(catalog);
                auto* navigator = e.findChild<RecordNavigator*>("DBNavigator2");
                if (bookChosen)
                    addSourceLink(*navigator, linkGrid(), "Magic", page);
                else
                    QTest::mouseClick(navigator->button(RecordNavigator::Insert), Qt::LeftButton);
                // Every case starts with a link row pending on the first entry.
                ASSERT_EQ(links().state(), RecordSet::State::Insert);

                move.act(catalog);
                QCoreApplication::processEvents();

                // Whatever happened, the form, the list and the cursor agree on the entry.
                if (entries().state() != RecordSet::State::Insert) {
                    EXPECT_EQ(e.findChild<QLineEdit*>("dbeName")->text(), entries().asString("Name"));
                    // The grid row is counted from 0 and the record number from 1, so entry 1 must
                    // be grid row 0.
                    EXPECT_EQ(e.DBGrid1->currentIndex().row(), entries().recNo() - 1);
                }
                const bool stillPending = links().state() == RecordSet::State::Insert;
                if (stillPending) {
                    // Refused: still on the entry the row was begun on, which gets the link.
                    EXPECT_EQ(entries().asInt("Code"), first);
                    QAbstractItemModel& model = *linkGrid().model();
                    // The pending row is given book 3 so that closing the form stores it under the
                    // first entry; the expected list below counts it.
                    EXPECT_TRUE(model.setData(model.index(model.rowCount() - 1, 0), 3));
                } else if (!bookChosen) {
                    // An untouched row that was dropped must leave the links exactly as they were.
                    EXPECT_EQ(linkOwners(catalog), before);
                }
                // The Ins move leaves a blank new entry in insert state; it is cancelled so that
                // closing the form does not store it.
                if (entries().state() == RecordSet::State::Insert)
                    entries().cancel();
                e.close();
                EXPECT_FALSE(e.isVisible());
                // The new link is expected only if a book was chosen or set above. Its page text
                // comes from the case: "100:3:77" when typed, "100:3:" when empty or null. Both
                // lists are sorted so only their contents are compared.
                QStringList expected = before;
                if (bookChosen || stillPending) {
                    expected << QString::number(first) + ":3:" + page;
                    expected.sort();
                }
                QStringList owners = linkOwners(catalog);
                owners.sort();
                EXPECT_EQ(owners, expected);
                // Removes the link added under book 3 and any entry that Ins created above the
                // seeded codes, then refreshes every cursor so the next run sees the seeded data.
                dm->dbQIRO().exec(QStringLiteral("DELETE FROM %1 WHERE SourceCode = 3").arg(catalog.linkTable));
                dm->dbQIRO().exec(QStringLiteral("DELETE FROM skills WHERE Code > 12"));
                dm->dbQIRO().exec(QStringLiteral("DELETE FROM advdisad WHERE Code > 102"));
                dm->dbQIRO().exec(QStringLiteral("DELETE FROM possessions WHERE Code > 22"));
                editor.reset();
                services.calls.clear();
                for (TableCursor* cursor : {dm->tblSkills, dm->tblSkillSources, dm->tblAdvDisad,
                                            dm->tblAdvDisadSources, dm->tblPossessions})
                    cursor->refresh();
            }
        }
    }
}

// Add Copy stores the copy and its links together: a failure at the second link leaves no copy and no link of it, and
// the editor back on the entry copied.
TEST_F(CatalogEntryLinksTest, AddCopyThatFailsHalfwayLeavesNothing) {
    for (const Catalog& catalog : catalogs()) {
        SCOPED_TRACE(catalog.name);
        TfrmAttributes& e = open(catalog);
        const int first = catalog.codes.first();
        ASSERT_TRUE(entries().locate("Code", first));
        const QVariantList entryCodes = column(catalog.table, "Code");
        const QStringList before = linkOwners(catalog);
        // Exactly one link of the first entry points at book 2, so the trigger below fails the
        // copy part way through its links.
        ASSERT_EQ(before.filter(QRegularExpression("^" + QString::number(first) + ":2:")).size(), 1);
        // A temporary trigger must name its table as main.<table>; it aborts any insert of a book
        // 2 link with the message the test looks for.
        dm->dbQIRO().exec(QStringLiteral("CREATE TEMP TRIGGER failing BEFORE INSERT ON main.%1 WHEN NEW.SourceCode = 2 "
                                         "BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                              .arg(catalog.linkTable));

        QTest::mouseClick(e.findChild<QToolButton*>("ebAddCopy"), Qt::LeftButton);
        // The failure is reported once through the services, and its text carries the trigger's
        // message.
        ASSERT_EQ(services.messages().size(), 1);
        EXPECT_TRUE(services.messages().first().contains("disk full")) << services.messages().first().toStdString();
        EXPECT_EQ(column(catalog.table, "Code"), entryCodes);
        EXPECT_EQ(linkOwners(catalog), before);
        EXPECT_EQ(entries().state(), RecordSet::State::Browse);
        EXPECT_EQ(links().state(), RecordSet::State::Browse);
        EXPECT_EQ(entries().asInt("Code"), first);
        // Besides the tables, the entry list and the link grid must still show the entry copied
        // with its two links.
        EXPECT_EQ(e.gridModel()->rowCount(), entryCodes.size());
        EXPECT_EQ(linkGrid().model()->rowCount(), 2);

        // Without the failure the same command copies.
        dm->dbQIRO().exec("DROP TRIGGER failing");
        QTest::mouseClick(e.findChild<QToolButton*>("ebAddCopy"), Qt::LeftButton);
        EXPECT_EQ(column(catalog.table, "Code").size(), entryCodes.size() + 1);
        // With the trigger gone, the copy adds one entry and both links of the first entry, so the
        // link count grows by 2.
        EXPECT_EQ(linkOwners(catalog).size(), before.size() + 2);
        e.close();
        editor.reset();
        services.calls.clear();
    }
}
