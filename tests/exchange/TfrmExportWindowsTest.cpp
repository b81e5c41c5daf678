/*
 * Tests the three export pickers (catalogs, characters, books) against a live database that SetUp
 * empties and seeds, driving each picker through its named widgets. FakeChoosers returns queued
 * save-file answers and records each dialog request, and FakeServices records every message box
 * and help call and returns queued button answers. The helpers read one grid column, replace the
 * grid selection with a row range, and extract a written package to list the codes in one of its
 * tables. The tests cover the catalog checkbox rules, marking, sorting and counting in the
 * character grid, package contents, success and failure messages with their help context, and the
 * refusal of save names holding wildcards.
 */
#include "ExchangeFixture.h"
#include "FakeChoosers.h"
#include "FakeServices.h"
#include "datastore/sql/Database.h"
#include "exchange/ExchangeFolders.h"
#include "exchange/PackageReader.h"
#include "exchange/ProgressSink.h"
#include "exchange/TfrmExportBooks.h"
#include "exchange/TfrmExportCatalogs.h"
#include "exchange/TfrmExportPCs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <functional>

namespace {

class TfrmExportWindowsTest : public ExchangeFixture {
public:
    void SetUp() override {
        ExchangeFixture::SetUp();
        // Empties every table the pickers read, so each test sees only the rows inserted below and
        // none left by the shared fixture.
        for (const QString table : {"PCinfo", "Sources", "SkillSources", "Skills", "AdvDisadSources", "AdvDisad",
                                    "PossessionSources", "Possessions"})
            live->exec("DELETE FROM " + live->storedTableName(table));
        // Elf is a race and Cleric a template, and ana has RaceCode 10, so her race is Elf. The
        // export test relies on this: marking only ana writes codes 10 and 11, two entries.
        live->insertRows("PCinfo", {"Code", "Name", "RaceCode", "GameName", "UseAsRace", "UseAsTemplate"},
                         {{10, "Elf", 0, "Fantasy", true, false},
                          {11, "ana", 10, "Space", false, false},
                          {12, "Bo", 0, "Atlantis", false, false},
                          {13, "Cleric", 0, "Fantasy", false, true}});
        // Two books share the name "Basic". The book picker therefore lists two items of one name,
        // and a name-based lookup fails once code 4 is deleted.
        live->insertRows("Sources", {"Code", "Name"}, {{3, "Basic"}, {4, "Basic"}});
        live->insertRows("Skills", {"Code", "Name"}, {{100, "Staff"}, {101, "Bow"}});
        // Each skill hangs on one book: Bow (101) on source 4 and Staff (100) on source 3.
        // Exporting book 4 alone should therefore write only skill 101.
        live->insertRows("SkillSources", {"Code", "SkillCode", "SourceCode"}, {{1, 100, 3}, {2, 101, 4}});
    }

    // Collects the display text of every row in column `col` of the grid's model, top to bottom,
    // so the tests see the order the user sees.
    QStringList column(const TfrmExportPCs& picker, int col) const {
        QStringList texts;
        for (int row = 0; row < picker.sgPCs->model()->rowCount(); ++row)
            texts << picker.sgPCs->model()->index(row, col).data().toString();
        return texts;
    }

    // ClearAndSelect replaces any earlier selection with the rectangle from row `first` to row
    // `last` across every column, as a mouse drag would.
    void selectRows(TfrmExportPCs& picker, int first, int last) {
        QAbstractItemModel* m = picker.sgPCs->model();
        picker.sgPCs->selectionModel()->select(
            QItemSelection(m->index(first, 0), m->index(last, TfrmExportPCs::ColumnCount - 1)),
            QItemSelectionModel::ClearAndSelect);
    }

    // Unpacks the package into the fixture's import folder and opens the extracted file of `table`
    // read-only. It returns that table's Code values in ascending order, so comparisons do not
    // depend on insertion order.
    QList<qint64> codesIn(const QString& package, const QString& table) {
        const auto extracted = PackageReader::extract(package, importFolder(), ProgressSink::none());
        Database db(extracted->tableFilePath(table), Database::OpenMode::ReadOnly);
        QSqlQuery q = db.select("SELECT Code FROM \"" + table + "\" ORDER BY Code");
        QList<qint64> codes;
        while (q.next())
            codes << q.value(0).toLongLong();
        return codes;
    }

    FakeServices services;
    FakeChoosers choosers;
};

// Table-driven check of how the catalog checkboxes constrain each other. Trace: clicking
// Possessions checks and disables Skills and Sources. Clicking it again re-enables Skills but
// leaves it checked, and Sources stays locked while Skills is checked. Unchecking Skills finally
// frees Sources. Export is enabled only when some box is checked.
TEST_F(TfrmExportWindowsTest, CatalogBoxesFollowTheirRules) {
    struct Case {
        const char* what;
        QStringList clicks;
        bool skillsChecked, skillsEnabled, sourcesChecked, sourcesEnabled, exportEnabled;
    };
    const Case cases[] = {
        {"nothing", {}, false, true, false, true, false},
        {"possessions lock skills and sources", {"cbPossessions"}, true, false, true, false, true},
        {"possessions off: skills free but checked", {"cbPossessions", "cbPossessions"}, true, true, true, false, true},
        {"skills off too: sources free", {"cbPossessions", "cbPossessions", "cbSkills"}, false, true, true, true, true},
        {"quirks alone", {"cbQuirks"}, false, true, false, true, true},
        {"enhancements lock sources", {"cbEnhLimits"}, false, true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh picker per case, so the clicks of one case never carry over into the next.
        TfrmExportCatalogs picker(*live);
        for (const QString& name : c.clicks)
            picker.findChild<QCheckBox*>(name)->click();
        EXPECT_EQ(picker.cbSkills->isChecked(), c.skillsChecked);
        EXPECT_EQ(picker.cbSkills->isEnabled(), c.skillsEnabled);
        EXPECT_EQ(picker.cbSources->isChecked(), c.sourcesChecked);
        EXPECT_EQ(picker.cbSources->isEnabled(), c.sourcesEnabled);
        EXPECT_EQ(picker.findChild<QPushButton*>("bbExport")->isEnabled(), c.exportEnabled);
    }
}

// The default name order puts "ana" first. Plain character-code order would place lowercase after
// uppercase, so the expected list shows a case-insensitive sort. The type column reads P, P, T, R
// for plain character, template and race.
TEST_F(TfrmExportWindowsTest, PcPickerMarksSortsAndCounts) {
    TfrmExportPCs picker(*live);
    auto* grid = picker.findChild<QTableView*>("sgPCs");
    auto* count = picker.findChild<QLabel*>("lblNumSelected");
    auto* exportButton = picker.findChild<QPushButton*>("bbExport");
    auto* order = picker.findChild<QComboBox*>("icSortOrder");
    ASSERT_TRUE(grid && count && exportButton && order);
    EXPECT_EQ(order->currentText(), "Name");
    EXPECT_EQ(column(picker, TfrmExportPCs::NameColumn), (QStringList{"ana", "Bo", "Cleric", "Elf"}));
    EXPECT_EQ(column(picker, TfrmExportPCs::TypeColumn), (QStringList{"P", "P", "T", "R"}));
    EXPECT_EQ(count->text(), "0");
    EXPECT_FALSE(exportButton->isEnabled());

    selectRows(picker, 1, 3);
    // Space toggles the mark on every selected row: the first press marks rows 1 to 3 (count 3),
    // and the second unmarks all three (count 0, export disabled).
    QTest::keyClick(grid, Qt::Key_Space);
    EXPECT_EQ(count->text(), "3");
    EXPECT_TRUE(exportButton->isEnabled());
    QTest::keyClick(grid, Qt::Key_Space);
    EXPECT_EQ(count->text(), "0");
    EXPECT_FALSE(exportButton->isEnabled());

    selectRows(picker, 2, 3); // Cleric, Elf
    QTest::keyClick(grid, Qt::Key_Space);
    // Index 0 of the sort order is expected to bring marked rows to the top. The two names are
    // sorted before comparing because the test does not fix their order relative to each other.
    order->setCurrentIndex(0);
    QStringList first = column(picker, TfrmExportPCs::NameColumn).mid(0, 2);
    first.sort();
    EXPECT_EQ(first, (QStringList{"Cleric", "Elf"}));
    EXPECT_EQ(column(picker, TfrmExportPCs::MarkColumn).mid(0, 2),
              (QStringList{TfrmExportPCs::kMark, TfrmExportPCs::kMark}));

    // Clicks 4 pixels inside the Game header section. A header click is expected to switch the
    // sort combo to "Game" and reorder the rows by game name.
    const int gameX = grid->horizontalHeader()->sectionViewportPosition(TfrmExportPCs::GameColumn) + 4;
    QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(gameX, 4));
    EXPECT_EQ(order->currentText(), "Game");
    EXPECT_EQ(column(picker, TfrmExportPCs::GameColumn),
              (QStringList{"Atlantis", "Fantasy", "Fantasy", "Space"}));
}

TEST_F(TfrmExportWindowsTest, PcExportWritesThePackageThenReportsIt) {
    // The chooser answers with a path in "out", which is created first. lastExportPath is later
    // compared with that folder, so the chosen folder is what gets remembered.
    const QString package = home.path() + "out/pcs.EPC";
    QDir().mkpath(home.path() + "out");
    choosers.fileAnswers.append({package, 0});
    TfrmExportPCs picker(*live);
    selectRows(picker, 0, 0); // ana, of race Elf
    QTest::keyClick(picker.sgPCs, Qt::Key_Space);
    // The user reads the help from the box first; the box stays until OK.
    services.answerNext(Services::Button::Help);
    // The queued Help answer is consumed by the success box. The recorded calls must then end with
    // the message box followed by a help call for context 21.
    QTest::mouseClick(picker.bbExport, Qt::LeftButton);
    ASSERT_EQ(choosers.calls.size(), 1);
    EXPECT_EQ(choosers.calls[0].request.title, "Export PC...");
    EXPECT_EQ(choosers.calls[0].request.defaultSuffix, "EPC");
    EXPECT_EQ(services.messages(), QStringList{"2 PCs/Templates/Races have been exported"});
    // Second to last, because the help call opened from the box is recorded after it.
    const FakeServices::Call& box = services.calls[services.calls.size() - 2];
    EXPECT_EQ(box.what, "message");
    EXPECT_EQ(box.kind, Services::MessageKind::Information);
    EXPECT_EQ(box.buttons, Services::Buttons(Services::Button::Ok) | Services::Button::Help);
    EXPECT_EQ(box.helpContext, 21);
    EXPECT_EQ(services.calls.back().what, "help");
    EXPECT_EQ(services.calls.back().helpContext, 21);
    // An empty answer queue shows the box consumed the queued Help answer.
    EXPECT_TRUE(services.answers.isEmpty());
    EXPECT_EQ(codesIn(package, "PCinfo"), (QList<qint64>{10, 11}));
    EXPECT_EQ(QDir::cleanPath(QDir::fromNativeSeparators(ExchangeFolders::lastExportPath())),
              QDir::cleanPath(home.path() + "out"));
}

TEST_F(TfrmExportWindowsTest, BookPickerExportsTheCheckedBookOfTwoOfOneName) {
    const QString package = home.path() + "b.EBK";
    choosers.fileAnswers.append({package, 0});
    TfrmExportBooks picker(*live);
    auto* list = picker.findChild<QListWidget*>("chkSources");
    ASSERT_EQ(list->count(), 2);
    EXPECT_FALSE(picker.bbExport->isEnabled());
    // Finds whichever item carries source code 4 in its UserRole data. The two items share the
    // name "Basic", so their order in the list is not assumed.
    const int second = list->item(0)->data(Qt::UserRole).toInt() == 4 ? 0 : 1;
    list->item(second)->setCheckState(Qt::Checked);
    EXPECT_TRUE(picker.bbExport->isEnabled());
    QTest::mouseClick(picker.bbExport, Qt::LeftButton);
    EXPECT_EQ(services.messages(), QStringList{"Book(s) has/have been exported"});
    EXPECT_EQ(services.calls.back().buttons, Services::Buttons(Services::Button::Ok) | Services::Button::Help);
    EXPECT_EQ(services.calls.back().helpContext, 21);
    EXPECT_EQ(codesIn(package, "Skills"), QList<qint64>{101});
    EXPECT_EQ(choosers.calls[0].request.title, "Export PC...");

    // A book deleted meanwhile stops the export before the save dialog.
    live->exec("DELETE FROM " + live->storedTableName("Sources") + " WHERE Code = 4");
    QTest::mouseClick(picker.bbExport, Qt::LeftButton);
    EXPECT_EQ(services.messages().last(), "Could not find code for source [Basic]");
    // Still one chooser call, so the missing source is reported before any second save dialog
    // opens.
    EXPECT_EQ(choosers.calls.size(), 1);
}

// Every package export opens its save dialog without a name, with the kind's filter; a name holding a wildcard is
// refused with a message and asked again, and no file of such a name is ever written.
TEST_F(TfrmExportWindowsTest, NoExportWritesAWildcardName) {
    // `refused` is the wildcard name the first dialog returns. `exportIt` builds its own picker
    // and starts one export of that kind.
    struct Case {
        const char* what;
        QString extension;
        QString refused;
        std::function<void()> exportIt;
    };
    const Case cases[] = {
        {"catalogs", "ECT", "*.ECT",
         [this] {
             TfrmExportCatalogs picker(*live);
             picker.cbSkills->click();
             QTest::mouseClick(picker.bbExport, Qt::LeftButton);
         }},
        {"characters", "EPC", "party?.EPC",
         [this] {
             TfrmExportPCs picker(*live);
             selectRows(picker, 0, 0);
             QTest::keyClick(picker.sgPCs, Qt::Key_Space);
             QTest::mouseClick(picker.bbExport, Qt::LeftButton);
         }},
        {"books", "EBK", "*",
         [this] {
             TfrmExportBooks picker(*live);
             picker.chkSources->item(0)->setCheckState(Qt::Checked);
             QTest::mouseClick(picker.bbExport, Qt::LeftButton);
         }},
    };
    // Each case gets its own folder and clears the recorded calls. It queues the wildcard name
    // first and the plain name second, so a correct export asks twice and writes only
    // "plain.<ext>".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        choosers.calls.clear();
        services.calls.clear();
        const QString folder = home.path() + c.what + "/";
        QDir().mkpath(folder);
        const QString plain = folder + "plain." + c.extension;
        choosers.answerFileNext(folder + c.refused);
        choosers.answerFileNext(plain);
        c.exportIt();

        ASSERT_EQ(choosers.calls.size(), 2);
        for (const FakeChoosers::Call& call : choosers.calls) {
            EXPECT_EQ(call.what, "saveFile");
            // No dialog may be preset with a pattern such as "*.EPC" as its file name, and the
            // first filter must hold the kind's extension.
            EXPECT_FALSE(call.request.fileName.contains('*') || call.request.fileName.contains('?'));
            EXPECT_TRUE(call.request.filters.value(0).contains("*." + c.extension));
            EXPECT_EQ(call.request.defaultSuffix, c.extension);
        }
        // The retry opens in the folder of the refused choice, not in a default folder.
        EXPECT_EQ(QDir::cleanPath(choosers.calls[1].request.folder), QDir::cleanPath(folder));
        ASSERT_GE(services.messages().size(), 2);
        EXPECT_EQ(services.messages()[0], "\"" + c.refused +
                                              "\" cannot be a file name: a name may not hold * or ?.  Please choose "
                                              "another name.");
        EXPECT_EQ(services.calls[0].kind, Services::MessageKind::Error);
        EXPECT_TRUE(services.messages().last().contains("exported"));
        // The folder must hold exactly the one plain file, so no file carrying the wildcard name
        // was created beside it.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"plain." + c.extension});
    }

    // Cancelled after the refusal: nothing is written and nothing reported done.
    choosers.calls.clear();
    services.calls.clear();
    // Only the refused name is queued, so the second dialog gets no answer. The refusal must then
    // be the only message, and no file appears.
    choosers.answerFileNext(home.path() + "*.ECT");
    TfrmExportCatalogs picker(*live);
    picker.cbSources->click();
    QTest::mouseClick(picker.bbExport, Qt::LeftButton);
    EXPECT_EQ(choosers.calls.size(), 2);
    EXPECT_EQ(services.messages().size(), 1);
    EXPECT_FALSE(QFile::exists(home.path() + "*.ECT"));
}

TEST_F(TfrmExportWindowsTest, AFailedCatalogExportShowsTheErrorAndNoSuccess) {
    // "blocker" is created as an ordinary file, so "blocker/c.ECT" has a non-directory as its
    // parent and the write must fail.
    QFile blocker(home.path() + "blocker");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    choosers.fileAnswers.append({home.path() + "blocker/c.ECT", 0});
    TfrmExportCatalogs picker(*live);
    picker.cbSources->click();
    QTest::mouseClick(picker.bbExport, Qt::LeftButton);
    // Exactly one message, of Error kind, and not the success text, so a failed write is never
    // also reported as done.
    ASSERT_EQ(services.messages().size(), 1);
    EXPECT_NE(services.messages()[0], "Catalogs have been exported");
    EXPECT_EQ(services.calls.back().kind, Services::MessageKind::Error);
    EXPECT_EQ(choosers.calls[0].request.title, "Export File Name");
}

} // namespace
