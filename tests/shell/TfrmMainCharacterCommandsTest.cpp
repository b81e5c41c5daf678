/*
 * Tests the main window's character commands: open, save, cancel changes, copy, delete, custom
 * sort renumbering, prerequisite recheck, the annotated cost breakdown and the catalog report.
 * Each test builds a setting with the given characters through MainWindowFixture and opens the
 * window. It then drives menu items and toolbar buttons, answers questions through the fake
 * services, and handles modal dialogs with whileModal. Results are read from the window's
 * character, from database rows, from the recorded messages, and from the log of calls made by the
 * recording pages. Database triggers make some saves and deletes fail, to show that nothing is
 * left half done.
 */
#include "MainWindowFixture.h"

#include "QStringPrinting.h"
#include "SettingBuilder.h"
#include "WhileModal.h"
#include "datastore/sql/Database.h"
#include "datastore/sql/TableCursor.h"
#include "model/TPC.h"
#include "shell/CostBreakdown.h"
#include "shell/CustomSortRenumber.h"
#include "shell/GenusListModel.h"
#include "shell/MainToolbar.h"
#include "shell/TfrmOpenGenus.h"
#include "shell/TfrmProgress.h"
#include "shell/TfrmViewText.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

namespace {

// The character table comes first, followed by the tables keyed by PCcode; addEntryRows skips the
// first.
const QStringList characterTables = {"pcinfo", "pcadvdisad", "pcskills", "pcquirks", "pcpossessions", "pctemplateinfo"};

// Chooses the item of that name in the explorer with Enter (an empty name: no item, as Enter on nothing does).
void choose(TfrmOpenGenus& explorer, const QString& name) {
    QAbstractItemView* view = explorer.CurrentView();
    QModelIndex item;
    for (int i = 0; i < explorer.Model()->rowCount(); ++i)
        if (explorer.Model()->row(i).name == name)
            item = explorer.Model()->index(i, 0);
    // With no match, the current index is also cleared, so Enter acts on no item.
    view->setCurrentIndex(item);
    if (!item.isValid())
        view->selectionModel()->clearCurrentIndex();
    QTest::keyClick(view, Qt::Key_Return);
}

class CharacterCommands : public MainWindowFixture {
protected:
    TfrmMain& openWith(const QList<QVariantList>& characters) {
        buildSetting(characters);
        return open();
    }
    // Counts a character's rows in one table. pcinfo is keyed by Code and the others by PCcode.
    int rowsOfCode(const QString& table, int code) const {
        const QString key = table == QLatin1String("pcinfo") ? QStringLiteral("Code") : QStringLiteral("PCcode");
        return dm->dbQIRO().scalar("SELECT COUNT(*) FROM " + table + " WHERE " + key + " = ?", {code}).toInt();
    }
    // One row of the character in every child table.
    void addEntryRows(int code) const {
        // mid(1) skips pcinfo, because the setting already holds the character's row there.
        for (const QString& table : characterTables.mid(1))
            dm->dbQIRO().exec("INSERT INTO " + table + " (PCcode) VALUES (?)", {code});
    }
    void modifyName(const QString& name) {
        // Marking the character as modified is what makes the commands ask to save before
        // replacing it.
        window->PC().Name = name;
        window->PC().SetModified(true);
    }
};

TEST_F(CharacterCommands, OpenLoadsTheChosenCharacterOnTheBasicTabAndRefreshesThePages) {
    TfrmMain& w = openWith({{1, "Alpha"}, {2, "Beta"}});
    ASSERT_EQ(w.PC().Name, "Alpha");
    w.TabControl1->setCurrentIndex(TfrmMain::SkillsPage);
    // Empties the page log so that only the calls caused by the open are checked.
    takePageLog();

    // whileModal runs the first function, then runs the second while the explorer is modal.
    EXPECT_TRUE(whileModal<TfrmOpenGenus>([&] { w.RzToolbar1->btnOpen->click(); },
                                            [](TfrmOpenGenus& e) { choose(e, "Beta"); }));
    EXPECT_EQ(w.PC().Name, "Beta");
    EXPECT_EQ(w.PC().Code, 2);
    EXPECT_EQ(dm->tblPCinfo->asInt("Code"), 2);
    // Opening returns to the basic tab, even though the skills tab was current.
    EXPECT_EQ(w.TabControl1->currentIndex(), TfrmMain::BasicInfoPage);
    const QStringList log = takePageLog();
    for (const char* call :
         {"frmBasicInfo.ShowPC", "frmPageADs.RefreshPage(full)", "frmPageSkills.RefreshPage(full)",
          "frmPageQuirks.RefreshPage(full)", "frmPageEquip.RefreshPage"})
        EXPECT_TRUE(log.contains(call)) << call;
    EXPECT_TRUE(services.messages().isEmpty());
}

TEST_F(CharacterCommands, OpenAsksToSaveOnceAndLoadsNothingForNoChoice) {
    TfrmMain& w = openWith({{1, "Alpha"}, {2, "Beta"}});

    // No: asked once, the changes are not stored, the chosen character loads.
    modifyName("Changed");
    // The fake services answer the next question with No.
    services.answerNext(Services::Button::No);
    whileModal<TfrmOpenGenus>([&] { w.Item("Open1")->trigger(); }, [](TfrmOpenGenus& e) { choose(e, "Beta"); });
    EXPECT_EQ(services.messages(), QStringList{saveQuestion});
    EXPECT_EQ(w.PC().Name, "Beta");
    EXPECT_FALSE(w.PC().Modified());
    // Alpha's stored row is unchanged, because the answer was No.
    EXPECT_EQ(storedName(1), "Alpha");

    // A closed explorer and one closed on no item load nothing; the character stays modified.
    for (const bool closeIt : {true, false}) {
        services.calls.clear();
        modifyName("Changed again");
        services.answerNext(Services::Button::No);
        EXPECT_TRUE(whileModal<TfrmOpenGenus>([&] { w.Item("Open1")->trigger(); },
                                                [closeIt](TfrmOpenGenus& e) {
                                                    if (closeIt)
                                                        e.Close1->trigger();
                                                    else
                                                        choose(e, QString());
                                                }));
        EXPECT_EQ(services.messages(), QStringList{saveQuestion});
        EXPECT_EQ(w.PC().Name, "Changed again");
        // Code 2 remains from the earlier open, since nothing replaced the character.
        EXPECT_EQ(w.PC().Code, 2);
        EXPECT_TRUE(w.PC().Modified());
    }
}

TEST_F(CharacterCommands, SaveStoresPendingEditsAndKeepsTheCharacterModifiedOnError) {
    TfrmMain& w = openWith({{1, "Alpha"}});
    // The story page holds an edit not yet applied to the character. Save must apply it before
    // writing, and the stored name shows that it did.
    page(TfrmMain::StoryPage)->pendingEdit = [&w] { w.PC().Name = "From the page"; };
    w.PC().SetModified(true);
    ASSERT_TRUE(w.RzToolbar1->sbSave->isEnabled());
    w.RzToolbar1->sbSave->click();
    EXPECT_EQ(storedName(1), "From the page");
    EXPECT_FALSE(w.PC().Modified());
    // After a successful save, the Save menu item is disabled.
    EXPECT_FALSE(w.Save1->isEnabled());

    // This trigger makes every update of pcinfo abort with the given text, so the save fails
    // inside the database.
    dm->dbQIRO().exec("CREATE TRIGGER nosave BEFORE UPDATE ON pcinfo BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    modifyName("Lost?");
    w.Save1->trigger();
    ASSERT_EQ(services.messages().size(), 1);
    EXPECT_TRUE(services.messages()[0].contains("disk full"));
    // The message carries the database's text. The edit stays in memory, and the character stays
    // marked modified.
    EXPECT_TRUE(w.PC().Modified());
    EXPECT_EQ(w.PC().Name, "Lost?");
    EXPECT_EQ(storedName(1), "From the page");
}

TEST_F(CharacterCommands, CancelChangesAsksThenRestoresTheStoredCharacter) {
    TfrmMain& w = openWith({{1, "Alpha"}, {2, "Beta"}});
    const QString question =
        "This will undo all changes that were done since the last time you saved the PC.\r\nAre you sure?";

    modifyName("Changed");
    services.calls.clear();
    // Answering Cancel keeps the changes.
    services.answerNext(Services::Button::Cancel);
    w.Item("CancelChanges1")->trigger();
    ASSERT_EQ(services.calls.size(), 1);
    EXPECT_EQ(services.calls[0].text, question);
    EXPECT_EQ(services.calls[0].kind, Services::MessageKind::Confirmation);
    // The question offers Yes and Cancel only.
    EXPECT_EQ(services.calls[0].buttons, Services::Buttons(Services::Button::Yes) | Services::Button::Cancel);
    EXPECT_EQ(w.PC().Name, "Changed");

    takePageLog();
    services.answerNext(Services::Button::Yes);
    w.Item("CancelChanges1")->trigger();
    EXPECT_EQ(services.messages(), (QStringList{question, question})); // no save question follows
    EXPECT_EQ(w.PC().Name, "Alpha");
    EXPECT_FALSE(w.PC().Modified());
    // The story and notes pages show the stored texts again, dropping their pending edits.
    const QStringList log = takePageLog();
    for (const char* call : {"frmBasicInfo.ShowPC", "frmHistory.ShowPC", "frmNotes.ShowPC",
                                "frmPageSkills.RefreshPage(full)", "frmPageEquip.RefreshPage"})
        EXPECT_TRUE(log.contains(call)) << call;

    // A character never stored goes back to the row at the character table's cursor.
    w.PC().Clear();
    modifyName("New one");
    // Moving the character cursor to Beta decides what the restore loads, because the cleared
    // character has no stored row of its own.
    ASSERT_TRUE(dm->tblPCinfo->locate("Code", 2));
    services.answerNext(Services::Button::Yes);
    w.Item("CancelChanges1")->trigger();
    EXPECT_EQ(w.PC().Name, "Beta");
    EXPECT_EQ(w.PC().Code, 2);
}

TEST_F(CharacterCommands, CopyStoresANewRowWithoutPictureStoryOrNotes) {
    TfrmMain& w = openWith({{1, "Alpha"}});
    dm->dbQIRO().exec("UPDATE pcinfo SET History = 'story', Notes = 'notes', Picture = x'0102' WHERE Code = 1");
    TPC& pc = w.PC();
    pc.UserValues = {"Luck=2"};
    // The quirk and the template lines are stored in child tables, which the copy has to carry
    // over too.
    pc.Quirks.Add(0, "Hums off key", false, 0);
    pc.UseAsTemplate = true;
    pc.TemplatePicks = QStringList{"pick line"};
    pc.TemplateGroups = QStringList{"group line"};
    pc.SetModified(true);
    // Copy first asks to save. Yes stores the changes, so the copy starts from them.
    services.answerNext(Services::Button::Yes); // save the changes first

    w.Item("Copy1")->trigger(); // on the basic page: the character itself
    EXPECT_EQ(services.messages(),
              (QStringList{saveQuestion, "A copy of \"Alpha\" has been made.\r\r\nNote that the following items are "
                                         "never copied: Picture, Story, and Notes"}));
    // The character now refers to the new row. Its code is neither 1, the original, nor -1, the
    // code a character has before it is stored.
    const int copy = pc.Code;
    ASSERT_NE(copy, 1);
    ASSERT_NE(copy, -1);
    EXPECT_FALSE(pc.Modified());
    auto value = [this](const QString& sql, int code) { return dm->dbQIRO().scalar(sql, {code}); };
    // Each of these columns holds the same value in the copy as in the original.
    for (const char* column : {"Name", "UserValues", "UseAsTemplate", "ST", "PointTotal"})
        EXPECT_EQ(value(QString("SELECT ") + column + " FROM pcinfo WHERE Code = ?", copy),
                  value(QString("SELECT ") + column + " FROM pcinfo WHERE Code = ?", 1))
            << column;
    // Picture, story and notes are null in the copy, while the original keeps them.
    for (const char* column : {"History", "Notes", "Picture"})
        EXPECT_TRUE(value(QString("SELECT ") + column + " FROM pcinfo WHERE Code = ?", copy).isNull()) << column;
    EXPECT_EQ(value("SELECT Description FROM pcquirks WHERE PCcode = ?", copy).toString(), "Hums off key");
    EXPECT_EQ(value("SELECT Picks FROM pctemplateinfo WHERE PCcode = ?", copy).toString().trimmed(), "pick line");
    EXPECT_EQ(value("SELECT Groups FROM pctemplateinfo WHERE PCcode = ?", copy).toString().trimmed(), "group line");
    EXPECT_EQ(value("SELECT History FROM pcinfo WHERE Code = ?", 1).toString(), "story");
}

TEST_F(CharacterCommands, DeleteAsksForAStoredCharacterAndRemovesEveryRow) {
    TfrmMain& w = openWith({{1, "Alpha"}, {2, "Beta"}});
    addEntryRows(1);
    addEntryRows(2);
    const QString question = "This will delete all information about: Alpha\r\nAre you sure you want to do this?";

    // Deleting while another tab is current switches to the basic tab first, even if the answer is
    // No.
    w.TabControl1->setCurrentIndex(TfrmMain::SkillsPage);
    services.answerNext(Services::Button::No);
    w.DeleteCharacter(1);
    EXPECT_EQ(w.TabControl1->currentIndex(), TfrmMain::BasicInfoPage);
    EXPECT_EQ(services.messages(), QStringList{question});
    // After No, every table still holds the character's row.
    for (const QString& table : characterTables)
        EXPECT_EQ(rowsOfCode(table, 1), 1) << table.toStdString();

    services.calls.clear();
    services.answerNext(Services::Button::Yes);
    w.Delete1->trigger(); // on the basic page: the current character
    EXPECT_EQ(services.messages(), QStringList{question});
    for (const QString& table : characterTables) {
        EXPECT_EQ(rowsOfCode(table, 1), 0) << table.toStdString();
        EXPECT_EQ(rowsOfCode(table, 2), 1) << table.toStdString();
    }
    // After deletion, the window holds a new empty character with code -1 that is not modified.
    EXPECT_EQ(w.PC().Code, -1);
    EXPECT_TRUE(w.PC().Name.isEmpty());
    EXPECT_FALSE(w.PC().Modified());
    EXPECT_FALSE(dm->tblPCinfo->locate("Code", 1)); // the cursors were read again

    // The new, never saved character: nothing is asked or deleted.
    services.calls.clear();
    // The new character has code -1 and no rows, so Delete neither asks nor touches the database,
    // and Beta's single row remains.
    w.Delete1->trigger();
    EXPECT_TRUE(services.calls.isEmpty());
    EXPECT_EQ(dm->dbQIRO().scalar("SELECT COUNT(*) FROM pcinfo").toInt(), 1);
}

TEST_F(CharacterCommands, CopyAndDeleteOnAListPageActOnItsEntry) {
    TfrmMain& w = openWith({{1, "Alpha"}});
    const struct {
        int tab;
        QStringList calls;
    } cases[] = {
        {TfrmMain::SkillsPage, {"frmPageSkills.AddCopy", "frmPageSkills.Remove"}},
        {TfrmMain::PossessionsPage, {"frmPageEquip.AddCopy", "frmPageEquip.Remove"}},
        {TfrmMain::QuirksPage, {"frmPageQuirks.Remove"}}, // quirks have no copy
    };
    // On a list tab, Copy and Delete act on that page's entry through AddCopy and Remove, not on
    // the character. Other logged calls are filtered out.
    for (const auto& c : cases) {
        w.TabControl1->setCurrentIndex(c.tab);
        takePageLog();
        w.Item("Copy1")->trigger();
        w.Delete1->trigger();
        QStringList calls = takePageLog();
        calls.removeIf([](const QString& call) { return !call.endsWith("AddCopy") && !call.endsWith("Remove"); });
        EXPECT_EQ(calls, c.calls) << c.tab;
    }
    EXPECT_TRUE(services.messages().isEmpty());
    // The character table still holds its one character.
    EXPECT_EQ(dm->dbQIRO().scalar("SELECT COUNT(*) FROM pcinfo").toInt(), 1);
}

TEST_F(CharacterCommands, AFailedDeleteLeavesEveryRowOfTheCharacter) {
    TfrmMain& w = openWith({{1, "Alpha"}});
    addEntryRows(1);
    // Deleting from pcquirks aborts, and every row of the character must then stay in place,
    // including those in tables deleted from earlier.
    dm->dbQIRO().exec("CREATE TRIGGER nodelete BEFORE DELETE ON pcquirks BEGIN SELECT RAISE(ABORT, 'locked'); END");
    services.answerNext(Services::Button::Yes);
    w.DeleteCharacter(1);
    // The first message is the confirmation, and the second is the error, which carries the
    // database's text.
    ASSERT_EQ(services.messages().size(), 2);
    EXPECT_TRUE(services.messages()[1].contains("locked"));
    for (const QString& table : characterTables)
        EXPECT_EQ(rowsOfCode(table, 1), 1) << table.toStdString();
    // The character stays loaded after the failed delete.
    EXPECT_EQ(w.PC().Code, 1);
}

TEST_F(CharacterCommands, CustomSortRenumbersTheEnabledListPage) {
    TfrmMain& w = openWith({{1, "Alpha"}});
    w.TabControl1->setCurrentIndex(TfrmMain::SkillsPage);
    RecordingPage& skills = *page(TfrmMain::SkillsPage);
    using Pair = CharacterPage::CustomSortPair;

    // Sequential renumbering ranks entries by sort value and numbers them 1, 2, 3: values 20, 5
    // and 50 become 2, 1 and 3.
    skills.sortPairs = {{0, 20}, {1, 5}, {2, 50}};
    w.Item("SetCustomSortSequential1")->trigger();
    EXPECT_EQ(skills.sortPairs, (QList<Pair>{{0, 2}, {1, 1}, {2, 3}}));

    // Times ten: 2 and 3 become 20 and 30.
    skills.sortPairs = {{4, 2}, {7, 3}};
    w.Item("SetCustomSortx101")->trigger();
    EXPECT_EQ(skills.sortPairs, (QList<Pair>{{4, 20}, {7, 30}}));
    EXPECT_TRUE(services.messages().isEmpty());

    // 300000000 times ten would be 3000000000. With one value too large, no value changes,
    // SetCustomSortValues is not called, and the message is shown instead.
    skills.sortPairs = {{0, 5}, {1, 300000000}};
    takePageLog();
    w.Item("SetCustomSortx101")->trigger();
    EXPECT_EQ(skills.sortPairs, (QList<Pair>{{0, 5}, {1, 300000000}}));
    EXPECT_FALSE(takePageLog().contains("frmPageSkills.SetCustomSortValues"));
    EXPECT_EQ(services.messages(), QStringList{CustomSortRenumber::TooLargeMessage});
    EXPECT_EQ(CustomSortRenumber::TooLargeMessage,
              "The sort values are too large to be multiplied by 10.  Use \"Set Custom Sort Sequential\" first.");
}

TEST_F(CharacterCommands, RecheckGivesASkillBackTheRemovedPrerequisite) {
    buildSetting({{1, "Alpha"}});
    // Knife requires Sword at 10. These rows are added after the setting is built but before the
    // window opens.
    SettingBuilder().addRows("Default", "skills", {"Code", "Name", "Type", "PreRequisites"},
                             {{1, "Sword", "PA", ""}, {2, "Knife", "PA", "Sword@10"}});
    TfrmMain& w = open();
    TPC& pc = w.PC();
    auto names = [&pc] {
        QStringList list;
        for (int i = 0; i < pc.Skills.Count(); ++i)
            list << pc.Skills.Items(i)->Code;
        return list;
    };
    pc.Skills.Add({.code = "2", .level = 10});
    pc.SetModified(true);
    // Recalculating checks the prerequisites of unchecked skills and adds Sword after Knife.
    w.RefreshCalculations1Click();
    ASSERT_EQ(names(), (QStringList{"2", "1"})); // the check added the prerequisite
    pc.Skills.Delete(1);
    w.RefreshCalculations1Click();
    // Once a skill's prerequisites have been checked, they are not checked again, so the removed
    // Sword stays gone.
    ASSERT_EQ(names(), QStringList{"2"}); // checked once: not added again
    pc.SetModified(false);

    // Rechecking all prerequisites runs the check again, puts Sword back, leaves Knife marked as
    // checked, and marks the character modified.
    w.Item("RecheckAllPrerequisites1")->trigger();
    EXPECT_EQ(names(), (QStringList{"2", "1"}));
    EXPECT_TRUE(pc.Skills.Items(0)->PreReqsChecked);
    EXPECT_TRUE(pc.Modified());
}

TEST_F(CharacterCommands, BreakdownEndsWithTheSummaryAndShowsInTheViewer) {
    TfrmMain& w = openWith({{1, "Alpha"}});
    // The five strings are the costs of attributes, advantages, disadvantages, quirks and skills,
    // printed as given. The total is 20 + 0 - 10 + 0 + 12.5 = 22.5.
    const QStringList lines = CostBreakdown::Lines(w.PC(), {"20", "0", "-10", "0", "12.5"});
    ASSERT_GE(lines.size(), 11);
    EXPECT_EQ(lines.mid(lines.size() - 11),
              (QStringList{"", "Summary", "-------", "Attributes: 20", "Advantages: 0", "Disadvantages: -10",
                           "Quirks: 0", "Skills: 12.5", "", "Total Points: 22.5", ""}));
    EXPECT_TRUE(lines.contains("Various"));
    EXPECT_LT(lines.indexOf("Various"), lines.indexOf("Summary"));
    // Building the lines leaves the Annotate flag off afterwards.
    EXPECT_FALSE(w.PC().Annotate);

    QStringList shown;
    QString section, caption;
    // The toolbar button works out the character's breakdown and shows it in a modal text viewer,
    // whose placement is stored under the ViewAnnotated section.
    EXPECT_TRUE(whileModal<TfrmViewText>([&] { w.RzToolbar1->sbAnnotatedCostBreakdown->click(); },
                                           [&](TfrmViewText& view) {
                                               shown = view.lines();
                                               section = view.stateSection();
                                               caption = view.windowTitle();
                                               view.reject();
                                           }));
    EXPECT_EQ(section, "ViewAnnotated");
    EXPECT_EQ(caption, "View Annotated Cost Breakdown");
    EXPECT_TRUE(shown.contains("Summary"));
    // The summary of the character's own costs: attributes of 10 cost nothing, and there is nothing else.
    EXPECT_EQ(shown.mid(shown.size() - 8, 2), (QStringList{"Attributes: 0", "Advantages: 0"}));
    EXPECT_EQ(shown.mid(shown.size() - 2), (QStringList{"Total Points: 0", ""}));
    EXPECT_FALSE(w.PC().Annotate);
}

TEST_F(CharacterCommands, ABreakdownThatFailsLeavesAnnotationOff) {
    // A skill of type Q makes the cost breakdown throw, as the next check shows.
    SettingBuilder()
        .addSetting("Default", "Default")
        .addRows("Default", "skills", {"Code", "Name", "Type"}, {{5, "Odd Skill", "Q"}});
    TfrmMain& w = open();
    w.PC().Skills.Add({.code = "5", .level = 12});
    EXPECT_ANY_THROW(CostBreakdown::Lines(w.PC(), {}));
    // Annotate is off again even after the throw.
    EXPECT_FALSE(w.PC().Annotate);

    services.calls.clear();
    w.Item("AnnotatedCostBreakdown1")->trigger(); // told, no viewer
    EXPECT_EQ(services.messages().size(), 1);
    EXPECT_FALSE(w.PC().Annotate);
}

TEST_F(CharacterCommands, VerifyCatalogsShowsTheReportWithTheWindowDisabledMeanwhile) {
    TfrmMain& w = openWith({{1, "Alpha"}});
    QStringList shown;
    QString section, caption;
    bool menuEnabledMeanwhile = true;
    EXPECT_TRUE(whileModal<TfrmViewText>([&] { w.Item("VerifyCatalogs1")->trigger(); },
                                           [&](TfrmViewText& view) {
                                               shown = view.lines();
                                               section = view.stateSection();
                                               caption = view.windowTitle();
                                               // This is read while the report is open, and the
                                               // window's menu is disabled at that time.
                                               menuEnabledMeanwhile = w.menuBar()->isEnabled();
                                               view.reject();
                                           }));
    EXPECT_EQ(caption, "View Catalog Report");
    EXPECT_EQ(section, "ViewCatalogReport");
    ASSERT_GE(shown.size(), 2);
    EXPECT_EQ(shown[1], "Catalogs Report");
    EXPECT_FALSE(menuEnabledMeanwhile);
    EXPECT_TRUE(w.menuBar()->isEnabled());
    EXPECT_TRUE(w.centralWidget()->isEnabled());
    EXPECT_TRUE(w.findChildren<TfrmProgress*>().isEmpty());

    // A failing step is told; the window is enabled again and the progress window gone.
    dm->dbQIRO().exec("DROP TABLE skills");
    services.calls.clear();
    w.Item("VerifyCatalogs1")->trigger();
    ASSERT_EQ(services.messages().size(), 1);
    EXPECT_TRUE(services.messages()[0].startsWith("The catalogs could not be verified."));
    EXPECT_TRUE(w.menuBar()->isEnabled());
    EXPECT_TRUE(w.centralWidget()->isEnabled());
    EXPECT_TRUE(w.RzToolbar1->isEnabled());
    // No progress window remains after either success or failure.
    EXPECT_TRUE(w.findChildren<TfrmProgress*>().isEmpty());
}

} // namespace
