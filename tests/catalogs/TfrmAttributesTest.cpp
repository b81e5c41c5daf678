/*
 * Tests the shared catalog editor base, TfrmAttributes, on the sources table, and on skills for
 * lookup columns. Each form is opened through the fixture's openForm, which takes a cursor, the
 * form's object name and, optionally, the grid columns. KeySpy counts which keys still reach the
 * grid after the form's own handling. addNameEdit adds a bound detail edit, so tests can clear a
 * field and force a failed post. Results are read from the cursor's state, the stored rows, the
 * recorded messages and the INI file that keeps the form's placement.
 */
#include "CatalogEditorFixture.h"

#include "datastore/platform/IniFile.h"
#include "datastore/sql/Database.h"
#include "datastore/sql/RecordSetModel.h"
#include "datastore/sql/TableCursor.h"
#include "datastore/ui/FieldBinding.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Counts the presses of one key that reach a widget.
class KeySpy : public QObject {
public:
    explicit KeySpy(int watchedKey) : key(watchedKey) {}
    int presses = 0;

protected:
    // It returns false, so the event still reaches the grid; the spy only counts it.
    bool eventFilter(QObject*, QEvent* event) override {
        // The cast is valid because the event type has just been checked as a key press.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == key)
            ++presses;
        return false;
    }

private:
    int key;
};

class TfrmAttributesTest : public CatalogEditorFixture {
protected:
    TableCursor& sources() { return *dm->tblSources; }
    QString currentName() { return sources().asString("Name"); }
    // A name edit in the detail panel, bound to the sources' Name.
    QLineEdit* addNameEdit() {
        // The edit is parented to Panel3 so it sits in the detail panel.
        auto* edit = new QLineEdit(form->Panel3);
        edit->setObjectName("dbeName");
        // Constructing a layout with a widget as parent installs it as that widget's layout, which
        // the next line reads back.
        new QVBoxLayout(form->Panel3);
        form->Panel3->layout()->addWidget(edit);
        // The binding ties the edit's text to the current row's Name.
        FieldBinding::bind(edit, sources(), "Name");
        edit->show();
        return edit;
    }
};

} // namespace

TEST_F(TfrmAttributesTest, KeysActAheadOfTheFocusedControl) {
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        // When editing is set, the first row is put into Edit with Name "Advanced" before the key
        // is sent.
        bool editing;
        RecordSet::State after;
        int rows;
        QString stored;  // the Name stored for the first row afterwards
        bool gridGetsIt; // the key reaches the grid
    };
    // Each case starts from three rows with Basic Set first. F4 deletes Basic Set, leaving
    // Compendium first among two rows. F5 leaves the count at three while the new row is pending.
    // Only Shift+F4 is passed on to the grid.
    const Case cases[] = {
        {"F4 deletes", Qt::Key_F4, Qt::NoModifier, false, RecordSet::State::Browse, 2, "Compendium", false},
        {"F5 inserts", Qt::Key_F5, Qt::NoModifier, false, RecordSet::State::Insert, 3, "Basic Set", false},
        {"F7 browsing", Qt::Key_F7, Qt::NoModifier, false, RecordSet::State::Browse, 3, "Basic Set", false},
        {"F10 browsing", Qt::Key_F10, Qt::NoModifier, false, RecordSet::State::Browse, 3, "Basic Set", false},
        {"Ctrl+S browsing", Qt::Key_S, Qt::ControlModifier, false, RecordSet::State::Browse, 3, "Basic Set", false},
        {"F7 cancels", Qt::Key_F7, Qt::NoModifier, true, RecordSet::State::Browse, 3, "Basic Set", false},
        {"F10 posts", Qt::Key_F10, Qt::NoModifier, true, RecordSet::State::Browse, 3, "Advanced", false},
        {"Ctrl+S posts", Qt::Key_S, Qt::ControlModifier, true, RecordSet::State::Browse, 3, "Advanced", false},
        {"Ctrl+F4 posts", Qt::Key_F4, Qt::ControlModifier, true, RecordSet::State::Browse, 3, "Advanced", false},
        {"Shift+F4 is left alone", Qt::Key_F4, Qt::ShiftModifier, false, RecordSet::State::Browse, 3, "Basic Set",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Earlier cases delete or change rows, so the table is restored for each case.
        restoreSources();
        TfrmAttributes& f = openForm(sources(), "frmCtlgSources", {"Code", "Name"});
        // Each case gets its own spy, watching only that case's key.
        KeySpy spy(c.key);
        f.DBGrid1->installEventFilter(&spy);
        sources().first();
        if (c.editing) {
            sources().edit();
            sources().setValue("Name", "Advanced");
        }
        // The key is sent to the grid itself, so a zero count proves the form consumed it before
        // the grid saw it.
        QTest::keyClick(f.DBGrid1, c.key, c.modifiers);
        EXPECT_EQ(sources().state(), c.after);
        EXPECT_EQ(sources().recordCount(), c.rows);
        EXPECT_EQ(column("sources", "Name").first().toString(), c.stored);
        EXPECT_EQ(spy.presses > 0, c.gridGetsIt);
        f.DBGrid1->removeEventFilter(&spy);
    }
}

TEST_F(TfrmAttributesTest, MenuItemsFollowTheNavigatorAndTheirShortcutsBeatTheFocusedEdit) {
    TfrmAttributes& f = openForm(sources(), "frmCtlgSources");
    sources().first();
    // On the first row, First and Previous are off, and Save and Cancel stay off while browsing.
    EXPECT_FALSE(f.First1->isEnabled());
    EXPECT_FALSE(f.Previous1->isEnabled());
    EXPECT_TRUE(f.Next1->isEnabled());
    EXPECT_TRUE(f.Last1->isEnabled());
    EXPECT_FALSE(f.Save1->isEnabled());
    EXPECT_FALSE(f.Cancel1->isEnabled());
    EXPECT_TRUE(f.Delete1->isEnabled());

    // Alt+Down moves on; in the grid the row follows.
    QTest::keyClick(f.DBGrid1, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(currentName(), "Compendium");
    EXPECT_EQ(f.DBGrid1->currentIndex().row(), 1);
    EXPECT_TRUE(f.First1->isEnabled());

    // Entering Edit turns on Save and Cancel. Cancelling returns the table to Browse for the
    // checks below.
    sources().edit();
    EXPECT_TRUE(f.Save1->isEnabled());
    EXPECT_TRUE(f.Cancel1->isEnabled());
    sources().cancel();

    // Ctrl+Del in the quick search edit is the menu's Delete, not the edit's word deletion.
    f.edQuickSearch->setFocus();
    // Cancel is queued so the delete prompt is answered without removing a row.
    services.answerNext(Services::Button::Cancel);
    // A line edit would normally take Ctrl+Del as deleting a word, but the menu's shortcut wins.
    QTest::keyClick(f.edQuickSearch, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(services.messages(), QStringList({"Delete record?"}));
    // Ins there is the menu's Add.
    QTest::keyClick(f.edQuickSearch, Qt::Key_Insert);
    EXPECT_EQ(sources().state(), RecordSet::State::Insert);
    // The new row appears in the grid as row 3, after the three stored rows.
    EXPECT_EQ(f.DBGrid1->currentIndex().row(), 3);
    sources().cancel();

    dm->dbQIRO().exec("DELETE FROM sources");
    sources().refresh();
    // On an empty table, Delete and Next are off while Add stays on.
    EXPECT_FALSE(f.Delete1->isEnabled());
    EXPECT_FALSE(f.Next1->isEnabled());
    EXPECT_TRUE(f.Add1->isEnabled());
    EXPECT_EQ(f.Action1->actions().size(), 15);
}

TEST_F(TfrmAttributesTest, ClosingWithARefusedPostKeepsTheEditorOpenUntilCancelled) {
    for (const bool byEscape : {true, false}) {
        SCOPED_TRACE(byEscape ? "Esc" : "close");
        restoreSources();
        services.calls.clear();
        TfrmAttributes& f = openForm(sources(), "frmCtlgSources");
        QLineEdit* name = addNameEdit();
        sources().first();
        name->setFocus();
        // Ctrl+Space in a bound edit is Clear item: it puts the row into Edit and nulls Name.
        QTest::keyClick(name, Qt::Key_Space, Qt::ControlModifier);
        EXPECT_EQ(sources().state(), RecordSet::State::Edit);
        EXPECT_TRUE(sources().isNull("Name"));

        auto closeIt = [&] {
            if (byEscape)
                QTest::keyClick(f.DBGrid1, Qt::Key_Escape);
            else
                f.close();
        };
        // Closing tries to post. With Name null the post fails, so the form stays open, the row
        // stays in Edit, and an error with only Ok is shown.
        closeIt();
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(sources().state(), RecordSet::State::Edit);
        ASSERT_EQ(services.messages(), QStringList({"The following error occured:\n\nField 'Name' must have a value"
                                                    "\n\nPlease fix it or cancel your changes\nprior to closing this "
                                                    "window"}));
        EXPECT_EQ(services.calls.last().kind, Services::MessageKind::Error);
        EXPECT_EQ(services.calls.last().buttons, Services::Buttons(Services::Button::Ok));

        // F7 cancels the changes, so the second close succeeds and the stored name is unchanged.
        QTest::keyClick(f.DBGrid1, Qt::Key_F7);
        closeIt();
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(column("sources", "Name").first().toString(), "Basic Set");
    }
}

TEST_F(TfrmAttributesTest, QuickSearchMovesToTheNearestRowAndOnlyPositions) {
    TfrmAttributes& f = openForm(sources(), "frmCtlgSources");
    sources().last();
    // "co" moves to the nearest name, Compendium, despite the case difference. The row count is
    // unchanged, so the search only positions and does not filter.
    QTest::keyClicks(f.edQuickSearch, "co");
    EXPECT_EQ(currentName(), "Compendium");
    EXPECT_EQ(sources().recordCount(), 3);

    // Blanks alone do nothing; a leading blank is searched with it (and sorts before every letter).
    sources().last();
    // Blanks alone leave the position on Magic.
    f.edQuickSearch->setText("   ");
    EXPECT_EQ(currentName(), "Magic");
    // " M" keeps its leading blank, which sorts before every letter, so the nearest row is the
    // first one, Basic Set.
    f.edQuickSearch->setText(" M");
    EXPECT_EQ(currentName(), "Basic Set");

    // On a number order, letters are passed over without an error.
    sources().setIndexFieldNames("Code");
    f.edQuickSearch->setText("2");
    EXPECT_EQ(currentName(), "Compendium");
    // The letter in "2x" is passed over, so the search stays on code 2, Compendium.
    f.edQuickSearch->setText("2x");
    EXPECT_EQ(currentName(), "Compendium");
    // 9 lies past every code, so the nearest row is the last one, Magic.
    f.edQuickSearch->setText("9");
    EXPECT_EQ(currentName(), "Magic");
    EXPECT_TRUE(services.messages().isEmpty());
}

TEST_F(TfrmAttributesTest, ClearItemOnALookupClearsTheKeyField) {
    TableCursor& skills = *dm->tblSkills;
    TfrmAttributes& f = openForm(skills, "frmCtlgSkills", {"Name", "CategoryName"});
    auto* category = new QComboBox(f.Panel3);
    new QVBoxLayout(f.Panel3);
    f.Panel3->layout()->addWidget(category);
    // The lookup maps shown names to codes. Axe has CategoryCode 1, so the combo shows Combat.
    FieldBinding::bindLookup(category, skills, "CategoryCode", {{"Athletics", 2}, {"Combat", 1}});
    category->show();
    skills.first();
    EXPECT_EQ(category->currentText(), "Combat");
    category->setFocus();
    // Clear item nulls the key field behind the lookup and leaves the row's other fields alone.
    QTest::keyClick(category, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(skills.state(), RecordSet::State::Edit);
    EXPECT_TRUE(skills.isNull("CategoryCode"));
    EXPECT_EQ(skills.asString("Name"), "Axe");
    // Clear item on an unbound control does nothing.
    f.edQuickSearch->setFocus();
    f.edQuickSearch->setText("x");
    // With focus on an unbound control, Clear item changes nothing.
    f.Clearitem1Click();
    EXPECT_EQ(f.edQuickSearch->text(), "x");
    // The pending edit is cancelled, so nothing is stored.
    skills.cancel();
}

TEST_F(TfrmAttributesTest, AStoredPlacementWinsOverCentring) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    openForm(sources(), "frmCtlgSources");
    // With no stored placement, the form is centred on the primary screen.
    EXPECT_EQ(form->pos(), QPoint((screen.width() - form->width()) / 2, (screen.height() - form->height()) / 2));
    form->move(40, 50);
    // Destroying the form stores Left and Top under its object name in QIRO.INI in the home
    // folder.
    form.reset();

    IniFile ini(home.file("QIRO.INI"));
    EXPECT_EQ(ini.readInteger("frmCtlgSources", "Left", -1), 40);
    EXPECT_EQ(ini.readInteger("frmCtlgSources", "Top", -1), 50);
    openForm(sources(), "frmCtlgSources");
    // The reopened form takes the stored position instead of centring.
    EXPECT_EQ(form->pos(), QPoint(40, 50));
}

TEST_F(TfrmAttributesTest, AnInGridEditIsPostedByItsKeyAndShowsInOtherCursorsAfterClosing) {
    TableCursor& skills = *dm->tblSkills;
    // Read before the edit: a cursor that has not read its rows yet reads them as they then stand (an exact locate
    // alone reads only its row).
    dm->tblQuickSkills->first();
    // Code 10 is Axe. The other cursor has read its rows before the edit is made.
    ASSERT_TRUE(dm->tblQuickSkills->locate("Code", 10));
    TfrmAttributes& f = openForm(skills, "frmCtlgSkills", {"Name", "CategoryName"});
    skills.first();
    const QModelIndex name = f.gridModel()->index(0, 0);
    f.DBGrid1->setCurrentIndex(name);
    // This opens the grid's cell editor, which takes focus, as the next assert requires.
    f.DBGrid1->edit(name);
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, f.DBGrid1);
    QTest::keyClicks(editor, "Hand Axe");
    // F10 typed inside the cell editor posts the row.
    QTest::keyClick(editor, Qt::Key_F10);
    EXPECT_EQ(skills.state(), RecordSet::State::Browse);
    EXPECT_TRUE(column("skills", "Name").contains("Hand Axe"));
    // The lookup column is read-only.
    EXPECT_FALSE(f.gridModel()->flags(f.gridModel()->index(0, 1)) & Qt::ItemIsEditable);

    ASSERT_TRUE(dm->tblQuickSkills->locate("Code", 10));
    // While the editor stays open, the other cursor still shows the old name.
    EXPECT_EQ(dm->tblQuickSkills->asString("Name"), "Axe");
    f.close();
    ASSERT_TRUE(dm->tblQuickSkills->locate("Code", 10));
    // Once the editor has closed, the other cursor shows the posted name.
    EXPECT_EQ(dm->tblQuickSkills->asString("Name"), "Hand Axe");
}
