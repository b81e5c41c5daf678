/*
 * Drives the MAKECHAR import commands from the main menu and from the possessions catalog editor,
 * with the file chooser and the message boxes answered by fakes queued beforehand. whileModal runs
 * the action, acts on the import window while it is modal, and reports whether that window
 * appeared. Each test checks that the imported rows reach the database and the cursors already
 * open in the data module or the editor, and the catalog test also checks the remembered folder
 * and the opened report.
 */
#include "ExchangeFixture.h"
#include "ImportFixture.h"
#include "WhileModal.h"
#include "catalogs/MainWindowCharacter.h"
#include "catalogs/TfrmCtlgPossessions.h"
#include "datastore/TDM1.h"
#include "datastore/platform/AppPaths.h"
#include "datastore/platform/IniFile.h"
#include "datastore/sql/TableCursor.h"
#include "exchange/ExchangeFolders.h"
#include "exchange/TfrmImportMakeChar.h"
#include "exchange/TfrmImportMakecharCatalogs.h"
#include "shell/TfrmMain.h"

#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

namespace {

class MakecharCommandsTest : public ImportFixture {
protected:
    // Adds the buckler only, answering the confirmation with Yes.
    static void addBuckler(TfrmImportMakeChar& window) {
        // Every other item is unchecked, so the row check afterwards expects only the buckler.
        for (int i = 0; i < window.CheckListBox1->count(); ++i)
            window.CheckListBox1->item(i)->setCheckState(
                window.CheckListBox1->item(i)->text().contains("Buckler") ? Qt::Checked : Qt::Unchecked);
        // The add button brings up the confirmation, which takes the Yes the test queued before
        // opening the window.
        window.bbAddImportedItems->click();
    }
};

TEST_F(MakecharCommandsTest, TheMenuItemAddsThroughAnEditorNeverShownAndTheDataModuleSeesTheRows) {
    start();
    ASSERT_TRUE(main->HasCommand("ImportMAKECHAREquipment1"));
    choosers.answerFileNext(fixturePath("equipment.DTA"));
    services.answerNext(Services::Button::Yes);
    // addBuckler runs inside the modal loop, so the import has finished by the time whileModal
    // returns.
    const bool shown = whileModal<TfrmImportMakeChar>([&] { main->RunItem("ImportMAKECHAREquipment1"); }, &addBuckler);
    ASSERT_TRUE(shown);
    ASSERT_EQ(choosers.calls.size(), 1);
    EXPECT_EQ(choosers.calls[0].request.title, "Select MAKECHAR Data File");
    EXPECT_EQ(services.messages(), QStringList{"Import all checked items as TECH LEVEL 7 possessions?"});
    // The buckler comes in with ItemType 3 and TechLevel as the text '7', matching the tech level
    // the confirmation named.
    EXPECT_EQ(liveRows("possessions", {"Name", "ItemType", "TechLevel"}), (QList<QVariantList>{{"Buckler", 3, "7"}}));
    // The data module's cursor has the new row at once, so the possessions page can buy it.
    ASSERT_TRUE(dm->tblPossessions->isOpen());
    EXPECT_TRUE(dm->tblPossessions->locate("Name", "Buckler"));
}

TEST_F(MakecharCommandsTest, TheEditorsButtonOpensTheImportAndReadsTheNewRows) {
    start();
    MainWindowCharacter character(*main);
    TfrmCtlgPossessions editor(*dm, character, true, main.get());
    ASSERT_TRUE(editor.sbImportMC->isEnabled());
    choosers.answerFileNext(fixturePath("equipment.DTA"));
    services.answerNext(Services::Button::Yes);
    // The editor's own possessions cursor sees the new row after the import, not only the data
    // module's.
    ASSERT_TRUE(whileModal<TfrmImportMakeChar>([&] { editor.sbImportMC->click(); }, &addBuckler));
    EXPECT_TRUE(editor.tblPossessions().locate("Name", "Buckler"));
}

TEST_F(MakecharCommandsTest, TheCatalogImportRemembersItsFolderAndTheModelKnowsTheNewEntries) {
    start();
    choosers.answerFileNext(fixturePath("catalog.DTA"));
    bool confirmed = false;
    const bool shown = whileModal<TfrmImportMakecharCatalogs>(
        [&] { confirmed = main->RunItem("ImportMAKECHARAdvsDisadsSkills1"); },
        [](TfrmImportMakecharCatalogs& window) {
            // The import button is clicked only once the grid has loaded the file's rows.
            clickWhenReady(
                window, [&window] { return window.sgData->rowCount() > 0; }, *window.bbImport);
        });
    ASSERT_TRUE(shown);
    EXPECT_TRUE(confirmed);
    ASSERT_EQ(choosers.calls.size(), 1);
    EXPECT_EQ(choosers.calls[0].request.title, "Select MAKECHAR Data File");
    // The chooser opened at the home folder; after the import the fixtures folder is remembered
    // under ImportMC_ADS, in native separators.
    EXPECT_EQ(choosers.calls[0].request.folder, QDir::homePath());
    EXPECT_EQ(IniFile::forBasePath(AppPaths::iniBasePath()).readString("ImportMC_ADS", "LastDir"),
              QDir::toNativeSeparators(QStringLiteral(QIRO_EXCHANGE_FIXTURES)));

    // The import writes Report.txt in the Import folder and opens it through the services exactly
    // once.
    const QString report = QDir(ExchangeFolders::importFolder()).filePath("Report.txt");
    QStringList opened;
    for (const FakeServices::Call& call : services.calls)
        if (call.what == "openDocument")
            opened << call.text;
    EXPECT_EQ(opened, QStringList{report});
    EXPECT_TRUE(QFile::exists(report));

    // The model finds the new skill by code, in its new category's place.
    const QList<int> codes = dm->SkillCodesNamed("Gunner/TL");
    // The TL of the fixture's type 'M/A,TL' became the /TL suffix of the name, and exactly one
    // skill bears it.
    ASSERT_EQ(codes.size(), 1);
    EXPECT_EQ(dm->GetSkill(QString::number(codes[0]))->Name, "Gunner/TL");
    EXPECT_NE(live().scalar("SELECT CategorySort FROM skills WHERE Code = ?", {codes[0]}).toLongLong(), 2147483647);
    // The quirk is stored as an advantage row, so the advantages cursor finds it.
    ASSERT_TRUE(dm->tblAdvDisad->isOpen());
    EXPECT_TRUE(dm->tblAdvDisad->locate("Name", "Hums when nervous"));
}

} // namespace
