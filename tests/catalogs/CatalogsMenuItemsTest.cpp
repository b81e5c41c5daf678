/*
 * Checks that each item in the main window's Catalogs menu, once the catalog commands are
 * connected, has its caption, belongs to the Catalogs menu and opens its editor as a modal dialog
 * that no longer exists after it closes. The fixture writes a default setting, opens the data
 * module and exposes it through the global DM1 for the code under test. Tear-down runs in the
 * reverse order.
 */
#include "FakeServices.h"
#include "SettingBuilder.h"
#include "TempDataFolder.h"
#include "TempProgramFolder.h"
#include "catalogs/CatalogsCommands.h"
#include "datastore/TDM1.h"
#include "shell/TfrmMain.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

class CatalogsMenuItemsTest : public ::testing::Test {
protected:
    // The setting must exist before the data module is built. A failed open stops here, before DM1
    // is set to the module.
    void SetUp() override {
        SettingBuilder().addSetting("Default", "Default");
        dm = std::make_unique<TDM1>();
        ASSERT_FALSE(dm->DatabaseOpenFailed);
        DM1 = dm.get();
    }
    // The window was built on the data module, so it goes first. DM1 is cleared before the module
    // is destroyed so that it never points at a freed module.
    void TearDown() override {
        window.reset();
        DM1 = nullptr;
        dm.reset();
    }

    // These folders and the fake services are declared before the module and the window, so they
    // are destroyed after both.
    TempProgramFolder program;
    TempDataFolder home;
    FakeServices services;
    std::unique_ptr<TDM1> dm;
    std::unique_ptr<TfrmMain> window;
};

} // namespace

TEST_F(CatalogsMenuItemsTest, TheItemsOpenTheirEditorsModallyAndFreeThemAfterwards) {
    window = std::make_unique<TfrmMain>(*dm);
    connectCatalogsCommands(*window);
    struct Case {
        const char* item;
        const char* caption;
        const char* form;
    };
    const Case cases[] = {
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
        // trigger() blocks while the modal dialog runs, so a repeating timer closes the dialog
        // from inside its event loop and records the dialog's object name. Ticks that come before
        // a visible modal dialog exists do nothing.
        QObject::connect(&closer, &QTimer::timeout, [&] {
            auto* editor = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!editor || !editor->isVisible())
                return;
            shown = editor->objectName();
            editor->close();
        });
        closer.start(10);
        item->trigger();
        EXPECT_EQ(shown, c.form);
        // Freed once closed.
        EXPECT_EQ(window->findChild<QDialog*>(c.form), nullptr);
    }
}
