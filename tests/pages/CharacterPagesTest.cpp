#include "pages/CharacterPages.h"

#include "FakeServices.h"
#include "SettingBuilder.h"
#include "TempDataFolder.h"
#include "datastore/TDM1.h"
#include "shell/StartCreations.h"
#include "shell/TfrmMain.h"

#include <gtest/gtest.h>

// The main window the start creates over the pages library: every tab has its page, and the window can open the
// user-values dialog.
TEST(CharacterPages, TheStartHandsTheMainWindowThePagesAndTheUserValuesDialog) {
    TempDataFolder home;
    FakeServices services;
    SettingBuilder().addSetting("Default", "Default");
    TDM1 dm;
    TDM1* const previous = DM1;
    DM1 = &dm;
    std::unique_ptr<QObject> created = StartCreations::createMainWindow(CharacterPages::library());
    DM1 = previous;
    auto* window = qobject_cast<TfrmMain*>(created.get());
    ASSERT_NE(window, nullptr);
    for (int tab = 0; tab < TfrmMain::PageCount; ++tab) {
        ASSERT_NE(window->Page(tab), nullptr) << tab;
        EXPECT_EQ(window->Page(tab)->objectName(), TfrmMain::pageName(tab));
    }
    EXPECT_TRUE(bool(window->ManageUserValues()));

    // Without the library the window has empty pages and no dialog.
    DM1 = &dm;
    std::unique_ptr<QObject> bare = StartCreations::createMainWindow();
    DM1 = previous;
    EXPECT_FALSE(bool(qobject_cast<TfrmMain*>(bare.get())->ManageUserValues()));
}
