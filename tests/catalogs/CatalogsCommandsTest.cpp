/*
 * Checks that connectCatalogsCommands wires the Catalogs and Tools menu items of the main window
 * to their editors and reference windows. Each test builds the main window over a data module
 * opened from a generated setting, triggers each item, and closes whatever window it opens. The
 * catalog test closes windows from a timer, while the tools test uses whileModal.
 */
#include "catalogs/CatalogsCommands.h"
#include "FakeServices.h"
#include "SettingBuilder.h"
#include "TempDataFolder.h"
#include "TempProgramFolder.h"
#include "WhileModal.h"
#include "catalogs/TfrmAttributes.h"
#include "datastore/TDM1.h"
#include "shell/TfrmMain.h"

#include <QAction>
#include <QDialog>
#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

class CatalogsCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        SettingBuilder()
            .addSetting("Default", "Default")
            .addRows("Default", "pcinfo", {"Code", "Name", "ST", "DX", "IQ", "HT", "PointTotal", "RaceCode"},
                     {{1, "Sir Rupert", 10, 10, 10, 10, 100, -1}})
            .addRows("Default", "skills", {"Code", "Name", "CategoryCode", "Type"}, {{10, "Axe", 1, "PA"}});
        // The data module is also published through the global DM1 and must open without failing
        // before any window is built.
        dm = std::make_unique<TDM1>();
        ASSERT_FALSE(dm->DatabaseOpenFailed);
        DM1 = dm.get();
    }
    void TearDown() override {
        // The window is destroyed first because it was built over the data module; DM1 is cleared
        // before that module is freed.
        window.reset();
        DM1 = nullptr;
        dm.reset();
    }

    TempProgramFolder program;
    TempDataFolder home;
    FakeServices services;
    std::unique_ptr<TDM1> dm;
    std::unique_ptr<TfrmMain> window;
};

} // namespace

TEST_F(CatalogsCommandsTest, TheCatalogsItemsOpenTheirEditorsModally) {
    window = std::make_unique<TfrmMain>(*dm);
    connectCatalogsCommands(*window);
    struct Case {
        const char* item;
        const char* caption;
        const char* form;
    };
    const Case cases[] = {
        {"Skills1", "&Skills", "frmCtlgSkills"},
        {"SkillCategories1", "S&kill Categories", "frmCategoriesSkills"},
        {"AdvantagesDisadvantages1", "&Advantages/Disadvantages", "frmCtlgAdvDisad"},
        {"AdvantageDisadvantageCategories1", "A&dvantage/Disadvantage Categories", "frmCategoriesAdvDisad"},
        {"SkillGroups1", "Skill &Groups", "frmSkillGroups"},
        {"AdvantageDisadvantageGroups1", "Advantage/Disadvantage Groups", "frmAdvDisadGroups"},
        {"Quirks1", "Quirks", "frmCtlgQuirks"},
        {"EnhancementsLimitations1", "&Enhancements/Limitations", "frmEnhLimits"},
        {"SourceBooks1", "S&ource Books", "frmCtlgSources"},
        {"Userdefinedvalues1", "&User-defined values", "frmCtlgUserValues"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        QAction* item = window->findChild<QAction*>(c.item);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text(), c.caption);
        EXPECT_TRUE(window->Catalogs1->actions().contains(item));
        QString shown;
        QTimer closer;
        // The timer fires every 10 ms during the modal loop that trigger starts. The first time
        // the editor is found visible, it records the editor's name, plus " (not modal)" if it is
        // not modal, and closes it. The equality check below therefore covers both the form and
        // its modality.
        QObject::connect(&closer, &QTimer::timeout, [&] {
            // The group editors are dialogs of their own, not built on the catalog base form.
            auto* editor = window->findChild<QDialog*>(c.form);
            if (!editor || !editor->isVisible())
                return;
            shown = editor->objectName() + (editor->isModal() ? "" : " (not modal)");
            editor->close();
        });
        closer.start(10);
        // A modal editor blocks here until the timer closes it.
        item->trigger();
        EXPECT_EQ(shown, c.form);
        // Freed once closed.
        EXPECT_EQ(window->findChild<QDialog*>(c.form), nullptr);
    }
}

TEST_F(CatalogsCommandsTest, TheToolsItemsOpenTheReferenceWindows) {
    // The abbreviations window reads this list from the program folder.
    program.write("Abbrevs.List", "CR=VEXAL Core Rules\r\n");
    window = std::make_unique<TfrmMain>(*dm);
    const char* items[] = {"QuickSourceAbbreviations1", "AttributeCostsTables1", "SkillCostsTables1"};
    // Disabled until the catalogs connect them.
    for (const char* item : items)
        EXPECT_FALSE(window->Item(item)->isEnabled()) << item;
    connectCatalogsCommands(*window);
    struct Case {
        const char* item;
        const char* caption;
        const char* form;
    };
    const Case cases[] = {{"QuickSourceAbbreviations1", "Quick Source Abbreviations", "frmSourceCodes"},
                          {"AttributeCostsTables1", "Attribute Costs Tables", "frmAttributeCosts"},
                          {"SkillCostsTables1", "Skill Costs Tables", "frmSkillCosts"}};
    QStringList toolsItems;
    for (QAction* action : window->Tools1->actions())
        toolsItems << action->objectName();
    const qsizetype abbreviations = toolsItems.indexOf("QuickSourceAbbreviations1");
    ASSERT_GE(abbreviations, 0);
    // The three items must sit together and in this order in the Tools menu, starting at Quick
    // Source Abbreviations.
    EXPECT_EQ(toolsItems.mid(abbreviations, 3), QStringList({items[0], items[1], items[2]}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        QAction* item = window->Item(c.item);
        EXPECT_TRUE(item->isEnabled());
        EXPECT_EQ(item->text(), c.caption);
        QString shown;
        // The item is triggered, and the dialog that comes up modally is recorded and rejected.
        // came is false if no modal dialog appeared.
        const bool came = whileModal<QDialog>([item] { item->trigger(); },
                                              [&](QDialog& dialog) {
                                                  shown = dialog.objectName();
                                                  dialog.reject();
                                              });
        EXPECT_TRUE(came);
        EXPECT_EQ(shown, c.form);
    }
    EXPECT_EQ(window->Item("QuickSourceAbbreviations1")->shortcut(), QKeySequence("Ctrl+Alt+C"));
    // None of the windows reported an error through the services.
    EXPECT_TRUE(services.messages().isEmpty());
}
