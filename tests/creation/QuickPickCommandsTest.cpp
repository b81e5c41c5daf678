/*
 * Runs the quick-pick ("Buy Many") commands on the real main window over the pages library. The
 * fixture builds a setting with two advantages, two skills, two possessions and the stored
 * character Hero, opens TDM1 on it and points DM1 at it. It shows the window with the creation
 * commands connected and replaces the advantage wizard with a recorder. Each test opens a
 * quick-pick dialog by key, menu item or button, picks items through choose(), confirms or
 * cancels, and checks the character or the skill group table. TearDown undoes the setup in
 * reverse: window first, then the wizard runner and DM1, and the data module last.
 */
#include "creation/CreationCommands.h"

#include "FakeServices.h"
#include "SettingBuilder.h"
#include "TempDataFolder.h"
#include "TempProgramFolder.h"
#include "WhileModal.h"
#include "catalogs/TfrmSkillGroups.h"
#include "creation/TfrmQuickPick.h"
#include "creation/TfrmQuickPickAdvDisads.h"
#include "creation/TfrmQuickPickPossessions.h"
#include "creation/TfrmQuickPickSkills.h"
#include "datastore/TDM1.h"
#include "datastore/platform/AppPaths.h"
#include "datastore/platform/IniFile.h"
#include "datastore/sql/Database.h"
#include "datastore/sql/TableCursor.h"
#include "model/TPC.h"
#include "pages/CharacterPages.h"
#include "pages/QuickPickChooser.h"
#include "pages/TfrmPageADs.h"
#include "shell/MainPreferences.h"
#include "shell/TfrmMain.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace quick_pick_commands_test {

// These codes match the rows SetUp inserts, and the tests compare the character's entries against
// them.
constexpr int kAlertness = 1;
constexpr int kAlly = 2;
constexpr int kJudo = 10;
constexpr int kAxe = 11;
constexpr int kRope = 40;
constexpr int kRadio = 41;

// The real main window over the pages library with the creation commands connected, on a setting with two
// advantages (Alertness multi-level, both with a wizard), two skills, two possessions and the stored character "Hero",
// who owns a rope.
class QuickPickCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Reset before every test, so no earlier test's use of the quick pick carries over.
        TfrmQuickPick::ResetFirstUse();
        SettingBuilder()
            .addSetting("Default", "Default")
            .addRows("Default", "sources", {"Code", "Name"}, {{1, "Core"}})
            .addRows("Default", "advdisadcategories", {"Code", "Name"}, {{1, "Mental"}, {2, "Social"}})
            .addRows("Default", "advdisad",
                     {"Code", "Name", "CategoryCode", "InitCost", "MultiLevel", "CostPerLevel", "Visible"},
                     {{kAlertness, "Alertness", 1, 5, 1, 5, 1}, {kAlly, "Ally", 2, 5, 0, 0, 1}})
            .addRows("Default", "skillcategories", {"Code", "Name"}, {{1, "Combat"}})
            .addRows("Default", "skills", {"Code", "Name", "CategoryCode", "Type"},
                     {{kJudo, "Judo", 1, "PH"}, {kAxe, "Axe", 1, "PA"}})
            .addRows("Default", "possessioncategories", {"Code", "Type", "Name"}, {{1, 4, "Tools"}})
            .addRows("Default", "possessions", {"Code", "Name", "ItemType", "Category", "TechLevel", "Cost"},
                     {{kRope, "Rope", 4, 1, "1", 5}, {kRadio, "Radio", 4, 1, "7", 50}})
            .addRows("Default", "skillgroups", {"Code", "Description"}, {{1, "Melee"}})
            .addRows("Default", "pcinfo", {"Code", "Name", "ST", "DX", "IQ", "HT", "PointTotal", "RaceCode"},
                     {{1, "Hero", 10, 10, 10, 10, 100, -1}})
            .addRows("Default", "pcpossessions", {"PCcode", "PossessionCode", "Quantity", "InUse", "Carried"},
                     {{1, kRope, 1, 1, 1}});
        // LastPC 1 makes the window open on Hero, who already owns one rope.
        IniFile::forBasePath(IniBasePath).writeInteger("Tables", "LastPC", 1);
        // There is a wizard entry for each advantage, so buying either one offers its wizard.
        program.write("AdvDisad.Wizards", "[WIZARD: Advantage: Alertness]\r\nNAME = Alertness\r\n"
                                          "[WIZARD: Advantage: Ally]\r\nNAME = Ally\r\n");
        dm = std::make_unique<TDM1>();
        // The assert stops the test before DM1 is changed, so TearDown has nothing to put back.
        ASSERT_FALSE(dm->DatabaseOpenFailed);
        previousDM1 = DM1;
        DM1 = dm.get();
        window = std::make_unique<TfrmMain>(*dm, &CharacterPages::create);
        window->SetPreferences(MainPreferences{});
        connectCreationCommands(*window);
        // The wizard offers are recorded, not shown.
        TfrmPageADs::InstallWizardRunner([this](const QString&, const QString& presetName) {
            offers << presetName;
            return AdvDisadWizardResult{};
        });
        window->show();
        // The window must be exposed before key clicks can reach it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    void TearDown() override {
        // The window goes before the data module it was built on.
        window.reset();
        TfrmPageADs::InstallWizardRunner({});
        DM1 = previousDM1;
        dm.reset();
    }

    void showPage(int tab) {
        window->TabControl1->setCurrentIndex(tab);
        // Processing events lets the tab change finish before a key or command is sent.
        QCoreApplication::processEvents();
    }

    // Each item is double-clicked alone after clearing the selection, so every call adds exactly
    // that item, and a name listed twice is added twice. An ASSERT failure here returns only from
    // this helper.
    static void choose(TfrmQuickPick& d, const QStringList& items) {
        for (const QString& text : items) {
            const QList<QListWidgetItem*> found = d.lbItems->findItems(text, Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1) << text.toStdString();
            d.lbItems->clearSelection();
            found.first()->setSelected(true);
            Q_EMIT d.lbItems->itemDoubleClicked(found.first());
        }
    }

    // Each list item keeps its code under Qt::UserRole.
    static QList<int> checkedCodes(const QListWidget* list) {
        QList<int> codes;
        for (int row = 0; row < list->count(); ++row)
            if (list->item(row)->checkState() == Qt::Checked)
                codes << list->item(row)->data(Qt::UserRole).toInt();
        return codes;
    }

    TempDataFolder home;
    TempProgramFolder program;
    FakeServices services;
    std::unique_ptr<TDM1> dm;
    std::unique_ptr<TfrmMain> window;
    TDM1* previousDM1 = nullptr;
    QStringList offers;
};

TEST_F(QuickPickCommandsTest, TheListPagesQuickPicksAreEnabledOnceConnected) {
    for (const int tab : {TfrmMain::AdvDisadsPage, TfrmMain::SkillsPage, TfrmMain::PossessionsPage}) {
        SCOPED_TRACE(tab);
        auto* button = window->Page(tab)->findChild<QToolButton*>("sbQuickPick");
        ASSERT_NE(button, nullptr);
        // The pages not shown are disabled as a whole.
        EXPECT_TRUE(button->isEnabledTo(window->Page(tab)));
        EXPECT_EQ(button->text(), "Buy Many");
    }
    // The chooser belongs to the main window.
    window.reset();
    // Once the window is destroyed, the chooser is no longer available.
    EXPECT_FALSE(QuickPickChooser::available());
}

TEST_F(QuickPickCommandsTest, F9OnTheSkillsPageBuysTheChosenSkillsInOrder) {
    showPage(TfrmMain::SkillsPage);
    QList<int> offered;
    EXPECT_TRUE(whileModal<TfrmQuickPickSkills>([&] { QTest::keyClick(window.get(), Qt::Key_F9); },
                                                [&](TfrmQuickPickSkills& d) {
                                                    offered = checkedCodes(d.lbCategories);
                                                    choose(d, {"Judo (PH)", "Axe (PA)", "Judo (PH)"});
                                                    d.BitBtn1->click();
                                                }));
    // With the default preferences set in SetUp, the one skill category, code 1, comes checked.
    EXPECT_EQ(offered, QList<int>{1});
    const TPCSkills& skills = window->PC().Skills;
    // Picks are bought in the order chosen, duplicates included.
    ASSERT_EQ(skills.Count(), 3);
    EXPECT_EQ(skills.Items(0)->Code, QString::number(kJudo));
    EXPECT_EQ(skills.Items(1)->Code, QString::number(kAxe));
    EXPECT_EQ(skills.Items(2)->Code, QString::number(kJudo));
    // Each at its minimum level, as a purchase by category gives it.
    TPC reference(*dm);
    const int index = reference.Skills.Add({.code = QString::number(kJudo), .level = 1});
    // A separate character computes the expected level, so the test does not hard-code the
    // minimum.
    reference.SetMinimumSkillLevel(index);
    EXPECT_EQ(skills.Items(0)->Level, reference.Skills.Items(index)->Level);
    EXPECT_TRUE(window->PC().Modified());

    // Cancel buys nothing; without AutoQPSelect no category comes checked.
    MainPreferences preferences;
    preferences.AutoQPSelect = false;
    window->SetPreferences(preferences);
    // The same dialog opens from the menu item. BitBtn2 cancels, so the count stays at three.
    EXPECT_TRUE(whileModal<TfrmQuickPickSkills>([&] { window->RunItem("BuyItemsfromlist1"); },
                                                [&](TfrmQuickPickSkills& d) {
                                                    offered = checkedCodes(d.lbCategories);
                                                    d.BitBtn2->click();
                                                }));
    EXPECT_EQ(offered, QList<int>());
    EXPECT_EQ(skills.Count(), 3);
}

TEST_F(QuickPickCommandsTest, BuyManyAdvantagesTakesTheLevelAndOffersTheWizard) {
    showPage(TfrmMain::AdvDisadsPage);
    auto* button = window->Page(TfrmMain::AdvDisadsPage)->findChild<QToolButton*>("sbQuickPick");
    EXPECT_TRUE(whileModal<TfrmQuickPickAdvDisads>([&] { QTest::mouseClick(button, Qt::LeftButton); },
                                                   [&](TfrmQuickPickAdvDisads& d) {
                                                       choose(d, {"Alertness (5)", "Ally (5)"});
                                                       d.BitBtn1->click();
                                                   }));
    const TPCAdvDisads& entries = window->PC().AdvDisads;
    ASSERT_EQ(entries.Count(), 2);
    EXPECT_EQ(entries.Items(0)->Code, QString::number(kAlertness));
    // Alertness is multi-level, so it is bought at level 1, while Ally stays at 0.
    EXPECT_EQ(entries.Items(0)->Level, 1);
    EXPECT_EQ(entries.Items(1)->Code, QString::number(kAlly));
    EXPECT_EQ(entries.Items(1)->Level, 0);
    // The wizard is offered once per bought advantage, in purchase order.
    EXPECT_EQ(offers, (QStringList{"Alertness", "Ally"}));
}

TEST_F(QuickPickCommandsTest, BuyManyPossessionsRaisesWhatTheCharacterOwns) {
    window->PC().TechLevel = 3;
    showPage(TfrmMain::PossessionsPage);
    int from = -1;
    int to = -1;
    EXPECT_TRUE(whileModal<TfrmQuickPickPossessions>([&] { window->RunItem("BuyItemsfromlist1"); },
                                                     [&](TfrmQuickPickPossessions& d) {
                                                         from = d.icTLfrom->currentIndex();
                                                         to = d.icTLto->currentIndex();
                                                         choose(d, {"Rope (1)", "Radio (7)"});
                                                         d.BitBtn1->click();
                                                     }));
    EXPECT_EQ(from, 2);
    EXPECT_EQ(to, 4);
    const TPossessions& possessions = window->PC().Possessions;
    ASSERT_EQ(possessions.Count(), 2);
    EXPECT_EQ(possessions.Items(0)->PossessionCode, kRope);
    // Hero already owns the rope, so picking it raises the quantity to 2 instead of adding a row,
    // while the radio becomes a new entry with quantity 1.
    EXPECT_EQ(possessions.Items(0)->Quantity, 2);
    EXPECT_EQ(possessions.Items(1)->PossessionCode, kRadio);
    EXPECT_EQ(possessions.Items(1)->Quantity, 1);
}

TEST_F(QuickPickCommandsTest, PickInTheSkillGroupEditorAppendsAMemberPerChosenSkill) {
    TfrmSkillGroups editor(*dm);
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    ASSERT_TRUE(editor.sbQuickPick->isEnabled());
    EXPECT_TRUE(whileModal<TfrmQuickPickSkills>([&] { QTest::mouseClick(editor.sbQuickPick, Qt::LeftButton); },
                                                [&](TfrmQuickPickSkills& d) {
                                                    choose(d, {"Axe (PA)", "Judo (PH)", "Axe (PA)"});
                                                    d.BitBtn1->click();
                                                }));
    QSqlQuery rows =
        dm->dbQIRO().select("SELECT GroupCode, SkillCode FROM skillgroupsitems ORDER BY Code");
    QList<QList<int>> members;
    while (rows.next())
        members << QList<int>{rows.value(0).toInt(), rows.value(1).toInt()};
    // Each chosen skill becomes one member of group 1 (Melee), in order and with the repeated Axe
    // kept.
    EXPECT_EQ(members, (QList<QList<int>>{{1, kAxe}, {1, kJudo}, {1, kAxe}}));
}

} // namespace quick_pick_commands_test
