/*
 * Tests for the import-PCs window, each filling a source setting, exporting some of its characters
 * to a package and opening the window on that package. shownWindow sets the package name before
 * the first show, because the window reads the package on a call queued after that show, and it
 * then runs the event loop once so the list is filled. The tests check what the window lists and
 * traces, what an import writes into the live setting and the current character, and that the
 * files extracted from the package are gone once the window closes.
 */
#include "exchange/TfrmImportPCs.h"
#include "datastore/platform/IniFile.h"
#include "datastore/sql/TableCursor.h"
#include "ExchangeFixture.h"
#include "ImportFixture.h"
#include "ScriptedAsker.h"
#include "WhileModal.h"
#include "datastore/TDM1.h"
#include "datastore/platform/AppPaths.h"
#include "exchange/ExchangeFolders.h"
#include "model/TPC.h"
#include "shell/DisabledWhileOpen.h"
#include "shell/TfrmMain.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace {

using Rows = QList<QVariantList>;
// Column order for every character row below: Code, Name, PlayerName, RaceCode, UseAsRace, ST,
// PointTotal. RaceCode holds the Code of the race row a character is built on (Aragorn's 10 names
// the Elf), and -1 where there is none.
const QStringList kCharacterFields{"Code", "Name", "PlayerName", "RaceCode", "UseAsRace", "ST", "PointTotal"};

class TfrmImportPCsTest : public ImportFixture {
protected:
    // The source setting: a race, a character built on it with a skill, and a second character "Hero".
    void fillSourceCharacters() {
        addSourceRows("SkillCategories", {"Code", "Name"}, {{3, "Combat"}});
        addSourceRows("Skills", {"Code", "Name", "Type", "CategoryCode"}, {{40, "Broadsword", "P", 3}});
        addSourceRows("PCinfo", kCharacterFields,
                      {{10, "Elf", "", -1, true, 10, 0},
                       {11, "Aragorn", "Ann", 10, false, 12, 150},
                       {7, "Hero", "Bob", -1, false, 14, 100}});
        // Both characters have skill 40, at levels 12 and 14, so a test can tell whose skill row
        // arrived by its level.
        addSourceRows("PCskills", {"Code", "PCcode", "SkillCode", "Level"}, {{1, 11, 40, 12}, {2, 7, 40, 14}});
    }

    // The window on a package, shown and read (the reading is queued after the first show).
    std::unique_ptr<TfrmImportPCs> shownWindow(const QString& package) {
        auto window = std::make_unique<TfrmImportPCs>(*main);
        // Must be set before show, since the reading queued by the first show takes the package
        // name from here.
        window->ImportFileName = package;
        window->show();
        // Runs the read queued by show, so the list and labels are final when the window is
        // returned.
        QApplication::processEvents();
        return window;
    }

    // Collects one column of sgPCs from top to bottom; every listed row is expected to have an
    // item in that column.
    static QStringList column(const TfrmImportPCs& window, int col) {
        QStringList texts;
        for (int row = 0; row < window.sgPCs->rowCount(); ++row)
            texts << window.sgPCs->item(row, col)->text();
        return texts;
    }
};

TEST_F(TfrmImportPCsTest, ListsThePackageRowsAndTracesEveryStep) {
    fillSourceCharacters();
    start();
    // Only Aragorn is exported, yet two rows are listed: the race he names comes with him into the
    // package.
    const QString package = exportCharacters({"11"});
    const auto window = shownWindow(package);

    EXPECT_EQ(window->windowTitle(), "Import PCs");
    EXPECT_EQ(window->sgPCs->horizontalHeaderItem(0)->text(), "Name");
    EXPECT_EQ(window->sgPCs->horizontalHeaderItem(1)->text(), "Player/Source");
    EXPECT_EQ(column(*window, 0), (QStringList{"Aragorn", "Elf"}));
    EXPECT_EQ(column(*window, 1), (QStringList{"Ann", ""}));
    EXPECT_EQ(window->lblNumToImport->text(), "2");
    EXPECT_TRUE(window->bbImport->isEnabled());
    EXPECT_FALSE(window->lblAnalyzing->isVisible());
    EXPECT_FALSE(window->Gauge1->isVisible());

    const QString importDir = ExchangeFolders::importFolder();
    // The trace lines are compared exactly and in order, from the first activation through
    // extraction to the table scan.
    QStringList expected{"FormActive firstTime",
                         "importDir = ",
                         "ForceDirectories(\"" + importDir + "\")",
                         "ZipMaster 1",
                         "importFilename=\"" + package + "\"",
                         "importDir=\"" + importDir + "\"",
                         "ZipFilename assigned",
                         "ExtrBaseDir assigned",
                         "Gauge 1",
                         "ProcessMessages",
                         "Start Extract"};
    // The character package: the version file, then the tables in the order the export writes them.
    QStringList entries{"Version.TXT"};
    // The zip entry names are taken back from the trace itself, by the text between the first pair
    // of quotes, so the test need not fix how the export names its table files.
    for (const QString& line : window->Trace())
        if (line.startsWith("ZipMaster NewFile begin (filename = \""))
            entries << line.section('"', 1, 1);
    // Beyond the version file there must be at least two traced entries, or the loop below would
    // check next to nothing.
    ASSERT_GT(entries.size(), 2);
    // Index 0 is the version file added by hand above; each traced entry after it adds a progress
    // line and a begin and end line around its name.
    for (qsizetype i = 1; i < entries.size(); ++i)
        expected << "ZipMaster 1 Progress 1"
                 << "ZipMaster NewFile begin (filename = \"" + entries[i] + "\")"
                 << "ZipMaster NewFile end";
    expected << "ZipMaster endofBatch"
             << "About to Table1.Open"
             << "while not Table1.eof"
             << "Table1 Close"
             << "Table1 Close After";
    EXPECT_EQ(window->Trace(), expected);
    // The same trace is written to IMPORT.DEBUG in the data folder, each line ending in CR LF, the
    // last one included.
    QFile trace(AppPaths::dataFolder() + "IMPORT.DEBUG");
    ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(trace.readAll()), expected.join("\r\n") + "\r\n");
}

TEST_F(TfrmImportPCsTest, AnEmptyFirstNameKeepsImportDisabled) {
    // Character 3 has an empty Name, which stops the whole list: nothing is counted to import and
    // the analyzing label stays up.
    addSourceRows("PCinfo", kCharacterFields, {{3, "", "Ann", -1, false, 10, 0}, {4, "Bo", "", -1, false, 10, 0}});
    start();
    auto window = shownWindow(exportCharacters({"3", "4"}));
    EXPECT_EQ(window->sgPCs->rowCount(), 2);
    EXPECT_FALSE(window->bbImport->isEnabled());
    EXPECT_EQ(window->lblNumToImport->text(), "0");
    EXPECT_TRUE(window->lblAnalyzing->isVisible());
    // The package read stays private to the window and goes with it.
    EXPECT_FALSE(importFiles().isEmpty());
    window->bbCancel->click();
    // Destroying the window is what removes the extracted files, not the cancel click alone.
    window.reset();
    EXPECT_TRUE(importFiles().isEmpty());
}

TEST_F(TfrmImportPCsTest, RaceAndCharacterAreRenumberedTogetherThroughTheMenu) {
    fillSourceCharacters();
    addLiveRows("pcinfo", kCharacterFields,
                {{5, "Hero", "Bob", -1, false, 10, 100}, {20, "Zed", "", -1, false, 10, 0}});
    start();
    const QString package = exportCharacters({"11"});
    // Queues the package as the answer to the file chooser the menu item opens.
    choosers.answerFileNext(package);
    bool confirmed = false;
    // The window reads the package after it is shown; Import is clicked once the list is there.
    const bool shown =
        whileModal<TfrmImportPCs>([&] { confirmed = main->RunItem("ImportPlayerCharactersPCs1"); },
                                  [](TfrmImportPCs& window) {
                                      // Clicks Import only after the queued read has enabled it;
                                      // clicking earlier would find an empty list.
                                      clickWhenReady(
                                          window, [&window] { return window.bbImport->isEnabled(); }, *window.bbImport);
                                  });
    ASSERT_TRUE(shown);
    EXPECT_TRUE(confirmed);
    ASSERT_EQ(choosers.calls.size(), 1);
    EXPECT_EQ(choosers.calls[0].request.fileName, "*.EPC");
    EXPECT_EQ(choosers.calls[0].request.title, "Choose import file...");

    // The race comes first; the character names the race's new code.
    const Rows characters = liveRows("pcinfo", {"Code", "Name", "RaceCode", "UseAsRace"});
    // Rows come back as the two live characters followed by the two imported ones, the race first.
    ASSERT_EQ(characters.size(), 4);
    const qint64 elf = characters[2][0].toLongLong();
    const qint64 aragorn = characters[3][0].toLongLong();
    // The imported race takes a new code above the highest live code, 20, rather than keeping its
    // package code 10.
    EXPECT_GT(elf, 20);
    EXPECT_EQ(characters[2], (QVariantList{elf, "Elf", -1, true}));
    // Aragorn's RaceCode follows the Elf to its new code instead of the package's 10.
    EXPECT_EQ(characters[3], (QVariantList{aragorn, "Aragorn", elf, false}));
    const qint64 broadsword = live().scalar("SELECT Code FROM skills WHERE Name = 'Broadsword'").toLongLong();
    EXPECT_EQ(liveRows("pcskills", {"PCcode", "SkillCode", "Level"}), (Rows{{aragorn, broadsword, 12}}));
    EXPECT_EQ(services.messages(), QStringList{"Import finished.\r\n\r\n2 PCs added.\r\n1 PC Skill added.\r\n1 skill "
                                               "category added.\r\n1 skill added.\r\n"});
    EXPECT_TRUE(importFiles().isEmpty());
    // Closing the window releases the main window it kept disabled.
    EXPECT_FALSE(DisabledWhileOpen::isHeld(*main));
}

TEST_F(TfrmImportPCsTest, TheCurrentCharacterReplacedByThePackageShowsTheImportedValues) {
    fillSourceCharacters();
    addLiveRows("pcinfo", kCharacterFields, {{5, "Hero", "Bob", -1, false, 10, 100}});
    start();
    ASSERT_EQ(main->PC().Code, 5);
    ASSERT_EQ(main->PC().ST, 10);
    const auto window = shownWindow(exportCharacters({"7"}));
    ScriptedAsker asker;
    // One scripted answer: replace the live row on the name conflict.
    asker.answers = {{ConflictAsker::Replace, false}};
    window->setConflictAsker(&asker);
    window->bbImport->click();

    ASSERT_EQ(asker.asked.size(), 1);
    EXPECT_EQ(asker.asked[0].itemText, "PCinfo.DAT: Hero");
    // The live row keeps its own code 5 but takes the package's ST of 14.
    EXPECT_EQ(liveRows("pcinfo", {"Code", "Name", "ST"}), (Rows{{5, "Hero", 14}}));
    EXPECT_EQ(main->PC().Code, 5);
    EXPECT_EQ(main->PC().ST, 14);
    // The current character is reloaded from the imported row and is not marked modified.
    EXPECT_FALSE(main->PC().Modified());
    ASSERT_EQ(main->PC().Skills.Count(), 1);
    EXPECT_EQ(main->PC().Skills.Items(0)->Level, 14);
    // A save now writes what the import brought.
    main->PC().SetModified(true);
    main->PC().Save();
    EXPECT_EQ(liveRows("pcinfo", {"Code", "ST"}), (Rows{{5, 14}}));
    EXPECT_EQ(liveRows("pcskills", {"PCcode", "Level"}), (Rows{{5, 14}}));
}

TEST_F(TfrmImportPCsTest, APackageWithoutCharactersIsToldAndNothingIsImported) {
    addSourceRows("Sources", {"Code", "Name"}, {{5, "Low Tech"}});
    start();
    // A catalog package carries no PCinfo.DAT, so the window refuses it with a message and Import
    // stays disabled.
    const QString package = exportCatalogs({false, false, false, false, true, false}, "catalogs.ECT");
    const auto window = shownWindow(package);
    EXPECT_FALSE(window->bbImport->isEnabled());
    EXPECT_EQ(services.messages(), QStringList{"Cannot import catalogs.ECT: it holds no PCinfo.DAT."});
}

TEST_F(TfrmImportPCsTest, APackageWhoseSkillsLackTheirTypeIsRefusedWholeBeforeAnyTableCloses) {
    fillSourceCharacters();
    // A package of a program that wrote skills without their type.
    source->exec("DROP INDEX IF EXISTS skills_idxType");
    source->exec("ALTER TABLE " + source->storedTableName("Skills") + " DROP COLUMN \"Type\"");
    addLiveRows("pcinfo", kCharacterFields, {{5, "Zed", "", -1, false, 10, 0}});
    start();
    // Snapshot of the live setting, to show the refusal left it unchanged.
    const QStringList before = liveSnapshot();
    const auto window = shownWindow(exportCharacters({"11", "7"}));
    ASSERT_TRUE(window->bbImport->isEnabled());
    window->bbImport->click();

    EXPECT_EQ(services.messages(),
              QStringList{"Cannot import characters.EPC: its table file Skills.DAT lacks the column \"Type\" that every "
                          "row of Skills needs, so the package is damaged.\r\n\r\nNothing was imported; the setting is "
                          "as it was before."});
    EXPECT_EQ(services.calls.last().kind, Services::MessageKind::Error);
    EXPECT_EQ(liveSnapshot(), before);
    // PCinfo is still open, which shows the check ran before any table was closed for the merge.
    EXPECT_TRUE(dm->tblPCinfo->isOpen());
    EXPECT_TRUE(importFiles().isEmpty());
}

TEST_F(TfrmImportPCsTest, ACharacterWithARefusedSkillIsLeftOutWholeAndTheBoxNamesIt) {
    fillSourceCharacters();
    // A second skill the setting refuses (no name); only Hero has it.
    addSourceRows("Skills", {"Code", "Name", "Type", "CategoryCode"}, {{41, QVariant(), "P", 3}});
    addSourceRows("PCskills", {"Code", "PCcode", "SkillCode", "Level"}, {{3, 7, 41, 9}});
    start(); // errors are counted in the box, not written to a file
    const auto window = shownWindow(exportCharacters({"11", "7"}));
    window->bbImport->click();

    // Hero is left out whole, so the live setting ends with only the Elf and Aragorn.
    EXPECT_EQ(liveRows("pcinfo", {"Name"}), (Rows{{"Elf"}, {"Aragorn"}}));
    const QStringList reports = services.messages();
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0], "Import finished.\r\n\r\n2 PCs added.\r\n1 PC Skill added.\r\n1 skill category added."
                          "\r\n1 skill added.\r\n\r\nLeft out whole, because some of their rows could not be imported "
                          "(nothing of them was changed or added):\r\n    Hero\r\n\r\n3 errors were found.\r\n");
}

} // namespace
