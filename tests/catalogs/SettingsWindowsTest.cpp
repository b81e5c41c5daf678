/*
 * Tests the settings windows and commands: choosing the start setting, managing the settings list,
 * the tech-level lines, the book removal confirmation and the world views list. The
 * SettingsWindows fixture builds two settings with SettingBuilder before it creates the TDM1 data
 * module, which then opens on "Default". FakeServices records each message and returns answers
 * queued with answerNext. FakeChoosers does the same for text prompts. Tests drive the windows by
 * typing and by pressing record navigator buttons, then read back the Settings table through SQL
 * and the Start key of the ini file.
 */
#include "FakeChoosers.h"
#include "FakeServices.h"
#include "SettingBuilder.h"
#include "TempDataFolder.h"
#include "TempProgramFolder.h"
#include "catalogs/SettingsCommands.h"
#include "catalogs/TfrmManageSettings.h"
#include "catalogs/TfrmRemoveBooks.h"
#include "catalogs/TfrmSelectSetting.h"
#include "catalogs/TfrmWorldViews.h"
#include "datastore/SettingSelection.h"
#include "datastore/TDM1.h"
#include "datastore/catalog/TechLevelLines.h"
#include "datastore/platform/AppPaths.h"
#include "datastore/platform/IniFile.h"
#include "datastore/sql/Database.h"
#include "datastore/sql/TableCursor.h"
#include "datastore/ui/RecordNavigator.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTest>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QAbstractItemView>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The settings list "Alpha" (folder alpha) and "Default", opened on "Default".
class SettingsWindows : public ::testing::Test {
protected:
    void SetUp() override {
        // Both settings and their folders must exist before TDM1 opens the settings database.
        SettingBuilder().addSetting("Alpha", "alpha").addSetting("Default", "Default", "8");
        dm = std::make_unique<TDM1>();
        // Stops the test in SetUp if the database could not be opened, since every test queries
        // it.
        ASSERT_FALSE(dm->DatabaseOpenFailed);
    }
    // Closes the data module before the temporary folders holding its databases are removed.
    void TearDown() override { dm.reset(); }

    // A new IniFile for the base path on each call, used to read the Start key that the code under
    // test writes.
    static IniFile ini() { return IniFile::forBasePath(IniBasePath); }
    // Ordered by setting_id, so a renamed row keeps its place. For example, Alpha renamed to Gamma
    // still comes before Default.
    QStringList settingNames() const {
        QStringList names;
        QSqlQuery q = dm->dbQIROSettings().select("SELECT name FROM Settings ORDER BY setting_id");
        while (q.next())
            names << q.value(0).toString();
        return names;
    }
    // Types into a line edit as the user does.
    static void type(QLineEdit* edit, const QString& text) {
        // Selecting all first makes the typed text replace the field's contents rather than add to
        // them.
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    TempDataFolder home;
    TempProgramFolder program;
    FakeServices services;
    FakeChoosers choosers;
    std::unique_ptr<TDM1> dm;
};

TEST_F(SettingsWindows, SelectPreselectsTheCurrentSettingWithoutCaseElseTheFirst) {
    const struct {
        const char* current;
        const char* chosen;
    } cases[] = {{"default", "Default"}, {"ALPHA", "Alpha"}, {"Nope", "Alpha"}};
    for (const auto& c : cases) {
        // Set before the window is built, because the preselection comes from the name current at
        // construction.
        CurrentSettingName = c.current;
        TfrmSelectSetting select(dm->dbQIROSettings());
        EXPECT_EQ(select.windowTitle(), "Select Setting");
        EXPECT_EQ(select.cboSetting->count(), 2);
        EXPECT_EQ(select.ChosenName(), c.chosen) << c.current;
    }
}

TEST_F(SettingsWindows, SelectShowsTheDescriptionOrTheErrorForAVanishedRow) {
    dm->dbQIROSettings().exec("UPDATE Settings SET description = 'The first one' WHERE name = 'Alpha'");
    CurrentSettingName = "Alpha";
    TfrmSelectSetting select(dm->dbQIROSettings());
    EXPECT_EQ(select.lblDescription->text(), "The first one");
    // The row is removed from under the open window, so choosing it afterwards shows the error
    // text instead of a description.
    dm->dbQIROSettings().exec("DELETE FROM Settings WHERE name = 'Default'");
    select.cboSetting->setCurrentIndex(1);
    EXPECT_EQ(select.lblDescription->text(), "<<error>>\nSetting information not found!");
}

TEST_F(SettingsWindows, SelectingWritesTheStartSettingAndOffersToClose) {
    CurrentSettingName = "Default";
    // SelectSetting blocks in its modal window, so a timer polls every 5 ms for that window. It
    // stops before clicking so the choice is made only once.
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* select = qobject_cast<TfrmSelectSetting*>(QApplication::activeModalWidget())) {
            poll.stop();
            select->cboSetting->setCurrentIndex(0);
            select->btnSelect->click();
        }
    });
    poll.start();
    // Answering No keeps QIRO open, and SelectSetting returns false. The Start key is still
    // written.
    services.answerNext(Services::Button::No);
    EXPECT_FALSE(SettingsCommands::SelectSetting(*dm, nullptr));
    EXPECT_EQ(ini().readString("Settings", "Start"), "Alpha");
    EXPECT_EQ(services.messages(), QStringList({"This will only take effect the next time that you will start QIRO. Do "
                                                "you want to close QIRO now?"}));
    EXPECT_EQ(services.calls.back().buttons, Services::Buttons(Services::Button::Yes) | Services::Button::No);
}

TEST_F(SettingsWindows, ANewSettingGetsItsFolderWithEveryTable) {
    TfrmManageSettings manage(*dm);
    manage.show();
    manage.activateWindow();
    // Focus checks below need the window to be active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&manage));
    // With the grid focused, Insert must move focus to the name field.
    manage.DBGrid1->setFocus();
    ASSERT_TRUE(manage.DBNavigator1->press(RecordNavigator::Insert));
    EXPECT_TRUE(manage.edName->hasFocus());
    type(manage.edName, "Test");
    type(manage.edDirectory, "test");
    // The last line chosen from the list, as with the mouse.
    manage.cboTL->showPopup();
    QAbstractItemView* lines = manage.cboTL->view();
    lines->setCurrentIndex(lines->model()->index(manage.cboTL->count() - 1, 0));
    QTest::keyClick(lines, Qt::Key_Return);
    EXPECT_EQ(manage.cboTL->currentText(), "16+");
    ASSERT_TRUE(manage.DBNavigator1->press(RecordNavigator::Post));
    EXPECT_EQ(services.messages(), QStringList());

    EXPECT_EQ(settingNames(), QStringList({"Alpha", "Default", "Test"}));
    EXPECT_EQ(dm->dbQIROSettings().scalar("SELECT default_tl FROM Settings WHERE name = 'Test'").toString(), "16+");
    const QString folder = SettingBuilder::settingFolder("test");
    // Posting creates the setting's database file. Its table count must match Alpha's.
    ASSERT_TRUE(QFileInfo::exists(Database::settingFilePath(folder)));
    Database created(Database::settingFilePath(folder));
    EXPECT_EQ(created.scalar("SELECT COUNT(*) FROM possessiontypes").toInt(), 4);
    EXPECT_EQ(created.tableNames().size(), Database(Database::settingFilePath(SettingBuilder::settingFolder("alpha")))
                                               .tableNames()
                                               .size());
}

TEST_F(SettingsWindows, BadFoldersAndDuplicateNamesAreRefusedAndTheRowStaysInEdit) {
    TfrmManageSettings manage(*dm);
    manage.show();
    const struct {
        const char* name;
        const char* folder;
        const char* messageStart;
    } cases[] = {
        {"Up", "../x", "\"../x\" is not a valid folder name"},
        {"Slash", "a/b", "\"a/b\" is not a valid folder name"},
        {"Blank", "", "A setting needs a folder name."},
        {"default", "other", "There is already a setting named \"default\""},
        {"ALPHA", "other2", "There is already a setting named \"ALPHA\""},
    };
    for (const auto& c : cases) {
        // Calls are cleared on each round, so messages()[0] belongs to this case.
        services.calls.clear();
        ASSERT_TRUE(manage.DBNavigator1->press(RecordNavigator::Insert));
        type(manage.edName, c.name);
        type(manage.edDirectory, c.folder);
        EXPECT_FALSE(manage.DBNavigator1->press(RecordNavigator::Post)) << c.name;
        ASSERT_EQ(services.messages().size(), 1) << c.name;
        EXPECT_TRUE(services.messages()[0].startsWith(c.messageStart)) << services.messages()[0].toStdString();
        // A refused post leaves the row in insert state, and Cancel must drop it before the next
        // Insert.
        EXPECT_EQ(dm->tblSettings->state(), RecordSet::State::Insert) << c.name;
        ASSERT_TRUE(manage.DBNavigator1->press(RecordNavigator::Cancel));
    }
    EXPECT_EQ(settingNames(), QStringList({"Alpha", "Default"}));
    // A refused row creates no folder, so only the two fixture folders remain. The list is sorted
    // so the check doesn't depend on listing order.
    QStringList folders = QDir(SettingBuilder::settingFolder("")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    folders.sort();
    EXPECT_EQ(folders, QStringList({"Default", "alpha"}));
}

TEST_F(SettingsWindows, DeletingAsksOnceAndCancelKeepsTheRowSilently) {
    TfrmManageSettings manage(*dm);
    // The first row is Alpha, and deleting it asks once before anything is removed.
    dm->tblSettings->first();
    services.answerNext(Services::Button::Cancel);
    // Cancel returns false and keeps the row, with only the question recorded.
    EXPECT_FALSE(manage.DBNavigator1->press(RecordNavigator::Delete));
    EXPECT_EQ(services.messages(),
              QStringList({"This will delete the entire setting [Alpha]. Are you sure?\r\n\r\nThe setting leaves the "
                           "list; its folder \"" +
                           QDir::toNativeSeparators(SettingBuilder::settingFolder("alpha")) +
                           "\" stays on disk with its catalogs and characters.  To use it again, add a setting (+) "
                           "with the folder name \"alpha\"."}));
    EXPECT_EQ(settingNames(), QStringList({"Alpha", "Default"}));

    services.calls.clear();
    services.answerNext(Services::Button::Yes);
    // Yes removes the row from the list but leaves the folder on disk.
    EXPECT_TRUE(manage.DBNavigator1->press(RecordNavigator::Delete));
    EXPECT_EQ(services.messages().size(), 1);
    EXPECT_EQ(settingNames(), QStringList({"Default"}));
    // The folder stays on disk.
    EXPECT_TRUE(QFileInfo::exists(SettingBuilder::settingFolder("alpha")));

    services.calls.clear();
    // With one row left, the refusal is the at-least-one message, given as an error.
    EXPECT_FALSE(manage.DBNavigator1->press(RecordNavigator::Delete));
    EXPECT_EQ(services.messages(), QStringList({"You must have at least 1 setting created!"}));
    EXPECT_EQ(services.calls.back().kind, Services::MessageKind::Error);
    EXPECT_EQ(settingNames(), QStringList({"Default"}));
}

TEST_F(SettingsWindows, TheSettingInUseIsNeverDeleted) {
    ASSERT_EQ(CurrentSettingDirectory, "Default");
    TfrmManageSettings manage(*dm);
    manage.show();
    // Default is the setting in use, so deleting it is refused with an error and the cursor stays
    // on it.
    ASSERT_TRUE(dm->tblSettings->locate("name", "Default"));
    EXPECT_FALSE(manage.DBNavigator1->press(RecordNavigator::Delete));
    EXPECT_EQ(services.messages(),
              QStringList({"The setting \"Default\" is the one in use and cannot be deleted.  Select another setting "
                           "first (Settings > Select...), start QIRO again, and then delete this one.  Nothing was "
                           "deleted."}));
    EXPECT_EQ(services.calls.back().kind, Services::MessageKind::Error);
    EXPECT_EQ(settingNames(), QStringList({"Alpha", "Default"}));
    EXPECT_EQ(dm->tblSettings->asString("name"), "Default");
}

TEST_F(SettingsWindows, TheSettingInUseKeepsItsFolderAndARenameBecomesTheStartSetting) {
    ASSERT_EQ(CurrentSettingDirectory, "Default");
    TfrmManageSettings manage(*dm);
    manage.show();
    ASSERT_TRUE(dm->tblSettings->locate("name", "Default"));
    // Changing the folder of the setting in use is refused on post, and Cancel drops that edit.
    type(manage.edDirectory, "Moved");
    EXPECT_FALSE(manage.DBNavigator1->press(RecordNavigator::Post));
    ASSERT_EQ(services.messages().size(), 1);
    EXPECT_TRUE(services.messages()[0].startsWith("The folder of the setting in use cannot be changed"));
    ASSERT_TRUE(manage.DBNavigator1->press(RecordNavigator::Cancel));

    QStringList renamed;
    // Counts selectedSettingRenamed signals, which must fire once, only for the setting in use.
    QObject::connect(dm.get(), &TDM1::selectedSettingRenamed, [&](const QString& name) { renamed << name; });
    type(manage.edName, "Home");
    // Renaming the setting in use updates the Start key, CurrentSettingName and the data module's
    // selected name.
    ASSERT_TRUE(manage.DBNavigator1->press(RecordNavigator::Post));
    EXPECT_EQ(ini().readString("Settings", "Start"), "Home");
    EXPECT_EQ(CurrentSettingName, "Home");
    EXPECT_EQ(dm->SelectedSettingName(), "Home");
    EXPECT_EQ(renamed, QStringList{"Home"});

    // Renaming another setting leaves the start setting alone.
    ASSERT_TRUE(dm->tblSettings->locate("name", "Alpha"));
    type(manage.edName, "Beta");
    ASSERT_TRUE(manage.DBNavigator1->press(RecordNavigator::Post));
    EXPECT_EQ(ini().readString("Settings", "Start"), "Home");
    EXPECT_EQ(dm->SelectedSettingName(), "Home");
    EXPECT_EQ(renamed, QStringList{"Home"});
}

TEST_F(SettingsWindows, ClosingPostsAPendingEditAndARefusedPostKeepsTheWindowOpen) {
    auto manage = std::make_unique<TfrmManageSettings>(*dm);
    manage->show();
    ASSERT_TRUE(dm->tblSettings->locate("name", "Alpha"));
    // Exit posts the pending edit first. The duplicate "Default" is refused and the window stays
    // open with one message.
    type(manage->edName, "Default");
    manage->btnExit->click();
    EXPECT_TRUE(manage->isVisible());
    ASSERT_EQ(services.messages().size(), 1);
    // A unique name posts, so Exit closes the window. Gamma keeps Alpha's place in the list.
    type(manage->edName, "Gamma");
    manage->btnExit->click();
    EXPECT_FALSE(manage->isVisible());
    EXPECT_EQ(settingNames(), QStringList({"Gamma", "Default"}));
}

TEST(TechLevelLines, SeventeenLevelsAndTheStoredNumber) {
    const QStringList& lines = TechLevelLines::lines();
    // The tech-level list runs from 0 to "16+", 17 lines in all.
    ASSERT_EQ(lines.size(), 17);
    EXPECT_TRUE(lines[0].startsWith("0   Stone Age"));
    EXPECT_TRUE(lines[15].startsWith("15  MT"));
    EXPECT_TRUE(lines[16].startsWith("16+ As you wish"));
    // These cases show levelOf dropping spaces around the level and the text after it, and cutting
    // a long word to its first ten characters.
    EXPECT_EQ(TechLevelLines::levelOf(lines[7]), "7");
    EXPECT_EQ(TechLevelLines::levelOf(lines[16]), "16+");
    EXPECT_EQ(TechLevelLines::levelOf("  12 "), "12");
    EXPECT_EQ(TechLevelLines::levelOf("abcdefghijklmnop"), "abcdefghij");
}

TEST(RemoveBooks, TheConfirmationListsTheUntickedBooksFiveToALine) {
    TempDataFolder home;
    FakeServices services;
    const QStringList books = {"A", "B", "C", "D", "E", "F", "G"};
    const struct {
        QList<int> unticked;
        QString message;
    } cases[] = {
        {{2}, "    C\n\nAre you sure you want to remove this book?"},
        {{1, 3}, "    B  /  D\n\nAre you sure you want to remove these 2 books?"},
        {{0, 5}, "    A  /  F\n    \n\nAre you sure you want to remove these 2 books?"},
        {{4, 6}, "    E  /  G\n\nAre you sure you want to remove these 2 books?"},
    };
    for (const auto& c : cases) {
        // A fresh window for each case, since unticking changes that window's list.
        TfrmRemoveBooks cleanup("World", books);
        EXPECT_EQ(cleanup.windowTitle(), "Setting Cleanup");
        EXPECT_EQ(cleanup.lblSetting->text(), "World");
        for (int i : c.unticked)
            cleanup.chkSources->item(i)->setCheckState(Qt::Unchecked);
        EXPECT_EQ(cleanup.CleanupMessage(),
                  "The following book(s) and all associated data will be removed from the \"World\" setting.\n\n" +
                      c.message);
    }
}

TEST(RemoveBooks, NothingUntickedSaysSoAndYesClosesWithoutRemovingAnything) {
    TempDataFolder home;
    FakeServices services;
    TfrmRemoveBooks cleanup("World", {"A", "B"});
    cleanup.show();
    // With every book ticked, Cleanup only says so and the window stays open.
    cleanup.btnCleanup->click();
    EXPECT_EQ(services.messages(), QStringList({"No books were removed from the list. Nothing to do!"}));
    EXPECT_TRUE(cleanup.isVisible());

    // Clear All unticks every book, so Cleanup now asks before going on.
    cleanup.btnClearAll->click();
    EXPECT_EQ(cleanup.chkSources->item(1)->checkState(), Qt::Unchecked);
    services.calls.clear();
    // Cancel keeps the window open, and the question offers Yes and Cancel.
    services.answerNext(Services::Button::Cancel);
    cleanup.btnCleanup->click();
    EXPECT_TRUE(cleanup.isVisible());
    EXPECT_EQ(services.calls.back().buttons, Services::Buttons(Services::Button::Yes) | Services::Button::Cancel);
    // Yes closes the window. The two recorded messages are the two questions.
    services.answerNext(Services::Button::Yes);
    cleanup.btnCleanup->click();
    EXPECT_FALSE(cleanup.isVisible());
    EXPECT_EQ(services.messages().size(), 2);
}

class WorldViews : public ::testing::Test {
protected:
    // Returns the text of every list entry in row order.
    static QStringList names(const TfrmWorldViews& w) {
        QStringList list;
        for (int i = 0; i < w.lbWorldViews->count(); ++i)
            list << w.lbWorldViews->item(i)->text();
        return list;
    }
    TempDataFolder home;
    FakeServices services;
    FakeChoosers choosers;
};

TEST_F(WorldViews, AddAsksForANameAndTakesItAsTypedEmptyToo) {
    TfrmWorldViews w;
    // Two queued answers serve the first two adds. The third add gets none and is taken as
    // cancelled, so an empty name is still added from the second answer.
    choosers.answerTextNext("Fantasy");
    choosers.answerTextNext("");
    // The action, the button and a direct call of the slot all open the same prompt, which makes
    // three chooser calls.
    w.AddView1->trigger();
    w.sbAdd->click();
    w.AddView1Click(); // cancelled: no answer left
    EXPECT_EQ(names(w), QStringList({"Fantasy", ""}));
    ASSERT_EQ(choosers.calls.size(), 3);
    EXPECT_EQ(choosers.calls[0].title, "Create World View");
    EXPECT_EQ(choosers.calls[0].text, "Name: ");
    EXPECT_FALSE(w.sbDelete->isEnabled());
    EXPECT_FALSE(w.Save1->isEnabled());
}

TEST_F(WorldViews, DeletingSelectsTheViewThatTookItsPlaceOrTheNewLast) {
    TfrmWorldViews w;
    w.lbWorldViews->addItems({"A", "B", "C"});
    // With no selection, delete does nothing.
    w.DeleteView1Click(); // nothing selected
    EXPECT_EQ(names(w).size(), 3);
    w.lbWorldViews->setCurrentRow(1);
    // Deleting the middle entry selects the one that moved into its row. Deleting the last entry
    // selects the new last one. On an empty list delete does nothing.
    w.DeleteView1->trigger();
    EXPECT_EQ(names(w), QStringList({"A", "C"}));
    EXPECT_EQ(w.lbWorldViews->currentItem()->text(), "C");
    w.DeleteView1Click();
    EXPECT_EQ(names(w), QStringList({"A"}));
    EXPECT_EQ(w.lbWorldViews->currentItem()->text(), "A");
    w.DeleteView1Click();
    EXPECT_EQ(w.lbWorldViews->count(), 0);
    w.DeleteView1Click();
    EXPECT_EQ(w.lbWorldViews->count(), 0);
}

TEST_F(WorldViews, TheAvailableHeightIsKept) {
    int available = 0;
    {
        // The window lives in this block so that its destructor runs before the ini file is read.
        TfrmWorldViews w;
        w.resize(640, 700);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        const int total = w.splitter->sizes().value(0) + w.splitter->sizes().value(1);
        // Gives the second pane 250 pixels of the total, which changes the available height.
        w.splitter->setSizes({total - 250, 250});
        available = w.AvailableHeight();
        EXPECT_NE(available, 200);
    }
    // The height was written under frmWorldViews when the window closed, and a new window restores
    // it.
    EXPECT_EQ(IniFile::forBasePath(IniBasePath).readInteger("frmWorldViews", "AvailableHeight", 0), available);
    TfrmWorldViews again;
    again.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&again));
    EXPECT_EQ(again.AvailableHeight(), available);
}

} // namespace
