/*
 * Presses Delete (F4) in a catalog editor on rows that other tables refer to, scripts the Delete
 * Choices dialog, and checks what is left in the database. Each test opens the editor on a data
 * module cursor, with that table's reference checks and an InUseContext. The context's dialog
 * runner records what the dialog lists and offers, clicks the scripted choice and returns whether
 * the dialog was accepted. The fixture's log records the order of the character save, the dialog
 * and the reload, and the services record every message. The last test covers the dialog alone:
 * when OK is enabled and which replacement code it gives.
 */
#include "CatalogEditorFixture.h"

#include "catalogs/TfrmDeleteChoices.h"
#include "datastore/CatalogReferences.h"
#include "datastore/sql/Database.h"
#include "datastore/sql/DatabaseError.h"
#include "datastore/sql/RecordSetModel.h"
#include "datastore/sql/TableCursor.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

namespace {

// What the user does in "Delete Choices".
struct Script {
    // A default-constructed script cancels.
    enum Act { Cancel, DeleteAll, Replace } act = Cancel;
    QString replacement; // typed into the combo for Replace
};

class CheckInUseBeforeDeleteTest : public CatalogEditorFixture {
protected:
    // Opens the editor on the catalog's cursor with its checks and a scripted dialog, then presses Delete (F4) on
    // the row of the code.
    void deleteRow(TableCursor& table, int code, const Script& script) {
        // The tests read the opened editor afterwards through the fixture's form, and reset it
        // between cases.
        TfrmAttributes& f = openForm(table, "frmCatalog");
        // The script is captured by value, so the runner does not depend on the caller's object.
        // Writing "dialog" to the log shows whether the dialog ran at all and where it came among
        // the steps.
        f.setInUseChecks(CatalogReferences::checksOf(table.tableName()),
                         InUseContext{*dm, character, [this, script](TfrmDeleteChoices& dialog) {
                                          log << "dialog";
                                          for (int i = 0; i < dialog.lbPCs->count(); ++i)
                                              listed << dialog.lbPCs->item(i)->text();
                                          for (int i = 0; i < dialog.icNewChoice->count(); ++i)
                                              offered << dialog.icNewChoice->itemText(i);
                                          if (script.act == Script::DeleteAll)
                                              dialog.rbDeleteItem->click();
                                          if (script.act == Script::Replace) {
                                              dialog.rbReplaceItem->click();
                                              dialog.icNewChoice->setEditText(script.replacement);
                                          }
                                          if (script.act == Script::Cancel)
                                              dialog.bbCancel->click();
                                          else
                                              dialog.bbOk->click();
                                          // Clicking Cancel leaves the dialog rejected, so a
                                          // Cancel script returns false.
                                          return dialog.result() == QDialog::Accepted;
                                      }});
        // The delete acts on the cursor's current row, so the row is located first. A missing code
        // fails the test and returns from the helper.
        ASSERT_TRUE(table.locate("Code", code));
        QTest::keyClick(f.DBGrid1, Qt::Key_F4);
    }
    // True when any row of the table has this Code.
    bool exists(const QString& table, int code) { return column(table, "Code").contains(code); }

    // Both lists are filled by the dialog runner and kept across calls. A loop that reuses them
    // must clear them first.
    QStringList listed;
    QStringList offered;
};

} // namespace

// Source 1 is referred to by two skill links and one possession link. Deleting everything removes
// those three links and the source, but not the skills or possessions themselves: three skills
// remain, and so does possession 20. The replacements offered are the other sources.
TEST_F(CheckInUseBeforeDeleteTest, DeletingAllOccurrencesRemovesTheLinksAndTheRowTogether) {
    deleteRow(*dm->tblSources, 1, {Script::DeleteAll});
    EXPECT_EQ(listed, QStringList({"Skills: Axe", "Skills: Bow", "Possessions: Hatchet"}));
    EXPECT_EQ(offered, QStringList({"Compendium", "Magic"}));
    // The character is saved before the dialog and reloaded after it. Only one question follows
    // the dialog.
    EXPECT_EQ(log, QStringList({"save", "dialog", "reload"}));
    EXPECT_EQ(services.messages(), QStringList({"Delete record?"}));
    EXPECT_FALSE(exists("sources", 1));
    EXPECT_EQ(column("skillsources", "SourceCode"), QVariantList({2}));
    EXPECT_TRUE(column("possessionsources", "Code").isEmpty());
    EXPECT_EQ(column("skills", "Code").size(), 3);
    EXPECT_EQ(column("possessions", "Code"), QVariantList({20}));
    EXPECT_EQ(form->lastInUseAnswer(), InUseAnswer::Deleted);
    // The editor shows the catalog without the row; other cursors on the links read them again.
    EXPECT_EQ(dm->tblSources->recordCount(), 2);
    EXPECT_EQ(form->gridModel()->rowCount(), 2);
}

// Both cases run on the same database. Each one first puts the skills below code 12 in category 1
// and recreates category 1 if the previous case deleted it (INSERT OR IGNORE is a no-op
// otherwise). It then refreshes the cursor so that the row can be located.
TEST_F(CheckInUseBeforeDeleteTest, SkillCategoriesAreReplacedOrCleared) {
    struct Case {
        const char* name;
        Script script;
        QVariantList categories; // of the skills Axe, Bow, Climbing afterwards
    };
    const Case cases[] = {
        {"replaced", {Script::Replace, "athletics"}, {2, 2, 2}},
        {"cleared", {Script::DeleteAll}, {QVariant(), QVariant(), 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dm->dbQIRO().exec("UPDATE skills SET CategoryCode = 1 WHERE Code < 12");
        dm->dbQIRO().exec("INSERT OR IGNORE INTO skillcategories (Code, Name) VALUES (1, 'Combat')");
        dm->tblSkillCategories->refresh();
        listed.clear();
        deleteRow(*dm->tblSkillCategories, 1, c.script);
        // Only Axe and Bow are listed. Climbing keeps category 2 in both cases, so it never
        // referred to category 1.
        EXPECT_EQ(listed, QStringList({"Skills: Axe", "Skills: Bow"}));
        EXPECT_FALSE(exists("skillcategories", 1));
        const QVariantList categories = column("skills", "CategoryCode");
        // Nulls are mapped to -1 on both sides, so a cleared category compares equal to an
        // expected null QVariant.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(categories[i].isNull() ? -1 : categories[i].toInt(),
                      c.categories[i].isNull() ? -1 : c.categories[i].toInt());
        // The data module's skill cursor shows the change.
        ASSERT_TRUE(dm->tblSkills->locate("Code", 10));
        EXPECT_EQ(dm->tblSkills->isNull("CategoryCode"), c.categories[0].isNull());
        // The form is dropped so that the next case opens a fresh editor.
        form.reset();
    }
}

// The dialog lists each character use, including a character row whose code 999 has no character,
// and the possession that names the skill as its throwing skill. Afterwards the character skill
// rows are gone, and the possession stays with its throwing skill cleared.
TEST_F(CheckInUseBeforeDeleteTest, ASkillLeavesItsCharactersAndPossessions) {
    deleteRow(*dm->tblSkills, 10, {Script::DeleteAll});
    EXPECT_EQ(listed, QStringList({"Player Character: Hero", "Player Character: code (999) not found in ref. table",
                                   "Possession: Hatchet"}));
    EXPECT_FALSE(exists("skills", 10));
    EXPECT_TRUE(column("pcskills", "Code").isEmpty());
    EXPECT_EQ(column("possessions", "Code"), QVariantList({20}));
    EXPECT_TRUE(column("possessions", "ThrowingSkillCode").first().isNull());
    // The skill's own source link went with it.
    EXPECT_EQ(column("skillsources", "SkillCode"), QVariantList({11, 12}));
}

// Whether the dialog is cancelled, the confirmation is answered Cancel, or the typed replacement
// matches no entry, source 1 and all its links stay and the answer is Cancelled. The reload still
// follows the dialog.
TEST_F(CheckInUseBeforeDeleteTest, CancellingAnywhereChangesNothing) {
    struct Case {
        const char* name;
        Script script;
        Services::Button confirm; // the answer to "Delete record?"
        QStringList log;
    };
    const Case cases[] = {
        {"Cancel in the dialog", {Script::Cancel}, Services::Button::Ok, {"save", "dialog", "reload"}},
        {"Cancel on Delete record?", {Script::DeleteAll}, Services::Button::Cancel, {"save", "dialog", "reload"}},
        {"Replace naming no entry", {Script::Replace, "Nothing"}, Services::Button::Ok, {"save", "dialog", "reload"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        // Calls and queued answers are cleared between cases so that nothing left over reaches the
        // next case.
        services.calls.clear();
        services.answerNext(c.confirm);
        deleteRow(*dm->tblSources, 1, c.script);
        EXPECT_EQ(log, c.log);
        EXPECT_TRUE(exists("sources", 1));
        EXPECT_EQ(column("skillsources", "Code").size(), 3);
        EXPECT_EQ(column("possessionsources", "Code").size(), 1);
        EXPECT_EQ(form->lastInUseAnswer(), InUseAnswer::Cancelled);
        // The cursor is back on the row it was asked to delete.
        EXPECT_EQ(dm->tblSources->asInt("Code"), 1);
        services.answers.clear();
        form.reset();
    }
}

// The beforeDelete hook throws, so the delete of the row fails after the links were handled. The
// expected link values show those link changes undone, and the error text is shown as a second
// message. The hook is removed at the end because the cursor belongs to the shared data module.
TEST_F(CheckInUseBeforeDeleteTest, AFailingDeleteRollsThePassesBack) {
    dm->tblSources->beforeDelete = [](RecordSet&) { throw DatabaseError("Record locked by another user"); };
    deleteRow(*dm->tblSources, 1, {Script::DeleteAll});
    EXPECT_EQ(services.messages(), QStringList({"Delete record?", "Record locked by another user"}));
    EXPECT_TRUE(exists("sources", 1));
    EXPECT_EQ(column("skillsources", "SourceCode"), QVariantList({1, 1, 2}));
    EXPECT_EQ(column("possessionsources", "Code").size(), 1);
    EXPECT_EQ(log, QStringList({"save", "dialog", "reload"}));
    EXPECT_EQ(form->lastInUseAnswer(), InUseAnswer::Cancelled);
    dm->tblSources->beforeDelete = nullptr;
}

// With no references the dialog is skipped: the log has no "dialog" entry and the answer is GoOn.
// The character is still saved and reloaded around the check.
TEST_F(CheckInUseBeforeDeleteTest, ARowNothingRefersToIsDeletedAfterTheUsualQuestion) {
    dm->dbQIRO().exec("INSERT INTO sources (Code, Name) VALUES (4, 'Unused')");
    dm->tblSources->refresh();
    deleteRow(*dm->tblSources, 4, {Script::DeleteAll});
    EXPECT_EQ(log, QStringList({"save", "reload"}));
    EXPECT_EQ(services.messages(), QStringList({"Delete record?"}));
    EXPECT_FALSE(exists("sources", 4));
    EXPECT_EQ(form->lastInUseAnswer(), InUseAnswer::GoOn);
}

// When the character cannot be saved, nothing else follows: no dialog, no question and no delete.
TEST_F(CheckInUseBeforeDeleteTest, ACharacterThatCannotBeSavedStopsTheDelete) {
    character.saveSucceeds = false;
    deleteRow(*dm->tblSources, 1, {Script::DeleteAll});
    EXPECT_EQ(log, QStringList({"save failed"}));
    EXPECT_TRUE(services.messages().isEmpty());
    EXPECT_TRUE(exists("sources", 1));
    EXPECT_EQ(column("skillsources", "Code").size(), 3);
}

// A character that already holds the replacing entry keeps that one, as it was, and loses the replaced one; a
// character that does not hold it has its entry moved. Advantages are the same entry only with the same description
// (none and an empty one being the same); possessions add their quantities (none counting as one).
TEST_F(CheckInUseBeforeDeleteTest, AReplacementNeverGivesACharacterTheSameEntryTwice) {
    Database& db = dm->dbQIRO();
    db.insertRows("pcinfo", {"Code", "Name"}, {{6, "Sidekick"}});
    db.insertRows("skills", {"Code", "Name"}, {{30, "Valley Lore"}, {31, "Mountain Lore"}});
    db.insertRows("advdisadcategories", {"Code", "Name"}, {{1, "Quirks"}, {2, "Social"}});
    db.insertRows("advdisad", {"Code", "Name", "CategoryCode"},
                  {{40, "Enemy", 2}, {41, "Rival", 2}, {50, "Dislikes cats", 1}, {51, "Dislikes dogs", 1}});
    db.insertRows("possessions", {"Code", "Name", "ItemType"}, {{22, "Rope", 4}, {23, "Chain", 4}});
    // Character 5 holds both Valley Lore (30, level 12) and Mountain Lore (31, level 14);
    // character 6 holds only Valley Lore (level 9). Replacing 30 with 31 therefore drops character
    // 5's row and moves character 6's row with its level 9.
    db.insertRows("pcskills", {"Code", "PCcode", "SkillCode", "Level"},
                  {{10, 5, 30, 12}, {11, 5, 31, 14}, {12, 6, 30, 9}});
    // Replacing Enemy (40) with Rival (41): character 5's Enemy "Orcs" matches its Rival "Orcs"
    // and is dropped, its Rival "Elves" is untouched, and character 6's Enemy "Trolls" moves to
    // Rival. Replacing quirk 50 with 51: character 5's null description and empty description
    // count as the same, so only 51 stays. Character 6's "at night" differs from its empty entry,
    // so both survive under 51.
    db.insertRows("pcadvdisad", {"Code", "PCcode", "AdvDisadCode", "Description", "Level"},
                  {{10, 5, 40, "Orcs", 1},
                   {11, 5, 41, "Orcs", 3},
                   {12, 5, 41, "Elves", 2},
                   {13, 6, 40, "Trolls", 1},
                   {20, 5, 50, QVariant(), 0},
                   {21, 5, 51, "", 0},
                   {22, 6, 50, "at night", 0},
                   {23, 6, 51, "", 0}});
    // Replacing Rope (22) with Chain (23) adds the quantities: character 5 ends with 2 + 3 = 5,
    // and character 6's two null quantities count as one each, giving 1 + 1 = 2.
    db.insertRows("pcpossessions", {"Code", "PCcode", "PossessionCode", "Quantity"},
                  {{10, 5, 22, 2}, {11, 5, 23, 3}, {12, 6, 22, QVariant()}, {13, 6, 23, QVariant()}});
    // The data module cursors are refreshed so that the new rows can be located.
    for (TableCursor* cursor : {dm->tblSkills, dm->tblAdvDisad, dm->tblPossessions})
        cursor->refresh();

    struct Case {
        const char* name;
        TableCursor* catalog;
        int replaced;
        const char* replacement;
        const char* entries;   // table of the characters' entries
        const char* codeField; // its field naming the catalog row
        const char* kept;      // a field that the kept entries keep
        QStringList after;     // "character:code:kept" by entry code
        QString note;
    };
    const Case cases[] = {
        {"skills", dm->tblSkills, 30, "Mountain Lore", "pcskills", "SkillCode", "Level", {"5:31:14", "6:31:9"},
         "1 character already has \"Mountain Lore\": it keeps its own entry, with its level and points, in place of "
         "the replaced one."},
        {"advantages", dm->tblAdvDisad, 40, "Rival", "pcadvdisad", "AdvDisadCode", "Level",
         {"5:41:3", "5:41:2", "6:41:1"},
         "1 character already has \"Rival\": it keeps its own entry, with its level and points, in place of the "
         "replaced one."},
        {"quirks", dm->tblAdvDisad, 50, "Dislikes dogs", "pcadvdisad", "AdvDisadCode", "Description",
         {"5:51:", "6:51:at night", "6:51:"},
         "1 character already has \"Dislikes dogs\": it keeps its own entry, with its level and points, in place of "
         "the replaced one."},
        {"possessions", dm->tblPossessions, 22, "Chain", "pcpossessions", "PossessionCode", "Quantity",
         {"5:23:5", "6:23:2"},
         "2 characters already have \"Chain\": each keeps its own entry, with the quantity of the replaced one added, "
         "in place of the replaced one."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        services.calls.clear();
        log.clear();
        deleteRow(*c.catalog, c.replaced, {Script::Replace, c.replacement});
        EXPECT_EQ(log, QStringList({"save", "dialog", "reload"}));
        // The confirmation carries a note saying how many characters already had the replacement.
        EXPECT_EQ(services.messages(), QStringList({"Delete record?\n\n" + c.note}));
        EXPECT_FALSE(exists(c.catalog->tableName(), c.replaced));
        // In every case the replacement's code is the replaced code plus one (30/31, 40/41, 50/51,
        // 22/23). This query therefore reads both codes, and the replaced code must no longer
        // appear.
        QSqlQuery q = db.select(QStringLiteral("SELECT PCcode, %1, %2 FROM %3 WHERE %1 IN (%4, %5) ORDER BY PCcode, Code")
                                    .arg(c.codeField, c.kept, c.entries)
                                    .arg(c.replaced)
                                    .arg(c.replaced + 1));
        QStringList after;
        while (q.next())
            after << q.value(0).toString() + ":" + q.value(1).toString() + ":" + q.value(2).toString();
        EXPECT_EQ(after, c.after);
        form.reset();
    }
}

// setReplacements takes name and code pairs. OK stays disabled until Delete All is chosen, or
// Replace is chosen and the typed text matches an entry.
TEST(TfrmDeleteChoicesTest, OkNeedsDeleteAllOrANamedReplacement) {
    TfrmDeleteChoices dialog;
    dialog.setReplacements({{"Compendium", 2}, {"Magic", 3}, {"Magic", 4}});
    EXPECT_EQ(dialog.windowTitle(), "Delete Choices");
    EXPECT_FALSE(dialog.bbOk->isEnabled());
    EXPECT_EQ(dialog.choice(), TfrmDeleteChoices::Choice::None);

    dialog.rbDeleteItem->click();
    EXPECT_TRUE(dialog.bbOk->isEnabled());
    EXPECT_EQ(dialog.choice(), TfrmDeleteChoices::Choice::DeleteAll);

    struct Case {
        QString text;
        bool ok;
        int code;
    };
    const Case cases[] = {
        {"", false, -1}, {"   ", false, -1}, {"Nothing", false, -1}, {"compendium", true, 2}, {" Magic ", true, 3}};
    dialog.rbReplaceItem->click();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        dialog.icNewChoice->setEditText(c.text);
        EXPECT_EQ(dialog.bbOk->isEnabled(), c.ok);
        EXPECT_EQ(dialog.replacementCode(), c.code);
    }
    // An entry picked from the list gives its own code, also where names repeat.
    dialog.icNewChoice->setCurrentIndex(2);
    EXPECT_EQ(dialog.replacementCode(), 4);
    EXPECT_EQ(dialog.choice(), TfrmDeleteChoices::Choice::Replace);
}
