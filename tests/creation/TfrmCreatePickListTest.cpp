/*
 * Tests the pick list dialog that builds a template pick line from chosen items, groups and nested
 * sub-lists. The fixture fills an editor with six coded items and two groups. Helpers select
 * entries and click the move buttons as a user would. readBack parses a built line with
 * TemplatePickLine::Read, so each test can check that the line reads back to what was chosen. The
 * tests cover count and cost lines, sub-lists made through the replaceable showSubEditor hook,
 * button enabling, refusal of OK with a message, placement kept in the INI file, and a seeded
 * random run.
 */
#include "creation/TfrmCreatePickList.h"

#include "FakeServices.h"
#include "TempDataFolder.h"
#include "creation/TemplatePickLine.h"
#include "datastore/platform/AppPaths.h"
#include "datastore/platform/IniFile.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The middle dot U+00B7 separates the elements inside a sub-list in the expected lines.
const QChar dot(0x00B7);

class CreatePickList : public ::testing::Test {
protected:
    void SetUp() override { offer(editor); }

    // The items 10 Alertness, 12 Patron{Pistol}, 40 Bad Temper, 41 Greed, 42 Honesty, 43 Sense of Duty and the
    // groups AG1 and AG2, as the options editor offers them.
    static void offer(TfrmCreatePickList& e) {
        // The shown text can differ from what the line uses: "Alertness+3" goes into the line as
        // its code 10, while Patron's braced part follows its code 12.
        const std::pair<const char*, int> items[] = {{"Alertness+3", 10}, {"Patron{Pistol}", 12}, {"Bad Temper", 40},
                                                     {"Greed", 41},       {"Honesty", 42},        {"Sense of Duty", 43}};
        for (const auto& [text, code] : items)
            e.addItem(QString::fromLatin1(text), code);
        e.addGroup("AG1");
        e.addGroup("AG2");
        // The buttons are updated once the lists are filled, so their enabled state matches the
        // offered entries.
        e.UpdateButtons();
    }
    static QListWidgetItem* find(QListWidget* list, const QString& text) {
        const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.first();
    }
    // Chooses the entries of these texts, one at a time, in order.
    static void choose(TfrmCreatePickList& e, const QStringList& texts) {
        for (const QString& text : texts) {
            // Items are searched first, then groups. A text in neither list fails the ASSERT,
            // which ends only this helper.
            QListWidget* list = find(e.lbItems, text) ? e.lbItems : e.lbGroups;
            list->clearSelection();
            QListWidgetItem* item = find(list, text);
            ASSERT_NE(item, nullptr) << text.toStdString();
            item->setSelected(true);
            list->setCurrentItem(item);
            (list == e.lbItems ? e.sbItemAddSelected : e.sbGroupAddSelected)->click();
        }
    }
    static void putBack(TfrmCreatePickList& e, const QString& text) {
        e.lbSelectedItems->clearSelection();
        QListWidgetItem* item = find(e.lbSelectedItems, text);
        ASSERT_NE(item, nullptr) << text.toStdString();
        item->setSelected(true);
        e.lbSelectedItems->setCurrentItem(item);
        e.sbItemRemoveSelected->click();
    }
    static QStringList texts(const QListWidget* list) {
        QStringList result;
        for (int i = 0; i < list->count(); ++i)
            result << list->item(i)->text();
        return result;
    }
    // The line read back: kind, condition and elements.
    static QString readBack(const QString& line) {
        TemplatePickLine read;
        QString problem;
        if (TemplatePickLine::Read(line, read, problem) != TemplatePickLine::ReadResult::Read)
            return "unread: " + problem;
        // Count mode is written with '#' and cost mode with '$', so "A(2)=10|12{Pistol}|AG1" reads
        // back as "A#2:10,12{Pistol},AG1".
        return read.kind + (read.countMode ? "#" : "$") + QString::number(read.number) + ":" + read.elements.join(",");
    }

    TempDataFolder home;
    FakeServices services;
    TfrmCreatePickList editor;
};

TEST_F(CreatePickList, BuildsTheLineOfTheChosenEntriesInOrder) {
    EXPECT_EQ(editor.windowTitle(), "Create/Modify Pick List");
    // With nothing chosen, the line is empty.
    EXPECT_EQ(editor.BuildPickLine(), "");

    editor.bbCreateSubPick->setEnabled(true);
    editor.KindKey = "A";
    editor.edCount->setText("2");
    choose(editor, {"Alertness+3", "Patron{Pistol}", "AG1"});
    // Items go into the line by code and groups by name, joined by bars in the order chosen.
    EXPECT_EQ(editor.BuildPickLine(), "A(2)=10|12{Pistol}|AG1");
    EXPECT_EQ(readBack(editor.BuildPickLine()), "A#2:10,12{Pistol},AG1");
    // Items keep their codes on the way back; a group goes back among the groups.
    putBack(editor, "Alertness+3");
    putBack(editor, "AG1");
    EXPECT_EQ(texts(editor.lbItems).last(), "Alertness+3");
    EXPECT_EQ(editor.lbItems->item(editor.lbItems->count() - 1)->data(Qt::UserRole).toInt(), 10);
    // A group put back goes after the groups still offered.
    EXPECT_EQ(texts(editor.lbGroups), QStringList({"AG2", "AG1"}));
    EXPECT_EQ(editor.BuildPickLine(), "A(2)=12{Pistol}");
}

TEST_F(CreatePickList, PointsTakeTheCostAndTheDisadvantageKind) {
    editor.bbCreateSubPick->setEnabled(true);
    editor.KindKey = "D";
    editor.rbCost->setChecked(true);
    editor.edCost->setText("-25");
    choose(editor, {"Bad Temper", "Greed"});
    // In cost mode the condition reads "COST=" followed by the cost text.
    EXPECT_EQ(editor.BuildPickLine(), "D(COST=-25)=40|41");
    EXPECT_EQ(readBack(editor.BuildPickLine()), "D$-25:40,41");
}

TEST_F(CreatePickList, SubPickListsStandInTheLineWhereTheyAreChosen) {
    editor.bbCreateSubPick->setEnabled(true);
    editor.KindKey = "D";
    QStringList subGroups;
    bool subCanNest = true;
    QString subCaption;
    // The hook stands in for showing the sub editor modally and records what that editor was
    // given.
    editor.showSubEditor = [&](TfrmCreatePickList& sub) {
        subGroups = texts(sub.lbGroups);
        subCanNest = sub.bbCreateSubPick->isEnabled();
        subCaption = sub.windowTitle();
        choose(sub, {"Honesty", "Sense of Duty"});
        return int(QDialog::Accepted);
    };
    choose(editor, {"Bad Temper"});
    editor.bbCreateSubPickClick();
    // The sub-list enters the line with its own condition and no kind key, its elements joined by
    // the middle dot instead of a bar.
    EXPECT_EQ(editor.BuildPickLine(), QString("D(1)=40|(1)=42") + dot + "43");
    EXPECT_EQ(readBack(editor.BuildPickLine()), QString("D#1:40,(1)=42") + dot + "43");
    EXPECT_FALSE(subCanNest);
    EXPECT_EQ(subCaption, "Create/Modify Sub-Pick List");
    // The items of the sub list stay available here.
    EXPECT_NE(find(editor.lbItems, "Honesty"), nullptr);

    // A second sub list; the first put back and chosen again goes to its new place. The second sub editor is offered
    // the groups only, never the put-back SubPick1.
    editor.showSubEditor = [&](TfrmCreatePickList& sub) {
        subGroups = texts(sub.lbGroups);
        choose(sub, {"AG1", "Greed"});
        sub.rbCost->setChecked(true);
        return int(QDialog::Accepted);
    };
    // After SubPick1 is put back, the next sub editor is offered only AG1 and AG2.
    putBack(editor, "SubPick1");
    editor.bbCreateSubPickClick();
    EXPECT_EQ(subGroups, QStringList({"AG1", "AG2"}));
    choose(editor, {"SubPick1"});
    // Chosen again, SubPick1 goes after SubPick2.
    EXPECT_EQ(texts(editor.lbSelectedItems), QStringList({"Bad Temper", "SubPick2", "SubPick1"}));
    // The second sub-list used cost mode with the default cost 25.
    EXPECT_EQ(editor.BuildPickLine(),
              QString("D(1)=40|(COST=25)=AG1") + dot + "41|(1)=42" + dot + "43");
    // One put back and not chosen again is left out.
    putBack(editor, "SubPick2");
    EXPECT_EQ(editor.BuildPickLine(), QString("D(1)=40|(1)=42") + dot + "43");

    // A cancelled sub editor adds nothing.
    editor.showSubEditor = [](TfrmCreatePickList&) { return int(QDialog::Rejected); };
    editor.bbCreateSubPickClick();
    // Put-back sub-lists stay in SubPickLines and a rejected sub editor adds none, so the count
    // stays at two.
    EXPECT_EQ(editor.SubPickLines.size(), 2);
}

TEST_F(CreatePickList, TheMoveButtonsFollowTheLists) {
    // A fresh editor with nothing offered starts with every move button disabled, count 1, cost 25
    // and count mode chosen.
    TfrmCreatePickList empty;
    for (QToolButton* b : {empty.sbItemAddSelected, empty.sbItemRemoveSelected, empty.sbItemAddAll,
                           empty.sbItemRemoveAll, empty.sbGroupAddSelected, empty.sbGroupAddAll})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_EQ(empty.edCount->text(), "1");
    EXPECT_EQ(empty.edCost->text(), "25");
    EXPECT_TRUE(empty.rbCount->isChecked());

    EXPECT_TRUE(editor.sbItemAddAll->isEnabled());
    EXPECT_TRUE(editor.sbGroupAddAll->isEnabled());
    EXPECT_FALSE(editor.sbItemRemoveAll->isEnabled());
    editor.sbItemAddAll->click();
    editor.sbGroupAddAll->click();
    EXPECT_EQ(editor.lbItems->count(), 0);
    EXPECT_FALSE(editor.sbItemAddAll->isEnabled());
    EXPECT_FALSE(editor.sbGroupAddSelected->isEnabled());
    EXPECT_TRUE(editor.sbItemRemoveAll->isEnabled());
    // Add all moves the six items first and then the two groups, so the last three chosen entries
    // are Sense of Duty, AG1 and AG2.
    EXPECT_EQ(texts(editor.lbSelectedItems).mid(5), QStringList({"Sense of Duty", "AG1", "AG2"}));
    editor.sbItemRemoveAll->click();
    EXPECT_EQ(editor.lbItems->count(), 6);
    EXPECT_EQ(editor.lbGroups->count(), 2);
    EXPECT_FALSE(editor.sbItemRemoveAll->isEnabled());

    // A double click chooses, and one in the chosen list puts back.
    QListWidgetItem* greed = find(editor.lbItems, "Greed");
    greed->setSelected(true);
    // The double-click signal is emitted directly rather than simulating the mouse.
    Q_EMIT editor.lbItems->itemDoubleClicked(greed);
    EXPECT_EQ(texts(editor.lbSelectedItems), QStringList({"Greed"}));
    QListWidgetItem* chosen = editor.lbSelectedItems->item(0);
    chosen->setSelected(true);
    Q_EMIT editor.lbSelectedItems->itemDoubleClicked(chosen);
    EXPECT_EQ(editor.lbSelectedItems->count(), 0);
}

TEST_F(CreatePickList, OkIsRefusedWhileTheChosenConditionIsNoWholeNumber) {
    // The dialog must be shown and active for the focus checks below to work.
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
    // Entering a condition's radio button chooses it.
    editor.rbCost->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(editor.rbCost->isChecked());
    editor.rbCount->setFocus(Qt::BacktabFocusReason);
    EXPECT_TRUE(editor.rbCount->isChecked());
    choose(editor, {"Greed"});
    struct Case {
        bool cost;
        QString text;
        QString message;
    };
    // An empty count is refused like any other text that is not a whole number, and the message
    // quotes the text as typed.
    const Case cases[] = {{false, "x", "The count \"x\" is not a whole number."},
                          {false, "", "The count \"\" is not a whole number."},
                          {true, "2.5", "The total cost \"2.5\" is not a whole number."}};
    for (const Case& c : cases) {
        services.calls.clear();
        (c.cost ? editor.rbCost : editor.rbCount)->setChecked(true);
        QLineEdit* edit = c.cost ? editor.edCost : editor.edCount;
        edit->setText(c.text);
        editor.btnOK->click();
        EXPECT_TRUE(editor.isVisible()) << c.text.toStdString();
        EXPECT_EQ(services.messages(), QStringList({c.message}));
        EXPECT_EQ(QApplication::focusWidget(), edit);
        // The field is left holding a whole number so that it cannot trip a later case.
        edit->setText("-3");
    }
    // Only the chosen condition counts.
    editor.rbCount->setChecked(true);
    // edCost is invalid but not chosen, so OK is accepted.
    editor.edCost->setText("lots");
    services.calls.clear();
    editor.btnOK->click();
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(editor.result(), QDialog::Accepted);
    EXPECT_TRUE(services.messages().isEmpty());
}

TEST_F(CreatePickList, KeepsItsPlacement) {
    {
        // Leaving the braces destroys first, and after that the INI holds its width under its
        // object name; a new editor takes the same size.
        TfrmCreatePickList first;
        first.resize(611, 455);
    }
    EXPECT_EQ(IniFile::forBasePath(IniBasePath).readString("frmCreatePickList", "Width"), "611");
    TfrmCreatePickList again;
    EXPECT_EQ(again.size(), QSize(611, 455));
}

// Random choices, put-backs, conditions and sub lists: every line reads back to the chosen elements in order.
TEST_F(CreatePickList, EveryLineReadsBackToItsChoices) {
    // The fixed seed makes each of the 60 rounds repeat exactly when a failure is investigated.
    QRandomGenerator random(4711);
    for (int round = 0; round < 60; ++round) {
        TfrmCreatePickList e;
        offer(e);
        e.KindKey = QStringList({"A", "D", "PS", "SS", "BS", "P", "S"})[random.bounded(7)];
        e.bbCreateSubPick->setEnabled(true);
        const bool cost = random.bounded(2) == 1;
        // Conditions are drawn from -50 to 50, so negative values and zero are covered too.
        const int number = random.bounded(-50, 51);
        (cost ? e.rbCost : e.rbCount)->setChecked(true);
        (cost ? e.edCost : e.edCount)->setText(QString::number(number));
        // The sub editor picks each offered entry with a chance of one in three, falling back to
        // the first entry so no sub-list is empty.
        e.showSubEditor = [&random](TfrmCreatePickList& sub) {
            const QStringList pool = texts(sub.lbItems) + texts(sub.lbGroups);
            QStringList picked;
            for (const QString& text : pool)
                if (random.bounded(3) == 0)
                    picked << text;
            if (picked.isEmpty())
                picked << pool.first();
            choose(sub, picked);
            sub.edCount->setText(QString::number(random.bounded(1, 4)));
            return int(QDialog::Accepted);
        };
        for (int step = 0; step < 8; ++step) {
            // 0 chooses an entry, 1 puts one back, 2 opens a sub editor and 3 does nothing.
            const int what = random.bounded(4);
            const QStringList available = texts(e.lbItems) + texts(e.lbGroups);
            if (what == 0 && !available.isEmpty())
                choose(e, {available[random.bounded(int(available.size()))]});
            else if (what == 1 && e.lbSelectedItems->count() > 0)
                putBack(e, texts(e.lbSelectedItems)[random.bounded(e.lbSelectedItems->count())]);
            else if (what == 2)
                e.bbCreateSubPickClick();
        }
        // The final line must have at least one element; with no items left, AG1 is chosen.
        if (e.lbSelectedItems->count() == 0)
            choose(e, {texts(e.lbItems).value(0, "AG1")});
        // What each chosen entry must read back as.
        QStringList expected;
        for (const QString& text : texts(e.lbSelectedItems)) {
            const QListWidgetItem* item = find(e.lbSelectedItems, text);
            // An item reads back as its code, Patron with its "{Pistol}" part. "SubPick" plus N
            // reads back as the Nth stored sub line, and a group reads back by its name.
            if (item->data(Qt::UserRole).isValid())
                expected << item->data(Qt::UserRole).toString() + (text == "Patron{Pistol}" ? "{Pistol}" : "");
            else if (text.startsWith("SubPick"))
                expected << e.SubPickLines.at(text.mid(7).toInt() - 1);
            else
                expected << text;
        }
        const QString line = e.BuildPickLine();
        EXPECT_EQ(readBack(line), e.KindKey + (cost ? "$" : "#") + QString::number(number) + ":" + expected.join(","))
            << line.toStdString();
        // Every sub line is a nested list the reader takes as one element.
        for (const QString& sub : e.SubPickLines)
            EXPECT_EQ(TemplatePickLine::KindOf(sub), TemplatePickLine::ElementKind::Nested) << sub.toStdString();
    }
}

} // namespace
