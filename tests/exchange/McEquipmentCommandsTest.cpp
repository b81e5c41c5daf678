/*
 * Runs the MAKECHAR equipment import end to end from the two places that open it: the main
 * window's menu command and the possessions editor's import button. Each test answers the file
 * chooser with the fixture file and the confirmation with Yes. whileModal then hands the modal
 * import window to addBuckler, so only the buckler is added, and the test checks the prompts and
 * the new possession row.
 */
#include "ImportFixture.h"
#include "WhileModal.h"
#include "catalogs/MainWindowCharacter.h"
#include "catalogs/TfrmCtlgPossessions.h"
#include "datastore/TDM1.h"
#include "datastore/TableCursor.h"
#include "exchange/TfrmImportMakeChar.h"
#include "shell/TfrmMain.h"

#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

namespace {

// Builds a path to a file in the folder given by QIRO_EXCHANGE_FIXTURES.
QString fixture(const QString& name) {
    return QStringLiteral(QIRO_EXCHANGE_FIXTURES) + u'/' + name;
}

class McEquipmentCommandsTest : public ImportFixture {
protected:
    // Adds the buckler only, answering the confirmation with Yes.
    static void addBuckler(TfrmImportMakeChar& window) {
        // The window lists every item checked, so each item is set explicitly, and only those
        // whose text contains "Buckler" stay checked before the add button uses the queued Yes.
        for (int i = 0; i < window.CheckListBox1->count(); ++i)
            window.CheckListBox1->item(i)->setCheckState(
                window.CheckListBox1->item(i)->text().contains("Buckler") ? Qt::Checked : Qt::Unchecked);
        window.bbAddImportedItems->click();
    }
};

TEST_F(McEquipmentCommandsTest, TheMenuItemAddsThroughAnEditorNeverShownAndTheDataModuleSeesTheRows) {
    start();
    ASSERT_TRUE(main->HasCommand("ImportMAKECHAREquipment1"));
    choosers.answerFileNext(fixture("equipment.DTA"));
    services.answerNext(Services::Button::Yes);
    // The trigger runs while the import window is pending; addBuckler works on that window once it
    // is modal, and the returned flag says whether it came up at all.
    const bool shown = whileModal<TfrmImportMakeChar>([&] { main->RunItem("ImportMAKECHAREquipment1"); }, &addBuckler);
    ASSERT_TRUE(shown);
    ASSERT_EQ(choosers.calls.size(), 1);
    EXPECT_EQ(choosers.calls[0].request.title, "Select MAKECHAR Data File");
    EXPECT_EQ(services.messages(), QStringList{"Import all checked items as TECH LEVEL 7 possessions?"});
    // Tech level 7 is the window's starting choice, which addBuckler leaves untouched.
    EXPECT_EQ(liveRows("possessions", {"Name", "ItemType", "TechLevel"}), (QList<QVariantList>{{"Buckler", 3, "7"}}));
    // The data module's cursor has the new row at once, so the possessions page can buy it.
    ASSERT_TRUE(dm->tblPossessions->isOpen());
    EXPECT_TRUE(dm->tblPossessions->locate("Name", "Buckler"));
}

TEST_F(McEquipmentCommandsTest, TheEditorsButtonOpensTheImportAndReadsTheNewRows) {
    start();
    MainWindowCharacter character(*main);
    TfrmCtlgPossessions editor(*dm, character, true, main.get());
    ASSERT_TRUE(editor.sbImportMC->isEnabled());
    choosers.answerFileNext(fixture("equipment.DTA"));
    services.answerNext(Services::Button::Yes);
    ASSERT_TRUE(whileModal<TfrmImportMakeChar>([&] { editor.sbImportMC->click(); }, &addBuckler));
    EXPECT_TRUE(editor.tblPossessions().locate("Name", "Buckler"));
}

} // namespace
