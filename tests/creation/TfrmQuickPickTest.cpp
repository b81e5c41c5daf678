/*
 * Tests the quick pick dialogs for skills, possessions and advantages against a setting built in
 * SetUp, with a temporary data folder for remembered selections and pick-set files, fake services
 * that record messages and answer questions, and fake choosers that answer file dialogs. Each test
 * makes a dialog, opens it so its keys reach it, then works its filters, check marks, refresh,
 * choose and remove keys, OK and Cancel, and reads the lists or the files.
 * TfrmQuickPick::ResetFirstUse resets state shared across openings; the tests call it to start as
 * a new run, since what is remembered depends on it.
 */
#include "creation/TfrmQuickPick.h"

#include "FakeChoosers.h"
#include "FakeServices.h"
#include "QStringPrinting.h"
#include "SettingBuilder.h"
#include "TempDataFolder.h"
#include "WhileModal.h"
#include "creation/QuickPickFiles.h"
#include "creation/TfrmQuickPickAdvDisads.h"
#include "creation/TfrmQuickPickPossessions.h"
#include "creation/TfrmQuickPickSkills.h"
#include "datastore/TDM1.h"
#include "datastore/sql/Database.h"
#include "shell/TfrmViewText.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace tfrm_quick_pick_test {

// Skill codes, named so the expected chosen codes read plainly.
constexpr int kJudo = 10;
constexpr int kAxe = 11;
constexpr int kFireball = 12;

// Skill categories named as the filters see them, two sources, three skills of "Combat" and "Spells: Fire", an
// advantage and two possessions.
class QuickPickDialog : public ::testing::Test {
protected:
    // Resets the shared first-use state first, so openings in earlier tests count for nothing. The
    // category names vary in case and wording for the filter tests. Axe is in both sources, so
    // unchecking one source still leaves it listed.
    void SetUp() override {
        TfrmQuickPick::ResetFirstUse();
        SettingBuilder()
            .addSetting("Default", "Default")
            .addRows("Default", "skillcategories", {"Code", "Name"},
                     {{1, "Spells: Fire"},
                      {2, "spells: water"},
                      {3, "Psi: ESP"},
                      {4, "Maneuver"},
                      {5, "maneuvers"},
                      {6, "Voodoo Rites"},
                      {7, "MAGICAL"},
                      {8, "Combat"},
                      {9, "Unarmed Combat"}})
            .addRows("Default", "sources", {"Code", "Name"}, {{1, "Core"}, {2, "Arms"}})
            .addRows("Default", "skills", {"Code", "Name", "CategoryCode", "Type"},
                     {{kJudo, "Judo", 8, "PA"}, {kAxe, "Axe", 8, "PA"}, {kFireball, "Fireball", 1, "MH"}})
            .addRows("Default", "skillsources", {"SkillCode", "SourceCode"},
                     {{kJudo, 1}, {kAxe, 1}, {kAxe, 2}, {kFireball, 2}})
            .addRows("Default", "advdisadcategories", {"Code", "Name"}, {{1, "Mental"}})
            .addRows("Default", "advdisad", {"Code", "Name", "CategoryCode", "InitCost"}, {{30, "Luck", 1, 15}})
            .addRows("Default", "possessioncategories", {"Code", "Type", "Name"}, {{1, 4, "Tools"}})
            .addRows("Default", "possessions", {"Code", "Name", "Category", "TechLevel"},
                     {{40, "Rope", 1, "1"}, {41, "Radio", 1, "7"}});
        dm = std::make_unique<TDM1>();
        // A failed open is fatal in SetUp, so the test body does not run.
        ASSERT_FALSE(dm->DatabaseOpenFailed);
    }

    // option is passed through to the dialog; the tests use 0, 1 and 2 for how its selections are
    // remembered. The categories are given in this order, and the dialog lists them in it.
    std::unique_ptr<TfrmQuickPickSkills> skills(int option = 0) {
        auto dialog = std::make_unique<TfrmQuickPickSkills>(*dm, option);
        dialog->addCategories({{"Spells: Fire", 1},
                               {"spells: water", 2},
                               {"Psi: ESP", 3},
                               {"Maneuver", 4},
                               {"maneuvers", 5},
                               {"Voodoo Rites", 6},
                               {"MAGICAL", 7},
                               {"Combat", 8},
                               {"Unarmed Combat", 9}});
        return dialog;
    }

    // Shown and active, so that its keys reach it.
    template <typename T> T& open(std::unique_ptr<T>& dialog) {
        dialog->show();
        dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        return *dialog;
    }

    static QStringList texts(const QListWidget* list) {
        QStringList found;
        for (int row = 0; row < list->count(); ++row)
            found << list->item(row)->text();
        return found;
    }

    // The texts of the checked entries, in list order.
    static QStringList checked(const QListWidget* list) {
        QStringList found;
        for (int row = 0; row < list->count(); ++row)
            if (list->item(row)->checkState() == Qt::Checked)
                found << list->item(row)->text();
        return found;
    }

    // An ASSERT failure here returns from this helper only; the calling test goes on but is marked
    // failed.
    static void check(QListWidget* list, const QString& text, bool on) {
        const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        found.first()->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }

    // Clears any other selection and makes the item both current and the only selected one.
    static void select(QListWidget* list, const QString& text) {
        const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        list->clearSelection();
        list->setCurrentItem(found.first());
        found.first()->setSelected(true);
    }

    // Members are destroyed in reverse order, so dm goes before the choosers, services and the
    // data folder.
    TempDataFolder home;
    FakeServices services;
    FakeChoosers choosers;
    std::unique_ptr<TDM1> dm;
};

TEST_F(QuickPickDialog, OpensWithEveryControlAndListsTheCheckedCategories) {
    auto dialog = skills();
    TfrmQuickPickSkills& d = open(dialog);
    EXPECT_EQ(d.windowTitle(), "Quick Pick - Skills");
    EXPECT_EQ(d.objectName(), "frmQuickPickSkills");
    // No minimize button, but a maximize button.
    EXPECT_FALSE(d.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(d.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(d.SpeedButton1->text(), "&Refresh (F5)");
    EXPECT_EQ(d.SpeedButton2->text(), "&Toggle All");
    EXPECT_EQ(d.SpeedButton4->text(), "Toggle &All");
    EXPECT_EQ(d.sbDetails->text(), "&View Details (F12)");
    EXPECT_EQ(d.Toggle1->shortcut(), QKeySequence(Qt::Key_F6));
    EXPECT_EQ(d.Refresh1->shortcut(), QKeySequence(Qt::Key_F5));
    EXPECT_EQ(d.ViewDetails1->shortcut(), QKeySequence(Qt::Key_F12));
    EXPECT_EQ(d.lbCategories->selectionMode(), QAbstractItemView::ExtendedSelection);
    // The sources sorted by name, all checked; the categories in the caller's order.
    EXPECT_EQ(texts(d.lbSources), (QStringList{"Arms", "Core"}));
    EXPECT_EQ(checked(d.lbSources), (QStringList{"Arms", "Core"}));
    EXPECT_EQ(d.lbCategories->item(0)->text(), "Spells: Fire");
    EXPECT_EQ(d.lbCategories->item(0)->data(Qt::UserRole).toInt(), 1);
    // Showing refreshes.
    EXPECT_EQ(texts(d.lbItems), (QStringList{"Axe (PA)", "Fireball (MH)", "Judo (PA)"}));
    // The item data holds the skill code; Axe comes first because the items are listed by name.
    EXPECT_EQ(d.lbItems->item(0)->data(Qt::UserRole).toInt(), kAxe);

    // Check marks take effect at the next refresh.
    check(d.lbSources, "Arms", false);
    // Unchecking a source changes nothing until the next refresh.
    EXPECT_EQ(d.lbItems->count(), 3);
    QTest::keyClick(&d, Qt::Key_F5);
    EXPECT_EQ(texts(d.lbItems), (QStringList{"Axe (PA)", "Judo (PA)"}));
}

TEST_F(QuickPickDialog, EachFilterChecksExactlyTheCategoriesItNames) {
    struct FilterCase {
        Qt::Key key;
        QStringList expected;
    };
    // Each Ctrl key and the categories it leaves checked. A key replaces the check marks rather
    // than adding to them, since each case lists only its own. E and W check none of this
    // setting's categories.
    const FilterCase cases[] = {
        {Qt::Key_O, {"spells: water", "maneuvers", "Combat", "Unarmed Combat"}},
        {Qt::Key_M, {"Maneuver"}},
        {Qt::Key_S, {"Spells: Fire"}},
        {Qt::Key_P, {"Psi: ESP"}},
        {Qt::Key_E, {}},
        {Qt::Key_W, {}},
        {Qt::Key_V, {"Voodoo Rites"}},
    };
    auto dialog = skills();
    TfrmQuickPickSkills& d = open(dialog);
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key).toString().toStdString());
        QTest::keyClick(&d, c.key, Qt::ControlModifier);
        EXPECT_EQ(checked(d.lbCategories), c.expected);
    }
    // And each refreshes: Ctrl+S lists the spells only.
    QTest::keyClick(&d, Qt::Key_S, Qt::ControlModifier);
    // The filter also refreshed the items: only Fireball is in the "Spells: Fire" category.
    EXPECT_EQ(texts(d.lbItems), QStringList{"Fireball (MH)"});
    // Passes can also be called directly, with a filter and a category name.
    EXPECT_TRUE(TfrmQuickPickSkills::Passes(TfrmQuickPickSkills::CategoryFilter::Elixirs, "ELIXIR"));
    EXPECT_TRUE(TfrmQuickPickSkills::Passes(TfrmQuickPickSkills::CategoryFilter::SuperPowers, "super power"));
    EXPECT_FALSE(TfrmQuickPickSkills::Passes(TfrmQuickPickSkills::CategoryFilter::Ordinary, "esoteric"));
}

TEST_F(QuickPickDialog, ToggleAllFollowsTheFirstEntryAndF6FlipsTheSelected) {
    auto dialog = skills();
    TfrmQuickPickSkills& d = open(dialog);
    // The first checked: all unchecked; then all checked.
    QTest::mouseClick(d.SpeedButton2, Qt::LeftButton);
    EXPECT_EQ(checked(d.lbCategories), QStringList());
    // With the first entry now unchecked, the next click checks all nine.
    check(d.lbCategories, "Combat", false);
    QTest::mouseClick(d.SpeedButton2, Qt::LeftButton);
    EXPECT_EQ(checked(d.lbCategories).size(), 9);
    // The popup's "Toggle All" acts on the categories; the button under the sources on the sources.
    d.ToggleAll1->trigger();
    EXPECT_EQ(checked(d.lbCategories), QStringList());
    EXPECT_EQ(checked(d.lbSources).size(), 2);
    QTest::mouseClick(d.SpeedButton4, Qt::LeftButton);
    EXPECT_EQ(checked(d.lbSources), QStringList());

    // F6 flips the selected entries of the focused check list and unselects them.
    d.lbCategories->setFocus();
    d.lbCategories->clearSelection();
    d.lbCategories->item(0)->setSelected(true);
    d.lbCategories->item(3)->setSelected(true);
    // Entries 0 and 3 were unchecked, so F6 checks them and then clears the selection.
    QTest::keyClick(&d, Qt::Key_F6);
    EXPECT_EQ(checked(d.lbCategories), (QStringList{"Spells: Fire", "Maneuver"}));
    EXPECT_TRUE(d.lbCategories->selectedItems().isEmpty());
    // Not with the focus elsewhere.
    d.lbCategories->item(0)->setSelected(true);
    d.lbChosen->setFocus();
    // With the chosen list focused, F6 leaves the category check marks alone.
    QTest::keyClick(&d, Qt::Key_F6);
    EXPECT_EQ(checked(d.lbCategories), (QStringList{"Spells: Fire", "Maneuver"}));
    // A double click on a category flips it.
    Q_EMIT d.lbCategories->itemDoubleClicked(d.lbCategories->item(8));
    EXPECT_EQ(checked(d.lbCategories), (QStringList{"Spells: Fire", "Maneuver", "Unarmed Combat"}));
}

TEST_F(QuickPickDialog, SpaceAndDoubleClickChooseAndDeleteRemoves) {
    auto dialog = skills();
    TfrmQuickPickSkills& d = open(dialog);
    // Entering the items selects the first.
    d.lbChosen->setFocus();
    d.lbItems->clearSelection();
    d.lbItems->setFocus();
    ASSERT_EQ(d.lbItems->selectedItems().size(), 1);
    EXPECT_EQ(d.lbItems->selectedItems().first()->text(), "Axe (PA)");
    // Space adds the selected item; the chosen list accepts the same item twice.
    QTest::keyClick(d.lbItems, Qt::Key_Space);
    select(d.lbItems, "Judo (PA)");
    Q_EMIT d.lbItems->itemDoubleClicked(d.lbItems->currentItem());
    QTest::keyClick(d.lbItems, Qt::Key_Space);
    EXPECT_EQ(texts(d.lbChosen), (QStringList{"Axe (PA)", "Judo (PA)", "Judo (PA)"}));

    d.lbChosen->setFocus();
    d.lbChosen->setCurrentRow(1);
    // Delete removes the current row, one of the two Judo entries.
    QTest::keyClick(d.lbChosen, Qt::Key_Delete);
    EXPECT_EQ(texts(d.lbChosen), (QStringList{"Axe (PA)", "Judo (PA)"}));
    QTest::mouseClick(d.BitBtn1, Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // The codes come in the chosen list's order.
    EXPECT_EQ(d.ChosenCodes(), (QList<int>{kAxe, kJudo}));
    EXPECT_TRUE(services.messages().isEmpty());
}

TEST_F(QuickPickDialog, OkWithNothingChosenOffersTheSelectedItem) {
    // The question names the text of the selected item.
    const QString question = "No items picked.  Do you wish to pick \"Judo (PA)\"?";
    for (const Services::Button answer : {Services::Button::Yes, Services::Button::No}) {
        SCOPED_TRACE(answer == Services::Button::Yes ? "Yes" : "No");
        // Calls are cleared each round, so messages hold only this round's question.
        services.calls.clear();
        auto dialog = skills();
        TfrmQuickPickSkills& d = open(dialog);
        select(d.lbItems, "Judo (PA)");
        services.answerNext(answer);
        QTest::mouseClick(d.BitBtn1, Qt::LeftButton);
        EXPECT_EQ(services.messages(), QStringList{question});
        EXPECT_EQ(d.result(), QDialog::Accepted);
        // The dialog is accepted either way; only Yes adds the selected item.
        EXPECT_EQ(d.ChosenCodes(), answer == Services::Button::Yes ? QList<int>{kJudo} : QList<int>());
    }
    // Nothing selected: no question, nothing chosen.
    services.calls.clear();
    auto dialog = skills();
    TfrmQuickPickSkills& d = open(dialog);
    d.lbItems->clearSelection();
    QTest::mouseClick(d.BitBtn1, Qt::LeftButton);
    EXPECT_TRUE(services.messages().isEmpty());
    EXPECT_EQ(d.ChosenCodes(), QList<int>());
}

TEST_F(QuickPickDialog, PickSetsAreSavedAndLoadedByName) {
    auto dialog = skills();
    TfrmQuickPickSkills& d = open(dialog);
    // Ctrl+M leaves only Maneuver checked; Combat is added and Core unchecked by hand.
    QTest::keyClick(&d, Qt::Key_M, Qt::ControlModifier);
    check(d.lbCategories, "Combat", true);
    check(d.lbSources, "Core", false);
    // The answer is queued before Save, which asks the chooser for a file to save to.
    choosers.answerFileNext(home.file("QuickPick/Fighter.qps"));
    QTest::mouseClick(d.btnSave, Qt::LeftButton);
    ASSERT_EQ(choosers.calls.size(), 1);
    const Choosers::FileRequest& request = choosers.calls[0].request;
    EXPECT_EQ(choosers.calls[0].what, "saveFile");
    // The request starts in the QuickPick folder and offers only the .qps filter and suffix.
    EXPECT_EQ(request.folder, home.file("QuickPick/"));
    EXPECT_EQ(request.filters, QStringList{"Skills Quick Pick (*.qps)"});
    EXPECT_EQ(request.defaultSuffix, "qps");
    const QuickPickFiles::PickSet saved = QuickPickFiles::loadPickSet(home.file("QuickPick/Fighter.qps"));
    // Only the checked entries are saved, in list order.
    EXPECT_EQ(saved.categories, (QStringList{"Maneuver", "Combat"}));
    EXPECT_EQ(saved.sources, QStringList{"Arms"});

    // "Unarmed Combat" checks that category only; the sources key missing checks none.
    home.write("QuickPick/Unarmed.qps", "[Checked]\r\nCategories=Unarmed Combat|\r\n");
    choosers.answerFileNext(home.file("QuickPick/Unarmed.qps"));
    QTest::mouseClick(d.btnLoad, Qt::LeftButton);
    EXPECT_EQ(choosers.calls.last().what, "openFile");
    EXPECT_EQ(checked(d.lbCategories), QStringList{"Unarmed Combat"});
    EXPECT_EQ(checked(d.lbSources), QStringList());

    // Load refreshes, also when cancelled.
    choosers.answerFileNext(home.file("QuickPick/Fighter.qps"));
    QTest::mouseClick(d.btnLoad, Qt::LeftButton);
    EXPECT_EQ(texts(d.lbItems), QStringList{"Axe (PA)"});
    // Core is checked again by hand; the next load has no answer queued and must still refresh,
    // this time with Core in.
    check(d.lbSources, "Core", true);
    QTest::mouseClick(d.btnLoad, Qt::LeftButton);
    EXPECT_EQ(texts(d.lbItems), (QStringList{"Axe (PA)", "Judo (PA)"}));
}

TEST_F(QuickPickDialog, RemembersTheSelectionsAsThePreferenceSays) {
    struct RememberCase {
        int option;
        bool secondOpeningRestores;
        bool newRunRestores;
    };
    // Option 0 remembers nothing, option 1 remembers within a run, and option 2 also across runs.
    const RememberCase cases[] = {{0, false, false}, {1, true, false}, {2, true, true}};
    const QString categories = QuickPickFiles::categoriesFile(QuickPickChooser::Catalog::Skills);
    for (const RememberCase& c : cases) {
        SCOPED_TRACE(c.option);
        TfrmQuickPick::ResetFirstUse();
        // Clears what was remembered for the skills catalogue, so each case starts alike.
        QuickPickFiles::forget(QuickPickChooser::Catalog::Skills);
        // Opens a dialog, returns the category check marks it came up with before any work, then
        // presses OK (BitBtn1) or Cancel (BitBtn2).
        const auto openedWith = [&](bool accept, const std::function<void(TfrmQuickPickSkills&)>& work) {
            auto dialog = skills(c.option);
            TfrmQuickPickSkills& d = open(dialog);
            const QStringList seen = checked(d.lbCategories);
            if (work)
                work(d);
            accept ? d.BitBtn1->click() : d.BitBtn2->click();
            return seen;
        };
        const auto uncheckCombat = [&](TfrmQuickPickSkills& d) {
            check(d.lbCategories, "Combat", false);
            check(d.lbSources, "Arms", false);
        };
        // The first opening has all nine categories checked; Combat and Arms are then unchecked
        // and OK pressed.
        EXPECT_EQ(openedWith(true, uncheckCombat).size(), 9);
        // After OK the categories file exists for options 1 and 2.
        EXPECT_EQ(QFile::exists(categories), c.option != 0);
        const QStringList second = openedWith(false, {});
        EXPECT_EQ(second.contains("Combat"), !c.secondOpeningRestores);
        // Resetting the first-use state acts as a new run.
        TfrmQuickPick::ResetFirstUse();
        const QStringList newRun = openedWith(false, {});
        EXPECT_EQ(newRun.contains("Combat"), !c.newRunRestores);
        // After the new run's opening, the categories file is left only for option 2.
        EXPECT_EQ(QFile::exists(categories), c.option == 2);
    }

    // Cancel leaves the files as they were.
    TfrmQuickPick::ResetFirstUse();
    QuickPickFiles::forget(QuickPickChooser::Catalog::Skills);
    // A categories file holding code 8, so Combat alone comes up checked.
    home.write("BuyManySkillsCat.txt", "8\r\n");
    auto dialog = skills(2);
    TfrmQuickPickSkills& d = open(dialog);
    EXPECT_EQ(checked(d.lbCategories), QStringList{"Combat"});
    EXPECT_EQ(checked(d.lbSources), (QStringList{"Arms", "Core"}));
    check(d.lbCategories, "MAGICAL", true);
    d.BitBtn2->click();
    EXPECT_EQ(home.read("BuyManySkillsCat.txt"), "8\r\n");
}

TEST_F(QuickPickDialog, TheUsersCheckMarksOutliveTheDetailsViewer) {
    // Category codes 8 and 1, with a line between them that is no number.
    home.write("BuyManySkillsCat.txt", "8\r\nbad\r\n1\r\n");
    auto dialog = skills(2);
    TfrmQuickPickSkills& d = open(dialog);
    // The line that is no number is skipped.
    EXPECT_EQ(checked(d.lbCategories), (QStringList{"Spells: Fire", "Combat"}));
    check(d.lbCategories, "Spells: Fire", false);
    // The details are those of the selected item.
    select(d.lbItems, "Judo (PA)");
    QString title;
    QStringList lines;
    // F12 opens the viewer modally; the handler reads its title and lines, then closes it.
    EXPECT_TRUE(whileModal<TfrmViewText>([&] { QTest::keyClick(&d, Qt::Key_F12); },
                                         [&](TfrmViewText& viewer) {
                                             title = viewer.windowTitle();
                                             lines = viewer.lines();
                                             viewer.close();
                                         }));
    EXPECT_EQ(title, "Specifications");
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.first(), "Judo (PA)");
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    // The check marks stay as the user left them: Spells: Fire is still unchecked after the viewer
    // closes.
    EXPECT_EQ(checked(d.lbCategories), QStringList{"Combat"});
}

TEST_F(QuickPickDialog, TheTechLevelRangeStartsAroundTheCharactersLevel) {
    struct RangeCase {
        int techLevel;
        int from;
        int to;
    };
    // For levels 0 to 16 the range runs from one below to one above, clamped to 0 and 16: 7 gives
    // 6 to 8, and 0 gives 0 to 1. Levels outside that, like 17 and -1, give 0 to 7.
    for (const RangeCase& c : {RangeCase{0, 0, 1}, RangeCase{7, 6, 8}, RangeCase{16, 15, 16}, RangeCase{17, 0, 7},
                               RangeCase{-1, 0, 7}}) {
        SCOPED_TRACE(c.techLevel);
        TfrmQuickPickPossessions d(*dm, 0, c.techLevel);
        EXPECT_EQ(d.icTLfrom->currentIndex(), c.from);
        EXPECT_EQ(d.icTLto->currentIndex(), c.to);
        // Seventeen entries, one for each level from 0 to 16.
        EXPECT_EQ(d.icTLfrom->count(), 17);
        EXPECT_FALSE(d.cbUseTL->isChecked());
    }
    TfrmQuickPickPossessions d(*dm, 0, 16);
    // The last entry stands for level 16 and above.
    EXPECT_TRUE(d.icTLto->currentText().startsWith("16+"));
}

TEST_F(QuickPickDialog, ThePossessionsDialogFiltersByTechLevelAndRemembersTheRange) {
    const auto openPossessions = [&](int option) {
        auto dialog = std::make_unique<TfrmQuickPickPossessions>(*dm, option, 1);
        dialog->addCategories({{"Tools", 1, true}});
        return dialog;
    };
    auto dialog = openPossessions(2);
    TfrmQuickPickPossessions& d = open(dialog);
    EXPECT_EQ(d.windowTitle(), "Quick Pick - Possessions");
    // Each item shows its tech level in brackets, and the items are listed by name.
    EXPECT_EQ(texts(d.lbItems), (QStringList{"Radio (7)", "Rope (1)"}));
    d.cbUseTL->setChecked(true);
    QTest::keyClick(&d, Qt::Key_F5);
    // For tech level 1 the range is 0 to 2, so only Rope (1) passes once the range is used.
    EXPECT_EQ(texts(d.lbItems), QStringList{"Rope (1)"});
    // The range end changes to index 9; OK then writes the tech-level file.
    d.icTLto->setCurrentIndex(9);
    d.BitBtn1->click();
    EXPECT_TRUE(QFile::exists(home.file("BuyManyPossessionsTL.txt")));

    auto again = openPossessions(2);
    TfrmQuickPickPossessions& e = open(again);
    EXPECT_TRUE(e.cbUseTL->isChecked());
    EXPECT_EQ(e.icTLfrom->currentIndex(), 0);
    EXPECT_EQ(e.icTLto->currentIndex(), 9);
    // The restored range 0 to 9 lets Radio (7) back in.
    EXPECT_EQ(texts(e.lbItems), (QStringList{"Radio (7)", "Rope (1)"}));
    e.BitBtn2->click();

    // A text that is no tech-level line leaves its combo as it was.
    home.write("BuyManyPossessionsTL.txt", "[TL]\r\nEnabled=0\r\nFrom=99 Nowhere\r\nTo=3   Medieval\r\n");
    auto third = openPossessions(2);
    TfrmQuickPickPossessions& f = open(third);
    // Enabled=0 unchecks the box; both combos keep the values they get for tech level 1, which are
    // 0 and 2.
    EXPECT_FALSE(f.cbUseTL->isChecked());
    EXPECT_EQ(f.icTLfrom->currentIndex(), 0);
    EXPECT_EQ(f.icTLto->currentIndex(), 2);
}

TEST_F(QuickPickDialog, AFailingQueryEmptiesTheListAndIsLogged) {
    auto dialog = std::make_unique<TfrmQuickPickAdvDisads>(*dm, 0);
    dialog->addCategories({{"Mental", 1, true}});
    TfrmQuickPickAdvDisads& d = open(dialog);
    EXPECT_EQ(d.windowTitle(), "Quick Pick - Adv./Disadv.");
    EXPECT_EQ(texts(d.lbItems), QStringList{"Luck (15)"});
    // Dropping the table makes the next refresh's query fail.
    dm->dbQIRO().exec("DROP TABLE advdisadsources");
    check(d.lbSources, "Arms", false);
    QTest::keyClick(&d, Qt::Key_F5);
    // The failed query leaves the list empty, is written to ErrorLog.txt in the data folder, and
    // shows no message.
    EXPECT_EQ(d.lbItems->count(), 0);
    EXPECT_TRUE(home.read("ErrorLog.txt").toLower().contains("advdisadsources")) << home.read("ErrorLog.txt").toStdString();
    EXPECT_TRUE(services.messages().isEmpty());
}

} // namespace tfrm_quick_pick_test
