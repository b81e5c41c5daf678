/*
 * Tests the skill and advantage catalog editors and their category editors against a small
 * setting, after a stand-alone test of the skill type lines. The fixture writes the setting, opens
 * the data module and shows one editor at a time through open, which destroys the previous editor
 * before it builds the next one on the same data module and logging character. Tests act through
 * the editors' widgets, slots and actions, then check the database directly through stored,
 * linksOf and codeOf, which bypass the cursors, together with the messages and calls recorded by
 * the fake services. Modal dialogs are replaced by runners set on the editor, which work the
 * dialog and return whether it was accepted.
 */
#include "CaseTable.h"
#include "CatalogEditorFixture.h"

#include "catalogs/CatalogEntryEditor.h"
#include "catalogs/SkillTypeLines.h"
#include "catalogs/TfrmCategoriesAdvDisad.h"
#include "catalogs/TfrmCategoriesSkills.h"
#include "catalogs/TfrmCtlgAdvDisad.h"
#include "catalogs/TfrmCtlgSkills.h"
#include "catalogs/TfrmDeleteChoices.h"
#include "catalogs/TfrmSelectGroups.h"
#include "datastore/catalog/CategoryTreeModel.h"
#include "datastore/platform/IniFile.h"
#include "datastore/sql/Database.h"
#include "datastore/sql/RecordSetModel.h"
#include "datastore/sql/SqlSyntax.h"
#include "datastore/sql/TableCursor.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

// The four catalog editors over the data module of a small setting: advantages with source links and groups, skills
// with source links, their categories, a character who has bought a skill.
class CatalogEditorsTest : public ::testing::Test {
protected:
    // Advantage 100 has two source links and two groups, 101 uses complex costs, and 102 has
    // neither; skill 11 is the one bought by character 5, which the delete test relies on.
    void SetUp() override {
        settings.addSetting("Default", "Default")
            .addRows("Default", "sources", {"Code", "Name"}, {{1, "Basic Set"}, {2, "Compendium"}, {3, "Magic"}})
            .addRows("Default", "advdisadcategories", {"Code", "Name"}, {{1, "Mental"}, {2, "Physical"}})
            .addRows("Default", "advdisad",
                     {"Code", "Name", "CategoryCode", "InitCost", "MultiLevel", "CostPerLevel", "MinLevel", "MaxLevel",
                      "PreRequisites", "Modifiers", "ReactionModifier", "Visible", "SupportEnhancementsLimits",
                      "UseComplexCosts", "ComplexCosts", "Description"},
                     {{100, "Acute Hearing", 2, 2, true, 2, QVariant(), "5", "IQ 10", "Hearing+1", "+1", true, true,
                       false, QVariant(), "Hears well."},
                      {101, "Wealth", 1, 10, true, 0, QVariant(), "3", QVariant(), QVariant(), QVariant(), true, false,
                       true, "10|20|30", QVariant()},
                      {102, "Bad Temper", 1, -10, false, 0, QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
                       true, false, false, QVariant(), QVariant()}})
            .addRows("Default", "advdisadsources", {"Code", "AdvDisadCode", "SourceCode", "SourcePage"},
                     {{1, 100, 1, 12}, {2, 100, 3, 40}, {3, 101, 2, 5}})
            .addRows("Default", "advdisadgroups", {"Code", "Description"}, {{1, "Senses"}, {2, "Social"}, {3, "Mind"}})
            .addRows("Default", "advdisadgroupsitems", {"Code", "GroupCode", "AdvDisadCode"},
                     {{1, 1, 100}, {2, 3, 100}, {3, 2, 101}})
            .addRows("Default", "skillcategories", {"Code", "Name"}, {{1, "Combat"}, {2, "Athletics"}})
            .addRows("Default", "skills",
                     {"Code", "Name", "CategoryCode", "Type", "Defaults", "PreRequisites", "Modifiers", "LevelLimit",
                      "MinLevel", "MaxLevel", "ReactionModifier", "Description"},
                     {{10, "Axe", 1, "PA", "DX-5", "ST 11", "Parry-1", "3", "1", "5", "+2", "Chops."},
                      {11, "Bow", 1, "PH", "DX-6", QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
                       QVariant(), QVariant()},
                      {12, "Climbing", 2, "PA", "DX-5", QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
                       QVariant(), QVariant()}})
            .addRows("Default", "skillsources", {"Code", "SkillCode", "SourceCode", "SourcePage"},
                     {{1, 10, 1, 100}, {2, 10, 2, 7}, {3, 12, 2, 3}})
            .addRows("Default", "pcinfo", {"Code", "Name"}, {{5, "Hero"}})
            .addRows("Default", "pcskills", {"Code", "PCcode", "SkillCode"}, {{1, 5, 11}});
        // The data module is opened only after the setting is written, so it loads these rows.
        dm = std::make_unique<TDM1>();
        ASSERT_FALSE(dm->DatabaseOpenFailed);
    }
    void TearDown() override {
        // The editor was built on *dm, so it is destroyed first.
        editor.reset();
        dm.reset();
    }

    // The editor, shown and active.
    template <class Editor> Editor& open() {
        // The old editor is destroyed before the new one is built, so two editors never hold the
        // data module's cursors at once.
        editor.reset();
        editor = std::make_unique<Editor>(*dm, character);
        editor->show();
        editor->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(editor.get()));
        // The cast is sound because editor was just made as an Editor.
        return static_cast<Editor&>(*editor);
    }
    void close() {
        // close runs the editor's own close handling, which may post pending edits; the check that
        // the editor is hidden catches a refused close.
        editor->close();
        EXPECT_FALSE(editor->isVisible());
    }
    // One field of a row by code, as stored.
    QVariant stored(const QString& table, int code, const QString& field) const {
        QSqlQuery q = dm->dbQIRO().select(
            "SELECT " + SqlSyntax::quote(field) + " FROM " + SqlSyntax::quote(table) + " WHERE \"Code\" = ?", {code});
        // A missing row gives the text "<no row>", so a deleted row can be compared with a plain
        // value.
        return q.next() ? q.value(0) : QVariant(QStringLiteral("<no row>"));
    }
    // The links of an entry as "source:page", in row order.
    QStringList linksOf(const QString& table, const QString& ownerField, int code) const {
        // The page follows a colon; a null page turns into an empty string, which gives links such
        // as "2:".
        QSqlQuery q = dm->dbQIRO().select("SELECT \"SourceCode\", \"SourcePage\" FROM " + SqlSyntax::quote(table) +
                                              " WHERE " + SqlSyntax::quote(ownerField) + " = ? ORDER BY rowid",
                                          {code});
        QStringList links;
        while (q.next())
            links << q.value(0).toString() + ":" + q.value(1).toString();
        return links;
    }
    static void addLink(CatalogEntryEditor& e, const QString& book, const QString& page) {
        addSourceLink(*e.DBNavigator2, *e.DBGrid2, book, page);
    }
    static void clickLinkRow(CatalogEntryEditor& e, int row) { clickGridRow(*e.DBGrid2, row); }
    // The skill or advantage editor, open on the entry of that code, with its links.
    struct LinkedEntry {
        const CatalogEditorsTest& test;
        CatalogEntryEditor& editor;
        TableCursor& links;
        QString table;
        QString owner;
        int code;
        // Re-reads the stored links on each call, so a test can compare them before and after an
        // action.
        QStringList storedLinks() const { return test.linksOf(table, owner, code); }
    };
    LinkedEntry openLinked(bool skillEditor, int code) {
        // Both editors share the CatalogEntryEditor base with its link grid and navigator; the
        // entry is then located in whichever cursor matches the chosen editor.
        CatalogEntryEditor& e = skillEditor ? static_cast<CatalogEntryEditor&>(open<TfrmCtlgSkills>())
                                            : static_cast<CatalogEntryEditor&>(open<TfrmCtlgAdvDisad>());
        EXPECT_TRUE((skillEditor ? *dm->tblSkills : *dm->tblAdvDisad).locate("Code", code));
        // The links cursor, table and owner field are picked to match the same editor.
        return {*this,
                e,
                skillEditor ? *dm->tblSkillSources : *dm->tblAdvDisadSources,
                skillEditor ? "skillsources" : "advdisadsources",
                skillEditor ? "SkillCode" : "AdvDisadCode",
                code};
    }
    int codeOf(const QString& table, const QString& name) const {
        QSqlQuery q =
            dm->dbQIRO().select("SELECT \"Code\" FROM " + SqlSyntax::quote(table) + " WHERE \"Name\" = ?", {name});
        // A missing name gives -1, which the tests use to show that no copy was made.
        return q.next() ? q.value(0).toInt() : -1;
    }
    // Reads the INI file in the temporary home folder, where the editors keep their last name.
    IniFile ini() const { return IniFile(home.file("QIRO.INI")); }

    TempDataFolder home;
    TempProgramFolder program;
    FakeServices services;
    SettingBuilder settings;
    std::unique_ptr<TDM1> dm;
    QStringList log;
    FakeCharacter character{log};
    std::unique_ptr<TfrmAttributes> editor;
};

} // namespace

TEST(SkillTypeLinesTest, ATypeCodeFindsTheFirstLineOfItsTwoLeadingCharacters) {
    // Lookup ignores case and surrounding blanks and matches the first two characters, taking the
    // first line that fits: "PAX" finds the same line as "pa", one-character codes find their own
    // lines, and empty or unknown text gives -1.
    const TextCase<int> cases[] = {{"a", 0},  {" me ", 5}, {"m", 3}, {"h", 1},   {"pa", 18},
                                   {"X", -1}, {"SH", 25},  {"", -1}, {"PAX", 18}};
    forEachCase(cases, [](const TextCase<int>& c) { EXPECT_EQ(FindSkillTypeIndex(c.text), c.expected); });
    ASSERT_EQ(SkillTypeLines().size(), 26);
    // Lines keep their trailing blanks.
    EXPECT_EQ(SkillTypeLines()[7], "MH  Mental Skill: Hard ");
    EXPECT_EQ(SkillTypeLines()[18], "PA  Physical Skill: Average ");
    EXPECT_EQ(SkillTypeCode(SkillTypeLines()[0]), "A");
}

TEST_F(CatalogEditorsTest, TheTypeLabelShowsTheLineOfTheStoredCode) {
    const TextCase<QString> cases[] = {{"a", "A   Maneuver: Average (VEXAL Martial Arts)"},
                                       {"me", "ME  Mental Skill: Easy"},
                                       {"m", "M   Super Power: Mental   (VEXAL Supers)"},
                                       {"h", "H   Maneuver: Hard    (VEXAL Martial Arts)"},
                                       {"pa", "PA  Physical Skill: Average "},
                                       {"X", ""}};
    auto& skills = open<TfrmCtlgSkills>();
    // Each case writes the type through SQL, refreshes and locates the skill again, so the box
    // shows the raw stored text while the label shows the matching line, or nothing for an unknown
    // code.
    forEachCase(cases, [&](const TextCase<QString>& c) {
        dm->dbQIRO().exec("UPDATE skills SET \"Type\" = ? WHERE \"Code\" = 11", {c.text});
        dm->tblSkills->refresh();
        ASSERT_TRUE(dm->tblSkills->locate("Code", 11));
        EXPECT_EQ(skills.dbcbType->currentText(), c.text);
        EXPECT_EQ(skills.lblType->text(), c.expected);
    });
}

// A new skill starts with no type: the label beside the box is empty, not the type of the skill shown before.
TEST_F(CatalogEditorsTest, ANewSkillShowsNoTypeLine) {
    auto& skills = open<TfrmCtlgSkills>();
    ASSERT_TRUE(dm->tblSkills->locate("Code", 12));
    ASSERT_FALSE(skills.lblType->text().isEmpty());
    // Add1Click puts the cursor in Insert, and both the box and the label must clear rather than
    // keep the type of skill 12.
    skills.Add1Click();
    EXPECT_EQ(dm->tblSkills->state(), RecordSet::State::Insert);
    EXPECT_EQ(skills.dbcbType->currentText(), "");
    EXPECT_EQ(skills.lblType->text(), "");
}

// The box holds a code; its drop-down list is wide enough for every line whole.
TEST_F(CatalogEditorsTest, TheTypeListShowsItsLinesWhole) {
    auto& skills = open<TfrmCtlgSkills>();
    skills.show();
    // The popup must be open for its view to have a real width; the advance of each line in the
    // view's font must fit inside the viewport.
    skills.dbcbType->showPopup();
    QAbstractItemView* list = skills.dbcbType->view();
    ASSERT_TRUE(list->isVisible());
    EXPECT_GT(list->width(), skills.dbcbType->width());
    for (int row = 0; row < skills.dbcbType->count(); ++row) {
        const QString line = skills.dbcbType->itemText(row);
        EXPECT_GE(list->viewport()->width(), list->fontMetrics().horizontalAdvance(line)) << line.toStdString();
    }
    skills.dbcbType->hidePopup();
}

TEST_F(CatalogEditorsTest, ChoosingATypeLineStoresItsCodeAndAnEmptyTypeIsRefusedByThePost) {
    auto& skills = open<TfrmCtlgSkills>();
    ASSERT_TRUE(dm->tblSkills->locate("Code", 12));
    skills.dbcbType->setFocus();
    // activated is emitted by hand with the row of IH, as a pick from the list would do, and the
    // pick starts an edit.
    skills.dbcbType->activated(FindSkillTypeIndex("IH"));
    EXPECT_EQ(dm->tblSkills->state(), RecordSet::State::Edit);
    EXPECT_EQ(skills.lblType->text(), "IH  Mental Skill: Hard (uses HT instead of IQ)");
    skills.Save1Click();
    EXPECT_EQ(stored("skills", 12, "Type"), "IH");

    // Two backspaces clear the two-character code in the line edit, and the cursor field follows
    // at once.
    QTest::keyClick(skills.dbcbType->lineEdit(), Qt::Key_Backspace);
    QTest::keyClick(skills.dbcbType->lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(dm->tblSkills->asString("Type"), "");
    // The post is refused: the cursor stays in Edit, exactly one message is shown, the database
    // keeps IH, and Cancel puts IH back in the box.
    skills.Save1Click();
    EXPECT_EQ(dm->tblSkills->state(), RecordSet::State::Edit);
    EXPECT_EQ(services.messages().size(), 1);
    EXPECT_EQ(stored("skills", 12, "Type"), "IH");
    skills.Cancel1Click();
    EXPECT_EQ(skills.dbcbType->currentText(), "IH");
}

TEST_F(CatalogEditorsTest, AddCopyOfAnAdvantageCopiesItsCostsAndLinksButNotItsTexts) {
    auto& adv = open<TfrmCtlgAdvDisad>();
    ASSERT_TRUE(dm->tblAdvDisad->locate("Code", 100));
    // The copy gets the placeholder name and a code above every existing one, and it is already
    // posted, so the cursor is in Browse on it.
    adv.ebAddCopyClick();
    const int copy = codeOf("advdisad", "<enter name>");
    ASSERT_GT(copy, 102);
    EXPECT_EQ(dm->tblAdvDisad->asInt("Code"), copy);
    EXPECT_EQ(dm->tblAdvDisad->state(), RecordSet::State::Browse);
    struct Field {
        const char* name;
        QVariant expected;
    };
    // Booleans read back as 1 and 0; MinLevel is null on the original and stays null, while the
    // texts, reaction modifier and Visible are left null on the copy.
    const Field fields[] = {{"CategoryCode", 2},
                            {"InitCost", 2},
                            {"MultiLevel", 1},
                            {"CostPerLevel", 2},
                            {"SupportEnhancementsLimits", 1},
                            {"Modifiers", "Hearing+1"},
                            {"MinLevel", QVariant()},
                            {"MaxLevel", "5"},
                            {"UseComplexCosts", 0},
                            {"ComplexCosts", QVariant()},
                            // not copied
                            {"Description", QVariant()},
                            {"ReactionModifier", QVariant()},
                            {"PreRequisites", QVariant()},
                            {"Visible", QVariant()}};
    // Both the text and its nullness are compared, because a null and an empty string give the
    // same toString.
    for (const Field& f : fields) {
        EXPECT_EQ(stored("advdisad", copy, f.name).toString(), f.expected.toString()) << f.name;
        EXPECT_EQ(stored("advdisad", copy, f.name).isNull(), f.expected.isNull()) << f.name;
    }
    // The links are copied to the new code, and the original keeps its own.
    EXPECT_EQ(linksOf("advdisadsources", "AdvDisadCode", copy), QStringList({"1:12", "3:40"}));
    EXPECT_EQ(linksOf("advdisadsources", "AdvDisadCode", 100), QStringList({"1:12", "3:40"}));
    EXPECT_EQ(adv.DBGrid2->model()->rowCount(), 2);
    // Focus ends on the name edit, which still holds the placeholder.
    EXPECT_EQ(QApplication::focusWidget(), adv.dbeName);
    EXPECT_TRUE(adv.catalogChanged());
}

TEST_F(CatalogEditorsTest, AddCopyOfASkillKeepsItsRulesButNotItsLevelsOrDescription) {
    auto& skills = open<TfrmCtlgSkills>();
    ASSERT_TRUE(dm->tblSkills->locate("Code", 10));
    // A pending edit is posted first and copied with the rest.
    skills.dbeModifiers->setFocus();
    // The typed "+" is not posted yet; Ctrl+F5 posts it and then copies, so both the original and
    // the copy carry "Parry-1+".
    QTest::keyClicks(skills.dbeModifiers, "+");
    QTest::keyClick(skills.dbeModifiers, Qt::Key_F5, Qt::ControlModifier);
    EXPECT_EQ(stored("skills", 10, "Modifiers"), "Parry-1+");
    const int copy = codeOf("skills", "<enter name>");
    ASSERT_GT(copy, 12);
    struct Field {
        const char* name;
        QVariant expected;
    };
    const Field fields[] = {{"CategoryCode", 1},
                            {"Type", "PA"},
                            {"Defaults", "DX-5"},
                            {"PreRequisites", "ST 11"},
                            {"Modifiers", "Parry-1+"},
                            {"LevelLimit", "3"},
                            // not copied
                            {"MinLevel", QVariant()},
                            {"MaxLevel", QVariant()},
                            {"Description", QVariant()},
                            {"ReactionModifier", QVariant()}};
    for (const Field& f : fields) {
        EXPECT_EQ(stored("skills", copy, f.name).toString(), f.expected.toString()) << f.name;
        EXPECT_EQ(stored("skills", copy, f.name).isNull(), f.expected.isNull()) << f.name;
    }
    EXPECT_EQ(linksOf("skillsources", "SkillCode", copy), QStringList({"1:100", "2:7"}));
    EXPECT_EQ(QApplication::focusWidget(), skills.dbeName);
}

TEST_F(CatalogEditorsTest, CtrlF5CopiesInTheSkillEditorOnly) {
    auto& adv = open<TfrmCtlgAdvDisad>();
    // In the advantage grid Ctrl+F5 neither copies nor starts an edit.
    QTest::keyClick(adv.DBGrid1, Qt::Key_F5, Qt::ControlModifier);
    EXPECT_EQ(codeOf("advdisad", "<enter name>"), -1);
    EXPECT_EQ(dm->tblAdvDisad->state(), RecordSet::State::Browse);
    close();
    auto& skills = open<TfrmCtlgSkills>();
    QTest::keyClick(skills.DBGrid1, Qt::Key_F5, Qt::ControlModifier);
    EXPECT_NE(codeOf("skills", "<enter name>"), -1);
}

TEST_F(CatalogEditorsTest, TheSeparatorReplacesTheSelectionOfTheFocusedEditAndEditsTheEntry) {
    auto& adv = open<TfrmCtlgAdvDisad>();
    ASSERT_TRUE(dm->tblAdvDisad->locate("Code", 100));
    adv.dbeModifiers->setFocus();
    adv.dbeModifiers->setSelection(7, 2); // "Hearing+1": "+1"
    EXPECT_EQ(dm->tblAdvDisad->state(), RecordSet::State::Browse);
    // Ctrl+D replaces the selection with a space, a middle dot and a space, and also starts an
    // edit of the advantage.
    QTest::keyClick(adv.dbeModifiers, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(adv.dbeModifiers->text(), QString::fromUtf8("Hearing \u00B7 "));
    EXPECT_EQ(dm->tblAdvDisad->state(), RecordSet::State::Edit);
    EXPECT_EQ(dm->tblAdvDisad->asString("Modifiers"), QString::fromUtf8("Hearing \u00B7 "));
    // The item of the advantage editor is always enabled; outside an edit it does nothing.
    adv.DBGrid1->setFocus();
    EXPECT_TRUE(adv.InsertSpecialSeparatorCharacter1->isEnabled());
    adv.InsertSpecialSeparatorCharacter1->trigger();
    EXPECT_EQ(dm->tblAdvDisad->asString("Modifiers"), QString::fromUtf8("Hearing \u00B7 "));
    adv.Save1Click();
    EXPECT_EQ(stored("advdisad", 100, "Modifiers"), QString::fromUtf8("Hearing \u00B7 "));

    close();
    auto& skills = open<TfrmCtlgSkills>();
    ASSERT_TRUE(dm->tblSkills->locate("Code", 10));
    struct Case {
        QWidget* control;
        bool enabled;
    };
    // Among these controls the skill editor enables its separator item only for the prerequisite
    // and level limit edits; the name, the defaults and the grid disable it.
    const Case cases[] = {{skills.dbeName, false},
                          {skills.dbePreRequisite, true},
                          {skills.dbeDefaults, false},
                          {skills.dbeLevelLimits, true},
                          {skills.DBGrid1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control->objectName().toStdString());
        c.control->setFocus();
        EXPECT_EQ(skills.InsertPickListSeparator1->isEnabled(), c.enabled);
    }
    skills.dbePreRequisite->setFocus();
    // With the whole text selected, the field ends up holding only the separator.
    skills.dbePreRequisite->selectAll();
    QTest::keyClick(skills.dbePreRequisite, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(dm->tblSkills->asString("PreRequisites"), QString::fromUtf8(" \u00B7 "));
    EXPECT_EQ(dm->tblSkills->state(), RecordSet::State::Edit);
}

TEST_F(CatalogEditorsTest, SortOrdersLastNameAndTheOrderGivenBack) {
    // The index set before opening must come back after the editor closes.
    dm->tblSkills->setIndexName("idxType");
    // The last name is matched regardless of case, so "climbing" finds Climbing.
    ini().writeString("SkillsCtlg", "LastName", "climbing");
    auto& skills = open<TfrmCtlgSkills>();
    EXPECT_EQ(dm->tblSkills->asString("Name"), "Climbing");
    EXPECT_EQ(skills.sortCombo->objectName(), "cbSortBy");
    EXPECT_EQ(skills.sortCombo->currentText(), "Name");
    // The editor starts sorted by Name whatever index was set before.
    EXPECT_EQ(dm->tblSkills->indexFieldNames(), "Name");

    struct Case {
        const char* item;
        QList<int> codes;
    };
    const Case cases[] = {{"<none>", {10, 11, 12}}, {"Type", {10, 12, 11}}, {"Name", {10, 11, 12}}};
    auto codes = [&] {
        QList<int> shown;
        for (int row = 0; row < skills.gridModel()->rowCount(); ++row)
            shown << skills.gridModel()->index(row, skills.gridModel()->columnOf("Code")).data().toInt();
        return shown;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        skills.sortCombo->setCurrentText(c.item);
        skills.sortCombo->activated(skills.sortCombo->currentIndex());
        EXPECT_EQ(codes(), c.codes);
    }
    // By code, the quick search searches codes.
    skills.sortCombo->setCurrentText("<none>");
    skills.sortCombo->activated(0);
    EXPECT_EQ(dm->tblSkills->indexName(), "");
    skills.edQuickSearch->setText("11");
    EXPECT_EQ(dm->tblSkills->asString("Name"), "Bow");
    close();
    // On close the current name is saved and the earlier index is restored.
    EXPECT_EQ(ini().readString("SkillsCtlg", "LastName"), "Bow");
    EXPECT_EQ(dm->tblSkills->indexName(), "idxType");

    // A name no longer in the catalog starts at the first entry.
    ini().writeString("SkillsCtlg", "LastName", "Swimming");
    open<TfrmCtlgSkills>();
    EXPECT_EQ(dm->tblSkills->asString("Name"), "Axe");
}

TEST_F(CatalogEditorsTest, TheAdvantageSortComboOrdersByCost) {
    auto& adv = open<TfrmCtlgAdvDisad>();
    EXPECT_EQ(adv.sortCombo->objectName(), "ComboBox1");
    EXPECT_EQ(adv.sortCombo->count(), 4);
    // Item 3 sorts by initial cost, so Bad Temper, at -10, comes first; item 2 sorts by category
    // and name.
    adv.sortCombo->activated(3);
    EXPECT_EQ(dm->tblAdvDisad->indexName(), "idxInitCost");
    dm->tblAdvDisad->first();
    EXPECT_EQ(dm->tblAdvDisad->asString("Name"), "Bad Temper");
    adv.sortCombo->activated(2);
    EXPECT_EQ(dm->tblAdvDisad->indexName(), "idxCategorySortName");
}

TEST_F(CatalogEditorsTest, ALinkRowOfANewEntryStoresTheEntryFirst) {
    auto& skills = open<TfrmCtlgSkills>();
    skills.Add1Click();
    ASSERT_EQ(dm->tblSkills->state(), RecordSet::State::Insert);
    dm->tblSkills->setValue("Name", "Swimming");
    dm->tblSkills->setValue("CategoryCode", 2);
    dm->tblSkills->setValue("Type", "PE");
    // A link row edited before the entry was stored: its post stores the entry and takes its code.
    dm->tblSkillSources->append();
    dm->tblSkillSources->setValue("SourceCode", 3);
    dm->tblSkillSources->setValue("SourcePage", 21);
    // After the post the skill is in Browse with its new code, and the link grid shows the source
    // by name: Magic for code 3.
    dm->tblSkillSources->post();
    const int swimming = codeOf("skills", "Swimming");
    ASSERT_GT(swimming, 12);
    EXPECT_EQ(dm->tblSkills->state(), RecordSet::State::Browse);
    EXPECT_EQ(linksOf("skillsources", "SkillCode", swimming), QStringList({"3:21"}));
    EXPECT_EQ(skills.DBGrid2->model()->rowCount(), 1);
    EXPECT_EQ(skills.DBGrid2->model()->index(0, 0).data().toString(), "Magic");

    // Entering the link grid stores a pending entry; the link navigator does so before acting.
    skills.Add1Click();
    dm->tblSkills->setValue("Name", "Running");
    dm->tblSkills->setValue("CategoryCode", 2);
    dm->tblSkills->setValue("Type", "HA");
    // Only focusing the link grid posts Running.
    skills.DBGrid2->setFocus();
    EXPECT_EQ(dm->tblSkills->state(), RecordSet::State::Browse);
    const int running = codeOf("skills", "Running");
    ASSERT_GT(running, swimming);
    skills.dbeDefaults->setFocus();
    // The typed Defaults are still pending; the navigator's Insert posts them before it starts the
    // new link row.
    QTest::keyClicks(skills.dbeDefaults, "HT");
    skills.DBNavigator2->press(RecordNavigator::Insert);
    EXPECT_EQ(stored("skills", running, "Defaults"), "HT");
    ASSERT_EQ(dm->tblSkillSources->state(), RecordSet::State::Insert);
    // The source is chosen by name; the link stores its code.
    const QModelIndex name = skills.DBGrid2->model()->index(0, 0);
    // setData with 2 on the name cell stores source code 2 and the cell shows that source's name;
    // the page stays null, so the stored link is "2:".
    EXPECT_TRUE(skills.DBGrid2->model()->setData(name, 2));
    EXPECT_EQ(skills.DBGrid2->model()->index(0, 0).data().toString(), "Compendium");
    skills.Save1Click();
    EXPECT_EQ(linksOf("skillsources", "SkillCode", running), QStringList({"2:"}));
}

TEST_F(CatalogEditorsTest, TheComplexCostBoxShowsItsPageAsRowsMoveAndMultiLevelEnablesTheCostPerLevel) {
    auto& adv = open<TfrmCtlgAdvDisad>();
    // Moving between rows switches the notebook page by UseComplexCosts, which is set only on 101;
    // going back to 101 shows that the page follows in both directions.
    const QPair<int, QWidget*> rows[] = {
        {101, adv.ComplexCost}, {102, adv.SimpleCost}, {101, adv.ComplexCost}, {100, adv.SimpleCost}};
    for (const auto& [code, page] : rows) {
        ASSERT_TRUE(dm->tblAdvDisad->locate("Code", code));
        EXPECT_EQ(adv.Notebook1->currentWidget(), page) << code;
        EXPECT_EQ(adv.RzDBCheckBox1->isChecked(), page == adv.ComplexCost) << code;
    }
    // On 100 a click on the box switches the page at once, and Cancel switches it back.
    QTest::mouseClick(adv.RzDBCheckBox1, Qt::LeftButton);
    EXPECT_EQ(adv.Notebook1->currentWidget(), adv.ComplexCost);
    EXPECT_TRUE(dm->tblAdvDisad->asBool("UseComplexCosts"));
    adv.Cancel1Click();
    EXPECT_EQ(adv.Notebook1->currentWidget(), adv.SimpleCost);

    // Only a change of MultiLevel changes the enabling, not a move.
    ASSERT_TRUE(dm->tblAdvDisad->locate("Code", 100));
    EXPECT_TRUE(adv.dbeCostPerLevel->isEnabled());
    QTest::mouseClick(adv.dbcbMultiLevel, Qt::LeftButton);
    EXPECT_FALSE(dm->tblAdvDisad->asBool("MultiLevel"));
    EXPECT_FALSE(adv.dbeCostPerLevel->isEnabled());
    EXPECT_FALSE(adv.lblCostPerLevel->isEnabled());
    adv.Save1Click();
    // 101 is multi-level, yet the edit stays disabled after the move; two clicks, off and then on,
    // make the change that enables it.
    ASSERT_TRUE(dm->tblAdvDisad->locate("Code", 101));
    EXPECT_FALSE(adv.dbeCostPerLevel->isEnabled());
    QTest::mouseClick(adv.dbcbMultiLevel, Qt::LeftButton);
    QTest::mouseClick(adv.dbcbMultiLevel, Qt::LeftButton);
    EXPECT_TRUE(adv.dbeCostPerLevel->isEnabled());
    EXPECT_TRUE(adv.lblCostPerLevel->isEnabled());
}

TEST_F(CatalogEditorsTest, ClosingTheSkillEditorReloadsTheListOnlyAfterAChange) {
    // The load generation is compared before and after: browsing alone leaves it and the busy
    // calls unchanged.
    const int loads = dm->LoadGeneration();
    auto& skills = open<TfrmCtlgSkills>();
    skills.Last1Click();
    skills.First1Click();
    close();
    EXPECT_EQ(dm->LoadGeneration(), loads);
    EXPECT_EQ(services.count("beginBusy"), 0);

    auto& again = open<TfrmCtlgSkills>();
    again.Add1Click();
    dm->tblSkills->setValue("Name", "Swimming");
    dm->tblSkills->setValue("CategoryCode", 2);
    dm->tblSkills->setValue("Type", "PE");
    close(); // the close check posts it
    const int swimming = codeOf("skills", "Swimming");
    ASSERT_GT(swimming, 12);
    EXPECT_GT(dm->LoadGeneration(), loads);
    // After the reload GetSkill finds the new skill by its code given as text.
    EXPECT_EQ(dm->GetSkill(QString::number(swimming))->Name, "Swimming");
    EXPECT_GT(services.count("beginBusy"), 0);
    // The buy-by-category tree lists it under its category.
    const CategoryTreeModel* tree = dm->SkillTree();
    ASSERT_NE(tree, nullptr);
    QStringList athletics;
    // The walk goes to the Athletics root and collects its children, which show the name with the
    // type in brackets.
    for (int root = 0; root < tree->rowCount(); ++root) {
        const QModelIndex category = tree->index(root, 0);
        if (category.data().toString() != "Athletics")
            continue;
        for (int child = 0; child < tree->rowCount(category); ++child)
            athletics << tree->index(child, 0, category).data().toString();
    }
    EXPECT_TRUE(athletics.contains("Swimming [PE]")) << athletics.join(", ").toStdString();
}

TEST_F(CatalogEditorsTest, DeletingABoughtSkillOffersTheChoicesAndTheListFollows) {
    auto& skills = open<TfrmCtlgSkills>();
    // The runner stands in for the delete dialog: it logs the first character listed and chooses
    // to delete the item.
    skills.setDeleteChoicesRunner([this](TfrmDeleteChoices& dialog) {
        log << "dialog: " + dialog.lbPCs->item(0)->text();
        dialog.rbDeleteItem->click();
        dialog.bbOk->click();
        return true;
    });
    ASSERT_TRUE(dm->tblSkills->locate("Code", 11));
    // F4 deletes; the log shows the character being saved before the dialog and reloaded after it.
    QTest::keyClick(skills.DBGrid1, Qt::Key_F4);
    EXPECT_EQ(log, QStringList({"save", "dialog: Player Character: Hero", "reload"}));
    EXPECT_EQ(stored("skills", 11, "Name"), "<no row>");
    // The skill row of character 5 for skill 11 is removed as well.
    EXPECT_EQ(stored("pcskills", 1, "SkillCode"), "<no row>");
    EXPECT_TRUE(static_cast<TfrmCtlgSkills&>(skills).catalogChanged());
    close();
    // After closing, the lists are reloaded, and GetSkill for the removed code returns an entry
    // whose Code is 0.
    EXPECT_EQ(dm->GetSkill("11")->Code, 0);
}

TEST_F(CatalogEditorsTest, CategoryEditorsRebuildOnlyAfterAnEditAndReloadWhenReferencesMoved) {
    // A category added behind the data module's back and a skill whose sort value is out of date: only a rebuild and
    // re-sort set them right.
    dm->dbQIRO().exec("INSERT INTO skillcategories (\"Code\", \"Name\") VALUES (3, 'Archery')");
    dm->dbQIRO().exec("UPDATE skills SET \"CategorySort\" = 99");
    dm->tblSkillCategories->refresh();
    const int loads = dm->LoadGeneration();

    auto& browsing = open<TfrmCategoriesSkills>();
    EXPECT_EQ(browsing.windowTitle(), "Categories of Skills");
    browsing.Next1Click();
    close();
    // Browsing without an edit leaves the out-of-date sort value and the list's two categories as
    // they were.
    EXPECT_EQ(stored("skills", 10, "CategorySort"), 99);
    EXPECT_EQ(dm->SkillCategoryNames().count(), 2);
    EXPECT_EQ(dm->LoadGeneration(), loads);

    auto& editing = open<TfrmCategoriesSkills>();
    editing.dbeName->setFocus();
    // A typed character starts an edit; Cancel drops it, but that edit is still enough for close
    // to rebuild and re-sort.
    QTest::keyClicks(editing.dbeName, "x");
    editing.Cancel1Click();
    close();
    EXPECT_EQ(dm->SkillCategoryNames().count(), 3);
    // Archery, Athletics, Combat: Axe (Combat) sorts third, Climbing (Athletics) second.
    EXPECT_EQ(stored("skills", 10, "CategorySort"), 2);
    EXPECT_EQ(stored("skills", 12, "CategorySort"), 1);
    EXPECT_GT(dm->LoadGeneration(), loads);

    // Deleting an unused category neither rebuilds nor reloads; deleting a used one reloads the list.
    dm->dbQIRO().exec("UPDATE skills SET \"CategorySort\" = 99");
    int before = dm->LoadGeneration();
    auto& deleting = open<TfrmCategoriesSkills>();
    // Archery, code 3, is used by no skill.
    ASSERT_TRUE(dm->tblSkillCategories->locate("Code", 3));
    QTest::keyClick(deleting.DBGrid1, Qt::Key_F4);
    EXPECT_EQ(stored("skillcategories", 3, "Name"), "<no row>");
    EXPECT_FALSE(deleting.categoriesChanged());
    close();
    EXPECT_EQ(dm->LoadGeneration(), before);
    EXPECT_EQ(stored("skills", 10, "CategorySort"), 99);

    auto& moving = open<TfrmCategoriesSkills>();
    // This runner moves the skills of Athletics to Combat instead of deleting them.
    moving.setDeleteChoicesRunner([](TfrmDeleteChoices& dialog) {
        dialog.rbReplaceItem->click();
        dialog.icNewChoice->setEditText("Combat");
        dialog.bbOk->click();
        return true;
    });
    ASSERT_TRUE(dm->tblSkillCategories->locate("Code", 2));
    QTest::keyClick(moving.DBGrid1, Qt::Key_F4);
    // Skill 12 now belongs to category 1, so the list is reloaded on close.
    EXPECT_EQ(stored("skills", 12, "CategoryCode"), 1);
    close();
    EXPECT_GT(dm->LoadGeneration(), before);
    EXPECT_EQ(dm->CategoryName(*dm->GetSkill("12")), "Combat");
    EXPECT_EQ(stored("skills", 10, "CategorySort"), 99); // no re-sort without an edit
}

TEST_F(CatalogEditorsTest, ARenamedAdvantageCategoryShowsInTheListAfterClosing) {
    ASSERT_EQ(dm->CategoryName(*dm->GetAdvDisad("102")), "Mental");
    auto& categories = open<TfrmCategoriesAdvDisad>();
    EXPECT_EQ(categories.windowTitle(), "Catalog of available Adv/Disad. Categories");
    ASSERT_TRUE(dm->tblAdvDisadCategories->locate("Code", 1));
    categories.dbeName->setFocus();
    // The name is replaced by typing, and close posts it.
    categories.dbeName->selectAll();
    QTest::keyClicks(categories.dbeName, "Zeal");
    close();
    EXPECT_EQ(stored("advdisadcategories", 1, "Name"), "Zeal");
    // After closing, the data module's name lookup already gives the new name.
    EXPECT_EQ(dm->CategoryName(*dm->GetAdvDisad("102")), "Zeal");
    // Mental became Zeal, after Physical.
    EXPECT_EQ(stored("advdisad", 102, "CategorySort"), 1);
    EXPECT_EQ(stored("advdisad", 100, "CategorySort"), 0);
}

TEST_F(CatalogEditorsTest, GroupsAreTickedFromMembershipAndReplacedOnOkOnly) {
    auto& adv = open<TfrmCtlgAdvDisad>();
    ASSERT_TRUE(dm->tblAdvDisad->locate("Code", 100));
    // Reads the membership straight from the table, ordered by group code.
    auto members = [this](int code) {
        QSqlQuery q = dm->dbQIRO().select(
            "SELECT \"GroupCode\" FROM advdisadgroupsitems WHERE \"AdvDisadCode\" = ? ORDER BY \"GroupCode\"", {code});
        QList<int> groups;
        while (q.next())
            groups << q.value(0).toInt();
        return groups;
    };
    QStringList shown;
    QList<int> ticked;
    // Records the dialog's list and ticked codes before the runner changes any tick.
    auto look = [&](TfrmSelectGroups& dialog) {
        shown.clear();
        for (int i = 0; i < dialog.clbGroups->count(); ++i)
            shown << dialog.clbGroups->item(i)->text();
        ticked = dialog.tickedCodes();
    };
    // This runner changes ticks and then cancels, so it returns false and nothing is written.
    adv.setSelectGroupsRunner([&](TfrmSelectGroups& dialog) {
        look(dialog);
        dialog.clbGroups->item(0)->setCheckState(Qt::Unchecked); // Mind
        dialog.clbGroups->item(2)->setCheckState(Qt::Checked);   // Social
        dialog.bbCancel->click();
        return dialog.result() == QDialog::Accepted;
    });
    adv.sbGroupsClick();
    // The groups are listed by description, and tickedCodes follows list order: Mind is 3, Senses
    // is 1.
    EXPECT_EQ(shown, QStringList({"Mind", "Senses", "Social"}));
    EXPECT_EQ(ticked, QList<int>({3, 1}));
    EXPECT_EQ(members(100), QList<int>({1, 3}));

    adv.setSelectGroupsRunner([&](TfrmSelectGroups& dialog) {
        dialog.clbGroups->item(0)->setCheckState(Qt::Unchecked);
        dialog.clbGroups->item(2)->setCheckState(Qt::Checked);
        dialog.bbOk->click();
        return dialog.result() == QDialog::Accepted;
    });
    // This time through the menu item; OK replaces the membership of 100 with the ticked set, Mind
    // off and Social on.
    adv.Groups1->trigger();
    EXPECT_EQ(members(100), QList<int>({1, 2}));
    // The membership of 101 is untouched.
    EXPECT_EQ(members(101), QList<int>({2}));

    // A new entry is stored first and gets its code.
    adv.Add1Click();
    dm->tblAdvDisad->setValue("Name", "Charisma");
    dm->tblAdvDisad->setValue("CategoryCode", 1);
    dm->tblAdvDisad->setValue("InitCost", 5);
    adv.setSelectGroupsRunner([&](TfrmSelectGroups& dialog) {
        look(dialog);
        dialog.clbGroups->item(2)->setCheckState(Qt::Checked);
        dialog.bbOk->click();
        return true;
    });
    adv.sbGroupsClick();
    const int charisma = codeOf("advdisad", "Charisma");
    ASSERT_GT(charisma, 102);
    // The new entry had no groups, so nothing was ticked when the dialog opened.
    EXPECT_TRUE(ticked.isEmpty());
    EXPECT_EQ(members(charisma), QList<int>({2}));
}

TEST_F(CatalogEditorsTest, TheEditorsCarryTheirCaptionsColumnsAndMenuItems) {
    auto& adv = open<TfrmCtlgAdvDisad>();
    EXPECT_EQ(adv.objectName(), "frmCtlgAdvDisad");
    EXPECT_EQ(adv.windowTitle(), "Catalog of available Advantages/Disadvantages/Quirks");
    QStringList titles;
    for (int c = 0; c < adv.gridModel()->columnCount(); ++c)
        titles << adv.gridModel()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titles, QStringList({"Name", "CategoryName", "InitCost", "MultiLevel", "Cost/Level", "Min lvl", "Max lvl",
                                   "Modifiers", "LastModified"}));
    QStringList items;
    // Each menu action becomes its text plus its shortcut, or "-" for a separator.
    for (QAction* a : adv.Action1->actions())
        items << (a->isSeparator()
                      ? QString("-")
                      : a->text() + (a->shortcut().isEmpty() ? QString() : " " + a->shortcut().toString()));
    EXPECT_EQ(items, QStringList({"&First Alt+PgUp", "&Previous Alt+Up", "&Next Alt+Down", "&Last Alt+PgDown",
                                  "&Quick Search Ctrl+G", "-", "&Add Ins", "Add Copy Ctrl+Ins", "&Delete Ctrl+Del", "-",
                                  "Clear item Ctrl+Space", "-", "&Save Ctrl+S", "&Cancel F7", "-", "&Groups",
                                  "Insert Special Separator Ctrl+D", "-", "Close"}));
    // A doubled ampersand shows as a single one instead of marking a mnemonic.
    EXPECT_EQ(adv.DBCheckBox1->text(), "Allow Enh./Limits && ");
    const auto* links = static_cast<RecordSetModel*>(adv.DBGrid2->model());
    EXPECT_EQ(links->headerData(0, Qt::Horizontal).toString(), "Source Name");
    EXPECT_EQ(links->headerData(1, Qt::Horizontal).toString(), "Page");
    close();

    auto& skills = open<TfrmCtlgSkills>();
    EXPECT_EQ(skills.windowTitle(), "Catalog of available Skills");
    // The skill grid shows every field of the cursor.
    EXPECT_EQ(skills.gridModel()->columnCount(), dm->tblSkills->fieldNames().size());
    EXPECT_TRUE(skills.bbPrereqWizard->isVisible());
    EXPECT_TRUE(skills.bbPrereqWizard->isEnabled());
    EXPECT_TRUE(skills.Wizard1->isVisible());
    EXPECT_TRUE(skills.Wizard1->isEnabled());
    EXPECT_EQ(skills.Wizard1->text(), "&Wizard");
    EXPECT_EQ(skills.Wizard1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_W));
    // The skill editor hides its Groups item.
    EXPECT_FALSE(skills.Groups1->isVisible());
    EXPECT_EQ(skills.dbcbType->count(), 26);
    // The type box accepts at most two characters, the length of a code.
    EXPECT_EQ(skills.dbcbType->lineEdit()->maxLength(), 2);
}

TEST_F(CatalogEditorsTest, ANewSourceLinkIsStoredByEveryWayOfClosingOrSavingTheEditor) {
    // Each way, with the page still being typed (Esc closes only once no cell is edited: it is tried without a page).
    const struct {
        const char* way;
        const char* page;
        std::function<void(CatalogEntryEditor&)> act;
        bool staysOpen;
    } ways[] = {
        {"close box", "42", [](CatalogEntryEditor& e) { e.close(); }, false},
        {"Exit", "42", [](CatalogEntryEditor& e) { QTest::mouseClick(e.ExplorerButton4, Qt::LeftButton); }, false},
        {"Ctrl+S", "42",
         [](CatalogEntryEditor&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier); },
         true},
        {"Esc", "", [](CatalogEntryEditor& e) { QTest::keyClick(e.DBGrid2, Qt::Key_Escape); }, false},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        // Each way is tried in both editors, on skill 11 and advantage 102.
        for (const bool skillEditor : {true, false}) {
            SCOPED_TRACE(skillEditor ? "skills" : "advantages");
            const LinkedEntry entry = openLinked(skillEditor, skillEditor ? 11 : 102);
            CatalogEntryEditor& e = entry.editor;
            const QStringList before = entry.storedLinks();

            addLink(e, "Magic", w.page);
            w.act(e);
            // The link to source 3 with the typed page is stored whichever way is used; Esc has no
            // page, so the link is "3:".
            EXPECT_EQ(entry.storedLinks(), before + QStringList{QString("3:") + w.page});
            EXPECT_EQ(entry.links.state(), RecordSet::State::Browse);
            // Only Ctrl+S leaves the editor open.
            EXPECT_EQ(e.isVisible(), w.staysOpen);
            EXPECT_EQ(services.messages(), QStringList());
            // Removes the added links, those with page 42 or no page, and refreshes the cursor, so
            // the next pass starts from the same links.
            dm->dbQIRO().exec("DELETE FROM " + entry.table + " WHERE SourcePage = 42 OR SourcePage IS NULL");
            entry.links.refresh();
        }
    }
}

TEST_F(CatalogEditorsTest, ClickingIntoANewLinkRowStoresNothingAndLeavingItUntouchedDropsIt) {
    for (const bool skillEditor : {true, false}) {
        SCOPED_TRACE(skillEditor ? "skills" : "advantages");
        const LinkedEntry entry = openLinked(skillEditor, skillEditor ? 10 : 100);
        CatalogEntryEditor& e = entry.editor;
        TableCursor& links = entry.links;
        const QStringList before = entry.storedLinks();
        ASSERT_EQ(before.size(), 2);

        e.DBGrid2->setFocus();
        // Clicks into the rows after Insert leave the new row, number 2 after the two stored
        // links, in Insert and store nothing.
        clickLinkRow(e, 0);
        QTest::mouseClick(e.DBNavigator2->button(RecordNavigator::Insert), Qt::LeftButton);
        clickLinkRow(e, 0);
        clickLinkRow(e, 2);
        EXPECT_EQ(links.state(), RecordSet::State::Insert);
        EXPECT_EQ(entry.storedLinks(), before);

        // Return in the page cell of a row without a book is refused; moving to another row drops the row.
        QTest::keyClick(e.DBGrid2, Qt::Key_Right);
        QTest::keyClick(e.DBGrid2, Qt::Key_F2);
        QWidget* page = e.DBGrid2->indexWidget(e.DBGrid2->currentIndex());
        ASSERT_NE(page, nullptr);
        QTest::keyClicks(page, "9");
        QTest::keyClick(page, Qt::Key_Return);
        // Lets the refused post show its message before it is checked.
        QCoreApplication::processEvents();
        EXPECT_EQ(services.messages(), QStringList{"Field 'SourceCode' must have a value"});
        EXPECT_EQ(entry.storedLinks(), before);
        // Moving to another row drops the unposted row and leaves the two stored ones.
        clickLinkRow(e, 1);
        EXPECT_EQ(links.state(), RecordSet::State::Browse);
        EXPECT_EQ(e.DBGrid2->model()->rowCount(), 2);

        // Leaving the grid drops an untouched new row as well, without a word.
        services.calls.clear();
        QTest::mouseClick(e.DBNavigator2->button(RecordNavigator::Insert), Qt::LeftButton);
        e.dbeName->setFocus();
        EXPECT_EQ(links.state(), RecordSet::State::Browse);
        e.close();
        EXPECT_EQ(entry.storedLinks(), before);
        EXPECT_EQ(services.messages(), QStringList());
    }
}

TEST_F(CatalogEditorsTest, ATypedSkillTypeIsStoredAsTheCodeOfItsLineAndUnknownTextIsRefused) {
    auto& skills = open<TfrmCtlgSkills>();
    // Typed text is matched to a line the same way FindSkillTypeIndex does and replaced by that
    // line's code when focus leaves the box.
    const TextCase<QString> known[] = {{"me", "ME"}, {"a", "A"}, {"Ph", "PH"}, {" h", "H"}};
    forEachCase(known, [&](const TextCase<QString>& c) {
        ASSERT_TRUE(dm->tblSkills->locate("Code", 12));
        skills.dbcbType->setFocus();
        skills.dbcbType->lineEdit()->selectAll();
        QTest::keyClicks(skills.dbcbType->lineEdit(), c.text);
        skills.dbeDefaults->setFocus();
        EXPECT_EQ(skills.dbcbType->currentText(), c.expected);
        skills.Save1Click();
        EXPECT_EQ(stored("skills", 12, "Type"), c.expected);
    });
    EXPECT_EQ(services.messages(), QStringList());

    // Text naming no line stores nothing: leaving the box, saving and closing each refuse it once and show the stored
    // type again.
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"leaving", [&] { skills.dbeDefaults->setFocus(); }},
        {"Ctrl+S", [&] { QTest::keyClick(skills.dbcbType->lineEdit(), Qt::Key_S, Qt::ControlModifier); }},
        {"closing", [&] { skills.close(); }},
    };
    // Each way types X over H, the type stored by the last known case.
    for (const auto& [way, act] : ways) {
        SCOPED_TRACE(way);
        services.calls.clear();
        skills.dbcbType->setFocus();
        skills.dbcbType->lineEdit()->selectAll();
        QTest::keyClicks(skills.dbcbType->lineEdit(), "X");
        act();
        // The message quotes the text and lists the known codes in line order.
        EXPECT_EQ(services.messages(),
                  QStringList{"\"X\" is not a skill type. The known types are A, H, E, M, P, ME, MA, MH, MV, IE, IA, "
                              "IH, IV, JE, JA, JH, JV, PE, PA, PH, HE, HA, HH, SE, SA, SH."});
        // Closing is refused as well: the editor stays visible, and the stored H is shown again in
        // both the box and the cursor.
        EXPECT_TRUE(skills.isVisible());
        EXPECT_EQ(skills.dbcbType->currentText(), "H");
        EXPECT_EQ(dm->tblSkills->asString("Type"), "H");
        EXPECT_EQ(stored("skills", 12, "Type"), "H");
    }
}
