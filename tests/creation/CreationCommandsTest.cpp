/*
 * Builds the real main window through StartCreations with the creation commands connected. It
 * checks that the basic info page's template options button follows the character's template flag.
 * DM1 points at the test's data module only while the window is built, and is put back straight
 * away. A new template chosen in the New dialog turns the button on, and the options dialog it
 * opens shows the character's name. Clicking the template box off turns the button off again.
 */
#include "creation/CreationCommands.h"

#include "FakeServices.h"
#include "SettingBuilder.h"
#include "TempDataFolder.h"
#include "WhileModal.h"
#include "creation/TfrmNew.h"
#include "creation/TfrmTemplateOptions.h"
#include "datastore/TDM1.h"
#include "model/TPC.h"
#include "pages/CharacterPages.h"
#include "pages/TfrmBasicInfo.h"
#include "shell/StartCreations.h"
#include "shell/TfrmMain.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <gtest/gtest.h>

// The program's main window with the real pages: the basic page's "Options" button opens the template options of a
// template only, and "Create New..." with "Create New Template" leads there.
TEST(CreationCommands, TheOptionsButtonOpensTheTemplateOptionsOfATemplate) {
    TempDataFolder home;
    FakeServices services;
    SettingBuilder().addSetting("Default", "Default");
    TDM1 dm;
    TDM1* const previous = DM1;
    DM1 = &dm;
    std::unique_ptr<QObject> created =
        StartCreations::createMainWindow(CharacterPages::library(), {&connectCreationCommands});
    DM1 = previous;
    auto* window = qobject_cast<TfrmMain*>(created.get());
    ASSERT_NE(window, nullptr);
    auto* basic = qobject_cast<TfrmBasicInfo*>(window->Page(TfrmMain::BasicInfoPage));
    ASSERT_NE(basic, nullptr);
    EXPECT_TRUE(window->HasCommand("SetTemplateOptions1"));
    EXPECT_FALSE(basic->mbTemplateOptions->isEnabled());

    EXPECT_TRUE(whileModal<TfrmNew>([&] { window->RunItem("New1"); }, [](TfrmNew& d) {
        d.rbTemplate->setChecked(true);
        d.bbOk->click();
    }));
    EXPECT_TRUE(window->PC().UseAsTemplate);
    EXPECT_TRUE(basic->cbTemplate->isChecked());
    EXPECT_TRUE(basic->mbTemplateOptions->isEnabled());
    // The name is set after the button comes on, and the options dialog shows it when it opens.
    window->PC().Name = "Scout";
    QString name;
    EXPECT_TRUE(whileModal<TfrmTemplateOptions>([&] { basic->mbTemplateOptions->click(); },
                                                [&](TfrmTemplateOptions& options) {
                                                    name = options.lblTemplateName->text();
                                                    options.btnClose->click();
                                                }));
    EXPECT_EQ(name, "Scout");

    // Not on a template.
    basic->cbTemplate->click();
    EXPECT_FALSE(window->PC().UseAsTemplate);
    EXPECT_FALSE(basic->mbTemplateOptions->isEnabled());
}
