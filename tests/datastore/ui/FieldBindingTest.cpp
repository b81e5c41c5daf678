/*
 * Exercises FieldBinding against an in-memory MemTable of two rows. Each test binds editors in a
 * shown window to a named field, drives them with simulated keys or clicks, and checks both the
 * widget and the table. Typing puts the row into Edit at once, while cancelling or moving
 * refreshes the editor. The field's kind sets the editor's limits: string length, small-integer
 * range, lookup pairs, plain text for memos, and a check box for booleans.
 */
#include "datastore/ui/FieldBinding.h"
#include "datastore/sql/MemTable.h"

#include "FakeServices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class FieldBindingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Appends and posts "Axe" with category 1 and "Bow" with category 2, then returns to the
        // first row, so every binding starts on "Axe".
        for (const auto& [name, category] : {std::pair{"Axe", 1}, std::pair{"Bow", 2}}) {
            table.append();
            table.setValue("Name", QString::fromLatin1(name));
            table.setValue("CategoryCode", category);
            table.post();
        }
        table.first();
        // The window is shown before the tests give focus to the editors it owns.
        window.show();
    }

    FakeServices services;
    // The 8 on "Name" becomes the bound line edit's maxLength, and "Level" is a 16-bit integer
    // whose range limits what its editor accepts.
    MemTable table{{{"Code", FieldKind::AutoInc},
                    {"Name", FieldKind::String, 8},
                    {"CategoryCode", FieldKind::Int32},
                    {"Level", FieldKind::Int16},
                    {"Notes", FieldKind::Memo},
                    {"Spell", FieldKind::Boolean}}};
    QWidget window;
};

} // namespace

TEST_F(FieldBindingTest, TypingEditsTheRowAtOnceAndMovingShowsTheNextRow) {
    auto* name = new QLineEdit(&window);
    FieldBinding::bind(name, table, "Name");
    EXPECT_EQ(name->text(), "Axe");
    EXPECT_EQ(name->maxLength(), 8);
    name->setFocus();
    // Puts the cursor after "Axe", so the typed "e" gives "Axee" rather than replacing the
    // selection.
    name->end(false);
    QTest::keyClicks(name, "e");
    EXPECT_EQ(table.state(), RecordSet::State::Edit);
    EXPECT_EQ(table.asString("Name"), "Axee");
    // Cancel drops the unposted change, and the editor shows the stored "Axe" again.
    table.cancel();
    EXPECT_EQ(name->text(), "Axe");
    table.next();
    EXPECT_EQ(name->text(), "Bow");
}

TEST_F(FieldBindingTest, NumberEditsKeepToTheFieldsRange) {
    auto* level = new QLineEdit(&window);
    FieldBinding::bind(level, table, "Level");
    level->setFocus();
    // The largest 16-bit value is 32767, so "4000" fits but "40000" does not.
    QTest::keyClicks(level, "40000");
    // 40000 does not fit a small integer: the last digit is refused.
    EXPECT_EQ(level->text(), "4000");
    EXPECT_EQ(table.asInt("Level"), 4000);
    // A letter is refused, so the value stays 4000.
    QTest::keyClicks(level, "x");
    EXPECT_EQ(table.asInt("Level"), 4000);
    level->selectAll();
    // Emptying the edit makes the field null, not zero.
    QTest::keyClick(level, Qt::Key_Delete);
    EXPECT_TRUE(table.isNull("Level"));
}

TEST_F(FieldBindingTest, ALookupSetsAndClearsItsKeyField) {
    auto* category = new QComboBox(&window);
    FieldBinding* binding =
        FieldBinding::bindLookup(category, table, "CategoryCode", {{"Combat", 1}, {"Outdoor", 2}, {"Social", 3}});
    EXPECT_EQ(category->currentText(), "Combat");
    EXPECT_TRUE(binding->isLookup());
    category->setFocus();
    QTest::keyClick(category, Qt::Key_Down);
    EXPECT_EQ(table.asInt("CategoryCode"), 2);
    EXPECT_EQ(table.state(), RecordSet::State::Edit);
    // FieldBinding::of finds the binding from the widget alone, and clear() nulls the key and
    // leaves the combo with no selection.
    FieldBinding::of(category)->clear();
    EXPECT_TRUE(table.isNull("CategoryCode"));
    EXPECT_EQ(category->currentIndex(), -1);
}

TEST_F(FieldBindingTest, MemosArePlainTextAndBooleansCheckBoxes) {
    auto* notes = new QPlainTextEdit(&window);
    auto* spell = new QCheckBox(&window);
    FieldBinding::bind(notes, table, "Notes");
    FieldBinding::bind(spell, table, "Spell");
    notes->setFocus();
    // Memo text is stored as typed, with the tags kept as characters.
    QTest::keyClicks(notes, "<b>x</b>");
    EXPECT_EQ(table.asString("Notes"), "<b>x</b>");
    spell->click();
    EXPECT_TRUE(table.asBool("Spell"));
    // The edits are posted before moving, and the second row's null Notes and Spell show as empty
    // text and an unchecked box.
    table.post();
    table.next();
    EXPECT_TRUE(notes->toPlainText().isEmpty());
    EXPECT_FALSE(spell->isChecked());
    EXPECT_EQ(FieldBinding::of(spell)->fieldName(), "Spell");
}
