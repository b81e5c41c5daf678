/*
 * Tests the skills page of the main window through SkillsPageFixture. Each test opens the window,
 * sometimes with chosen preferences. It then drives the page's grid, its list of available skills,
 * its toolbar and its dialogs, and checks that the grid's in-memory table, the character's Skills
 * list, the database and the ini file agree. Each grid row carries a "Row" field holding an index
 * into pc().Skills, so the helpers map rows to entries through it. Cell edits reach the entry only
 * when the row is posted, by leaveRow, a click or a key. Dialogs are answered through
 * answerDialog, and messages are recorded in services. Tests that loop clear Modified and free the
 * window before they reopen.
 */
#include "SkillsPageFixture.h"

#include "PinnedLocale.h"
#include "datastore/platform/AppPaths.h"
#include "datastore/platform/IniFile.h"
#include "datastore/sql/Database.h"
#include "datastore/sql/MemTable.h"
#include "model/PointSummary.h"
#include "model/TPC.h"
#include "pages/AvailableItemsList.h"
#include "pages/ListPageGrid.h"
#include "pages/ListPageModel.h"
#include "pages/TfrmEnhLimitEditor.h"
#include "pages/TfrmPageSkills.h"
#include "shell/ColorScheme.h"
#include "shell/MainToolbar.h"
#include "shell/TfrmViewText.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

using namespace PageCatalog;

namespace {

// The character's entry shown in a grid row.
const TAbility& entryOfRow(const MemTable& table, const TPC& pc, int row) {
    // Reads the row's "Row" field as an index into pc.Skills and dereferences that entry. The
    // caller must pass a grid row whose index is valid; nothing here checks it.
    return *pc.Skills.Items(table.valueAt(row, table.fieldIndex("Row")).toInt());
}

// Every row shows the entry its Row names, and every entry has exactly one row.
void expectOneRowPerEntry(const SkillsPageFixture& f, const MemTable& table, const TPC& pc) {
    // The counts must match before the loop. The ASSERT ends the helper at once, so a mismatch is
    // reported without any further per-row checks.
    ASSERT_EQ(table.recordCount(), pc.Skills.Count());
    // Collects the indices already met. With equal counts, a duplicate index would mean some other
    // entry has no row at all, so catching duplicates proves the mapping is one to one.
    QList<int> seen;
    for (int row = 0; row < table.recordCount(); ++row) {
        const int index = table.valueAt(row, table.fieldIndex("Row")).toInt();
        ASSERT_GE(index, 0);
        ASSERT_LT(index, pc.Skills.Count());
        EXPECT_FALSE(seen.contains(index)) << "entry " << index << " twice";
        seen << index;
        // Level and code are compared so that the row is shown to display that very entry, not
        // merely some valid index.
        EXPECT_EQ(table.valueAt(row, table.fieldIndex("Level")).toInt(), pc.Skills.Items(index)->Level);
        EXPECT_EQ(table.valueAt(row, table.fieldIndex("SkillCode")).toString(), pc.Skills.Items(index)->Code);
    }
    (void)f;
}

// Answers the enhancement/limitation editor with these rows (description, value) and OK; any other dialog is
// cancelled.
std::function<int(QDialog&)> enhLimitEditorAnswer(const QList<QPair<QString, QString>>& rows) {
    // Captures the rows by value, so the answer stays valid after the caller's list is gone.
    return [rows](QDialog& dialog) {
        // qobject_cast yields null for any other dialog class, which is then rejected.
        auto* editor = qobject_cast<TfrmEnhLimitEditor*>(&dialog);
        if (!editor)
            return int(QDialog::Rejected);
        for (int row = 0; row < rows.size(); ++row) {
            // Description goes in column 0 and value in column 1, starting at the first row of the
            // editor's table.
            editor->sgEnhLimits->setItem(row, 0, new QTableWidgetItem(rows[row].first));
            editor->sgEnhLimits->setItem(row, 1, new QTableWidgetItem(rows[row].second));
        }
        // Accepting makes the page take the rows just written as the new enhancements and
        // limitations.
        return int(QDialog::Accepted);
    };
}

} // namespace

TEST_F(SkillsPageFixture, ShowsTheCharactersSkillsWithCostsAndDefaultsInNameOrder) {
    open();
    // With no stored sort the grid is in name order; the "SkillName" index field is the design
    // sort, as a later test confirms.
    EXPECT_EQ(gridNames(), (QStringList{"Brawling", "Fireball", "Judo", "Karate", "Tumbling"}));
    for (int row = 0; row < table().recordCount(); ++row) {
        const TAbility& entry = entryOfRow(table(), pc(), row);
        SCOPED_TRACE(row);
        EXPECT_EQ(cell(row, "Level").toInt(), entry.Level);
        // The cost cell is text; it is converted and compared as a float, since the entry keeps
        // Cost as a float.
        EXPECT_FLOAT_EQ(cell(row, "ActualCost").toFloat(), entry.Cost);
        EXPECT_EQ(cell(row, "CurrentDefault"), entry.CurrentDefault);
    }
    // Fixed values of the fixture's character: Judo defaults from Karate, and Karate at its level
    // costs 16.
    EXPECT_EQ(cell(rowOf("Judo"), "CurrentDefault"), "Karate-3");
    EXPECT_EQ(cell(rowOf("Karate"), "ActualCost"), "16");
    // The titles, and the read-only columns.
    const ListPageModel& model = *page().dsInMemItems;
    // The header titles differ from the field names, so the columns are looked up by field through
    // columnOf.
    EXPECT_EQ(model.headerData(model.columnOf("ActualCost"), Qt::Horizontal).toString(), "Cost");
    EXPECT_EQ(model.headerData(model.columnOf("CustomSortValue"), Qt::Horizontal).toString(), "Sort");
    EXPECT_EQ(model.headerData(model.columnOf("CurrentDefault"), Qt::Horizontal).toString(), "Uses Default");
    EXPECT_EQ(model.headerData(model.columnOf("EnhLimSTR"), Qt::Horizontal).toString(), "Enh./Limit.");
    // Cost and current default are computed by the page and must not be editable; IgnoreDefaults
    // is shown as a check box.
    EXPECT_FALSE(model.flags(model.index(0, model.columnOf("ActualCost"))) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.flags(model.index(0, model.columnOf("CurrentDefault"))) & Qt::ItemIsEditable);
    EXPECT_TRUE(model.flags(model.index(0, model.columnOf("IgnoreDefaults"))) & Qt::ItemIsUserCheckable);
    // Loading the page leaves the character unmodified, and the status line names the first row's source.
    EXPECT_FALSE(pc().Modified());
    // The status line is built from the catalog entry of the first row in name order, using the
    // same SourcesText call the page uses.
    EXPECT_EQ(window->rzspStatus->text(), "For more information, see " + dm->SourcesText(*dm->GetSkill("1")));
    EXPECT_TRUE(window->rzspStatus->text().contains("Core Rules"));
}

TEST_F(SkillsPageFixture, TheStatusLineIsWrittenOnlyWhileTheSkillsTabIsShown) {
    open();
    // processEvents lets the tab change reach the page before the status line is checked.
    window->TabControl1->setCurrentIndex(TfrmMain::BasicInfoPage);
    processEvents();
    // Leaving the skills tab clears the status line.
    EXPECT_TRUE(window->rzspStatus->text().isEmpty());
    // A current-row change while the tab is hidden must not write the status line.
    page().dbgCurrentItems->setCurrentIndex(page().dsInMemItems->index(rowOf("Karate"), 0));
    EXPECT_TRUE(window->rzspStatus->text().isEmpty());
    window->TabControl1->setCurrentIndex(TfrmMain::SkillsPage);
    processEvents();
    page().dbgCurrentItems->setCurrentIndex(page().dsInMemItems->index(rowOf("Karate"), 0));
    // Back on the skills tab, the same move writes Karate's sources.
    EXPECT_EQ(window->rzspStatus->text(), "For more information, see " + dm->SourcesText(*dm->GetSkill("2")));
}

TEST_F(SkillsPageFixture, BuyingByDoubleClickEnterOrDropAddsTheSkillAtItsMinimumLevel) {
    open();
    // The alphabetical view is used because each of its lines begins with the skill name and a
    // tab, which selectLine relies on.
    page().rbAlphabetical->click();
    processEvents(); // the list lays its lines out
    AvailableItemsList& list = *page().lbAvailData;
    // Matching on the name plus a tab stops "Kick" from matching a longer name that starts the
    // same way. It returns the line's centre for the mouse events, or an empty point after
    // reporting a failure.
    const auto selectLine = [&list](const QString& name) {
        for (int i = 0; i < list.count(); ++i)
            if (list.item(i)->text().startsWith(name + "\t")) {
                list.setCurrentRow(i);
                return list.visualItemRect(list.item(i)).center();
            }
        ADD_FAILURE() << name.toStdString() << " not listed";
        return QPoint();
    };
    // Checks one purchase. rowsBefore is the table's row count taken just before that purchase.
    const auto expectBought = [this](const QString& name, int rowsBefore) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_EQ(table().recordCount(), rowsBefore + 1);
        // The new entry comes last in the list; its row shows it.
        const int index = pc().Skills.Count() - 1;
        const int row = table().findRow({"Row"}, {index});
        ASSERT_GE(row, 0);
        const TAbility& entry = *pc().Skills.Items(index);
        EXPECT_EQ(entry.CustomName, name); // written back at once
        EXPECT_EQ(cell(row, "Level").toInt(), entry.Level);
        EXPECT_GE(entry.Level, 1);
        EXPECT_FLOAT_EQ(cell(row, "ActualCost").toFloat(), entry.Cost);
        EXPECT_GT(entry.Cost, 0.0f); // raised to its minimum cost
        EXPECT_TRUE(pc().Modified());
        EXPECT_TRUE(window->Save1->isEnabled());
        // The new row is the current one, and the status line tells where to read about it.
        EXPECT_EQ(page().CurrentRow(), index);
        EXPECT_EQ(window->rzspStatus->text(), "For more information, see " + dm->SourcesText(*dm->GetSkill(entry.Code)));
        expectOneRowPerEntry(*this, table(), pc());
    };

    int rows = table().recordCount();
    const QPoint stealth = selectLine("Stealth");
    // The single click makes the line current, as a user would, before the double click buys it.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, stealth);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, stealth);
    processEvents();
    expectBought("Stealth", rows);

    rows = table().recordCount();
    selectLine("Kick");
    // Return on the list buys its current line.
    QTest::keyClick(&list, Qt::Key_Return);
    processEvents();
    expectBought("Kick", rows);

    // A drop of a line of the list buys it; a drop of anything else does nothing.
    rows = table().recordCount();
    selectLine("Brawling");
    // The list's own model builds the drag data, so it carries the format the grid accepts. The
    // caller owns the returned object, hence the unique_ptr.
    std::unique_ptr<QMimeData> dragged(list.model()->mimeData({list.currentIndex()}));
    QWidget* target = page().dbgCurrentItems->viewport();
    // The enter event is sent straight to the grid's viewport; it must be accepted to show that
    // the grid takes this format.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, dragged.get(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(target, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, dragged.get(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(target, &drop);
    processEvents();
    expectBought("Brawling", rows); // a second Brawling: duplicates are allowed
    EXPECT_EQ(gridNames().count("Brawling"), 2);

    rows = table().recordCount();
    // Plain text is not the list's format, so it is refused even though the text names a catalog
    // skill.
    QMimeData foreign;
    foreign.setText("Stealth");
    QDragEnterEvent foreignEnter(QPoint(5, 5), Qt::CopyAction, &foreign, Qt::LeftButton, {});
    QCoreApplication::sendEvent(target, &foreignEnter);
    EXPECT_FALSE(foreignEnter.isAccepted());
    QDropEvent foreignDrop(QPointF(5, 5), Qt::CopyAction, &foreign, Qt::LeftButton, {});
    QCoreApplication::sendEvent(target, &foreignDrop);
    // The refused drop leaves the row count as it was.
    EXPECT_EQ(table().recordCount(), rows);

    // Without a selected line nothing is bought.
    list.clearSelection();
    // Buy with no selected line adds nothing, so the count stays at the value after the refused
    // drop.
    page().Buy();
    EXPECT_EQ(table().recordCount(), rows);
}

TEST_F(SkillsPageFixture, ALevelEditCostsTheRowAndReLevelsItsDependentsWithAutoAdjustLevels) {
    // Runs the same edit once with AutoAdjustLevels on and once with it off, each pass in a
    // freshly opened window.
    for (const bool autoAdjust : {true, false}) {
        SCOPED_TRACE(autoAdjust ? "AutoAdjustLevels on" : "AutoAdjustLevels off");
        MainPreferences preferences;
        preferences.AutoAdjustLevels = autoAdjust;
        open(preferences);
        // Judo's Skills index is taken before the edit. Row numbers may change with the posting,
        // but the entry index does not.
        const int judoIndex = table().valueAt(rowOf("Judo"), table().fieldIndex("Row")).toInt();
        const float judoCost = pc().Skills.Items(judoIndex)->Cost;
        EXPECT_EQ(pc().Skills.Items(judoIndex)->Level, 10);

        // editCell changes only the table cell; the entry is untouched until the row is posted.
        editCell(rowOf("Karate"), "Level", 14);
        EXPECT_FALSE(pc().Modified()); // nothing is written back before the row is posted
        // Moving to another row posts Karate's row: the level is written back and the costs are
        // run.
        leaveRow(rowOf("Brawling"));

        const TAbility& karate = entryOfRow(table(), pc(), rowOf("Karate"));
        EXPECT_EQ(karate.Level, 14);
        EXPECT_EQ(karate.CustomName, "Karate");
        // Karate at level 14 now costs 32 points.
        EXPECT_EQ(cell(rowOf("Karate"), "ActualCost"), "32");
        const TAbility& judo = *pc().Skills.Items(judoIndex);
        if (autoAdjust) {
            // Judo keeps what it cost as far as its levels allow: its default rose by two.
            EXPECT_GT(judo.Level, 10);
            EXPECT_LE(judo.Cost, judoCost);
        } else {
            // Without auto-adjust, Judo keeps level 10. Its Karate-3 default is now 11, above that
            // level, so it costs nothing.
            EXPECT_EQ(judo.Level, 10);
            EXPECT_FLOAT_EQ(judo.Cost, 0.0f);
        }
        // Whichever path was taken, the grid must show Judo's entry as it now stands.
        EXPECT_EQ(cell(rowOf("Judo"), "Level").toInt(), judo.Level);
        EXPECT_FLOAT_EQ(cell(rowOf("Judo"), "ActualCost").toFloat(), judo.Cost);
        EXPECT_TRUE(pc().Modified());
        expectOneRowPerEntry(*this, table(), pc());
        // Modified is cleared so the window is freed with an unmodified character before the next
        // pass.
        pc().SetModified(false);
        freeWindow();
    }
}

TEST_F(SkillsPageFixture, EachStepOfTheLevelEditorPostsTheRow) {
    open();
    const int row = rowOf("Brawling");
    ListPageGrid& grid = *page().dbgCurrentItems;
    // grid.edit opens the delegate's spin box on the Level cell; the test finds it by its object
    // name.
    const QModelIndex level = page().dsInMemItems->index(row, page().dsInMemItems->columnOf("Level"));
    grid.setCurrentIndex(level);
    grid.edit(level);
    auto* spin = grid.findChild<QSpinBox*>("wwedLevel");
    ASSERT_NE(spin, nullptr);
    // The level editor allows levels from 1 to 10000.
    EXPECT_EQ(spin->minimum(), 1);
    EXPECT_EQ(spin->maximum(), 10000);
    // One step raises Brawling from 10 to 11 and posts the row at once, without leaving it.
    spin->stepUp();
    processEvents();
    const TAbility& brawling = entryOfRow(table(), pc(), rowOf("Brawling"));
    EXPECT_EQ(brawling.Level, 11);
    EXPECT_EQ(cell(rowOf("Brawling"), "Level"), "11");
    EXPECT_FLOAT_EQ(cell(rowOf("Brawling"), "ActualCost").toFloat(), brawling.Cost);
    EXPECT_TRUE(pc().Modified());
    // The editor is open again for the next step.
    EXPECT_TRUE(grid.isEditing());
}

TEST_F(SkillsPageFixture, ClearingTheCustomCostCellTurnsTheCustomCostOff) {
    open();
    const float plainCost = entryOfRow(table(), pc(), rowOf("Brawling")).Cost;
    // A custom cost of 5.5 is entered; leaving the row posts it and turns the custom cost on.
    editCell(rowOf("Brawling"), "CustomCost", 5.5);
    leaveRow(rowOf("Karate"));
    {
        const TAbility& brawling = entryOfRow(table(), pc(), rowOf("Brawling"));
        EXPECT_TRUE(brawling.UsesCustomCost);
        EXPECT_FLOAT_EQ(brawling.CustomCost, 5.5f);
        EXPECT_FLOAT_EQ(brawling.Cost, 5.5f);
        EXPECT_EQ(cell(rowOf("Brawling"), "ActualCost"), "5.5");
    }
    // A null QVariant empties the cell; posting an empty custom cost turns UsesCustomCost off.
    editCell(rowOf("Brawling"), "CustomCost", QVariant());
    leaveRow(rowOf("Karate"));
    const TAbility& brawling = entryOfRow(table(), pc(), rowOf("Brawling"));
    EXPECT_FALSE(brawling.UsesCustomCost);
    EXPECT_FLOAT_EQ(brawling.CustomCost, 5.5f); // kept, no longer used
    EXPECT_FLOAT_EQ(brawling.Cost, plainCost);
    // The cell shows nothing, even though the entry still holds 5.5.
    EXPECT_TRUE(cell(rowOf("Brawling"), "CustomCost").isEmpty());
}

TEST_F(SkillsPageFixture, CheckBoxesAreWrittenBackWhenTheRowIsPosted) {
    open();
    ListPageModel& model = *page().dsInMemItems;
    const QModelIndex ignore = model.index(rowOf("Judo"), model.columnOf("IgnoreDefaults"));
    // The check column carries only a check state and no display text.
    EXPECT_EQ(ignore.data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_TRUE(ignore.data(Qt::DisplayRole).isNull());
    page().dbgCurrentItems->setCurrentIndex(ignore);
    // setData with CheckStateRole is what a click on the box does; it must succeed for the check
    // to be posted.
    ASSERT_TRUE(model.setData(ignore, Qt::Checked, Qt::CheckStateRole));
    leaveRow(rowOf("Brawling"));
    const TAbility& judo = entryOfRow(table(), pc(), rowOf("Judo"));
    EXPECT_TRUE(judo.IgnoreDefaults);
    // Its default no longer counts: Judo pays for its level in full.
    EXPECT_TRUE(judo.CurrentDefault.isEmpty());
    EXPECT_EQ(cell(rowOf("Judo"), "CurrentDefault"), "");
}

TEST_F(SkillsPageFixture, ASpellFallingBelowOnePointWarnsOnceInTheLocalesNumbers) {
    // The same warning text, once per locale; only the decimal separator changes with the locale.
    const struct {
        const char* locale;
        QString warning;
    } cases[] = {{"en_US", "Spell cost should never be less than 1.0 points (see p. B146)"},
                 {"de_DE", "Spell cost should never be less than 1,0 points (see p. B146)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        // The locale is pinned for the whole pass, so the warning's number is formatted in it.
        const PinnedLocale locale(c.locale);
        open();
        // Calls recorded while opening are dropped, so only the edits' messages are counted.
        services.calls.clear();
        editCell(rowOf("Fireball"), "Level", 13); // a raise never warns
        leaveRow(0);
        editCell(rowOf("Fireball"), "Level", 7); // from at least 1 to below 1
        leaveRow(0);
        // Exactly one message: the drop from at least 1 point to below 1 point.
        EXPECT_EQ(services.messages(), QStringList{c.warning});
        ASSERT_EQ(services.calls.size(), 1);
        // The warning is shown as a warning with an OK button only.
        EXPECT_EQ(services.calls[0].kind, Services::MessageKind::Warning);
        EXPECT_EQ(services.calls[0].buttons, Services::Buttons(Services::Button::Ok));
        editCell(rowOf("Fireball"), "Level", 6); // still below 1: no second warning
        leaveRow(0);
        // A skill that is no spell never warns.
        editCell(rowOf("Karate"), "Level", 7);
        leaveRow(0);
        // Karate's cost is below one point, yet no message follows, because it is no spell.
        EXPECT_LT(entryOfRow(table(), pc(), rowOf("Karate")).Cost, 1.0f);
        // Still the single message from the Fireball drop.
        EXPECT_EQ(services.messages().size(), 1);
        pc().SetModified(false);
        freeWindow();
    }
}

TEST_F(SkillsPageFixture, CommandsOnTheCurrentRowDoNothingWithoutSkills) {
    open();
    // The list is emptied and the page refreshed, so the grid has no rows at all.
    pc().Skills.Clear();
    page().RefreshPage(false);
    // Modified is cleared so the later check shows that none of the commands changed the
    // character.
    pc().SetModified(false);
    ASSERT_EQ(table().recordCount(), 0);
    // Each of these acts on the current row; with no row, each must do nothing and ask nothing.
    page().AddCopy();
    page().Remove();
    page().ViewSpecifications();
    page().sbSetToDefaultClick();
    page().CommitPendingEdit();
    EXPECT_EQ(pc().Skills.Count(), 0);
    EXPECT_EQ(table().recordCount(), 0);
    EXPECT_FALSE(pc().Modified());
    EXPECT_TRUE(dialogsShown.isEmpty());
    EXPECT_TRUE(services.messages().isEmpty());
    EXPECT_TRUE(window->rzspStatus->text().isEmpty());
}

TEST_F(SkillsPageFixture, CopyRemoveAndSetToDefaultActOnTheCurrentRow) {
    open();
    // GoToRow takes a Skills index and returns false when no row shows it.
    ASSERT_TRUE(page().GoToRow(table().valueAt(rowOf("Judo"), table().fieldIndex("Row")).toInt()));
    page().AddCopy();
    EXPECT_EQ(gridNames().count("Judo"), 2);
    EXPECT_EQ(pc().Skills.Count(), 6);
    // recNo counts from 1, hence the minus one. After the copy the grid is back on the row it was
    // on.
    EXPECT_EQ(cell(table().recNo() - 1, "SkillName"), "Judo"); // back on the remembered row
    expectOneRowPerEntry(*this, table(), pc());

    // Remove deletes the current row's entry, bringing Judo back to one row and the list to five.
    page().Remove();
    EXPECT_EQ(gridNames().count("Judo"), 1);
    EXPECT_EQ(pc().Skills.Count(), 5);
    expectOneRowPerEntry(*this, table(), pc());

    // Judo at 5 is below its default (Karate-3 = 9): set to default raises it; a skill with no default stays.
    const int judo = table().valueAt(rowOf("Judo"), table().fieldIndex("Row")).toInt();
    editCell(rowOf("Judo"), "Level", 5);
    leaveRow(rowOf("Brawling"));
    ASSERT_TRUE(page().GoToRow(judo));
    page().sbSetToDefaultClick();
    // Set to default raises Judo from 5 to its default of 9.
    EXPECT_EQ(pc().Skills.Items(judo)->Level, 9);
    EXPECT_EQ(cell(rowOf("Judo"), "Level"), "9");
    const int brawling = table().valueAt(rowOf("Brawling"), table().fieldIndex("Row")).toInt();
    ASSERT_TRUE(page().GoToRow(brawling));
    page().sbSetToDefaultClick();
    // Brawling has no default, so set to default leaves it at 10.
    EXPECT_EQ(pc().Skills.Items(brawling)->Level, 10);
}

TEST_F(SkillsPageFixture, ALongDescriptionIsShownAndSavedWithItsFirst60Characters) {
    // Seventy characters: sixty that survive and ten beyond the column's width of sixty.
    const QString seventy = QString(60, 'd') + QString(10, 'x');
    open();
    // Written straight into the database, past the page's own length limit.
    dm->dbQIRO().exec("UPDATE pcskills SET Description = ? WHERE Code = 1", {seventy});
    // Stored text longer than the column (as a foreign import may leave it) comes back through a fresh load.
    pc().Load(1);
    page().RefreshPage(true);
    EXPECT_EQ(cell(rowOf("Brawling"), "Description"), QString(60, 'd'));
    // The level edit posts the row, which writes the shortened description back to the entry.
    editCell(rowOf("Brawling"), "Level", 11);
    leaveRow(rowOf("Karate"));
    EXPECT_EQ(entryOfRow(table(), pc(), rowOf("Brawling")).Description, QString(60, 'd'));
    pc().Save();
    // After the save the database holds only the first sixty characters.
    EXPECT_EQ(dm->dbQIRO().scalar("SELECT Description FROM pcskills WHERE SkillCode = ?", {kBrawling}).toString(),
              QString(60, 'd'));
}

TEST_F(SkillsPageFixture, EnhancementsAndLimitationsAreEditedInTheirDialogAndSurviveSaves) {
    open();
    // The editor will be answered with two rows and OK.
    answerDialog = enhLimitEditorAnswer({{"Extra", "+20"}, {"Slow", "-10"}});
    ASSERT_TRUE(page().GoToRow(table().valueAt(rowOf("Karate"), table().fieldIndex("Row")).toInt()));
    // EditEnhLimits returns true when the editor was accepted; the row is posted by the move that
    // follows.
    ASSERT_TRUE(page().EditEnhLimits());
    leaveRow(rowOf("Brawling"));
    const QStringList items = entryOfRow(table(), pc(), rowOf("Karate")).EnhancementsLimitations;
    ASSERT_EQ(items.size(), 2);
    // The grid cell shows the entry's items joined by ";".
    EXPECT_EQ(cell(rowOf("Karate"), "EnhLimSTR"), items.join(";"));
    // Saved and refreshed twice, to check the items neither vanish nor multiply across repeated
    // saves.
    for (int save = 0; save < 2; ++save) {
        pc().SetModified(true);
        pc().Save();
        page().RefreshPage(true);
    }
    // A fresh load from the database must give back the same two items.
    pc().Load(1);
    page().RefreshPage(true);
    EXPECT_EQ(entryOfRow(table(), pc(), rowOf("Karate")).EnhancementsLimitations, items);
    EXPECT_EQ(cell(rowOf("Karate"), "EnhLimSTR"), items.join(";"));
}

TEST_F(SkillsPageFixture, ASaveStoresTheGridsOrderAndKeepsEveryFieldOfTheEntries) {
    open();
    // The user removes Brawling, which Tumbling needs: a save must not bring it back.
    ASSERT_TRUE(page().GoToRow(table().valueAt(rowOf("Brawling"), table().fieldIndex("Row")).toInt()));
    // Removing Brawling leaves Tumbling without its prerequisite.
    page().Remove();
    ASSERT_EQ(rowOf("Brawling"), -1);
    const int karateIndex = table().valueAt(rowOf("Karate"), table().fieldIndex("Row")).toInt();
    TAbility* karate = pc().Skills.Items(karateIndex);
    // Karate's custom cost is changed while not in use, to check later that the save keeps fields
    // the grid does not show.
    karate->CustomCost = 7; // an unused custom cost
    // Modified is cleared so the header click can be shown to mark the character modified.
    pc().SetModified(false);

    // A click on "Sort" orders by the sort values and is a new stored order.
    QHeaderView& header = *page().dbgCurrentItems->horizontalHeader();
    const int sortColumn = page().dsInMemItems->columnOf("CustomSortValue");
    // The click lands a few pixels into the Sort section, at half the header's height.
    QTest::mouseClick(header.viewport(), Qt::LeftButton, {},
                      QPoint(header.sectionViewportPosition(sortColumn) + 5, header.height() / 2));
    EXPECT_EQ(table().indexFieldNames(), "CustomSortValue");
    // The fixture's sort values put the four remaining skills in this order.
    EXPECT_EQ(gridNames(), (QStringList{"Fireball", "Judo", "Karate", "Tumbling"}));
    EXPECT_TRUE(pc().Modified());
    // The title of the sorted column is bold and the others are not.
    EXPECT_TRUE(page().dsInMemItems->headerData(sortColumn, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(page().dsInMemItems->headerData(0, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());

    services.calls.clear();
    // The save stores the entries in the grid's current order.
    pc().Save();
    EXPECT_EQ(storedSkillCodes(), (QVariantList{kFireball, kJudo, kKarate, kTumbling}));
    // The entries are the same objects, in the grid's order, every field kept.
    EXPECT_EQ(pc().Skills.Items(2), karate);
    EXPECT_FLOAT_EQ(karate->CustomCost, 7.0f);
    // Tumbling's prerequisites stay marked as checked after the save.
    EXPECT_TRUE(pc().Skills.Items(3)->PreReqsChecked);
    expectOneRowPerEntry(*this, table(), pc());
    // The recalculation after a save asks nothing and adds nothing.
    page().RefreshPage(true);
    EXPECT_EQ(pc().Skills.Count(), 4);
    EXPECT_EQ(services.count("chooseGroup"), 0);
    EXPECT_TRUE(services.messages().isEmpty());

    // Name order again, saved; the character comes back in that order.
    page().TitleClick("SkillName");
    pc().Save();
    // Here the name order and the sort-value order give the same sequence.
    EXPECT_EQ(storedSkillCodes(), (QVariantList{kFireball, kJudo, kKarate, kTumbling}));
    // Tumbling gets sort value 0; after saving and loading it comes first although the grid was in
    // name order, so the load follows the stored sort values.
    editCell(rowOf("Tumbling"), "CustomSortValue", 0);
    leaveRow(0);
    pc().Save();
    pc().Load(1);
    EXPECT_EQ(pc().Skills.Items(0)->Code, QString::number(kTumbling));
}

TEST_F(SkillsPageFixture, APendingCellEditIsSavedWhenTheWindowClosesWithAutoSave) {
    MainPreferences preferences;
    // With AutoSave on, closing the window saves without asking.
    preferences.model.AutoSave = true;
    open(preferences);
    ListPageGrid& grid = *page().dbgCurrentItems;
    const QModelIndex level = page().dsInMemItems->index(rowOf("Karate"), page().dsInMemItems->columnOf("Level"));
    grid.setCurrentIndex(level);
    grid.edit(level);
    auto* spin = grid.findChild<QSpinBox*>("wwedLevel");
    ASSERT_NE(spin, nullptr);
    spin->setValue(15); // typed, not yet handed over
    // The close hands the spin box's value to the row, posts it and saves. close returns true when
    // the window accepted closing.
    ASSERT_TRUE(window->close());
    // Karate's level is read back from the database to confirm the typed 15 was saved.
    EXPECT_EQ(dm->dbQIRO().scalar("SELECT Level FROM pcskills WHERE SkillCode = ?", {kKarate}).toInt(), 15);
}

TEST_F(SkillsPageFixture, APostWhoseCostRunAddsAPrerequisiteLeavesOneRowPerEntry) {
    open();
    ASSERT_TRUE(page().GoToRow(table().valueAt(rowOf("Brawling"), table().fieldIndex("Row")).toInt()));
    page().Remove();
    // Tumbling's prerequisites are checked again at the next cost run, which adds Brawling and reloads the page.
    const int tumbling = table().valueAt(rowOf("Tumbling"), table().fieldIndex("Row")).toInt();
    // Unsetting the flag makes the next cost run check Tumbling's prerequisites again.
    pc().Skills.Items(tumbling)->PreReqsChecked = false;
    // Posting this edit runs the costs, which re-add Brawling and reload the page in the middle of
    // the post.
    editCell(rowOf("Tumbling"), "Level", 12);
    leaveRow(0);
    EXPECT_EQ(gridNames(), (QStringList{"Brawling", "Fireball", "Judo", "Karate", "Tumbling"}));
    expectOneRowPerEntry(*this, table(), pc());
    // The edited level survives the reload, both in the grid and in the entry.
    EXPECT_EQ(cell(rowOf("Tumbling"), "Level"), "12");
    EXPECT_EQ(pc().Skills.Items(tumbling)->Level, 12);
}

TEST_F(SkillsPageFixture, TheSortTheLayoutAndTheirFlagSurviveTheWindow) {
    open();
    // A title other than the name or "Sort" changes nothing.
    page().TitleClick("Level");
    EXPECT_EQ(table().indexFieldNames(), "SkillName");
    EXPECT_FALSE(pc().Modified());
    // The field name is given in upper case and is still taken as the Sort column.
    page().TitleClick("CUSTOMSORTVALUE");
    QHeaderView& header = *page().dbgCurrentItems->horizontalHeader();
    // Description gets width 211 and Level is moved to the first visual place, for the ini to
    // keep.
    header.resizeSection(page().dsInMemItems->columnOf("Description"), 211);
    header.moveSection(page().dsInMemItems->columnOf("Level"), 0);
    pc().SetModified(false);
    // Freeing the window writes the sort, the flag and the layout to the ini file.
    freeWindow();

    const IniFile ini = IniFile::forBasePath(IniBasePath);
    EXPECT_EQ(ini.readString("Sort", "frmPageSkills"), "CustomSortValue");
    // Besides the sort, the page writes this flag value under "GridFlag".
    EXPECT_EQ(ini.readString("GridFlag", "frmPageSkills"), "1.3");
    EXPECT_FALSE(ini.readString("SkillPageGrid", "Layout").isEmpty());

    open();
    EXPECT_EQ(table().indexFieldNames(), "CustomSortValue");
    // Reopened in the stored sort-value order, with Brawling back in the list.
    EXPECT_EQ(gridNames(), (QStringList{"Fireball", "Judo", "Karate", "Brawling", "Tumbling"}));
    QHeaderView& restored = *page().dbgCurrentItems->horizontalHeader();
    EXPECT_EQ(restored.sectionSize(page().dsInMemItems->columnOf("Description")), 211);
    EXPECT_EQ(restored.visualIndex(page().dsInMemItems->columnOf("Level")), 0);
    EXPECT_FALSE(pc().Modified()); // restoring the sort is no change
}

// The layout is kept by field: one saved before a column was inserted in the middle of the grid (here "Level", which
// the saved layout does not name) keeps each width on its column, and the new column gets its design width and
// place; a saved column the grid no longer has is passed over.
TEST_F(SkillsPageFixture, ASavedLayoutStaysOnItsColumnsWhenAColumnIsInserted) {
    // Builds a saved layout by hand from the live header and reopens the window with it.
    open();
    QHeaderView* header = page().dbgCurrentItems->horizontalHeader();
    // Maps a field name to its logical column in the page's model.
    const auto column = [this](const char* field) { return page().dsInMemItems->columnOf(field); };
    // Level's design width, which it must keep because the saved layout does not name it.
    const int levelWidth = header->sectionSize(column("Level"));
    QStringList saved;
    // Each field except Level is written as field=width, with width 60 plus its visual place, so
    // every width shows where it came from.
    for (int visual = 0; visual < header->count(); ++visual) {
        const QString field = page().dsInMemItems->fieldName(header->logicalIndex(visual));
        if (field != "Level")
            saved << field + "=" + QString::number(60 + visual);
    }
    // "Retired" names a column the grid does not have; it must be skipped.
    saved.insert(1, "Retired=90");
    // Description, saved at visual 1 with width 61, is moved to the front of the list.
    saved.move(saved.indexOf("Description=61"), 0);
    freeWindow();
    // The entries are joined by ";;", the separator the page reads.
    IniFile::forBasePath(IniBasePath).writeString("SkillPageGrid", "Layout", saved.join(";;"));

    open();
    header = page().dbgCurrentItems->horizontalHeader();
    // Description keeps its saved width and its saved first place.
    EXPECT_EQ(header->sectionSize(column("Description")), 61);
    EXPECT_EQ(header->visualIndex(column("Description")), 0);
    // SkillName follows it with width 60; the skipped "Retired" takes no place.
    EXPECT_EQ(header->sectionSize(column("SkillName")), 60);
    EXPECT_EQ(header->visualIndex(column("SkillName")), 1);
    EXPECT_EQ(header->sectionSize(column("Level")), levelWidth);
    // Level keeps its design width and takes place 2, after Description and SkillName.
    EXPECT_EQ(header->visualIndex(column("Level")), 2);
    // ActualCost and CurrentDefault keep the widths written for them, 63 and 74.
    EXPECT_EQ(header->sectionSize(column("ActualCost")), 63);
    EXPECT_EQ(header->sectionSize(column("CurrentDefault")), 74);
}

// A layout stored in the earlier form (the header's state) is read once, and saved again by field.
TEST_F(SkillsPageFixture, AnEarlierSavedLayoutIsReadOnceAndSavedByField) {
    // Builds a layout in the earlier form: the header's saved state, in base64.
    open();
    page().dbgCurrentItems->horizontalHeader()->resizeSection(page().dsInMemItems->columnOf("Description"), 211);
    const QString earlier = QString::fromLatin1(page().dbgCurrentItems->horizontalHeader()->saveState().toBase64());
    freeWindow();
    IniFile::forBasePath(IniBasePath).writeString("SkillPageGrid", "Layout", earlier);

    open();
    // The earlier form is still read: Description comes back with width 211.
    EXPECT_EQ(page().dbgCurrentItems->horizontalHeader()->sectionSize(page().dsInMemItems->columnOf("Description")),
              211);
    freeWindow();
    const QString layout = IniFile::forBasePath(IniBasePath).readString("SkillPageGrid", "Layout");
    // On closing, the layout is written again as field=width entries, starting with SkillName.
    EXPECT_TRUE(layout.startsWith("SkillName=")) << qPrintable(layout);
    EXPECT_TRUE(layout.contains(";;Description=211;;")) << qPrintable(layout);
}

// "Level" is not one of the sorts the page offers, and the layout text cannot be read; both give
// way to the design.
TEST_F(SkillsPageFixture, AnUnknownStoredSortAndAMissingFlagGiveTheDesign) {
    IniFile ini = IniFile::forBasePath(IniBasePath);
    ini.writeString("Sort", "frmPageSkills", "Level");
    ini.writeString("SkillPageGrid", "Layout", "garbage");
    open();
    EXPECT_EQ(table().indexFieldNames(), "SkillName");
    // Logical column 0 stays at visual place 0, as in the design.
    EXPECT_EQ(page().dbgCurrentItems->horizontalHeader()->visualIndex(0), 0);
}

TEST_F(SkillsPageFixture, TheViewsListTheCatalogAsTheirLinesSay) {
    // A skill is added to the catalog before the window opens; the view shows its category as
    // blank.
    dm = std::make_unique<TDM1>();
    dm->dbQIRO().exec("INSERT INTO skills (Code, Name, CategoryCode, Type) VALUES (8, 'Lost', 99, 'PE')");
    dm.reset();
    open();
    AvailableItemsList& list = *page().lbAvailData;
    const auto lines = [this] { return availableLines(); };
    // By category (the design's view): the categories by name, the first chosen; lines without the category.
    EXPECT_TRUE(page().rbByCategory->isChecked());
    EXPECT_TRUE(page().cboViewDetail->isVisible());
    EXPECT_EQ(page().cboViewDetail->currentText(), "Athletic");
    // In this view the lines carry the name and type but no category.
    EXPECT_EQ(lines(), (QStringList{"Stealth\tPA", "Tumbling\tPA"}));
    // Each line keeps its catalog code under UserRole.
    EXPECT_EQ(list.item(0)->data(Qt::UserRole).toInt(), kStealth);
    page().cboViewDetail->setCurrentIndex(page().cboViewDetail->findText("Combat"));
    // The change handler is called after choosing Combat, so the list is refilled for that
    // category.
    page().cboViewDetailChange();
    EXPECT_EQ(lines(), (QStringList{"Brawling\tPE", "Judo\tPH", "Karate\tPH", "Kick\tA"}));

    page().rbAlphabetical->click();
    EXPECT_FALSE(page().cboViewDetail->isVisible());
    // The alphabetical view adds the category in upper case within parentheses, or a blank when
    // the skill's category has none.
    EXPECT_EQ(lines(), (QStringList{"Brawling\tPE\t(COMBAT)", "Fireball\tMH\t(SPELLS: FIRE)", "Judo\tPH\t(COMBAT)",
                                    "Karate\tPH\t(COMBAT)", "Kick\tA\t(COMBAT)", "Lost\tPE\t ",
                                    "Stealth\tPA\t(ATHLETIC)", "Tumbling\tPA\t(ATHLETIC)"}));

    page().rbBySource->click();
    // The by-source view opens on its first source.
    EXPECT_EQ(page().cboViewDetail->currentText(), "Core Rules");
    EXPECT_EQ(lines(), (QStringList{"Brawling\tPE\t(COMBAT)", "Karate\tPH\t(COMBAT)", "Tumbling\tPA\t(ATHLETIC)"}));
    page().cboViewDetail->setCurrentIndex(page().cboViewDetail->findText("Empty Book"));
    page().cboViewDetailChange();
    // A source with no skills gives an empty list.
    EXPECT_TRUE(lines().isEmpty());

    // A view without any source shows nothing and reports nothing.
    dm->dbQIRO().exec("DELETE FROM sources");
    // After every source is deleted, refilling the combo leaves it empty.
    page().FillViewDetailCombo();
    EXPECT_EQ(page().cboViewDetail->count(), 0);
    EXPECT_TRUE(lines().isEmpty());
    // The empty view raises no message.
    EXPECT_TRUE(services.messages().isEmpty());
}

TEST_F(SkillsPageFixture, TheGridShowsItsTitleRowWithEveryTitleFittingItsColumn) {
    open();
    QHeaderView& header = *page().dbgCurrentItems->horizontalHeader();
    ASSERT_TRUE(header.isVisible());
    // The header must be tall enough for its titles, not collapsed to nothing.
    EXPECT_GE(header.height(), header.sizeHint().height());
    EXPECT_GT(header.height(), 0);
    QFont titleFont = header.font();
    // The widths are measured in bold, since a sorted column's title is bold.
    titleFont.setBold(true);
    const QFontMetrics titles(titleFont);
    for (int column = 0; column < page().dsInMemItems->columnCount(); ++column) {
        const QString title = page().dsInMemItems->headerData(column, Qt::Horizontal).toString();
        EXPECT_FALSE(title.isEmpty()) << column;
        // Every section must be at least as wide as its title in that font.
        EXPECT_GE(header.sectionSize(column), titles.horizontalAdvance(title)) << title.toStdString();
    }
}

TEST_F(SkillsPageFixture, TheFrozenColumnsTitleOrdersTheRowsAsTheGridsDoes) {
    open();
    QHeaderView& header = *page().dbgCurrentItems->horizontalHeader();
    const int sortColumn = page().dsInMemItems->columnOf("CustomSortValue");
    // Sorting by Sort first makes the later click on the frozen column's title a visible change.
    QTest::mouseClick(header.viewport(), Qt::LeftButton, {},
                      QPoint(header.sectionViewportPosition(sortColumn) + 5, header.height() / 2));
    ASSERT_EQ(table().indexFieldNames(), "CustomSortValue");

    // Freezing shows the frozen view holding the name column.
    page().chkFreezeFirstCol->setChecked(true);
    processEvents();
    QHeaderView& frozen = *page().dbgFrozenColumn->horizontalHeader();
    ASSERT_TRUE(frozen.isVisible());
    // A click on the frozen view's title sorts by name, as the grid's own name title would.
    QTest::mouseClick(frozen.viewport(), Qt::LeftButton, {},
                      QPoint(frozen.sectionViewportPosition(0) + 5, frozen.height() / 2));
    EXPECT_EQ(table().indexFieldNames(), "SkillName");
    QStringList sorted = gridNames();
    std::sort(sorted.begin(), sorted.end());
    // The grid's names must equal the same names sorted.
    EXPECT_EQ(gridNames(), sorted);

    // Freezing again after a thaw keeps one view of the same rows.
    page().chkFreezeFirstCol->setChecked(false);
    page().chkFreezeFirstCol->setChecked(true);
    EXPECT_EQ(page().dbgFrozenColumn->model(), page().dbgCurrentItems->model());
    EXPECT_EQ(page().dbgFrozenColumn->selectionModel(), page().dbgCurrentItems->selectionModel());
    page().dbgCurrentItems->setCurrentIndex(page().dsInMemItems->index(1, 2));
    // A row made current in the main grid is current in the frozen view too.
    EXPECT_EQ(page().dbgFrozenColumn->currentIndex().row(), 1);
}

TEST_F(SkillsPageFixture, FreezingTheFirstColumnShowsItInASecondViewOfTheSameRows) {
    open();
    // The width of column 0, which the frozen view must take over and give back.
    const int width = page().dbgCurrentItems->columnWidth(0);
    page().chkFreezeFirstCol->setChecked(true);
    EXPECT_TRUE(page().dbgFrozenColumn->isVisible());
    // The main grid hides column 0 while the frozen view shows only that column.
    EXPECT_TRUE(page().dbgCurrentItems->isColumnHidden(0));
    EXPECT_FALSE(page().dbgFrozenColumn->isColumnHidden(0));
    EXPECT_TRUE(page().dbgFrozenColumn->isColumnHidden(1));
    EXPECT_EQ(page().dbgFrozenColumn->columnWidth(0), width);
    // The frozen view is wider than the column it holds.
    EXPECT_GT(page().dbgFrozenColumn->width(), width);
    EXPECT_EQ(page().dbgFrozenColumn->model(), page().dbgCurrentItems->model());
    EXPECT_EQ(page().dbgFrozenColumn->selectionModel(), page().dbgCurrentItems->selectionModel());
    page().dbgFrozenColumn->setCurrentIndex(page().dsInMemItems->index(rowOf("Karate"), 0));
    // Choosing a row in the frozen view makes it the page's current row, given as a Skills index.
    EXPECT_EQ(page().CurrentRow(), table().valueAt(rowOf("Karate"), table().fieldIndex("Row")).toInt());
    page().chkFreezeFirstCol->setChecked(false);
    EXPECT_FALSE(page().dbgFrozenColumn->isVisible());
    EXPECT_FALSE(page().dbgCurrentItems->isColumnHidden(0));
    // Thawing restores column 0 in the main grid with its former width.
    EXPECT_EQ(page().dbgCurrentItems->columnWidth(0), width);
}

TEST_F(SkillsPageFixture, BuyByCategoryBuysTheCheckedSkills) {
    open();
    // The buy-by-category dialog is answered by checking only the tree line for Stealth.
    answerTreeChecking([](const QString& text) { return text.startsWith("Stealth "); });
    page().BuyByCategory();
    // Only the frmBuyItems dialog is shown.
    EXPECT_EQ(dialogsShown, QStringList{"frmBuyItems"});
    ASSERT_GE(rowOf("Stealth"), 0);
    EXPECT_GT(entryOfRow(table(), pc(), rowOf("Stealth")).Cost, 0.0f);
    expectOneRowPerEntry(*this, table(), pc());
    // Cancelled, nothing is bought.
    answerDialog = {};
    page().BuyByCategory();
    EXPECT_EQ(pc().Skills.Count(), 6);
}

TEST_F(SkillsPageFixture, SpecificationsShowInTheTextViewer) {
    open();
    QStringList shown;
    // Records the viewer's title, its state section and its lines. Any dialog is accepted, so a
    // missing viewer shows up as nothing recorded.
    answerDialog = [&shown](QDialog& dialog) {
        auto* viewer = qobject_cast<TfrmViewText*>(&dialog);
        if (viewer) {
            shown << viewer->windowTitle() << viewer->stateSection();
            shown += viewer->lines();
        }
        return int(QDialog::Accepted);
    };
    ASSERT_TRUE(page().GoToRow(table().valueAt(rowOf("Karate"), table().fieldIndex("Row")).toInt()));
    page().ViewSpecifications();
    // The expected lines come from the catalog call for Karate's code.
    const QStringList karate = dm->SkillInfoLines(QString::number(kKarate));
    ASSERT_FALSE(karate.isEmpty());
    EXPECT_EQ(shown, QStringList({"Specifications", "SkillSpecs"}) + karate);

    // The catalog's details of the chosen line; nothing without one.
    shown.clear();
    page().rbAlphabetical->click();
    // With no line chosen in the list, no viewer is opened.
    page().btnViewDataDetailsClick();
    EXPECT_TRUE(shown.isEmpty());
    page().lbAvailData->setCurrentRow(0); // Brawling
    page().btnViewDataDetailsClick();
    EXPECT_EQ(shown, QStringList({"Specifications", "SkillSpecs"}) + dm->SkillInfoLines(QString::number(kBrawling)));
}

TEST_F(SkillsPageFixture, CellsTakeTheListColoursOfTheScheme) {
    open();
    ColorScheme& scheme = ColorScheme::current();
    // A copy of the scheme is kept and restored at the end, since the scheme is shared.
    const ColorScheme saved = scheme;
    // As the expectations show, the low byte of these values gives the red part, so 0x0000FF is
    // compared with Qt::red.
    scheme.setColor(ColorScheme::CurrentItemsShadedBackground, 0x0000FF);     // red
    scheme.setColor(ColorScheme::CurrentItemsNormalBackground, 0x00FF00);     // green
    scheme.setColor(ColorScheme::CurrentItemsReadOnlyBackground, 0xFF0000);   // blue
    scheme.setColor(ColorScheme::CurrentItemsReadOnlyText, 0x808080);
    const ListPageModel& model = *page().dsInMemItems;
    const auto color = [&model](int row, const QString& field, int role) {
        return model.index(row, model.columnOf(field)).data(role).value<QColor>();
    };
    // Rows 0 and 2 are shaded and row 1 is not: the shading alternates, starting with the first
    // row.
    EXPECT_EQ(color(0, "SkillName", Qt::BackgroundRole), QColor(Qt::red)); // the first row is shaded
    EXPECT_EQ(color(1, "SkillName", Qt::BackgroundRole), QColor(Qt::green));
    EXPECT_EQ(color(2, "Level", Qt::BackgroundRole), QColor(Qt::red));
    // Read-only columns take the read-only background on shaded and unshaded rows alike.
    EXPECT_EQ(color(1, "ActualCost", Qt::BackgroundRole), QColor(Qt::blue));
    EXPECT_EQ(color(0, "CurrentDefault", Qt::BackgroundRole), QColor(Qt::blue));
    // Read-only columns also take the read-only text colour.
    EXPECT_EQ(color(0, "CurrentDefault", Qt::ForegroundRole), QColor(0x80, 0x80, 0x80));
    scheme = saved;
}

TEST_F(SkillsPageFixture, ASaveWithAListTheGridDoesNotShowKeepsTheListAsItIs) {
    open();
    // An entry added past the page (no refresh yet): the rows no longer stand for the whole list.
    pc().Skills.Add({.code = QString::number(kStealth), .level = 10});
    pc().SetModified(true);
    pc().Save();
    QVariantList expected;
    for (int i = 0; i < pc().Skills.Count(); ++i)
        expected << pc().Skills.Items(i)->Code.toInt();
    // The save then stores the list in its own order rather than the grid's.
    EXPECT_EQ(storedSkillCodes(), expected);
    EXPECT_TRUE(expected.contains(kStealth));
}

TEST_F(SkillsPageFixture, ToolbarCaptionsFollowTheStyleAndNoKeyAddsOrRemovesRows) {
    open();
    const struct {
        const char* button;
        const char* caption;
    } buttons[] = {{"sbAdd", "Buy"},           {"sbAddCopy", "Copy"},      {"sbDelete", "Remove"},
                   {"sbQuickPick", "Buy Many"}, {"tbBuyManyByCategory", "By Cat."}, {"sbViewSpecs", "Details"},
                   {"sbSetToDefault", "Default"}};
    // Each button's caption is checked with labels on and with labels off.
    for (const bool labels : {true, false}) {
        MainPreferences preferences;
        preferences.showBtnLabels = labels;
        // The preferences are applied to the open window, so the captions change at once.
        window->SetPreferences(preferences);
        for (const auto& b : buttons) {
            auto* button = page().findChild<QToolButton*>(b.button);
            ASSERT_NE(button, nullptr) << b.button;
            EXPECT_EQ(button->text(), labels ? QString(b.caption) : QString()) << b.button;
        }
    }
    // The Buy Many button starts disabled.
    EXPECT_FALSE(page().findChild<QToolButton*>("sbQuickPick")->isEnabled());
    EXPECT_EQ(page().findChild<QToolButton*>("sbAdd")->toolTip(), "Buy Selected Skill (Ins)");

    // The grid's own keys add and remove nothing (Ins and Ctrl+Del belong to the main window's Action menu, held
    // off here).
    ListPageGrid& grid = *page().dbgCurrentItems;
    grid.setFocus();
    // The second row is made current so a key could act on it.
    grid.setCurrentIndex(page().dsInMemItems->index(1, 0));
    // The menu actions are disabled, so any change could come only from the grid's own key
    // handling.
    window->Item("Add1")->setEnabled(false);
    window->Item("Delete1")->setEnabled(false);
    for (const auto key : {Qt::Key_Insert, Qt::Key_Delete, Qt::Key_Down})
        QTest::keyClick(&grid, key, key == Qt::Key_Delete ? Qt::ControlModifier : Qt::NoModifier);
    processEvents();
    // Neither the table nor the list changed.
    EXPECT_EQ(table().recordCount(), 5);
    EXPECT_EQ(pc().Skills.Count(), 5);

    // Ctrl+Del is Action > Delete, which removes the current skill on this page.
    window->UpdateItems();
    grid.setCurrentIndex(page().dsInMemItems->index(1, 0));
    // Ctrl+Del now reaches Action > Delete and removes the current skill.
    QTest::keyClick(&grid, Qt::Key_Delete, Qt::ControlModifier);
    processEvents();
    EXPECT_EQ(table().recordCount(), 4);
    EXPECT_EQ(pc().Skills.Count(), 4);
}

TEST_F(SkillsPageFixture, TheEnhancementCellsButtonOpensTheEditor) {
    open();
    answerDialog = enhLimitEditorAnswer({{"Extra", "+20"}});
    ListPageGrid& grid = *page().dbgCurrentItems;
    const QModelIndex enhLimits =
        page().dsInMemItems->index(rowOf("Judo"), page().dsInMemItems->columnOf("EnhLimSTR"));
    grid.setCurrentIndex(enhLimits);
    grid.edit(enhLimits);
    // The cell's editor is found by its object name; its tool button opens the dialog.
    auto* editor = grid.findChild<QWidget*>("cbodlgEnhLimits");
    ASSERT_NE(editor, nullptr);
    auto* button = editor->findChild<QToolButton*>();
    ASSERT_NE(button, nullptr);
    button->click();
    // The button opened exactly one dialog.
    EXPECT_EQ(dialogsShown.size(), 1);
    EXPECT_FALSE(pc().Modified()); // written back when the row is posted
    leaveRow(rowOf("Brawling"));
    const TAbility& judo = entryOfRow(table(), pc(), rowOf("Judo"));
    ASSERT_EQ(judo.EnhancementsLimitations.size(), 1);
    // The single item is shown in the cell as it stands.
    EXPECT_EQ(cell(rowOf("Judo"), "EnhLimSTR"), judo.EnhancementsLimitations.first());
    EXPECT_TRUE(pc().Modified());
}

TEST_F(SkillsPageFixture, ANewCatalogListRefillsTheAvailableList) {
    open();
    page().rbAlphabetical->click();
    // The count in the alphabetical view before the catalog changes.
    const int before = page().lbAvailData->count();
    dm->dbQIRO().exec("INSERT INTO skills (Code, Name, CategoryCode, Type) VALUES (9, 'Archery', 1, 'PA')");
    // Reloading the catalog's skill list refills the page's list without any page call.
    dm->LoadSkillList();
    EXPECT_EQ(page().lbAvailData->count(), before + 1);
    EXPECT_EQ(page().lbAvailData->item(0)->text(), "Archery\tPA\t(COMBAT)");
}

TEST_F(SkillsPageFixture, CustomSortPairsAreHandedOutInGridOrderAndWrittenBackToTheirEntries) {
    open();
    // One pair per row in grid order, each holding the row's Skills index and its sort value.
    const QList<CharacterPage::CustomSortPair> pairs = page().CustomSortPairs();
    ASSERT_EQ(pairs.size(), 5);
    for (int row = 0; row < pairs.size(); ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(pairs[row].row, table().valueAt(row, table().fieldIndex("Row")).toInt());
        EXPECT_EQ(pairs[row].sortValue, pc().Skills.Items(pairs[row].row)->CustomSortValue);
    }
    QList<CharacterPage::CustomSortPair> renumbered;
    // New values 10, 20, 30 and so on, given in grid order.
    for (int row = 0; row < pairs.size(); ++row)
        renumbered.append({pairs[row].row, (row + 1) * 10});
    // The values go to the entries and to their table cells; Modified is set.
    page().SetCustomSortValues(renumbered);
    for (const auto& pair : renumbered) {
        EXPECT_EQ(pc().Skills.Items(pair.row)->CustomSortValue, pair.sortValue);
        EXPECT_EQ(table().valueAt(table().findRow({"Row"}, {pair.row}), table().fieldIndex("CustomSortValue")).toInt(),
                  pair.sortValue);
    }
    EXPECT_TRUE(pc().Modified());
    // The grid is still sorted by name, so the pairs come back in the same order.
    EXPECT_EQ(page().CustomSortPairs(), renumbered); // still in name order
}

TEST_F(SkillsPageFixture, BuyingASkillUpdatesThePointSummaryAtOnce) {
    open();
    // The skills total before the purchase.
    const float skillsBefore = pc().SkillsCost();
    const QString availableBefore = window->RzToolbar1->lblAvailPoints->text();
    // The catalog item is bought by its code directly, without the list.
    page().BuyCatalogItem(PageCatalog::kStealth);
    processEvents();
    ASSERT_GT(pc().SkillsCost(), skillsBefore);
    // The window's last summary must match a fresh summary of the character.
    EXPECT_EQ(window->LastSummary().Skills, PointSummary::Of(pc()).Skills);
    // The available-points label has been updated.
    EXPECT_NE(window->RzToolbar1->lblAvailPoints->text(), availableBefore);
}

TEST_F(SkillsPageFixture, AfterAnEditTheGridStaysOnTheRowTheUserMovedToAndTheCommandsActOnIt) {
    // Moving away by a click and by the Down key: the edited row is posted and the row moved to stays current.
    const std::pair<const char*, std::function<void()>> moves[] = {
        {"click", [this] { clickCell(rowOf("Fireball"), "SkillName"); }},
        {"Down", [this] { pressGridKey(Qt::Key_Down); }},
    };
    for (const auto& [how, move] : moves) {
        SCOPED_TRACE(how);
        open();
        // The description is typed into the cell, leaving the row unposted.
        typeIntoCell(rowOf("Brawling"), "Description", "Bar fights");
        move();
        // After the move the grid stays on Fireball, while Brawling's row has been posted.
        EXPECT_EQ(currentGridRow(), rowOf("Fireball"));
        EXPECT_EQ(entryOfRow(table(), pc(), rowOf("Brawling")).Description, "Bar fights");

        // The delete button acts on the current row, Fireball, so Fireball goes.
        QTest::mouseClick(page().sbDelete, Qt::LeftButton);
        processEvents();
        EXPECT_EQ(gridNames(), (QStringList{"Brawling", "Judo", "Karate", "Tumbling"}));
        pc().SetModified(false);
        freeWindow();
    }
}

TEST_F(SkillsPageFixture, ALevelChangeReLevellingDependentsGoesBackToTheEditedRowOnlyWithAutoAdjustLevels) {
    for (const bool autoAdjust : {true, false}) {
        SCOPED_TRACE(autoAdjust ? "AutoAdjustLevels on" : "AutoAdjustLevels off");
        MainPreferences preferences;
        preferences.AutoAdjustLevels = autoAdjust;
        open(preferences);
        // A new level for Karate is typed, and the row is left by clicking Tumbling.
        typeIntoCell(rowOf("Karate"), "Level", "14");
        clickCell(rowOf("Tumbling"), "SkillName");
        EXPECT_EQ(entryOfRow(table(), pc(), rowOf("Karate")).Level, 14);
        // With auto-adjust the grid goes back to Karate once the dependents are re-levelled;
        // without it, the grid stays on Tumbling.
        EXPECT_EQ(currentGridRow(), rowOf(autoAdjust ? "Karate" : "Tumbling"));
        pc().SetModified(false);
        freeWindow();
    }
}
