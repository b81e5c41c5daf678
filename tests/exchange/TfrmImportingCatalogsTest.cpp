/*
 * Tests the import report texts, and the catalog import that the main menu runs on a chosen
 * package. Each test fills a source catalog, exports it with a six-flag choice of tables and
 * imports it through importCatalogs, which queues the package as the file chooser's answer before
 * running the menu item. The checks cover renumbering into the setting's own codes, report, error
 * and duplicate texts or files, refusals of damaged or newer packages before any table closes, a
 * full rollback when the merge fails partway, and reference lists and open cursors seeing the new
 * rows.
 */
#include "exchange/TfrmImportingCatalogs.h"
#include "FileBytes.h"
#include "FullDisk.h"
#include "ImportFixture.h"
#include "ScriptedAsker.h"
#include "datastore/TDM1.h"
#include "datastore/platform/AppPaths.h"
#include "datastore/platform/IniFile.h"
#include "datastore/sql/TableCursor.h"
#include "exchange/ExchangeFolders.h"
#include "exchange/ImportReport.h"
#include "exchange/PackageMerge.h"
#include "model/TPC.h"
#include "shell/DisabledWhileOpen.h"
#include "shell/TfrmMain.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSqlQuery>

namespace {

using Rows = QList<QVariantList>;
using Choice = std::array<bool, 6>;
// The two choices differ only at index 3, which is set in this one and not in kSkillsOnly.
constexpr Choice kSkillsAndPossessions = {true, false, false, true, true, false};
constexpr Choice kSkillsOnly = {true, false, false, false, true, false};

class TfrmImportingCatalogsTest : public ImportFixture {
protected:
    // A small catalog of the source setting: a book, two skills of a category with their links, a possession of its
    // category that names the first skill.
    void fillSourceCatalog() {
        addSourceRows("Sources", {"Code", "Name"}, {{5, "Low Tech"}});
        addSourceRows("SkillCategories", {"Code", "Name"}, {{7, "Combat"}});
        addSourceRows("Skills", {"Code", "Name", "CategoryCode", "Type", "Description"},
                      {{40, "Broadsword", 7, "P", "Swords"}, {41, "Shield", 7, "P", "Blocks"}});
        addSourceRows("SkillSources", {"Code", "SkillCode", "SourceCode", "SourcePage"}, {{3, 40, 5, 12}});
        addSourceRows("PossessionCategories", {"Code", "Type", "Name"}, {{9, 2, "Swords"}});
        addSourceRows("Possessions", {"Code", "Name", "ItemType", "Category", "RelatedSkillCode"},
                      {{60, "Long sword", 2, 9, 40}});
    }

    // Runs File > Import > Catalogs on the package.
    bool importCatalogs(const QString& package) {
        // Without a queued answer the chooser is cancelled, as the books test below relies on.
        choosers.answerFileNext(package);
        // The result is false when the import is cancelled, refused or rolled back, and true when
        // it runs through.
        return main->RunItem("ImportCatalogs1");
    }

    // The texts of the calls of one kind, in order: message boxes of a kind, or the documents opened.
    QStringList callTexts(const QString& what, Services::MessageKind kind = Services::MessageKind::Information) const {
        // The kind filters only message calls; any other kind of call matches on its name alone.
        QStringList texts;
        for (const FakeServices::Call& call : services.calls)
            if (call.what == what && (what != "message" || call.kind == kind))
                texts << call.text;
        return texts;
    }
    QStringList reports() const { return callTexts("message", Services::MessageKind::Information); }
    QStringList errors() const { return callTexts("message", Services::MessageKind::Error); }
    QStringList opened() const { return callTexts("openDocument"); }
    void setPreferences(bool confirmAction, bool showErrors) {
        // Preferences are copied, changed and set back whole, so the other preference values stay
        // as they were.
        MainPreferences preferences = main->Preferences();
        preferences.ImportConfirmAction = confirmAction;
        preferences.ShowImportErrors = showErrors;
        main->SetPreferences(preferences);
    }
};

TEST(ImportReportTest, CountsAreNamedInTheirOrderWithTheirEndings) {
    QList<int> added(PackageMerge::steps().size(), 0);
    // Counters are numbered from 1, so counter 18 fills added[17].
    const auto count = [&](int counter, int value) { added[counter - 1] = value; };
    count(18, 1);
    count(21, 2);
    count(22, 1);
    count(2, 3);
    count(3, 1);
    count(14, 2);
    // The PC lines come first although their counters are higher, and each line takes a singular
    // or plural ending by its count.
    EXPECT_EQ(ImportReport::text(added),
              "Import finished.\r\n\r\n1 PC added.\r\n2 PC Skills added.\r\n1 PC Adv/Disad added.\r\n3 skill "
              "categories added.\r\n1 skill added.\r\n2 enhancements/limitations added.\r\n");

    QList<int> others(PackageMerge::steps().size(), 0);
    others[21] = 4; // PC adv/disads
    others[6] = 1;  // adv/disad categories
    others[14] = 2; // possession categories
    others[13] = 1; // enhancements
    EXPECT_EQ(ImportReport::text(others), "Import finished.\r\n\r\n4 PC Advs/Disads added.\r\n1 adv/disad category "
                                          "added.\r\n1 enhancement/limitation added.\r\n2 possession categories "
                                          "added.\r\n");
    // With nothing counted, only the heading and its blank line remain.
    EXPECT_EQ(ImportReport::text(QList<int>(PackageMerge::steps().size(), 0)), "Import finished.\r\n\r\n");
    EXPECT_EQ(ImportReport::errorCountText(3), "\r\n3 errors were found.\r\n");
}

TEST(ImportReportTest, AReportOnAFullDiskKeepsTheOldFileAndGivesTheCause) {
    FullDisk disk;
    // Skipped where no full disk can be set up.
    SKIP_WITHOUT_FULL_DISK(disk);
    disk.write("Report.txt", "older\r\n");
    disk.fill();
    QString reason;
    // A failed write returns false, gives the system's reason and leaves the earlier content in
    // place.
    EXPECT_FALSE(ImportReport::writeLines(disk.file("Report.txt"), {"one", "two"}, &reason));
    EXPECT_EQ(reason, "No space left on device");
    EXPECT_EQ(disk.read("Report.txt"), "older\r\n");
}

TEST(ImportReportTest, RefusalNamesTheVersionPlainWithoutItsBuild) {
    // Of the four parts of the version, only the first three are shown.
    EXPECT_EQ(ImportReport::refusalText("Version 1.2.0.1"),
              QString::fromUtf8("Cannot import these files!  These files require a newer version (Version 1.2.0)of "
                                "VEXAL\u00AE Character QIRO in order to be able to import them.  Please upgrade to the "
                                "latest version and try again."));
    // A control character in the version text becomes '?', while markup is kept as plain text.
    EXPECT_TRUE(ImportReport::refusalText("Version <b>9\x01</b>.0.0.1").contains("(Version <b>9?</b>.0.0)of"));
}

TEST_F(TfrmImportingCatalogsTest, CatalogPackageComesInRenumberedAndASecondImportAddsNothing) {
    addLiveRows("skillcategories", {"Code", "Name"}, {{1, "Unarmed"}});
    addLiveRows("skills", {"Code", "Name", "CategoryCode", "Type"}, {{1, "Karate", 1, "P"}});
    addLiveRows("sources", {"Code", "Name"}, {{1, "Basic Set"}});
    fillSourceCatalog();
    start();
    const QString package = exportCatalogs(kSkillsAndPossessions);

    // The package holds sources, categories, skills, skill links, a possession category and a
    // possession.
    ASSERT_TRUE(importCatalogs(package));
    ASSERT_EQ(choosers.calls.size(), 1);
    const Choosers::FileRequest& request = choosers.calls[0].request;
    EXPECT_EQ(request.title, "Choose import file...");
    EXPECT_EQ(request.fileName, "*.ECT");
    EXPECT_EQ(request.defaultSuffix, "ECT");
    EXPECT_EQ(request.folder, QDir::homePath());
    // The folder of the chosen package is remembered, in native separators, for the next chooser.
    EXPECT_EQ(IniFile::forBasePath(AppPaths::iniBasePath()).readString("Import", "LastPath"),
              QDir::toNativeSeparators(QDir(home.path()).absolutePath()));

    EXPECT_EQ(reports(), QStringList{"Import finished.\r\n\r\n1 source added.\r\n1 skill category added.\r\n2 skills "
                                     "added.\r\n1 skill source added.\r\n1 possession category added.\r\n1 possession "
                                     "added.\r\n"});
    // Looks up a row's new code by its unique name in the live setting.
    const auto codeOf = [&](const QString& table, const QString& name) {
        return live().scalar("SELECT Code FROM " + table + " WHERE Name = ?", {name}).toLongLong();
    };
    const qint64 lowTech = codeOf("sources", "Low Tech");
    const qint64 combat = codeOf("skillcategories", "Combat");
    const qint64 broadsword = codeOf("skills", "Broadsword");
    const qint64 swords = codeOf("possessioncategories", "Swords");
    // New codes of the setting's own, every reference following them.
    EXPECT_NE(lowTech, 5);
    EXPECT_NE(combat, 7);
    EXPECT_NE(broadsword, 40);
    EXPECT_NE(swords, 9);
    EXPECT_EQ(liveRows("sources", {"Code", "Name"}), (Rows{{1, "Basic Set"}, {lowTech, "Low Tech"}}));
    EXPECT_EQ(
        liveRows("skills", {"Code", "Name", "CategoryCode"}),
        (Rows{{1, "Karate", 1}, {broadsword, "Broadsword", combat}, {codeOf("skills", "Shield"), "Shield", combat}}));
    EXPECT_EQ(liveRows("skillsources", {"SkillCode", "SourceCode", "SourcePage"}), (Rows{{broadsword, lowTech, 12}}));
    EXPECT_EQ(liveRows("possessions", {"Name", "Category", "RelatedSkillCode"}),
              (Rows{{"Long sword", swords, broadsword}}));
    // The reference lists know the new rows at once.
    EXPECT_EQ(dm->SkillCodesNamed("Broadsword"), QList<int>{int(broadsword)});
    ASSERT_NE(dm->GetSource(int(lowTech)), nullptr);
    EXPECT_EQ(dm->GetSource(int(lowTech))->Name, "Low Tech");
    EXPECT_TRUE(dm->tblSkills->isOpen());
    EXPECT_TRUE(errors().isEmpty()) << errors().join("\n").toStdString();
    EXPECT_TRUE(opened().isEmpty());
    EXPECT_TRUE(importFiles().isEmpty());
    // Every busy state that was entered has been left again.
    EXPECT_EQ(services.busyDepth, 0);
    QStringList shownInformation;
    for (const FakeServices::Call& call : services.calls)
        if (call.what == "information" || call.what == "hideInformation")
            shownInformation << call.what + ":" + call.text;
    ASSERT_FALSE(shownInformation.isEmpty());
    // The last information shown before the end is the wrap-up notice, and it is hidden
    // afterwards.
    EXPECT_EQ(shownInformation.filter("information:").last(), "information:Wrapping up... Please wait");
    EXPECT_EQ(shownInformation.last(), "hideInformation:");
    EXPECT_FALSE(DisabledWhileOpen::isHeld(*main));

    services.calls.clear();
    // The second run finds every row already present with the same data, so it adds nothing and
    // the setting stays byte for byte the same.
    const QStringList before = liveSnapshot();
    ASSERT_TRUE(importCatalogs(package));
    EXPECT_EQ(reports(), QStringList{"Import finished.\r\n\r\n"});
    EXPECT_TRUE(errors().isEmpty());
    EXPECT_EQ(liveSnapshot(), before);
    EXPECT_TRUE(importFiles().isEmpty());
    EXPECT_TRUE(opened().isEmpty());
}

TEST_F(TfrmImportingCatalogsTest, RefusedRowsAreCountedOrWrittenToTheErrorsFile) {
    fillSourceCatalog();
    // Three links to a book the package does not carry.
    addSourceRows("SkillSources", {"Code", "SkillCode", "SourceCode"}, {{4, 40, 99}, {5, 41, 99}, {6, 41, 98}});
    start();
    const QString package = exportCatalogs(kSkillsOnly);

    // Confirmation on and error listing off: the three refused links are only counted at the end
    // of the report.
    setPreferences(true, false);
    ASSERT_TRUE(importCatalogs(package));
    ASSERT_EQ(reports().size(), 1);
    EXPECT_TRUE(reports()[0].endsWith("1 skill source added.\r\n\r\n3 errors were found.\r\n"))
        << reports()[0].toStdString();
    EXPECT_TRUE(importFiles().isEmpty());
    EXPECT_TRUE(opened().isEmpty());

    // Emptying skills and links lets the second run add them again, so the same three errors
    // arise.
    live().exec("DELETE FROM skills");
    live().exec("DELETE FROM skillsources");
    services.calls.clear();
    // With error listing on, the errors go to Errors.txt, which is opened, and the report no
    // longer counts them.
    setPreferences(true, true);
    ASSERT_TRUE(importCatalogs(package));
    ASSERT_EQ(reports().size(), 1);
    EXPECT_FALSE(reports()[0].contains("errors were found"));
    const QString errorsFile = QDir(ExchangeFolders::importFolder()).filePath("Errors.txt");
    EXPECT_EQ(importFiles(), QStringList{"Errors.txt"});
    EXPECT_EQ(opened(), QStringList{errorsFile});
    const QList<QByteArray> lines = fileBytes(errorsFile).split('\n');
    ASSERT_EQ(lines.size(), 6); // two lead lines, three errors, nothing after the last CR LF
    EXPECT_EQ(lines[0], "The following errors were encountered during the import: \r");
    EXPECT_EQ(lines[1], "\r");
    // The second error, lines[3], is the other link to 99; lines[4] is the one to 98.
    EXPECT_TRUE(lines[2].startsWith("SkillSources.DAT: SourceCode 99 is not in the package; the row was left out."));
    EXPECT_TRUE(lines[4].startsWith("SkillSources.DAT: SourceCode 98"));
    EXPECT_EQ(lines[5], "");
}

TEST_F(TfrmImportingCatalogsTest, SameNamesWithoutConfirmationAreListedInTheDuplicatesFile) {
    // The live skill differs from the package's only in the case of its name and in its
    // description.
    addLiveRows("skills", {"Code", "Name", "CategoryCode", "Type", "Description"},
                {{1, "Broadsword", 0, "P", "Old swords"}});
    addSourceRows("Skills", {"Code", "Name", "CategoryCode", "Type", "Description"},
                  {{40, "broadsword", 0, "P", "New swords"}});
    start();
    const QString package = exportCatalogs(kSkillsOnly);
    // Without confirmation the package row is added as a new skill and listed in the duplicates
    // file, which is then opened.
    setPreferences(false, false);
    ASSERT_TRUE(importCatalogs(package));

    const QString duplicates = QDir(ExchangeFolders::importFolder()).filePath("Duplicates.TXT");
    EXPECT_EQ(opened(), QStringList{duplicates});
    EXPECT_EQ(fileBytes(duplicates), "Items with similar names were found.  The following items have been added\r\n"
                                     "as new items even though items with similar names existed (but contained\r\n"
                                     "different data).  You may want to review this list, and consider renaming\r\n"
                                     "the duplicate items with a different name to make them unique.\r\n"
                                     "Skills.DAT | broadsword\r\n");
    const Rows skills = liveRows("skills", {"Code", "Name"});
    ASSERT_EQ(skills.size(), 2);
    // The live row keeps its code and name; the new one keeps the package's lower-case spelling.
    EXPECT_EQ(skills[0], (QVariantList{1, "Broadsword"}));
    EXPECT_EQ(skills[1][1], "broadsword");
    EXPECT_EQ(reports(), QStringList{"Import finished.\r\n\r\n1 skill added.\r\n"});
}

TEST_F(TfrmImportingCatalogsTest, PackageOfANewerProgramIsRefusedBeforeAnyTableCloses) {
    fillSourceCatalog();
    start();
    // The version line is replaced with one of a newer build than this program reads.
    const QString package = withVersionLine(exportCatalogs(kSkillsOnly), "Version 1.2.0.1", "newer.ECT");
    // The cursor keeps its row while the tables stay open; closing and opening would start it at the first row.
    addLiveRows("skills", {"Code", "Name"}, {{1, "Axe"}, {2, "Bow"}});
    dm->tblSkills->refresh();
    ASSERT_TRUE(dm->tblSkills->locate("Code", 2));
    const QStringList before = liveSnapshot();

    // Refused: the menu item returns false and only the refusal box is shown, with no report.
    EXPECT_FALSE(importCatalogs(package));
    EXPECT_EQ(errors(),
              QStringList{QString::fromUtf8(
                  "Cannot import these files!  These files require a newer version (Version 1.2.0)of VEXAL\u00AE "
                  "Character QIRO in order to be able to import them.  Please upgrade to the latest version "
                  "and try again.")});
    EXPECT_TRUE(reports().isEmpty());
    // The cursor still stands on Code 2, so the tables were never closed and reopened.
    EXPECT_EQ(dm->tblSkills->asInt("Code"), 2);
    EXPECT_EQ(liveSnapshot(), before);
    EXPECT_TRUE(importFiles().isEmpty());
    EXPECT_FALSE(DisabledWhileOpen::isHeld(*main));
}

TEST_F(TfrmImportingCatalogsTest, UnreadableVersionFileIsRefusedWithItsOwnMessage) {
    fillSourceCatalog();
    start();
    // A version of only two parts cannot be read, which gives its own message instead of the
    // newer-version one.
    const QString package = withVersionLine(exportCatalogs(kSkillsOnly), "Version 1.1", "short.ECT");
    const QStringList before = liveSnapshot();
    EXPECT_FALSE(importCatalogs(package));
    EXPECT_EQ(errors(), QStringList{"Cannot import short.ECT: its Version.TXT cannot be read."});
    EXPECT_EQ(liveSnapshot(), before);
    EXPECT_TRUE(importFiles().isEmpty());
}

TEST_F(TfrmImportingCatalogsTest, AFailureMidMergeUndoesEverythingAndSaysSo) {
    addLiveRows("skills", {"Code", "Name"}, {{1, "Karate"}});
    fillSourceCatalog();
    start();
    const QString package = exportCatalogs(kSkillsAndPossessions);
    // The disk fails when the possessions are written, after the sources, categories and skills went in.
    live().exec("CREATE TRIGGER failing BEFORE INSERT ON possessions BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END");
    const QStringList before = liveSnapshot();

    // Everything written before the failure is undone: the snapshot matches and no report is
    // shown.
    EXPECT_FALSE(importCatalogs(package));
    EXPECT_EQ(liveSnapshot(), before);
    ASSERT_EQ(errors().size(), 1);
    // The error names the step that was running when the merge failed, in quotes.
    EXPECT_TRUE(errors()[0].startsWith("The import failed while \"Importing possessions...\": "))
        << errors()[0].toStdString();
    EXPECT_TRUE(errors()[0].contains("disk I/O error"));
    EXPECT_TRUE(errors()[0].endsWith("\r\n\r\nNothing was imported; the setting is as it was before."));
    EXPECT_TRUE(reports().isEmpty());
    EXPECT_TRUE(dm->tblSkills->isOpen());
    EXPECT_TRUE(dm->tblPCinfo->isOpen());
    EXPECT_FALSE(DisabledWhileOpen::isHeld(*main));
    // The menu item is enabled again after the failure, so the import can be retried.
    EXPECT_TRUE(main->Item("ImportCatalogs1")->isEnabled());
    EXPECT_TRUE(importFiles().isEmpty());
    EXPECT_EQ(services.busyDepth, 0);
}

TEST_F(TfrmImportingCatalogsTest, NewCategorySortsInPlaceAndANewBookShowsItsName) {
    // The live setting has "Combat"; the package brings "Athletic", which sorts before it.
    addLiveRows("skillcategories", {"Code", "Name"}, {{1, "Combat"}});
    addLiveRows("skills", {"Code", "Name", "CategoryCode", "Type"}, {{1, "Karate", 1, "P"}});
    addSourceRows("Sources", {"Code", "Name"}, {{5, "Low Tech"}});
    addSourceRows("SkillCategories", {"Code", "Name"}, {{7, "Athletic"}});
    addSourceRows("Skills", {"Code", "Name", "CategoryCode", "Type"}, {{40, "Climbing", 7, "P"}});
    addSourceRows("SkillSources", {"Code", "SkillCode", "SourceCode"}, {{3, 40, 5}});
    addSourceRows("Possessions", {"Code", "Name", "ItemType"}, {{60, "Rope", 4}});
    addSourceRows("PossessionSources", {"Code", "PossessionCode", "SourceCode"}, {{8, 60, 5}});
    start();
    ASSERT_TRUE(dm->tblPossessionAllSources->isOpen());
    // This cursor is open and empty before the import and stays open through it.
    ASSERT_EQ(dm->tblPossessionAllSources->recordCount(), 0);
    ASSERT_TRUE(importCatalogs(exportCatalogs(kSkillsAndPossessions)));

    const int climbing = live().scalar("SELECT CategorySort FROM skills WHERE Name = 'Climbing'").toInt();
    const int karate = live().scalar("SELECT CategorySort FROM skills WHERE Name = 'Karate'").toInt();
    // CategorySort follows the category names in order, so the existing Karate moves from position
    // 0 to 1.
    EXPECT_EQ(climbing, 0); // "Athletic" before "Combat"
    EXPECT_EQ(karate, 1);
    EXPECT_TRUE(errors().isEmpty()) << errors().join("\n").toStdString();
    const qint64 book = live().scalar("SELECT Code FROM sources WHERE Name = 'Low Tech'").toLongLong();
    ASSERT_NE(dm->GetSource(int(book)), nullptr);
    EXPECT_EQ(dm->GetSource(int(book))->Name, "Low Tech");
    // The source-row cursors that stay open through the merge read the new link.
    ASSERT_TRUE(dm->tblPossessionAllSources->isOpen());
    // The open cursor now reads the one imported possession link.
    EXPECT_EQ(dm->tblPossessionAllSources->recordCount(), 1);
}

TEST_F(TfrmImportingCatalogsTest, BooksUseTheirOwnExtensionAndCancelDoesNothing) {
    start();
    // No answer is queued, so the chooser is cancelled and the menu item returns false.
    EXPECT_FALSE(main->RunItem("ImportBooks1"));
    ASSERT_EQ(choosers.calls.size(), 1);
    EXPECT_EQ(choosers.calls[0].request.fileName, "*.EBK");
    EXPECT_EQ(choosers.calls[0].request.defaultSuffix, "EBK");
    EXPECT_TRUE(services.messages().isEmpty());
    // A cancelled chooser leaves the remembered import folder unwritten.
    EXPECT_TRUE(IniFile::forBasePath(AppPaths::iniBasePath()).readString("Import", "LastPath").isEmpty());
}

} // namespace

TEST_F(TfrmImportingCatalogsTest, ASkillWithoutACategoryIsRefusedIntoTheErrorsFileWithoutAnErrorBox) {
    fillSourceCatalog();
    // Judo has no CategoryCode, which the setting refuses on insert.
    addSourceRows("Skills", {"Code", "Name", "Type"}, {{42, "Judo", "P"}});
    addSourceRows("SkillSources", {"Code", "SkillCode", "SourceCode"}, {{4, 42, 5}});
    start();
    const QString package = exportCatalogs(kSkillsOnly);

    setPreferences(true, true);
    ASSERT_TRUE(importCatalogs(package));
    // With error listing on, the refusal goes to Errors.txt and raises no error box.
    EXPECT_TRUE(errors().isEmpty()) << errors().join("\n").toStdString();
    QStringList names;
    QSqlQuery skills = live().select("SELECT Name FROM skills ORDER BY Code");
    while (skills.next())
        names << skills.value(0).toString();
    EXPECT_TRUE(names.contains("Broadsword"));
    EXPECT_FALSE(names.contains("Judo"));
    // Judo's link is left out with it, so only Broadsword's link remains.
    EXPECT_EQ(live().scalar("SELECT count(*) FROM skillsources").toInt(), 1); // Broadsword's link only
    const QString errorsFile = QDir(ExchangeFolders::importFolder()).filePath("Errors.txt");
    const QByteArray text = fileBytes(errorsFile);
    EXPECT_TRUE(
        text.contains("Skills.DAT (insert): Field 'CategoryCode' must have a value [Code: \"42\"][Name: \"Judo\"]"))
        << text.toStdString();
}
