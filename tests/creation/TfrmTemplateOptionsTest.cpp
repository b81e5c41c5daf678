/*
 * Tests the template options window against a template character built in the fixture. The fixture
 * writes a small settings database, gives the character advantages, disadvantages and skills, and
 * adds group lines such as "PS=100{Pistol}|102". Helpers switch the shown category through the
 * category list, read the grid as pipe-joined rows, select rows by their item text, and send Qt
 * drag events to the category list. Each test clicks the window's buttons or popup entries, then
 * checks the character's TemplateGroups and TemplatePicks lines, its Modified flag, the messages
 * recorded by FakeServices, or the ini file. Modal editors are driven through the
 * showPickListEditor hook or whileModal.
 */
#include "creation/TfrmTemplateOptions.h"

#include "FakeServices.h"
#include "SettingBuilder.h"
#include "TempDataFolder.h"
#include "WhileModal.h"
#include "creation/TfrmCreatePickList.h"
#include "datastore/TDM1.h"
#include "datastore/platform/AppPaths.h"
#include "datastore/platform/IniFile.h"
#include "model/NameValueLines.h"
#include "model/TPC.h"
#include "shell/TfrmViewText.h"

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

using Options = TfrmTemplateOptions;

// A template: advantages Alertness+3{ Keen } (15), Ally (5), Patron{Pistol} (10, in AG3), Luck (0, in AG1), and the
// disadvantages Bad Temper (-10), Greed (-15), Sense of Duty (-5); skills Guns{Pistol} 14 and Stealth 10 (primary),
// Brawling 12 (secondary), Riding 11 (a spell here).
class TemplateOptions : public ::testing::Test {
protected:
    // Grid rows list entries in the order they are added here, so the expected rows in the tests
    // follow the order of the addAdvantage and addSkill calls.
    void SetUp() override {
        // Every code used below is declared here. Each skill's Type string appears in its grid
        // text, as in "Guns{Pistol} (PA) 14".
        SettingBuilder()
            .addSetting("Default", "Default")
            .addRows("Default", "advdisadcategories", {"Code", "Name"}, {{1, "Traits"}})
            .addRows("Default", "advdisad", {"Code", "Name", "CategoryCode", "InitCost", "MultiLevel"},
                     {{10, "Alertness", 1, 5, true},
                      {12, "Patron", 1, 10, false},
                      {13, "Ally", 1, 5, false},
                      {14, "Luck", 1, 0, false},
                      {40, "Bad Temper", 1, -10, false},
                      {41, "Greed", 1, -15, false},
                      {43, "Sense of Duty", 1, -5, false}})
            .addRows("Default", "skillcategories", {"Code", "Name"}, {{1, "Combat"}})
            .addRows("Default", "skills", {"Code", "Name", "CategoryCode", "Type"},
                     {{100, "Guns", 1, "PA"}, {101, "Brawling", 1, "PE"}, {102, "Stealth", 1, "PA"},
                      {103, "Riding", 1, "PA"}});
        // The data module is created only after the settings exist. ASSERT_FALSE ends SetUp, and
        // with it the test, if the database did not open.
        dm = std::make_unique<TDM1>();
        ASSERT_FALSE(dm->DatabaseOpenFailed);
        pc = std::make_unique<TPC>(*dm);
        pc->Name = "Knight";
        pc->UseAsTemplate = true;
        pc->ST = 12;
        pc->HT = 11;
        // The description " Keen " keeps its spaces on purpose. The grid shows "Alertness+3{Keen}"
        // and grouping writes "10{Keen}", so both trim it.
        addAdvantage(10, " Keen ", 3, 15);
        addAdvantage(13, "", 1, 5);
        addAdvantage(12, "Pistol", 1, 10);
        addAdvantage(14, "", 1, 0);
        // Negative costs mark these entries as disadvantages. They feed the cost field that the
        // pick-list test reads.
        addAdvantage(40, "", 1, -10);
        addAdvantage(41, "", 1, -15);
        addAdvantage(43, "", 1, -5);
        addSkill(100, "Pistol", 14);
        addSkill(101, "", 12);
        addSkill(102, "", 10);
        addSkill(103, "", 11);
        // Each line is name=entries joined by "|", and each entry is a code with an optional
        // {description}. AG1 and AG3 leave AG2 as the lowest free advantage group number.
        pc->TemplateGroups = QStringList{"PS=100{Pistol}|102", "SS=101", "S=103", "AG1=14", "AG3=12{Pistol}"};
        // Starting unmodified lets each test tell whether the window itself changed the character.
        pc->SetModified(false);
    }
    // The window is built on *pc and pc on *dm, so they are destroyed in that order, dependents
    // first.
    void TearDown() override {
        window.reset();
        pc.reset();
        dm.reset();
    }
    // The ignore flags keep Add from applying defaults, modifiers or prerequisites. Cost is then
    // set on the last entry, so the entry carries exactly the cost given.
    void addAdvantage(int code, const QString& description, int level, float cost) {
        pc->AdvDisads.Add({.code = QString::number(code),
                           .description = description,
                           .level = level,
                           .ignoreDefaults = true,
                           .ignoreModifiers = true,
                           .ignorePreRequisites = true});
        pc->AdvDisads.Items(pc->AdvDisads.Count() - 1)->Cost = cost;
    }
    void addSkill(int code, const QString& description, int level) {
        pc->Skills.Add({.code = QString::number(code),
                        .description = description,
                        .level = level,
                        .ignoreDefaults = true,
                        .ignoreModifiers = true,
                        .ignorePreRequisites = true});
    }
    // The new window is constructed before the unique_ptr assignment destroys any earlier one.
    Options& open() {
        window = std::make_unique<Options>(*pc);
        return *window;
    }
    // Category values are used directly as row indices of the category list. Changing its current
    // row is what switches the page and reloads the grid.
    void show(Options::Category category) { window->lbCategories->setCurrentRow(category); }
    // Each grid row as "group|item|pick|code".
    QStringList rows() const {
        QStringList result;
        const QTableWidget* grid = window->sgItemList;
        for (int row = 0; row < grid->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < grid->columnCount(); ++column)
                cells << (grid->item(row, column) ? grid->item(row, column)->text() : QString());
            result << cells.join("|");
        }
        return result;
    }
    // Matches the whole item-column text exactly and returns -1 when no row matches.
    int rowOf(const QString& itemText) const {
        for (int row = 0; row < window->sgItemList->rowCount(); ++row)
            if (window->sgItemList->item(row, Options::ItemColumn) &&
                window->sgItemList->item(row, Options::ItemColumn)->text() == itemText)
                return row;
        return -1;
    }
    void select(const QStringList& itemTexts) {
        window->sgItemList->clearSelection();
        for (const QString& text : itemTexts) {
            const int row = rowOf(text);
            // ASSERT_GE inside a void helper returns only from the helper, while the test goes on
            // with the failure recorded.
            ASSERT_GE(row, 0) << text.toStdString();
            window->sgItemList->selectionModel()->select(
                window->sgItemList->model()->index(row, 0),
                QItemSelectionModel::Select | QItemSelectionModel::Rows);
            // NoUpdate moves the current cell without touching the selection, so the last text
            // given becomes the current row.
            window->sgItemList->setCurrentCell(row, 0, QItemSelectionModel::NoUpdate);
        }
    }
    // Drags the grid row over the categories in turn and drops it on the last, with the events Qt sends: the entry
    // over the first, then a move over each; moves and the drop follow only when the list accepted the entry.
    void dragAlong(int row, const QList<Options::Category>& path) {
        QMimeData data;
        // The payload is the grid row number as text, under the window's own mime type.
        data.setData(Options::dragMimeType, QByteArray::number(row));
        QListWidget* list = window->lbCategories;
        // Every event is aimed at the centre of the category's item in the list.
        auto at = [list](Options::Category category) { return list->visualItemRect(list->item(category)).center(); };
        QDragEnterEvent enter(at(path.first()), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &enter);
        // A rejected entry ends the drag here, just as Qt then sends neither moves nor a drop.
        if (!enter.isAccepted())
            return;
        // The first move repeats the entry point, so a one-step path sends an enter, one move and
        // a drop.
        for (Options::Category category : path) {
            QDragMoveEvent move(at(category), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(list->viewport(), &move);
        }
        QDropEvent event(QPointF(at(path.last())), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &event);
    }
    // A drop straight onto one category, with no detour.
    void drop(int row, Options::Category category) { dragAlong(row, {category}); }

    // The temporary data folder and the fake services are members, so they exist before SetUp runs
    // and outlive dm, pc and window.
    TempDataFolder home;
    FakeServices services;
    std::unique_ptr<TDM1> dm;
    std::unique_ptr<TPC> pc;
    std::unique_ptr<Options> window;
};

TEST_F(TemplateOptions, OpensOnTheAttributesAndListsEachCategory) {
    Options& w = open();
    EXPECT_EQ(w.windowTitle(), "Template Options");
    EXPECT_EQ(w.lblTemplateName->text(), "Knight");
    EXPECT_EQ(w.lblST->text(), "12");
    EXPECT_EQ(w.lblHT->text(), "11");
    // Eight entries in the category list. The window opens on Attributes, which shows its own page
    // rather than the item grid.
    EXPECT_EQ(w.lbCategories->count(), 8);
    EXPECT_EQ(w.lbCategories->currentRow(), Options::Attributes);
    EXPECT_EQ(w.nbPages->currentWidget(), w.pgAttributes);
    EXPECT_EQ(w.sgItemList->horizontalHeaderItem(3)->text(), "Code");

    show(Options::Advantages);
    EXPECT_EQ(w.nbPages->currentWidget(), w.pgItems);
    EXPECT_EQ(w.pnlAvailable->text(), "Available Advantages");
    EXPECT_EQ(rows(), QStringList({"|Alertness+3{Keen}||10", "|Ally||13", "AG3|Patron{Pistol}||12", "AG1|Luck||14"}));
    // The Luck row's item cell carries 3 under Qt::UserRole.
    EXPECT_EQ(w.sgItemList->item(3, Options::ItemColumn)->data(Qt::UserRole).toInt(), 3);
    show(Options::Disadvantages);
    EXPECT_EQ(rows(), QStringList({"|Bad Temper||40", "|Greed||41", "|Sense of Duty||43"}));
    show(Options::PrimarySkills);
    EXPECT_EQ(rows(), QStringList({"|Guns{Pistol} (PA) 14||100", "|Stealth (PA) 10||102"}));
    show(Options::SecondarySkills);
    EXPECT_EQ(rows(), QStringList({"|Brawling (PE) 12||101"}));
    show(Options::BackgroundSkills);
    // An empty category still shows one blank row instead of none.
    EXPECT_EQ(rows(), QStringList({"|||"}));
    show(Options::Spells);
    // Riding is a skill but is listed under Spells because the S line holds it.
    EXPECT_EQ(rows(), QStringList({"|Riding (PA) 11||103"}));
}

// Pick lines take the form category(count)=entries. A line is shown and marks its items only in
// the category it belongs to.
TEST_F(TemplateOptions, PickLinesMarkTheirItemsAndListInTheirCategory) {
    // P(1)=77 names a code that the character does not have. It still appears as a deletable pick
    // line under Psi skills.
    pc->TemplatePicks = QStringList{"A(COST=10)=10{Keen}|12{Pistol}", QString::fromUtf8("A(1)=13|(1)=14\u00B710{Keen}"),
                                    "PS(1)=100{Pistol}", "P(1)=77", "PSX(1)=102"};
    Options& w = open();
    show(Options::Advantages);
    // The named advantages get "P" in the pick column, while Luck stays unmarked and the
    // advantages page holds two pick lines.
    EXPECT_EQ(rows(), QStringList({"|Alertness+3{Keen}|P|10", "|Ally|P|13", "AG3|Patron{Pistol}|P|12", "AG1|Luck||14"}));
    EXPECT_EQ(w.lbPicks->count(), 2);
    show(Options::PrimarySkills);
    // Only Guns is marked. The PSX line does not mark Stealth.
    EXPECT_EQ(rows(), QStringList({"|Guns{Pistol} (PA) 14|P|100", "|Stealth (PA) 10||102"}));
    EXPECT_EQ(w.lbPicks->item(0)->text(), "PS(1)=100{Pistol}");
    // Psi skills: no entries, only their pick lines, which can be deleted.
    show(Options::PsiSkills);
    EXPECT_EQ(rows(), QStringList({"|||"}));
    ASSERT_EQ(w.lbPicks->count(), 1);
    w.lbPicks->setCurrentRow(0);
    w.sbDelPickList->click();
    EXPECT_EQ(w.lbPicks->count(), 0);
    // Deleting removes the line from the character's TemplatePicks and marks the character
    // modified.
    EXPECT_FALSE(pc->TemplatePicks.contains("P(1)=77"));
    EXPECT_TRUE(pc->Modified());
}

TEST_F(TemplateOptions, GroupingTakesTheLowestFreeNumberAndTheTrimmedDescription) {
    Options& w = open();
    show(Options::Advantages);
    select({"Alertness+3{Keen}", "Ally"});
    w.sbGroup->click();
    // AG1 and AG3 are taken, so the new group is AG2. Its line lists both members with the
    // description trimmed.
    EXPECT_TRUE(pc->TemplateGroups.contains("AG2=10{Keen}|13"));
    EXPECT_TRUE(pc->Modified());
    EXPECT_EQ(rows().mid(0, 2), QStringList({"AG2|Alertness+3{Keen}||10", "AG2|Ally||13"}));

    // A second grouping of a grouped entry is refused.
    select({"Alertness+3{Keen}"});
    w.sbGroup->click();
    EXPECT_EQ(services.messages(), QStringList({"Some of the selected items are already part of a group."}));
    // Five starting lines plus AG2 make six, so the refused click added nothing.
    EXPECT_EQ(pc->TemplateGroups.size(), 6);

    // Ungrouping takes the member out; the last member takes the line with it.
    w.sbUngroup->click();
    EXPECT_TRUE(pc->TemplateGroups.contains("AG2=13"));
    EXPECT_EQ(rows().first(), "|Alertness+3{Keen}||10");
    select({"Ally"});
    w.sbUngroup->click();
    // Taking out the last member removes the AG2 line, which restores the original list.
    EXPECT_EQ(pc->TemplateGroups, QStringList({"PS=100{Pistol}|102", "SS=101", "S=103", "AG1=14", "AG3=12{Pistol}"}));

    // A name typed in another case is taken: the next number passes it.
    pc->TemplateGroups << "ag2=41";
    // Calling the click handler directly rebuilds the grid from the edited lines.
    w.lbCategoriesClick();
    select({"Ally"});
    w.sbGroup->click();
    EXPECT_TRUE(pc->TemplateGroups.contains("AG4=13"));

    show(Options::Spells);
    select({"Riding (PA) 11"});
    w.sbGroup->click();
    // Spell groups use the SG prefix and number from 1 on their own.
    EXPECT_TRUE(pc->TemplateGroups.contains("SG1=103"));
    EXPECT_EQ(rows(), QStringList({"SG1|Riding (PA) 11||103"}));
}

TEST_F(TemplateOptions, NothingToGroupAndNoCategoryAreRefused) {
    Options& w = open();
    show(Options::BackgroundSkills);
    // Row 0 is the blank row, so there is nothing to group.
    w.sgItemList->setCurrentCell(0, 0);
    w.sbGroup->click();
    EXPECT_EQ(services.messages(), QStringList({"There is nothing to group here."}));
    show(Options::Attributes);
    services.calls.clear();
    for (QToolButton* action : {w.sbGroup, w.sbUngroup, w.sbAddPickList})
        action->click();
    // With Attributes shown, each of the three buttons reports an unknown category and changes
    // nothing.
    EXPECT_EQ(services.messages(), QStringList(3, "Unknown category selected!"));
    EXPECT_EQ(pc->TemplateGroups.size(), 5);
    EXPECT_FALSE(pc->Modified());
}

TEST_F(TemplateOptions, ADropOnAnotherSkillListMovesTheSkill) {
    // Stealth, code 102, is in no list here.
    pc->TemplateGroups = QStringList{"PS=100{Pistol}", "SS=101", "S=103"};
    Options& w = open();
    // Opening put the skill that was in no list among the primary ones.
    EXPECT_EQ(pc->TemplateGroups.first(), "PS=100{Pistol}|102");
    pc->SetModified(false);
    // The window must be shown and exposed so that visualItemRect gives real positions for the
    // drag events.
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    show(Options::SecondarySkills);
    // Elsewhere, nothing happens.
    drop(0, Options::Advantages);
    drop(0, Options::SecondarySkills);
    EXPECT_EQ(pc->TemplateGroups, QStringList({"PS=100{Pistol}|102", "SS=101", "S=103"}));
    EXPECT_FALSE(pc->Modified());
    drop(0, Options::PrimarySkills);
    // Brawling is appended to the PS line and the emptied SS line leaves the list. The shown
    // Secondary grid drops to its blank row.
    EXPECT_EQ(pc->TemplateGroups, QStringList({"PS=100{Pistol}|102|101", "S=103"}));
    EXPECT_EQ(rows(), QStringList({"|||"}));
    EXPECT_TRUE(pc->Modified());
    show(Options::PrimarySkills);
    // In the order of the character's skills.
    EXPECT_EQ(rows(), QStringList({"|Guns{Pistol} (PA) 14||100", "|Brawling (PE) 12||101", "|Stealth (PA) 10||102"}));
    // Spells are no skill list to move from.
    show(Options::Spells);
    // Dragging from Spells changes nothing, and Riding stays in S.
    drop(0, Options::PrimarySkills);
    EXPECT_EQ(NameValueLines::Value(pc->TemplateGroups, "S"), "103");
}

// The pointer seldom enters the list over the list it is taken to: a drag that comes in over the spells (or the
// shown list) and goes on to another skill list moves the skill there; one that ends over no target moves nothing.
TEST_F(TemplateOptions, ADragEnteringOverAnEntryThatIsNoTargetStillDropsWhereItEnds) {
    pc->TemplateGroups = QStringList{"PS=100{Pistol}|102", "SS=101", "S=103"};
    Options& w = open();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    show(Options::PrimarySkills);
    pc->SetModified(false);

    // The path ends over Spells, which is no target, so nothing moves even though it passed
    // Primary.
    dragAlong(rowOf("Stealth (PA) 10"), {Options::Spells, Options::PrimarySkills, Options::Spells});
    EXPECT_EQ(pc->TemplateGroups, QStringList({"PS=100{Pistol}|102", "SS=101", "S=103"}));
    EXPECT_FALSE(pc->Modified());

    // The drag enters over Spells, which is no target, yet it is accepted and moves Stealth to the
    // list it ends on, Background.
    dragAlong(rowOf("Stealth (PA) 10"),
              {Options::Spells, Options::SecondarySkills, Options::Attributes, Options::BackgroundSkills});
    EXPECT_EQ(pc->TemplateGroups, QStringList({"PS=100{Pistol}", "SS=101", "S=103", "BS=102"}));
    EXPECT_EQ(rows(), QStringList({"|Guns{Pistol} (PA) 14||100"}));
    EXPECT_TRUE(pc->Modified());
}

TEST_F(TemplateOptions, ThePopupOffersTheOtherTwoListsAfterARightPressSelectsTheRow) {
    // The spaces around the description show that the popup writes it trimmed, as
    // "BS=100{Pistol}".
    pc->Skills.Items(0)->Description = " Pistol ";
    pc->TemplateGroups = QStringList{"PS=100{Pistol}|102", "SS=101", "S=103"};
    Options& w = open();
    w.show();
    // The window must be active so that the synthetic mouse presses reach the grid.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    struct Case {
        Options::Category category;
        bool primary, secondary, background;
    };
    for (const Case& c : {Case{Options::PrimarySkills, false, true, true}, Case{Options::SecondarySkills, true, false, true},
                          Case{Options::Spells, false, false, false}, Case{Options::Advantages, false, false, false}}) {
        show(c.category);
        const QRect first = w.sgItemList->visualItemRect(w.sgItemList->item(0, 1));
        // The right press selects the row. The signal is then emitted directly, because the test
        // only needs the popup's enabled entries.
        QTest::mousePress(w.sgItemList->viewport(), Qt::RightButton, {}, first.center());
        Q_EMIT w.sgItemList->customContextMenuRequested(first.center());
        // Only the two skill lists other than the shown one are enabled. Spells and Advantages
        // enable none.
        EXPECT_EQ(w.PrimarySkill1->isEnabled(), c.primary) << c.category;
        EXPECT_EQ(w.SecondarySkill1->isEnabled(), c.secondary) << c.category;
        EXPECT_EQ(w.BackgroundSkill1->isEnabled(), c.background) << c.category;
        // The popup is hidden before the release, so each case starts with no menu open.
        w.pmSkills->hide();
        QTest::mouseRelease(w.sgItemList->viewport(), Qt::RightButton, {}, first.center());
    }
    // Below the rows the press takes the last; the description is written trimmed.
    show(Options::PrimarySkills);
    // The point lies below both rows, and the press there selects the last row, row 1.
    const QPoint below(5, w.sgItemList->viewport()->height() - 2);
    QTest::mousePress(w.sgItemList->viewport(), Qt::RightButton, {}, below);
    EXPECT_EQ(w.sgItemList->currentRow(), 1);
    // The current row is moved back to Guns, so the Background entry moves Guns rather than
    // Stealth.
    w.sgItemList->setCurrentCell(0, 1);
    Q_EMIT w.sgItemList->customContextMenuRequested(QPoint(5, 5));
    w.BackgroundSkill1->trigger();
    w.pmSkills->hide();
    // Guns leaves the PS line and a new BS line is appended at the end.
    EXPECT_EQ(pc->TemplateGroups, QStringList({"PS=102", "SS=101", "S=103", "BS=100{Pistol}"}));
    EXPECT_EQ(rows(), QStringList({"|Stealth (PA) 10||102"}));
}

TEST_F(TemplateOptions, ThePickListEditorIsOfferedTheUngroupedItemsAndEachGroupOnce) {
    // A named disadvantage group, DG1, holding Bad Temper and Greed.
    pc->TemplateGroups << "DG1=40|41";
    Options& w = open();
    show(Options::Disadvantages);
    QStringList items, groups;
    QString cost;
    bool subPick = false;
    // The hook stands in for running the editor. It records what the editor was offered, adds
    // every item and group, and reports Accepted.
    w.showPickListEditor = [&](TfrmCreatePickList& editor) {
        for (int i = 0; i < editor.lbItems->count(); ++i)
            items << editor.lbItems->item(i)->text() + "=" + editor.lbItems->item(i)->data(Qt::UserRole).toString();
        for (int i = 0; i < editor.lbGroups->count(); ++i)
            groups << editor.lbGroups->item(i)->text();
        cost = editor.edCost->text();
        subPick = editor.bbCreateSubPick->isEnabled();
        editor.sbItemAddAll->click();
        editor.sbGroupAddAll->click();
        return int(QDialog::Accepted);
    };
    w.sbAddPickList->click();
    // Members of DG1 are not offered singly. Only Sense of Duty is offered, and the group is
    // offered once.
    EXPECT_EQ(items, QStringList({"Sense of Duty=43"}));
    EXPECT_EQ(groups, QStringList({"DG1"}));
    EXPECT_EQ(cost, "-25");
    EXPECT_TRUE(subPick);
    // The accepted editor produces one disadvantage line naming both the item and the group.
    EXPECT_EQ(pc->TemplatePicks, QStringList({"D(1)=43|DG1"}));
    EXPECT_EQ(w.lbPicks->count(), 1);
    // Members of a named group are no elements of the line.
    EXPECT_EQ(rows(), QStringList({"DG1|Bad Temper||40", "DG1|Greed||41", "|Sense of Duty|P|43"}));

    // On advantages the cost stays 25; OK with nothing chosen adds nothing.
    pc->SetModified(false);
    show(Options::Advantages);
    // Accepting with nothing chosen adds no line and leaves the character unmodified.
    w.showPickListEditor = [&](TfrmCreatePickList& editor) {
        cost = editor.edCost->text();
        return int(QDialog::Accepted);
    };
    w.sbAddPickList->click();
    EXPECT_EQ(cost, "25");
    EXPECT_EQ(pc->TemplatePicks.size(), 1);
    EXPECT_FALSE(pc->Modified());
}

TEST_F(TemplateOptions, TheExpertEditAsksBeforeItKeepsTheTypedLines) {
    Options& w = open();
    show(Options::Advantages);
    struct Case {
        Services::Button answer;
        QStringList groups;
    };
    const QStringList before = pc->TemplateGroups;
    // Answering No keeps the lines that were there before, and Yes replaces them with the typed
    // line.
    for (const Case& c : {Case{Services::Button::No, before}, Case{Services::Button::Yes, {"AG1=10{Keen}|13"}}}) {
        services.calls.clear();
        services.answerNext(c.answer);
        QString caption, section, shown;
        // The viewer is rejected, yet because its text changed, the window still asks whether to
        // save.
        EXPECT_TRUE(whileModal<TfrmViewText>([&] { w.bbEditGroups->click(); }, [&](TfrmViewText& viewer) {
            caption = viewer.windowTitle();
            section = viewer.stateSection();
            shown = viewer.text();
            ASSERT_NE(viewer.PlainEdit1, nullptr);
            EXPECT_EQ(viewer.PlainEdit1->lineWrapMode(), QPlainTextEdit::NoWrap);
            viewer.PlainEdit1->selectAll();
            viewer.PlainEdit1->insertPlainText("AG1=10{Keen}|13\n");
            viewer.reject();
        }));
        EXPECT_EQ(caption, "View/Edit Template Groups");
        EXPECT_EQ(section, "ViewEditTemplateGroups");
        EXPECT_EQ(shown, before.join("\n"));
        EXPECT_EQ(services.messages(), QStringList({"Do you want to save any changes that you have made?"}));
        EXPECT_EQ(pc->TemplateGroups, c.groups);
    }
    // After Yes the grid shows AG1 as the group of Alertness and Ally.
    EXPECT_EQ(rows().mid(0, 2), QStringList({"AG1|Alertness+3{Keen}||10", "AG1|Ally||13"}));

    // Unchanged text asks nothing; the pick lines have their own caption and section.
    services.calls.clear();
    QString caption;
    whileModal<TfrmViewText>([&] { w.bbPickLists->click(); }, [&](TfrmViewText& viewer) {
        caption = viewer.windowTitle() + " / " + viewer.stateSection();
        viewer.reject();
    });
    EXPECT_EQ(caption, "View/Edit Template Pick Lists / ViewEditTemplatePicks");
    // Closing the pick-line viewer with its text unchanged shows no message.
    EXPECT_TRUE(services.messages().isEmpty());
}

TEST_F(TemplateOptions, PicksWithoutGroupsSurviveOpeningSavingAndLoading) {
    pc->TemplateGroups.clear();
    pc->TemplatePicks = QStringList{"A(1)=10{Keen}|13"};
    // Marking the character modified lets Save below write the template data.
    pc->SetModified(true);
    open();
    window.reset();
    EXPECT_EQ(pc->TemplatePicks, QStringList({"A(1)=10{Keen}|13"}));
    // Opening with no group lines puts every skill in PS and adds empty SS, BS and S lines. The
    // pick line is left as it was.
    EXPECT_EQ(pc->TemplateGroups, QStringList({"PS=100{Pistol}|101|102|103", "SS=", "BS=", "S="}));
    pc->Save();
    // A second character loaded by code from the same database shows that the pick line was
    // stored.
    TPC again(*dm);
    ASSERT_TRUE(again.Load(pc->Code));
    EXPECT_EQ(again.TemplatePicks, QStringList({"A(1)=10{Keen}|13"}));
}

TEST_F(TemplateOptions, ColumnWidthsAndPlacementAreKept) {
    Options& w = open();
    w.sgItemList->setColumnWidth(Options::ItemColumn, 333);
    w.resize(700, 520);
    // Destroying the window writes the column widths and the window size to the ini file. The item
    // column's width is the second comma field under Grids/PCTemplateOptions.
    window.reset();
    const IniFile ini = IniFile::forBasePath(IniBasePath);
    EXPECT_EQ(ini.readString("Grids", "PCTemplateOptions", "").split(",").value(1), "333");
    EXPECT_EQ(ini.readString("frmTemplateOptions", "Width", ""), "700");
    // A new window restores the stored column width and window width.
    Options& again = open();
    EXPECT_EQ(again.sgItemList->columnWidth(Options::ItemColumn), 333);
    EXPECT_EQ(again.width(), 700);
}

} // namespace
