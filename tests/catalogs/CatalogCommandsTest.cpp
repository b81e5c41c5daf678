/*
 * Drives the main window's catalog menu items through real key presses and action triggers, with
 * fake services answering the questions asked and fake choosers in their place. SetUp writes two
 * settings, opens the data module on them, builds the main window on it, connects the catalog
 * commands and waits until the window is active so that keystrokes reach it. Each test wraps a
 * trigger in whileModal with the modal form type it expects and, where given, a callback that
 * works that form. TearDown destroys the window before the data module it was built on.
 */
#include "FakeChoosers.h"
#include "FakeServices.h"
#include "SettingBuilder.h"
#include "TempDataFolder.h"
#include "TempProgramFolder.h"
#include "WhileModal.h"
#include "catalogs/CatalogsCommands.h"
#include "catalogs/TfrmCategoriesPossessions.h"
#include "catalogs/TfrmCtlgPossessions.h"
#include "catalogs/TfrmManageSettings.h"
#include "catalogs/TfrmSelectSetting.h"
#include "datastore/TDM1.h"
#include "datastore/platform/AppPaths.h"
#include "datastore/platform/IniFile.h"
#include "datastore/sql/Database.h"
#include "shell/TfrmMain.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The main window with the catalog commands, on the settings "Alpha" and "Default".
class CatalogCommands : public ::testing::Test {
protected:
    // The settings are written before the data module is made, because the module's open state is
    // checked straight after construction; a failed open stops the test here.
    void SetUp() override {
        SettingBuilder().addSetting("Alpha", "alpha").addSetting("Default", "Default");
        dm = std::make_unique<TDM1>();
        ASSERT_FALSE(dm->DatabaseOpenFailed);
        window = std::make_unique<TfrmMain>(*dm);
        // The commands are connected before the window is shown, so every test starts with the
        // catalog items wired.
        connectCatalogsCommands(*window);
        window->show();
        window->activateWindow();
        // Key clicks go to the active window, so without this wait the first F11 could be lost.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void TearDown() override {
        // The window was built on *dm and holds it, so the window is destroyed first.
        window.reset();
        dm.reset();
    }
    // Declared before dm and window so the temporary folders and fakes outlive them: members are
    // destroyed in reverse order.
    TempDataFolder home;
    TempProgramFolder program;
    FakeServices services;
    FakeChoosers choosers;
    std::unique_ptr<TDM1> dm;
    std::unique_ptr<TfrmMain> window;
};

TEST_F(CatalogCommands, F11ChoosesTheStartSettingAndClosesQiroWhenTheUserSaysSo) {
    ASSERT_TRUE(window->Item("Select1")->isEnabled());
    ASSERT_TRUE(window->Item("Manage1")->isEnabled());
    const auto chooseAlpha = [](TfrmSelectSetting& select) {
        select.cboSetting->setCurrentIndex(select.cboSetting->findText("Alpha"));
        select.btnSelect->click();
    };
    // The first round answers No to the question after the choice, and the window stays visible;
    // the second round answers Yes and the window is hidden.
    services.answerNext(Services::Button::No);
    EXPECT_TRUE(whileModal<TfrmSelectSetting>([this] { QTest::keyClick(window.get(), Qt::Key_F11); }, chooseAlpha));
    // The chosen setting is written as the start setting whatever the answer.
    EXPECT_EQ(IniFile::forBasePath(IniBasePath).readString("Settings", "Start"), "Alpha");
    EXPECT_TRUE(window->isVisible());

    // The modal dialog took activation, so the window must be made active again before the second
    // F11.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    services.answerNext(Services::Button::Yes);
    EXPECT_TRUE(whileModal<TfrmSelectSetting>([this] { QTest::keyClick(window.get(), Qt::Key_F11); }, chooseAlpha));
    EXPECT_FALSE(window->isVisible());
}

TEST_F(CatalogCommands, ManageOpensTheSettingsList) {
    EXPECT_TRUE(whileModal<TfrmManageSettings>([this] { window->Item("Manage1")->trigger(); }));
}

TEST_F(CatalogCommands, ThePossessionItemsOpenTheirEditorsWithTheAutoHidePreference) {
    // One possession row gives the editor data to show; the count of visible groups is then
    // checked with the preference on and off.
    dm->dbQIRO().insertRows("possessions", {"Code", "Name", "ItemType"}, {{1, "Rope", 4}});
    // Each pass sets the preference before triggering the item, so the editor opens with the
    // current value.
    for (const bool autoHide : {true, false}) {
        SCOPED_TRACE(autoHide);
        MainPreferences preferences = window->Preferences();
        preferences.AutoHidePossessionItems = autoHide;
        window->SetPreferences(preferences);
        ASSERT_TRUE(window->Item("ArmorsWeaponsPossessions1")->isEnabled());
        QStringList visible;
        EXPECT_TRUE(whileModal<TfrmCtlgPossessions>([this] { window->Item("ArmorsWeaponsPossessions1")->trigger(); },
                                                    [&visible](TfrmCtlgPossessions& editor) {
                                                        visible = editor.visibleGroups();
                                                        editor.close();
                                                    }));
        // Other equipment shows no hideable group while the preference is on.
        EXPECT_EQ(visible.size(), autoHide ? 0 : 23);
    }
    // The categories item opens its own editor as a modal form.
    EXPECT_TRUE(whileModal<TfrmCategoriesPossessions>(
        [this] { window->Item("ArmorsWeaponsPossessionsCategories1")->trigger(); }));
}

} // namespace
