/*
 * Drives the template pick-choice dialog through its modal Choose call, on a setting with two
 * advantages and one skill, and checks the labels, rows and running total it shows for count lines
 * and for point lines. SetUp builds the setting and a character that holds those entries. The
 * choose helper parses a template line into a TemplatePickChoice and runs the dialog over it,
 * while a polling timer acts on the dialog once it becomes the active modal widget. Every choose
 * call in a test reuses one dialog and one character, so the last test checks that nothing carries
 * over from one line to the next.
 */
#include "FakeServices.h"
#include "SettingBuilder.h"
#include "TempDataFolder.h"
#include "TempProgramFolder.h"
#include "creation/TemplatePickChoice.h"
#include "creation/TfrmTemplatePickChoice.h"
#include "datastore/TDM1.h"
#include "model/TPC.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

class PickChoiceDialog : public ::testing::Test {
protected:
    void SetUp() override {
        // The setting has one category per list: Alertness is multi-level with a base cost of 5,
        // Bad Temper is single-level at -10, and Guns is the only skill, so every row the dialog
        // can list comes from these codes.
        SettingBuilder()
            .addSetting("Default", "Default")
            .addRows("Default", "advdisadcategories", {"Code", "Name"}, {{1, "Traits"}})
            .addRows("Default", "advdisad", {"Code", "Name", "CategoryCode", "InitCost", "MultiLevel"},
                     {{10, "Alertness", 1, 5, true}, {40, "Bad Temper", 1, -10, false}})
            .addRows("Default", "skillcategories", {"Code", "Name"}, {{1, "Combat"}})
            .addRows("Default", "skills", {"Code", "Name", "CategoryCode", "Type"}, {{100, "Guns", 1, "PE"}});
        dm = std::make_unique<TDM1>();
        // Stops the test here if the data module could not open the setting just built, since
        // everything below reads from it.
        ASSERT_FALSE(dm->DatabaseOpenFailed);
        pc = std::make_unique<TPC>(*dm);
        // All three entries ignore defaults, modifiers and prerequisites, so their costs come only
        // from the catalog or from their custom cost; Bad Temper and the skill carry a custom
        // cost, which their rows show in brackets.
        pc->AdvDisads.Add(
            {.code = "10", .level = 1, .ignoreDefaults = true, .ignoreModifiers = true, .ignorePreRequisites = true});
        pc->AdvDisads.Add({.code = "40",
                           .level = 1,
                           .usesCustomCost = true,
                           .customCost = -10,
                           .ignoreDefaults = true,
                           .ignoreModifiers = true,
                           .ignorePreRequisites = true});
        pc->Skills.Add({.code = "100",
                        .description = "Pistol",
                        .level = 14,
                        .usesCustomCost = true,
                        .customCost = 2.6667f,
                        .ignoreDefaults = true,
                        .ignoreModifiers = true,
                        .ignorePreRequisites = true});
        // Clearing the flag lets the points test check that cancelling leaves the character
        // unmodified.
        pc->SetModified(false);
    }
    void TearDown() override {
        // The character is released before the data module it was constructed over.
        pc.reset();
        dm.reset();
    }

    // Shows the line in the dialog, runs `act` on the open dialog, and returns what Choose answered.
    bool choose(const QString& text, const std::function<void(TfrmTemplatePickChoice&)>& act) {
        TemplatePickLine line;
        QString problem;
        // Every line handed to choose is expected to parse cleanly.
        EXPECT_EQ(TemplatePickLine::Read(text, line, problem), TemplatePickLine::ReadResult::Read);
        // Kept as a member so tests can call Checked after Choose has returned and the dialog has
        // closed.
        choice = std::make_unique<TemplatePickChoice>(*pc, line);
        // Choose blocks in its modal loop, so the test's actions run from a timer that fires every
        // 5 ms inside that loop; it acts only once the dialog is the active modal widget, and it
        // stops first so act runs just once.
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (QApplication::activeModalWidget() == &dialog) {
                poll.stop();
                act(dialog);
            }
        });
        poll.start();
        return dialog.Choose(*choice);
    }
    static QStringList rows(const QListWidget* list) {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }

    // The temporary folders and the fake services are declared first, so they exist before the
    // data module opens and are destroyed after it.
    TempDataFolder home;
    TempProgramFolder program;
    FakeServices services;
    std::unique_ptr<TDM1> dm;
    std::unique_ptr<TPC> pc;
    std::unique_ptr<TemplatePickChoice> choice;
    // A single dialog serves the whole test and is reused by every choose call.
    TfrmTemplatePickChoice dialog;
};

TEST_F(PickChoiceDialog, ACountLineShowsItsWordsAndRowsAndCountsCheckMarks) {
    // "PS(1)" asks for one primary skill; the items 100{Pistol}, 100 and 7 give three rows: the
    // skill with its description, the skill without it, and an empty row for 7.
    const bool ok = choose("PS(1)=100{Pistol}|100|7", [](TfrmTemplatePickChoice& d) {
        EXPECT_EQ(d.windowTitle(), "Template: Choice(s)");
        EXPECT_EQ(d.nbPages->currentWidget(), d.pgCount);
        EXPECT_EQ(d.lblCount->text(), "1");
        EXPECT_EQ(d.lblItemWord->text(), "item");
        EXPECT_EQ(d.lblCategoryName->text(), "primary skills");
        // The custom cost 2.6667 shows as 2.666, cut at three decimals rather than rounded.
        EXPECT_EQ(rows(d.clbCountItems), QStringList({"Guns{Pistol}-14 [2.666]", "Guns-14 [2.666]", ""}));
        d.clbCountItems->setCurrentRow(1);
        // Space toggles the current row; checking row 2 directly then shows the total also follows
        // checks made without the keyboard, reaching 2 although one item was asked for.
        QTest::keyClick(d.clbCountItems, Qt::Key_Space);
        EXPECT_EQ(d.lblCurrentTotal->text(), "1");
        d.clbCountItems->item(2)->setCheckState(Qt::Checked);
        EXPECT_EQ(d.lblCurrentTotal->text(), "2");
        d.btnOK->click();
    });
    EXPECT_TRUE(ok);
    // Checked reports rows in list order, so row 0, which was left unchecked, reads false.
    EXPECT_FALSE(choice->Checked(0));
    EXPECT_TRUE(choice->Checked(1));
    EXPECT_TRUE(choice->Checked(2));
}

TEST_F(PickChoiceDialog, APointsLineTotalsFollowTheSpaceKeyAndTheLevelKeys) {
    // A points line whose COST=-1 is the target; a size of one point gives the singular "point
    // worth", while -25 in the next test reads "points worth".
    const bool ok = choose("A(COST=-1)=10|40", [this](TfrmTemplatePickChoice& d) {
        EXPECT_EQ(d.nbPages->currentWidget(), d.pgCost);
        EXPECT_EQ(d.lblPointCost->text(), "-1");
        EXPECT_EQ(d.lblPointsWorthWords->text(), "point worth");
        EXPECT_EQ(d.lblCostItems->text(), "advantages");
        const QString alertness = d.clbCostItems->item(0)->text();
        // Alertness's cost depends on its level, so only the text before the cost is pinned.
        EXPECT_TRUE(alertness.startsWith("Alertness+1 [")) << alertness.toStdString();
        EXPECT_EQ(d.clbCostItems->item(1)->text(), "Bad Temper [-10]");

        d.clbCostItems->setCurrentRow(1);
        QTest::keyClick(d.clbCostItems, Qt::Key_Space);
        EXPECT_EQ(d.lblCurrentTotal->text(), "-10");

        d.clbCostItems->setCurrentRow(0);
        // Minus at level 1 leaves the level at 1; plus raises the character's own entry to 2 at
        // once and rewrites the row text.
        QTest::keyClick(d.clbCostItems, Qt::Key_Minus);
        EXPECT_EQ(pc->AdvDisads.Items(0)->Level, 1);
        QTest::keyClick(d.clbCostItems, Qt::Key_Plus);
        EXPECT_EQ(pc->AdvDisads.Items(0)->Level, 2);
        EXPECT_TRUE(d.clbCostItems->item(0)->text().startsWith("Alertness+2 ["));
        QTest::keyClick(d.clbCostItems, Qt::Key_Space);
        // The expected total is the raised Alertness cost plus Bad Temper's -10, read back from
        // the character rather than fixed.
        const float total = pc->AdvDisads.Items(0)->Cost - 10;
        EXPECT_EQ(d.lblCurrentTotal->text(), QString::number(total));
        // "+" was not taken by the list's search: the current row stayed.
        EXPECT_EQ(d.clbCostItems->currentRow(), 0);
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    // Escape cancels, so Choose answers false; the level raised during the dialog stays at 2, yet
    // the character is not marked modified.
    EXPECT_FALSE(ok);
    EXPECT_FALSE(pc->Modified());
    EXPECT_EQ(pc->AdvDisads.Items(0)->Level, 2);
}

TEST_F(PickChoiceDialog, EachLineStartsAfreshInTheSameDialog) {
    // At -25 the wording turns plural; the row is checked and accepted, so the next line has state
    // it could inherit.
    choose("D(COST=-25)=40", [](TfrmTemplatePickChoice& d) {
        EXPECT_EQ(d.lblPointsWorthWords->text(), "points worth");
        d.clbCostItems->item(0)->setCheckState(Qt::Checked);
        d.btnOK->click();
    });
    choose("A(2)=10", [](TfrmTemplatePickChoice& d) {
        // "A(2)" asks for two items, so the word is plural; the single row for code 10 starts
        // unchecked and the total restarts at 0.
        EXPECT_EQ(d.lblItemWord->text(), "items");
        EXPECT_EQ(d.lblCurrentTotal->text(), "0");
        EXPECT_EQ(d.clbCountItems->count(), 1);
        EXPECT_EQ(d.clbCountItems->item(0)->checkState(), Qt::Unchecked);
        d.btnCancel->click();
    });
    // Both dialogs are closed by now, so every busy state counted by the fake services has been
    // ended.
    EXPECT_EQ(services.busyDepth, 0);
}

} // namespace
