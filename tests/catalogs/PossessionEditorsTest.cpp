/*
 * Tests the possessions catalog editor, its body parts picker and the possession categories editor
 * over a small setting. The fixture adds categories for three item types, an armour, a buckler and
 * a rope to the base rows, gives the armour a source link and an owner, and refreshes the category
 * cursors. openEditor builds and raises the editor; its flag turns on the preference that hides
 * field groups by item type. Runners set on the editor receive the body parts picker and the
 * Delete Choices dialog, so the tests script them without a modal loop. Small helpers read combo
 * items, ticked boxes and the grid's columns in shown order.
 */
#include "CaseTable.h"
#include "CatalogEditorFixture.h"

#include "catalogs/TfrmBodyParts.h"
#include "catalogs/TfrmCategoriesPossessions.h"
#include "catalogs/TfrmCtlgPossessions.h"
#include "catalogs/TfrmDeleteChoices.h"
#include "datastore/platform/AppPaths.h"
#include "datastore/platform/IniFile.h"
#include "datastore/sql/Database.h"
#include "datastore/sql/RecordSetModel.h"
#include "datastore/sql/TableCursor.h"
#include "datastore/text/ConversionError.h"
#include "shell/TfrmHelp.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <functional>

namespace {

QStringList comboItems(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// Names the ticked boxes in the order boxes() gives them.
QStringList tickedBoxes(const TfrmBodyParts& picker) {
    QStringList ticked;
    for (const QCheckBox* box : picker.boxes())
        if (box->isChecked())
            ticked << box->objectName();
    return ticked;
}

// The possessions editor over a small setting: categories of three item types, a weapon with a source link, an
// armour with a link that a character owns, a shield and a rope.
class PossessionEditorsTest : public CatalogEditorFixture {
protected:
    // Code 21 is armour (type 1) covering 9 and 10, code 22 a buckler (type 3) with tech level
    // "16+", and code 23 a rope (type 4) with no category.
    void SetUp() override {
        CatalogEditorFixture::SetUp();
        Database& db = dm->dbQIRO();
        db.insertRows("possessioncategories", {"Code", "Type", "Name"},
                      {{1, 1, "Body Armor"}, {2, 1, "Helmets"}, {3, 2, "Swords"}, {4, 2, "Axes"}, {5, 3, "Bucklers"}});
        db.insertRows("possessions",
                      {"Code", "Name", "ItemType", "Category", "PD", "DR", "Covers", "Weight", "Cost", "TechLevel"},
                      {{21, "Leather Jacket", 1, 1, 1, 2, "9, 10", 4.5, 50, "3"},
                       {22, "Buckler", 3, 5, 1, QVariant(), QVariant(), 3, 25, "16+"},
                       {23, "Rope", 4, QVariant(), QVariant(), QVariant(), QVariant(), 1, 5, QVariant()}});
        db.insertRows("possessionsources", {"Code", "PossessionCode", "SourceCode", "SourcePage"}, {{2, 21, 2, 17}});
        db.insertRows("pcpossessions", {"Code", "PCcode", "PossessionCode"}, {{1, 5, 21}});
        dm->workPossessionCategories->refresh();
        dm->tblPossessionCategories->refresh();
    }
    // Both editors are destroyed before the base teardown runs.
    void TearDown() override {
        editor.reset();
        categoriesEditor.reset();
        CatalogEditorFixture::TearDown();
    }

    TfrmCtlgPossessions& openEditor(bool autoHide = true) {
        editor = std::make_unique<TfrmCtlgPossessions>(*dm, character, autoHide);
        editor->show();
        editor->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(editor.get()));
        return *editor;
    }
    TableCursor& possessions() { return editor->tblPossessions(); }
    void goTo(int code) { ASSERT_TRUE(possessions().locate("Code", code)); }
    // The grid's field names in their shown order.
    QStringList shownColumns() const {
        QStringList fields;
        const QHeaderView* header = editor->DBGrid1->horizontalHeader();
        for (int visual = 0; visual < header->count(); ++visual)
            fields << editor->gridModel()->fieldName(header->logicalIndex(visual));
        return fields;
    }
    // A "Delete Choices" that lists what it shows and deletes every reference.
    DeleteChoicesRunner deleteAll() {
        // This runner writes nothing to the log, so the log of a delete through it has no "dialog"
        // entry.
        return [this](TfrmDeleteChoices& dialog) {
            for (int i = 0; i < dialog.lbPCs->count(); ++i)
                listed << dialog.lbPCs->item(i)->text();
            dialog.rbDeleteItem->click();
            dialog.bbOk->click();
            return dialog.result() == QDialog::Accepted;
        };
    }

    std::unique_ptr<TfrmCtlgPossessions> editor;
    std::unique_ptr<TfrmCategoriesPossessions> categoriesEditor;
    QStringList listed;
};

} // namespace

// Each text is set and read back. "4" ticks the 3-4 box, and "9-11" ticks 9, 10 and 11. "2, 19" is
// outside every box and "11-9" is reversed, so both tick nothing. "x, 7" skips the piece that is
// not a number. Output follows box order, not input order: "18, 16, 6" gives "6, 15-16, 17-18". A
// range up to 2000000000 ticks every box.
TEST(TfrmBodyParts, CoversAreTickedByRangeAndWrittenInBoxOrder) {
    const TextCase<QString> cases[] = {
        {"4", "3-4"},
        {"13", "13-14"},
        {" 13 - 14 ", "13-14"},
        {"9-11", "9, 10, 11"},
        {"3-4, 9, 10", "3-4, 9, 10"},
        {"2, 19", ""},
        {"11-9", ""},
        {"", ""},
        {"x, 7", "7"},
        {"18, 16, 6", "6, 15-16, 17-18"},
        {"1-2000000000", "3-4, 5, 6, 7, 8, 9, 10, 11, 12, 13-14, 15-16, 17-18"},
    };
    forEachCase(cases, [](const TextCase<QString>& c) {
        TfrmBodyParts picker;
        picker.SetCovers(c.text);
        EXPECT_EQ(picker.GetCovers(), c.expected);
    });
}

// Each failing text throws ConversionError and leaves the earlier tick on 9. A number too large
// for an int fails too, while 2000000000 above was accepted.
TEST(TfrmBodyParts, ARangeThatIsNoNumberRaisesAndLeavesTheBoxes) {
    TfrmBodyParts picker;
    picker.SetCovers("9");
    for (const char* text : {"a-3", "3-b", "9, -4", "1-99999999999"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(picker.SetCovers(QString::fromLatin1(text)), ConversionError);
        EXPECT_EQ(tickedBoxes(picker), QStringList({"chk9"}));
    }
    // The message quotes the first piece that is not a number.
    try {
        picker.SetCovers("a-3");
    } catch (const ConversionError& e) {
        EXPECT_EQ(e.message(), "'a' is not a valid integer value");
    }
}

TEST(TfrmBodyParts, BoxesCarryTheirCaptionsHintsAndHelp) {
    TfrmBodyParts picker;
    EXPECT_EQ(picker.windowTitle(), "Body Parts");
    EXPECT_EQ(picker.chk3_4->text(), "3 - 4");
    EXPECT_EQ(picker.chk3_4->toolTip(), "Head");
    EXPECT_EQ(picker.chk13_14->toolTip(), "Left Leg");
    EXPECT_EQ(picker.chk17_18->text(), "17-18");
    EXPECT_EQ(picker.chk17_18->toolTip(), "Vitals");
    EXPECT_EQ(picker.btnHelp->text(), "&Help");
}

TEST_F(PossessionEditorsTest, CoversArePickedOnTheBodyAndABadRangeChangesNothing) {
    TfrmCtlgPossessions& f = openEditor();
    goTo(21);
    QStringList shown;
    // A help page is written into the program folder so that the help window has a page to open.
    program.write("Help/bodyparts.html", "<html><body><p>Body Parts</p></body></html>");
    QString helpPage;
    // The runner sees the boxes ticked from "9, 10", opens help, ticks 5 and accepts. Covers then
    // becomes "5, 9, 10" in box order, and the row is left in Edit.
    f.setBodyPartsRunner([&shown, &helpPage](TfrmBodyParts& picker) {
        shown = tickedBoxes(picker);
        picker.btnHelp->click();
        // The help window is deleted here so that it does not outlive the test.
        if (TfrmHelp* help = TfrmHelp::instance()) {
            helpPage = help->currentPage();
            delete help;
        }
        picker.chk5->setChecked(true);
        picker.btnOK->click();
        return picker.result() == QDialog::Accepted;
    });
    f.btnCovers->click();
    EXPECT_EQ(shown, QStringList({"chk9", "chk10"}));
    EXPECT_EQ(helpPage, "bodyparts.html");
    EXPECT_EQ(possessions().state(), RecordSet::State::Edit);
    EXPECT_EQ(f.dbeCovers->text(), "5, 9, 10");
    possessions().post();

    // Cancel leaves the row alone.
    f.setBodyPartsRunner([](TfrmBodyParts& picker) {
        picker.chk3_4->setChecked(true);
        return false;
    });
    f.btnCovers->click();
    EXPECT_EQ(possessions().state(), RecordSet::State::Browse);
    EXPECT_EQ(possessions().asString("Covers"), "5, 9, 10");

    // A range that is no number: the error, no picker, Covers as it was.
    dm->dbQIRO().exec("UPDATE possessions SET Covers = 'a-3' WHERE Code = 21");
    possessions().refresh();
    bool pickerShown = false;
    // The runner only records that it was called; the bad stored Covers must stop the button
    // before the picker.
    f.setBodyPartsRunner([&pickerShown](TfrmBodyParts&) { return pickerShown = true; });
    f.btnCovers->click();
    EXPECT_FALSE(pickerShown);
    EXPECT_EQ(services.messages(), QStringList({"'a' is not a valid integer value"}));
    EXPECT_EQ(possessions().state(), RecordSet::State::Browse);
    // Index 1 is code 21 in the column's order.
    EXPECT_EQ(column("possessions", "Covers")[1].toString(), "a-3");
}

// Item types 1 to 4 each show their own field groups. An unknown type 7, or the preference turned
// off, shows every group. The Covers button stays visible in every case, weapons included.
TEST_F(PossessionEditorsTest, FieldGroupsFollowTheItemTypeWhileThePreferenceIsOn) {
    const QStringList all = {
        "$/Shot",         "PointCost",     "PD",   "PD/Imp.",       "DR",         "DR/Imp.", "Related Skill",
        "Throwing Skill", "Damage",        "Malf", "Parry/Dmg Mod", "Reach/Fuse", "SS",      "Acc",
        "½Dmg",           "MaxR",          "RoF",  "Shots",         "Strength",   "Recoil",  "Covers",
        "Modifiers",      "Pre-requisites"};
    struct Case {
        int itemType;
        bool preference;
        QStringList visible;
    };
    const Case cases[] = {
        {1, true, {"PD", "PD/Imp.", "DR", "DR/Imp.", "Parry/Dmg Mod", "Covers"}},
        {2,
         true,
         {"$/Shot", "Related Skill", "Throwing Skill", "Damage", "Malf", "Parry/Dmg Mod", "Reach/Fuse", "SS", "Acc",
          "½Dmg", "MaxR", "RoF", "Shots", "Strength", "Recoil"}},
        {3, true, {"PD", "PD/Imp.", "DR", "DR/Imp.", "Related Skill", "Throwing Skill", "Covers"}},
        {4, true, {}},
        {7, true, all},
        {1, false, all},
        {4, false, all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("type %1, preference %2").arg(c.itemType).arg(c.preference).toStdString());
        // The preference is a constructor argument, so each case opens a fresh editor. The item
        // type is edited but not posted, and cancel restores the rope.
        TfrmCtlgPossessions& f = openEditor(c.preference);
        goTo(23);
        possessions().edit();
        possessions().setValue("ItemType", c.itemType);
        EXPECT_EQ(f.visibleGroups(), c.visible);
        EXPECT_TRUE(f.btnCovers->isVisible());
        possessions().cancel();
        editor.reset();
    }
}

// Armour order moves the protection columns forward. Clicking Armour a second time gives the same
// order, so the reorder is not applied on top of itself, and Weapon brings back the design order.
TEST_F(PossessionEditorsTest, ArmorOrderBringsTheProtectionColumnsForwardAndWeaponRestoresTheDesign) {
    TfrmCtlgPossessions& f = openEditor();
    EXPECT_EQ(shownColumns(), TfrmCtlgPossessions::gridColumns());
    EXPECT_TRUE(f.rbWeapon->isChecked());
    f.rbArmor->click();
    const QStringList armor = shownColumns();
    EXPECT_EQ(armor.mid(0, 11), QStringList({"Name", "ItemTypeName", "Reach", "PD", "PD vs Impaling", "DR",
                                             "RecoilPenalty", "MaxRange", "DR vs Impaling", "MALF", "DmgType"}));
    EXPECT_EQ(armor.size(), 25);
    f.rbArmor->click();
    EXPECT_EQ(shownColumns(), armor);
    f.rbWeapon->click();
    EXPECT_EQ(shownColumns(), TfrmCtlgPossessions::gridColumns());
    const auto* model = f.gridModel();
    EXPECT_EQ(model->headerData(model->columnOf("HalfDamage"), Qt::Horizontal).toString(), "½ dmg");
    EXPECT_EQ(model->headerData(model->columnOf("MinimumStrengthRequired"), Qt::Horizontal).toString(), "ST");
    EXPECT_EQ(model->headerData(model->columnOf("CategoryNameCalc"), Qt::Horizontal).toString(), "Category");
}

// The stored LastCode picks the row shown first. Nothing stored, -1, or a code that is not in the
// table all fall back to code 20.
TEST_F(PossessionEditorsTest, LastCodeChoosesTheFirstShownRowAndIsWrittenAtClose) {
    struct Case {
        const char* name;
        int stored; // 0: nothing stored
        int shown;
    };
    const Case cases[] = {
        {"nothing stored", 0, 20}, {"-1", -1, 20}, {"a missing code", 999, 20}, {"the shield", 22, 22}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IniFile ini = IniFile::forBasePath(IniBasePath);
        if (c.stored != 0)
            ini.writeInteger("PossessionCtlg", "LastCode", c.stored);
        TfrmCtlgPossessions& f = openEditor();
        EXPECT_EQ(possessions().asInt("Code"), c.shown);
        // Shown in name order.
        EXPECT_EQ(f.cbOrder->currentText(), "Name");
        EXPECT_EQ(possessions().indexFieldNames(), "Name");
        EXPECT_EQ(f.gridModel()->data(f.gridModel()->index(0, 0)).toString(), "Buckler");
        EXPECT_EQ(f.DBGrid1->currentIndex().row(), possessions().recNo() - 1);
        EXPECT_EQ(f.dbeName->text(), possessions().asString("Name"));
        goTo(23);
        f.close();
        // Closing writes the current code, 23, back.
        EXPECT_EQ(IniFile::forBasePath(IniBasePath).readInteger("PossessionCtlg", "LastCode", 0), 23);
        editor.reset();
        // -1 is written so that the next case starts from a value that falls back; the
        // nothing-stored case skips the write.
        IniFile::forBasePath(IniBasePath).writeInteger("PossessionCtlg", "LastCode", -1);
    }
}

// Add Copy posts a new row with a new code, an empty name, the same field values and a copy of the
// source link (2/17 under the copy's code). The focus is then in the name field.
TEST_F(PossessionEditorsTest, AddCopyCopiesTheArmourWithItsLinksButNotItsName) {
    TfrmCtlgPossessions& f = openEditor();
    goTo(21);
    const QStringList copied = {"ItemType", "Category", "PD", "DR", "Covers", "Weight", "Cost", "TechLevel"};
    QVariantList original;
    for (const QString& field : copied)
        original << possessions().value(field);
    f.ebAddCopy->click();
    EXPECT_EQ(possessions().state(), RecordSet::State::Browse);
    const int copy = possessions().asInt("Code");
    EXPECT_NE(copy, 21);
    EXPECT_EQ(possessions().asString("Name"), "");
    for (int i = 0; i < copied.size(); ++i)
        EXPECT_EQ(possessions().value(copied[i]), original[i]) << copied[i].toStdString();
    // original[6] is Cost in copied, so the value is also compared as currency.
    EXPECT_EQ(possessions().asCurrency("Cost"), original[6].toDouble());
    EXPECT_EQ(dm->dbQIRO().scalar("SELECT SourceCode || '/' || SourcePage FROM possessionsources WHERE "
                                  "PossessionCode = ?",
                                  {copy}),
              "2/17");
    EXPECT_EQ(f.tblPossessionSources().recordCount(), 1);
    EXPECT_EQ(QApplication::focusWidget(), f.dbeName);
}

// Typing into the name puts the buckler in Edit. Quick Add Weapon first posts that edit (index 2
// is code 22) and then starts a weapon row whose category list holds only weapon categories.
// Ctrl+S in the name field posts the new row with a LastModified stamp.
TEST_F(PossessionEditorsTest, QuickAddPostsTheEditedRowAndCtrlSPostsTheNewOne) {
    TfrmCtlgPossessions& f = openEditor();
    goTo(22);
    QTest::keyClicks(f.dbeName, " Large");
    EXPECT_EQ(possessions().state(), RecordSet::State::Edit);
    f.QuickAddWeapon1->trigger();
    EXPECT_EQ(column("possessions", "Name")[2].toString(), "Buckler Large");
    EXPECT_EQ(possessions().state(), RecordSet::State::Insert);
    EXPECT_EQ(possessions().asInt("ItemType"), 2);
    EXPECT_EQ(f.dblcItemType->currentText(), "Weapon");
    EXPECT_EQ(comboItems(f.dblcCategory), QStringList({"Axes", "Swords"}));
    EXPECT_EQ(QApplication::focusWidget(), f.dbeName);
    QTest::keyClicks(f.dbeName, "Spear");
    QTest::keyClick(f.dbeName, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(possessions().state(), RecordSet::State::Browse);
    EXPECT_EQ(dm->dbQIRO().scalar("SELECT ItemType FROM possessions WHERE Name = 'Spear'").toInt(), 2);
    EXPECT_FALSE(dm->dbQIRO().scalar("SELECT LastModified FROM possessions WHERE Name = 'Spear'").isNull());
    // The shield's item shows Ctrl+S as text only: Save keeps the shortcut.
    EXPECT_TRUE(f.QuickAddShield1->shortcut().isEmpty());
    EXPECT_TRUE(f.QuickAddShield1->text().endsWith("\tCtrl+S"));
    f.QuickAddShield1->trigger();
    EXPECT_EQ(possessions().asInt("ItemType"), 3);
}

// While a text field or a cell editor has the focus, Ctrl+A selects its text (and Ctrl+Z, C, X, V edit it) rather than
// run "Quick Add" Armor; from the grids the editor's shortcuts work as before.
TEST_F(PossessionEditorsTest, StandardEditingKeysActOnTheFocusedTextAndShortcutsWorkFromTheGrids) {
    // Money is stored in ten-thousandths.
    dm->dbQIRO().exec("UPDATE possessions SET Cost = 600000, Description = 'Short handle' WHERE Code = 20");
    TfrmCtlgPossessions& f = openEditor();
    auto* cost = f.findChild<QLineEdit*>("dbeCost");
    ASSERT_NE(cost, nullptr);
    // The row count is kept to show later that no row was inserted.
    const int rows = column("possessions", "Code").size();
    // The focused text: a detail edit, the memo, a cell editor of the main grid and of the link grid.
    const struct {
        const char* name;
        std::function<QWidget*()> focus;
        QString text; // the whole text that Ctrl+A selects
    } fields[] = {
        {"cost edit",
         [&] {
             cost->setFocus();
             return cost;
         },
         "60"},
        {"memo",
         [&] {
             f.DBMemo1->setFocus();
             return f.DBMemo1;
         },
         "Short handle"},
        {"cell of the list",
         [&] {
             f.DBGrid1->setFocus();
             f.DBGrid1->setCurrentIndex(f.gridModel()->index(possessions().recNo() - 1, 0));
             QTest::keyClick(f.DBGrid1, Qt::Key_F2);
             return f.DBGrid1->indexWidget(f.DBGrid1->currentIndex());
         },
         "Hatchet"},
        {"cell of the links",
         [&] {
             f.DBGrid2->setFocus();
             f.DBGrid2->setCurrentIndex(f.DBGrid2->model()->index(0, 0));
             QTest::keyClick(f.DBGrid2, Qt::Key_F2);
             QWidget* cell = f.DBGrid2->indexWidget(f.DBGrid2->currentIndex());
             // The link cell's editor holds a line edit, and that line edit takes the keys.
             return cell ? cell->findChild<QLineEdit*>() : nullptr;
         },
         "Basic Set"},
    };
    // For each focused widget, Ctrl+A must select the whole text and not start an armour row, the
    // Quick Add Armor key.
    for (const auto& field : fields) {
        SCOPED_TRACE(field.name);
        goTo(20);
        QWidget* widget = field.focus();
        ASSERT_NE(widget, nullptr);
        QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
        EXPECT_NE(possessions().state(), RecordSet::State::Insert);
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            EXPECT_EQ(edit->selectedText(), field.text);
        else
            EXPECT_EQ(static_cast<QPlainTextEdit*>(widget)->textCursor().selectedText(), field.text);
        // A cell editor is closed without storing; the detail controls keep the focus (Esc would close the editor).
        if (f.DBGrid1->isAncestorOf(widget) || f.DBGrid2->isAncestorOf(widget))
            QTest::keyClick(widget, Qt::Key_Escape);
        // Both cursors are cancelled so that no edit from one case carries into the next.
        possessions().cancel();
        f.tblPossessionSources().cancel();
    }
    // The repro: select the cost, type over it, save: the weapon has the new cost and no row was added.
    goTo(20);
    cost->setFocus();
    QTest::keyClick(cost, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(cost, "75");
    QTest::keyClick(cost, Qt::Key_S, Qt::ControlModifier);
    // 75 typed over 60 is stored as 750000 ten-thousandths, with the row count unchanged.
    EXPECT_EQ(dm->dbQIRO().scalar("SELECT Cost FROM possessions WHERE Code = 20").toLongLong(), 750000);
    EXPECT_EQ(column("possessions", "Code").size(), rows);

    // From either grid Ctrl+A, Ctrl+W and Ctrl+O start a new row of their type.
    const QPair<Qt::Key, int> quickAdds[] = {{Qt::Key_A, 1}, {Qt::Key_W, 2}, {Qt::Key_O, 4}};
    for (QTableView* grid : {f.DBGrid1, f.DBGrid2}) {
        for (const auto& [key, itemType] : quickAdds) {
            SCOPED_TRACE(grid->objectName().toStdString() + " " + std::to_string(itemType));
            goTo(20);
            grid->setFocus();
            QTest::keyClick(grid, key, Qt::ControlModifier);
            EXPECT_EQ(possessions().state(), RecordSet::State::Insert);
            EXPECT_EQ(possessions().asInt("ItemType"), itemType);
            possessions().cancel();
        }
    }
}

// Deleting the owned armour 21 lists its owner, removes the character's row and the armour's
// source link, and keeps possession 20's link. The log shows only save and reload because
// deleteAll does not log.
TEST_F(PossessionEditorsTest, DeletingAnOwnedPossessionOffersTheChoicesAndTakesItsLinks) {
    TfrmCtlgPossessions& f = openEditor();
    f.setDeleteChoicesRunner(deleteAll());
    goTo(21);
    QTest::keyClick(f.DBGrid1, Qt::Key_F4);
    EXPECT_EQ(listed, QStringList({"Player Character: Hero"}));
    EXPECT_EQ(services.messages(), QStringList({"Delete record?"}));
    EXPECT_FALSE(column("possessions", "Code").contains(21));
    EXPECT_TRUE(column("pcpossessions", "Code").isEmpty());
    EXPECT_EQ(column("possessionsources", "PossessionCode"), QVariantList({20}));
    EXPECT_EQ(log, QStringList({"save", "reload"}));

    // A possession nobody owns goes after the question, with its links.
    listed.clear();
    goTo(20);
    QTest::keyClick(f.DBGrid1, Qt::Key_F4);
    EXPECT_TRUE(listed.isEmpty());
    EXPECT_FALSE(column("possessions", "Code").contains(20));
    EXPECT_TRUE(column("possessionsources", "Code").isEmpty());
}

// The category combo lists only the categories of the current row's item type, by name. Tech level
// "3" selects index 3 and "16+" selects index 16; the combo has 17 entries, and a row without a
// tech level selects none.
TEST_F(PossessionEditorsTest, TheCategoryListFollowsTheItemTypeAndTheTechLevelItsLine) {
    TfrmCtlgPossessions& f = openEditor();
    goTo(21);
    EXPECT_EQ(comboItems(f.dblcCategory), QStringList({"Body Armor", "Helmets"}));
    EXPECT_EQ(f.dblcCategory->currentText(), "Body Armor");
    EXPECT_EQ(f.icTechLevel->currentIndex(), 3);
    goTo(20);
    EXPECT_EQ(comboItems(f.dblcCategory), QStringList({"Axes", "Swords"}));
    EXPECT_EQ(f.dblcCategory->currentIndex(), -1);
    // Both skill combos show one list of the skills by name.
    EXPECT_EQ(f.dblcThrowingSkill->model(), f.dblcRelatedSkill->model());
    EXPECT_EQ(comboItems(f.dblcThrowingSkill), QStringList({"Axe", "Bow", "Climbing"}));
    EXPECT_EQ(f.dblcThrowingSkill->currentText(), "Axe");
    EXPECT_EQ(f.dblcRelatedSkill->currentIndex(), -1);
    f.dblcRelatedSkill->setCurrentIndex(1);
    // Setting the index and emitting activated acts as a user's choice; the stored code 11 is Bow.
    Q_EMIT f.dblcRelatedSkill->activated(1);
    possessions().post();
    EXPECT_EQ(dm->dbQIRO().scalar("SELECT RelatedSkillCode FROM possessions WHERE Code = 20").toInt(), 11);
    EXPECT_EQ(possessions().asString("RelatedSkillName"), "Bow");
    goTo(22);
    EXPECT_EQ(comboItems(f.dblcCategory), QStringList({"Bucklers"}));
    EXPECT_EQ(f.icTechLevel->currentIndex(), 16);
    // Choosing the item type in the combo re-reads the categories at once.
    f.dblcItemType->setCurrentIndex(0);
    Q_EMIT f.dblcItemType->activated(0);
    EXPECT_EQ(possessions().state(), RecordSet::State::Edit);
    EXPECT_EQ(comboItems(f.dblcCategory), QStringList({"Body Armor", "Helmets"}));
    f.icTechLevel->setCurrentIndex(16);
    Q_EMIT f.icTechLevel->activated(16);
    possessions().post();
    // Index 16 is stored as "16", not as the "16+" that was read before.
    EXPECT_EQ(dm->dbQIRO().scalar("SELECT TechLevel FROM possessions WHERE Code = 22").toString(), "16");
    goTo(23);
    EXPECT_TRUE(comboItems(f.dblcCategory).isEmpty());
    EXPECT_EQ(f.icTechLevel->currentIndex(), -1);
    EXPECT_EQ(f.icTechLevel->count(), 17);
}

// The category editor selects whole rows and cannot be edited in place. Its delete check uses the
// editor's own row, even though the data module's category cursor is on the last row. Deleting
// Body Armor (1) clears the Leather Jacket's category and keeps all four possessions.
TEST_F(PossessionEditorsTest, TheCategoryEditorChecksItsOwnRowBeforeADelete) {
    categoriesEditor = std::make_unique<TfrmCategoriesPossessions>(*dm, character);
    TfrmCategoriesPossessions& f = *categoriesEditor;
    f.setDeleteChoicesRunner(deleteAll());
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    EXPECT_EQ(f.windowTitle(), "Categories of Armors/Weapons/Possessions");
    EXPECT_EQ(f.gridModel()->data(f.gridModel()->index(0, 0)).toString(), "Armor");
    EXPECT_EQ(f.gridModel()->data(f.gridModel()->index(0, 1)).toString(), "Body Armor");
    EXPECT_EQ(f.DBGrid1->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(f.DBGrid1->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_TRUE(f.DBGrid1->selectionModel()->isRowSelected(0, {}));
    // The data module's category cursor stands elsewhere; the check takes the editor's row.
    dm->tblPossessionCategories->last();
    ASSERT_TRUE(f.table().locate("Code", 1));
    f.DBGrid1->setFocus();
    QTest::keyClick(f.DBGrid1, Qt::Key_F4);
    EXPECT_EQ(listed, QStringList({"Possessions: Leather Jacket"}));
    EXPECT_FALSE(column("possessioncategories", "Code").contains(1));
    EXPECT_TRUE(dm->dbQIRO().scalar("SELECT Category FROM possessions WHERE Code = 21").isNull());
    EXPECT_EQ(column("possessions", "Code").size(), 4);
}

// The source column is edited through a combo of source names. Choosing Magic (index 2) with page
// 42 and saving stores "3/42". Loading the combo from the stored link shows Magic, and choosing
// index 0 then saving changes the stored source to 1.
TEST_F(PossessionEditorsTest, ALinkIsAddedByChoosingTheBookAndPostedBySave) {
    TfrmCtlgPossessions& f = openEditor();
    goTo(23);
    EXPECT_EQ(f.tblPossessionSources().recordCount(), 0);
    ASSERT_TRUE(f.DBNavigator2->press(RecordNavigator::Insert));
    QAbstractItemModel* model = f.DBGrid2->model();
    const QModelIndex name = model->index(0, 0);
    EXPECT_TRUE(model->flags(name) & Qt::ItemIsEditable);
    QAbstractItemDelegate* delegate = f.DBGrid2->itemDelegateForIndex(name);
    // The delegate's editor is created directly and owned by the test.
    std::unique_ptr<QWidget> editor(delegate->createEditor(f.DBGrid2->viewport(), QStyleOptionViewItem(), name));
    auto* combo = qobject_cast<QComboBox*>(editor.get());
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->objectName(), "icSourceName");
    EXPECT_EQ(comboItems(combo), QStringList({"Basic Set", "Compendium", "Magic"}));
    combo->setCurrentIndex(2);
    delegate->setModelData(combo, model, name);
    EXPECT_EQ(model->index(0, 0).data().toString(), "Magic");
    EXPECT_EQ(f.tblPossessionSources().state(), RecordSet::State::Insert);
    ASSERT_TRUE(model->setData(model->index(0, 1), 42));
    f.Save1->trigger();
    EXPECT_EQ(f.tblPossessionSources().state(), RecordSet::State::Browse);
    EXPECT_EQ(dm->dbQIRO().scalar("SELECT SourceCode || '/' || SourcePage FROM possessionsources WHERE "
                                  "PossessionCode = 23"),
              "3/42");
    // The book of a stored link is shown in the editor and changed in place.
    delegate->setEditorData(combo, name);
    EXPECT_EQ(combo->currentText(), "Magic");
    combo->setCurrentIndex(0);
    delegate->setModelData(combo, model, name);
    f.Save1->trigger();
    EXPECT_EQ(dm->dbQIRO().scalar("SELECT SourceCode FROM possessionsources WHERE PossessionCode = 23").toInt(), 1);
}

// A link row inserted and left without input is dropped once the grid moves off it, so the count
// does not change. A filled link is stored when the editor closes, with no message.
TEST_F(PossessionEditorsTest, ANewLinkIsStoredWhenTheEditorClosesAndAnUntouchedOneIsDroppedWhenLeft) {
    TfrmCtlgPossessions& f = openEditor();
    goTo(21);
    const QVariant before = dm->dbQIRO().scalar("SELECT COUNT(*) FROM possessionsources");
    // Clicking into the new row stores nothing; leaving it untouched drops it.
    f.DBGrid2->setFocus();
    QTest::mouseClick(f.DBNavigator2->button(RecordNavigator::Insert), Qt::LeftButton);
    clickGridRow(*f.DBGrid2, 1);
    clickGridRow(*f.DBGrid2, 0);
    EXPECT_EQ(f.tblPossessionSources().state(), RecordSet::State::Browse);
    f.dbeName->setFocus();
    EXPECT_EQ(dm->dbQIRO().scalar("SELECT COUNT(*) FROM possessionsources"), before);

    addSourceLink(*f.DBNavigator2, *f.DBGrid2, "Magic", "8");
    f.close();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(dm->dbQIRO().scalar("SELECT SourceCode || '/' || SourcePage FROM possessionsources WHERE "
                                  "PossessionCode = 21 ORDER BY Code DESC LIMIT 1"),
              "3/8");
    EXPECT_EQ(services.messages(), QStringList());
}
