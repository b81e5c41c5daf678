/*
 * Tests the skill prerequisite wizard and its skill picker against the catalog editor fixture's
 * small skill setting. Each test opens the wizard either directly on a text or from the skill
 * editor (Ctrl+W or the wizard button), works the modal picker through whileModal, and checks the
 * group list, the item list, the group text and the final text. The final text puts each group in
 * braces, joins items with "|" and adds a minimum level after "@"; a single group is written
 * without braces. Tests that go through the editor also check the record set's state and what the
 * skills table stores, so the wizard or editor must be made active again before each next step.
 */
#include "ActiveFocus.h"
#include "CatalogEditorFixture.h"
#include "WhileModal.h"
#include "catalogs/TfrmCtlgSkills.h"
#include "catalogs/TfrmPreReqSkills.h"
#include "catalogs/TfrmWizardSkillPrerequisites.h"
#include "datastore/sql/Database.h"
#include "datastore/sql/TableCursor.h"
#include "shell/TfrmHelp.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

namespace {

// The wizard and its picker over the small setting of the catalog editors (skills Axe, Bow and Climbing).
class PrerequisiteWizardTest : public CatalogEditorFixture {
protected:
    // The editor is destroyed before the fixture's own teardown runs, since it was built on the
    // fixture's dm and character.
    void TearDown() override {
        skills.reset();
        CatalogEditorFixture::TearDown();
    }

    // The wizard on a text, shown and active (so its lists are built).
    std::unique_ptr<TfrmWizardSkillPrerequisites> openWizard(const QString& text) {
        auto wizard = std::make_unique<TfrmWizardSkillPrerequisites>(dm->dbQIRO(), text);
        wizard->show();
        wizard->activateWindow();
        // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
        // that return void.
        EXPECT_TRUE(QTest::qWaitForWindowActive(wizard.get()));
        return wizard;
    }
    // The skill editor on a skill, shown and active.
    TfrmCtlgSkills& openEditor(int skillCode) {
        // Any editor left from an earlier call is replaced, so a test works with one editor at a
        // time, and the returned reference stays valid until TearDown.
        skills = std::make_unique<TfrmCtlgSkills>(*dm, character);
        skills->show();
        skills->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(skills.get()));
        // Moves tblSkills to the row with this Code, so later Ctrl+W, edits and saves act on that
        // skill; the expectation fails if no row has the code.
        EXPECT_TRUE(dm->tblSkills->locate("Code", skillCode));
        return *skills;
    }
    // "&Skills" with the picker worked by `pick`, which answers whether it chose OK.
    static void addSkill(TfrmWizardSkillPrerequisites& wizard, const std::function<void(TfrmPreReqSkills&)>& pick) {
        // whileModal runs the click, hands the modal picker it opened to `pick`, and returns
        // whether such a picker appeared at all, so the expectation fails if "&Skills" opens
        // nothing.
        EXPECT_TRUE(whileModal<TfrmPreReqSkills>([&] { QTest::mouseClick(wizard.SpeedButton3, Qt::LeftButton); },
                                                 pick));
    }
    // Picks the skill named by typing, with a minimum level when `level` is not 0, and chooses OK.
    static std::function<void(TfrmPreReqSkills&)> picking(const QString& typed, int level = 0) {
        // typed and level are captured by value because the returned function runs after this call
        // has returned.
        return [typed, level](TfrmPreReqSkills& picker) {
            // Completion works in the focused combo of the active window.
            EXPECT_TRUE(focusInActiveWindow(*picker.icItems));
            // Clearing first makes completion start from an empty field rather than from text left
            // in it.
            picker.icItems->lineEdit()->clear();
            QTest::keyClicks(picker.icItems->lineEdit(), typed);
            // A level of 0 leaves "no minimum level" checked; 0 could not be set anyway, since
            // editMinLevel's minimum is 1.
            if (level) {
                picker.rbMinLevel->setChecked(true);
                picker.editMinLevel->setValue(level);
            }
            // OK is enabled only when the text names an existing skill; the current text is
            // printed so a failed completion can be seen.
            EXPECT_TRUE(picker.bbOk->isEnabled()) << picker.icItems->currentText().toStdString();
            QTest::mouseClick(picker.bbOk, Qt::LeftButton);
            // A picker that did not take the skill is closed all the same.
            if (picker.isVisible())
                picker.reject();
        };
    }
    // Makes a window the active one, as the window system does when the modal window above it closes.
    static void activate(QWidget& window) {
        // A failed ASSERT here ends only this helper, not the calling test.
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // Item texts in row order, for comparison with a QStringList literal.
    static QStringList listed(const QListWidget& list) {
        QStringList texts;
        for (int i = 0; i < list.count(); ++i)
            texts << list.item(i)->text();
        return texts;
    }
    QString storedPreRequisites(int code) const {
        // Reads the database directly, bypassing tblSkills, so it shows what has been saved rather
        // than a pending edit; "<no row>" keeps a missing row apart from an empty text.
        QSqlQuery q = dm->dbQIRO().select("SELECT \"PreRequisites\" FROM skills WHERE \"Code\" = ?", {code});
        return q.next() ? q.value(0).toString() : QStringLiteral("<no row>");
    }
    void storePreRequisites(int code, const QString& text) {
        // The row is written behind tblSkills, so refresh is needed before the record set shows
        // the new text.
        dm->dbQIRO().exec("UPDATE skills SET \"PreRequisites\" = ? WHERE \"Code\" = ?", {text, code});
        dm->tblSkills->refresh();
    }

    std::unique_ptr<TfrmCtlgSkills> skills;
};

} // namespace

TEST_F(PrerequisiteWizardTest, TheTextIsSplitIntoItsGroupsAndTheItemsOfEach) {
    struct Case {
        const char* text;
        QStringList groups;
        QStringList groupTexts;
        QList<QStringList> items;
    };
    // " Swimming| Diving " shows the trimming: the group text loses only its outer spaces, while
    // each item is trimmed on its own; a blank text yields no groups.
    const Case cases[] = {
        {"{Swimming|Diving@12}{Boating}",
         {"Group1", "Group2"},
         {"Swimming|Diving@12", "Boating"},
         {{"Swimming", "Diving@12"}, {"Boating"}}},
        // One group in braces loses them, so its items are Swimming and Diving.
        {"{Swimming|Diving}", {"Group1"}, {"Swimming|Diving"}, {{"Swimming", "Diving"}}},
        {" Swimming| Diving ", {"Group1"}, {"Swimming| Diving"}, {{"Swimming", "Diving"}}},
        {"   ", {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto wizard = openWizard(c.text);
        EXPECT_EQ(wizard->windowTitle(), "Skill Prerequisites Wizard");
        EXPECT_EQ(wizard->rlFinal->text(), c.text);
        EXPECT_EQ(listed(*wizard->rlbGroups), c.groups);
        // With no groups, no row is current and the items list stays empty, so the per-group loop
        // is skipped.
        if (c.groups.isEmpty()) {
            EXPECT_EQ(wizard->rlbGroups->currentRow(), -1);
            EXPECT_EQ(wizard->rlGroup->text(), "");
            EXPECT_TRUE(listed(*wizard->rlbPreReqs).isEmpty());
            continue;
        }
        // The first group is shown at first; choosing another shows it.
        for (int group = 0; group < c.groups.size(); ++group) {
            wizard->rlbGroups->setCurrentRow(group);
            EXPECT_EQ(wizard->rlGroup->text(), c.groupTexts[group]);
            EXPECT_EQ(listed(*wizard->rlbPreReqs), c.items[group]);
        }
    }
}

TEST_F(PrerequisiteWizardTest, TheWizardOffersOnlySkillsAndHelp) {
    // A help page is written under the program's Help folder so the help window has a page to
    // open.
    program.write("Help/skillprerequisites.html", "<html><head><title>Wizard</title></head><body>QIRO</body></html>");
    auto wizard = openWizard("Axe");
    // Each of these six buttons is shown but disabled; only "&Skills" can be used.
    for (QPushButton* button : {wizard->sbAddGroup, wizard->sbDeleteGroup, wizard->sbDeleteItem, wizard->sbAdvDisad,
                                wizard->sbPickList, wizard->sbAttribute}) {
        SCOPED_TRACE(button->text().toStdString());
        EXPECT_TRUE(button->isVisible());
        EXPECT_FALSE(button->isEnabled());
    }
    EXPECT_TRUE(wizard->SpeedButton3->isEnabled());
    EXPECT_EQ(wizard->SpeedButton3->text(), "&Skills");
    auto* help = wizard->findChild<QPushButton*>("btnHelp");
    ASSERT_NE(help, nullptr);
    QTest::mouseClick(help, Qt::LeftButton);
    ASSERT_NE(TfrmHelp::instance(), nullptr);
    EXPECT_EQ(TfrmHelp::instance()->currentPage(), "skillprerequisites.html");
    // Deleting the help window keeps it from carrying into later tests; no messages means no error
    // was reported.
    delete TfrmHelp::instance();
    EXPECT_TRUE(services.messages().isEmpty());
}

TEST_F(PrerequisiteWizardTest, ThePickerListsTheSkillsByNameAndTakesOnlyANamedOne) {
    // The picker is not shown, yet its model is already filled on construction.
    TfrmPreReqSkills picker(dm->dbQIRO());
    EXPECT_EQ(picker.windowTitle(), "Add/Modify Item Prerequisite");
    QAbstractItemModel* model = picker.icItems->model();
    ASSERT_EQ(model->columnCount(), 2);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), "Name");
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), "Category");
    QStringList rows;
    for (int row = 0; row < model->rowCount(); ++row)
        rows << model->index(row, 0).data().toString() + "/" + model->index(row, 1).data().toString();
    // Every skill of the setting, in name order, with its category.
    EXPECT_EQ(rows, QStringList({"Axe/Combat", "Bow/Combat", "Climbing/Athletics"}));
    EXPECT_EQ(picker.icItems->view(), picker.icItemsList);
    EXPECT_TRUE(picker.icItemsList->showGrid());
    EXPECT_EQ(picker.icItems->maxVisibleItems(), 14);
    EXPECT_TRUE(picker.icItems->isEditable());
    // The first state: nothing named, no minimum level, 12 offered.
    EXPECT_EQ(picker.icItems->currentText(), "");
    EXPECT_FALSE(picker.bbOk->isEnabled());
    EXPECT_TRUE(picker.rbNoMinLevel->isChecked());
    EXPECT_FALSE(picker.rbMinLevel->isChecked());
    EXPECT_EQ(picker.editMinLevel->value(), 12);
    EXPECT_EQ(picker.editMinLevel->minimum(), 1);
    EXPECT_EQ(picker.editMinLevel->maximum(), 10000);
    EXPECT_FALSE(picker.editMinLevel->wrapping());

    struct Case {
        const char* typed;
        const char* skill;
    };
    // Whole names match regardless of case and give the stored spelling; a mere prefix such as
    // "Clim", an unknown name or an empty text names nothing and leaves OK disabled.
    const Case cases[] = {{"climbing", "Climbing"}, {"BOW", "Bow"}, {"Clim", ""}, {"Sword", ""}, {"", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        picker.icItems->setEditText(c.typed);
        EXPECT_EQ(picker.skillName(), c.skill);
        // A non-empty expected name is exactly the case in which OK is enabled.
        EXPECT_EQ(picker.bbOk->isEnabled(), *c.skill != 0);
    }
    // Typing completes the name without case.
    picker.show();
    ASSERT_TRUE(focusInActiveWindow(*picker.icItems));
    picker.icItems->lineEdit()->clear();
    // "cl" completes to Climbing, the only skill starting with those letters.
    QTest::keyClicks(picker.icItems->lineEdit(), "cl");
    EXPECT_EQ(picker.skillName(), "Climbing");
    EXPECT_EQ(picker.item(), "Climbing");
    picker.rbMinLevel->setChecked(true);
    picker.editMinLevel->setValue(15);
    // With the minimum-level radio checked, item() appends "@" and the spin box value: Climbing
    // plus 15 gives "Climbing@15".
    EXPECT_EQ(picker.item(), "Climbing@15");
}

TEST_F(PrerequisiteWizardTest, SkillsAddedGoIntoTheShownGroupAndTheWholeText) {
    auto wizard = openWizard("{Swimming|Diving@12}{Boating}");
    // Row 1 is the second group, Boating, so the addition must go there.
    wizard->rlbGroups->setCurrentRow(1);
    addSkill(*wizard, picking("Climbing", 15));
    EXPECT_EQ(listed(*wizard->rlbPreReqs), QStringList({"Boating", "Climbing@15"}));
    EXPECT_EQ(wizard->rlGroup->text(), "Boating|Climbing@15");
    EXPECT_EQ(wizard->rlFinal->text(), "{Swimming|Diving@12}{Boating|Climbing@15}");
    // The wizard active again (as the window system makes it once the picker is gone) keeps the group being added to.
    activate(*wizard);
    EXPECT_EQ(wizard->rlbGroups->currentRow(), 1);
    EXPECT_EQ(listed(*wizard->rlbPreReqs), QStringList({"Boating", "Climbing@15"}));
    // Typed in lower case, the skill is written with its stored name "Axe", and without a level no
    // "@" is added.
    addSkill(*wizard, picking("axe"));
    EXPECT_EQ(wizard->rlFinal->text(), "{Swimming|Diving@12}{Boating|Climbing@15|Axe}");

    // Another window in between: the next activation rebuilds from the text and keeps both additions and the group.
    QWidget other;
    other.show();
    activate(other);
    // Activation rebuilds both lists from the final text; the current group must survive that
    // rebuild.
    activate(*wizard);
    EXPECT_EQ(listed(*wizard->rlbGroups), QStringList({"Group1", "Group2"}));
    EXPECT_EQ(wizard->rlbGroups->currentRow(), 1);
    EXPECT_EQ(listed(*wizard->rlbPreReqs), QStringList({"Boating", "Climbing@15", "Axe"}));

    // Cancelled in the picker, nothing is added.
    EXPECT_TRUE(whileModal<TfrmPreReqSkills>([&] { QTest::mouseClick(wizard->SpeedButton3, Qt::LeftButton); },
                                             [](TfrmPreReqSkills& picker) {
                                                 // Bow names a skill, so OK would be enabled;
                                                 // cancelling must still add nothing.
                                                 picker.icItems->setEditText("Bow");
                                                 QTest::mouseClick(picker.bbCancel, Qt::LeftButton);
                                             }));
    EXPECT_EQ(wizard->rlFinal->text(), "{Swimming|Diving@12}{Boating|Climbing@15|Axe}");
}

TEST_F(PrerequisiteWizardTest, ASkillAddedToNoGroupStartsTheFirstAndOneGroupIsWrittenWithoutBraces) {
    struct Case {
        const char* text;
        const char* final;
    };
    // Empty and blank texts both start a single group; a single braced group is rewritten without
    // braces once an item is added.
    const Case cases[] = {{"", "Climbing"}, {"  ", "Climbing"}, {"{Swimming|Diving}", "Swimming|Diving|Climbing"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto wizard = openWizard(c.text);
        addSkill(*wizard, picking("Climbing"));
        EXPECT_EQ(wizard->rlFinal->text(), c.final);
        EXPECT_EQ(listed(*wizard->rlbGroups), QStringList({"Group1"}));
        EXPECT_EQ(wizard->rlbGroups->currentRow(), 0);
        // The added skill is always the last item of the one group.
        EXPECT_EQ(listed(*wizard->rlbPreReqs).last(), "Climbing");
    }
}

TEST_F(PrerequisiteWizardTest, OkPutsTheTextIntoTheSkillBeingEditedAndCancelLeavesIt) {
    // Skill 10 is given two groups so that the first, shown on opening, differs from the last.
    storePreRequisites(10, "{Swimming}{Boating}");
    TfrmCtlgSkills& editor = openEditor(10);
    EXPECT_EQ(editor.dbePreRequisite->toPlainText(), "{Swimming}{Boating}");

    // Cancel: nothing is written, the row stays as it was.
    EXPECT_TRUE(focusInActiveWindow(*editor.dbePreRequisite));
    // Ctrl+W in the prerequisites field opens the wizard on that field's text.
    EXPECT_TRUE(whileModal<TfrmWizardSkillPrerequisites>(
        [&] { QTest::keyClick(editor.dbePreRequisite, Qt::Key_W, Qt::ControlModifier); },
        [&](TfrmWizardSkillPrerequisites& wizard) {
            EXPECT_EQ(wizard.rlFinal->text(), "{Swimming}{Boating}");
            addSkill(wizard, picking("Bow"));
            wizard.reject();
        }));
    // Browse shows that the rejected wizard did not put the row into edit.
    EXPECT_EQ(dm->tblSkills->state(), RecordSet::State::Browse);
    EXPECT_EQ(dm->tblSkills->asString("PreRequisites"), "{Swimming}{Boating}");

    // OK through the button: the text goes into the row, which is then being edited; the save stores it.
    activate(editor);
    EXPECT_TRUE(whileModal<TfrmWizardSkillPrerequisites>(
        [&] { QTest::mouseClick(editor.bbPrereqWizard, Qt::LeftButton); },
        [&](TfrmWizardSkillPrerequisites& wizard) {
            // Group1 is current when the wizard opens, so Bow@14 joins Swimming.
            addSkill(wizard, picking("Bow", 14));
            QTest::mouseClick(wizard.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        }));
    // OK places the text in the current row's buffer, so the row is in Edit while the table still
    // holds the old text.
    EXPECT_EQ(dm->tblSkills->state(), RecordSet::State::Edit);
    EXPECT_EQ(dm->tblSkills->asString("PreRequisites"), "{Swimming|Bow@14}{Boating}");
    EXPECT_EQ(editor.dbePreRequisite->toPlainText(), "{Swimming|Bow@14}{Boating}");
    EXPECT_EQ(storedPreRequisites(10), "{Swimming}{Boating}");
    // Saving posts the edit and stores the new text.
    editor.Save1Click();
    EXPECT_EQ(storedPreRequisites(10), "{Swimming|Bow@14}{Boating}");

    // OK without an addition changes nothing.
    EXPECT_TRUE(focusInActiveWindow(*editor.dbePreRequisite));
    // Accepting an unchanged text leaves the saved row in Browse rather than starting a new edit.
    EXPECT_TRUE(whileModal<TfrmWizardSkillPrerequisites>(
        [&] { QTest::keyClick(editor.dbePreRequisite, Qt::Key_W, Qt::ControlModifier); },
        [](TfrmWizardSkillPrerequisites& wizard) { wizard.accept(); }));
    EXPECT_EQ(dm->tblSkills->state(), RecordSet::State::Browse);
    EXPECT_TRUE(services.messages().isEmpty());
}

TEST_F(PrerequisiteWizardTest, CtrlWOutsideThePrerequisitesOpensNothing) {
    TfrmCtlgSkills& editor = openEditor(11);
    // Name, defaults and grid: each one is a control outside the prerequisites field.
    for (QWidget* control : std::initializer_list<QWidget*>{editor.dbeName, editor.dbeDefaults, editor.DBGrid1}) {
        SCOPED_TRACE(control->objectName().toStdString());
        ASSERT_TRUE(focusInActiveWindow(*control));
        EXPECT_FALSE(whileModal<TfrmWizardSkillPrerequisites>(
            [&] { QTest::keyClick(control, Qt::Key_W, Qt::ControlModifier); }));
        // Triggering the Wizard1 action directly opens nothing either while focus is on one of
        // these controls.
        EXPECT_FALSE(whileModal<TfrmWizardSkillPrerequisites>([&] { editor.Wizard1->trigger(); }));
    }
    EXPECT_EQ(dm->tblSkills->state(), RecordSet::State::Browse);
}

TEST_F(PrerequisiteWizardTest, ASkillJustPostedIsOffered) {
    TfrmCtlgSkills& editor = openEditor(12);
    // The appended row is posted, so Zen Archery exists in the skills table before the picker is
    // created.
    dm->tblSkills->append();
    dm->tblSkills->setValue("Name", "Zen Archery");
    dm->tblSkills->setValue("CategoryCode", 1);
    dm->tblSkills->setValue("Type", "PH");
    dm->tblSkills->post();
    ASSERT_EQ(dm->tblSkills->asString("Name"), "Zen Archery");
    EXPECT_TRUE(focusInActiveWindow(*editor.dbePreRequisite));
    EXPECT_TRUE(whileModal<TfrmWizardSkillPrerequisites>(
        [&] { QTest::keyClick(editor.dbePreRequisite, Qt::Key_W, Qt::ControlModifier); },
        [&](TfrmWizardSkillPrerequisites& wizard) {
            addSkill(wizard, picking("zen"));
            // The new row had no prerequisites, so the result is the bare name.
            EXPECT_EQ(wizard.rlFinal->text(), "Zen Archery");
            wizard.accept();
        }));
    // After the post, the current row is the new skill, not skill 12, so the accepted text lands
    // there.
    EXPECT_EQ(dm->tblSkills->asString("PreRequisites"), "Zen Archery");
}
