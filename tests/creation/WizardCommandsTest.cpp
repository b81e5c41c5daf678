/*
 * Checks the wizard commands once they are connected to the real main window. The Wizard1 menu
 * item runs the wizard window and adds the resulting entry to the character, and the wizard editor
 * item saves a script whose wizards the advantages page offers at once. SetUp builds a setting and
 * a stored character, writes a one-wizard script into the program folder, swaps the global DM1 for
 * the test's data module and shows the main window on the advantages page. TearDown undoes this in
 * reverse order. Modal windows are driven through whileModal.
 */
#include "creation/WizardCommands.h"
#include "FakeServices.h"
#include "SettingBuilder.h"
#include "TempDataFolder.h"
#include "TempProgramFolder.h"
#include "WhileModal.h"
#include "creation/ScriptEdit.h"
#include "creation/TfrmAdvDisadWizardEdit.h"
#include "creation/TfrmWizards.h"
#include "datastore/TDM1.h"
#include "datastore/platform/AppPaths.h"
#include "datastore/platform/IniFile.h"
#include "model/TPC.h"
#include "pages/CharacterPages.h"
#include "pages/TfrmPageADs.h"
#include "shell/MainPreferences.h"
#include "shell/TfrmMain.h"

#include <QAction>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace wizard_commands_test {

// Catalog codes of the two advantages, used both in the setting rows and to check the added
// entry's code.
constexpr int kAlly = 1;
constexpr int kPatron = 2;

// The real main window over the pages library, with the wizard commands connected, on a setting of two catalog
// advantages and the stored character "Hero" with none. The program folder's script has a wizard for Ally.
class WizardCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        SettingBuilder()
            .addSetting("Default", "Default")
            .addRows("Default", "advdisadcategories", {"Code", "Name"}, {{1, "Social"}})
            .addRows("Default", "advdisad",
                     {"Code", "Name", "CategoryCode", "InitCost", "MultiLevel", "CostPerLevel", "Visible"},
                     {{kAlly, "Ally", 1, 5, 0, 0, 1}, {kPatron, "Patron", 1, 10, 0, 0, 1}})
            .addRows("Default", "pcinfo", {"Code", "Name", "ST", "DX", "IQ", "HT", "PointTotal", "RaceCode"},
                     {{1, "Hero", 10, 10, 10, 10, 100, -1}});
        // LastPC is set to 1, which is Hero's code in pcinfo.
        IniFile::forBasePath(IniBasePath).writeInteger("Tables", "LastPC", 1);
        // The Ally wizard's second option, A hero at +10, takes its own label as its description
        // through {same}.
        program.write("AdvDisad.Wizards", "[WIZARD: Advantage: Ally]\r\nNAME = Ally\r\nNEWPAGE: Who\r\n"
                                          "SELECT ONE: The ally is\r\n+5 | A friend | a loyal friend\r\n"
                                          "+10 | A hero | {same}\r\n");
        dm = std::make_unique<TDM1>();
        ASSERT_FALSE(dm->DatabaseOpenFailed);
        // DM1 is a global; its old value is kept so TearDown can put it back.
        previousDM1 = DM1;
        DM1 = dm.get();
        window = std::make_unique<TfrmMain>(*dm, &CharacterPages::create);
        window->SetPreferences(MainPreferences{});
        connectWizardCommands(*window);
        window->show();
        // The advantages page is chosen only after the window has been exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->TabControl1->setCurrentIndex(TfrmMain::AdvDisadsPage);
        QCoreApplication::processEvents();
    }

    void TearDown() override {
        // The window goes first, while the data module it was built on still exists.
        window.reset();
        // The page's wizard runner is static, so it is set empty explicitly here.
        TfrmPageADs::InstallWizardRunner({});
        // DM1 is restored while dm still exists, so the global never points at freed memory in
        // between.
        DM1 = previousDM1;
        dm.reset();
    }

    // The advantages page is the window's page at AdvDisadsPage, cast to its class; the cast is
    // assumed to succeed.
    TfrmPageADs& page() const { return *qobject_cast<TfrmPageADs*>(window->Page(TfrmMain::AdvDisadsPage)); }

    TempDataFolder home;
    TempProgramFolder program;
    FakeServices services;
    std::unique_ptr<TDM1> dm;
    std::unique_ptr<TfrmMain> window;
    TDM1* previousDM1 = nullptr;
};

TEST_F(WizardCommandsTest, TheWizardCommandBuildsAnEntryWithTheWizardWindow) {
    // The program folder's script holds one wizard, and both the page's wizard button and the
    // Wizard1 item are enabled.
    ASSERT_TRUE(page().sbWizard->isEnabled());
    ASSERT_TRUE(window->Item("Wizard1")->isEnabled());
    QStringList titles;
    EXPECT_TRUE(whileModal<TfrmWizards>([&] { window->RunItem("Wizard1"); },
                                        [&](TfrmWizards& wizards) {
                                            QCoreApplication::processEvents();
                                            for (int row = 0; row < wizards.sgWizards->rowCount(); ++row)
                                                titles << wizards.sgWizards->item(row, 0)->text();
                                            wizards.bbNext->click();
                                            // Option 1 of the only group is A hero, at +10.
                                            wizards.OptionGroups()[0]->findChild<QButtonGroup*>()->button(1)->click();
                                            wizards.bbNext->click();
                                            wizards.bbCreate->click();
                                        }));
    EXPECT_EQ(titles, QStringList{"Advantage: Ally"});
    ASSERT_EQ(window->PC().AdvDisads.Count(), 1);
    const TAbility& entry = *window->PC().AdvDisads.Items(0);
    // The wizard named Ally becomes an entry with Ally's catalog code; {same} made the label its
    // description, and the wizard's cost of 10 becomes a custom cost.
    EXPECT_EQ(entry.Code, QString::number(kAlly));
    EXPECT_EQ(entry.Description, "A hero");
    EXPECT_TRUE(entry.UsesCustomCost);
    EXPECT_EQ(entry.CustomCost, 10.0f);
    EXPECT_TRUE(services.messages().isEmpty()) << services.messages().join("; ").toStdString();

    // The wizard window belongs to the main window: without it there is no runner left to call.
    window.reset();
    EXPECT_FALSE(TfrmPageADs::WizardRunner());
}

TEST_F(WizardCommandsTest, AWizardAddedInTheEditorIsOfferedAtOnce) {
    QAction* item = window->Item("AdvDisadWizardEditor1");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), "Adv./Disad. Wizard Editor");
    EXPECT_TRUE(item->isEnabled());
    // Before any edit, the page offers the one wizard named in the program folder's script.
    EXPECT_EQ(page().WizardNames, QStringList{"Ally"});

    // Cancel changes nothing.
    EXPECT_TRUE(whileModal<TfrmAdvDisadWizardEdit>([&] { window->RunItem("AdvDisadWizardEditor1"); },
                                                   [](TfrmAdvDisadWizardEdit& editor) {
                                                       editor.smWizards->appendPlainText("NAME = Patron");
                                                       // BitBtn2 closes the editor without saving, even
                                                       // though a NAME line was appended.
                                                       editor.BitBtn2->click();
                                                   }));
    EXPECT_EQ(page().WizardNames, QStringList{"Ally"});

    EXPECT_TRUE(whileModal<TfrmAdvDisadWizardEdit>([&] { window->RunItem("AdvDisadWizardEditor1"); },
                                                   [](TfrmAdvDisadWizardEdit& editor) {
                                                       editor.smWizards->appendPlainText(
                                                           "[WIZARD: Advantage: Patron]\nNAME = Patron");
                                                       // BitBtn1 saves the appended Patron wizard, and the
                                                       // page's names update without reopening anything.
                                                       editor.BitBtn1->click();
                                                   }));
    EXPECT_EQ(page().WizardNames, (QStringList{"Ally", "Patron"}));
    // The saved script lives in the data folder, not the program folder, and the page now reads
    // its wizards from there.
    EXPECT_EQ(TfrmPageADs::WizardFileName(), home.file("AdvDisad.Wizards"));
    EXPECT_TRUE(services.messages().isEmpty()) << services.messages().join("; ").toStdString();
}

} // namespace wizard_commands_test
