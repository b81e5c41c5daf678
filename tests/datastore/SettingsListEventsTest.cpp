/*
 * Tests the events of the settings list cursor tblSettings. Posting a row creates the setting
 * folder and a database with all its tables. Folder names that are not one plain name are refused
 * and nothing is created, and a setting needs a name. Deleting asks for confirmation, keeps at
 * least one setting and leaves the folder on disk. DataModuleFixture supplies the data module, the
 * recorded services calls and a settings builder. The helpers list folders on disk and names in
 * the cursor.
 */
#include "DataModuleFixture.h"

#include "datastore/SettingSelection.h"
#include "datastore/platform/SilentAbort.h"
#include "datastore/sql/Database.h"
#include "datastore/sql/DatabaseError.h"
#include "datastore/sql/TableCursor.h"

#include <QDir>

namespace {

QStringList settingFolders() {
    return QDir(SettingSelection::settingsFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

QStringList listNames(TableCursor& list) {
    QStringList names;
    for (int row = 0; row < list.recordCount(); ++row)
        names << list.valueAt(row, list.fieldIndex("name")).toString();
    return names;
}

void appendSetting(TableCursor& list, const QString& name, const QString& directory) {
    list.append();
    list.setValue("name", name);
    list.setValue("directory", directory);
}

} // namespace

using SettingsListEventsTest = DataModuleFixture;

// A new setting database holds 27 tables, and the possession types are filled in. beginBusy and
// endBusy must pair, with at least one pair around the creation.
TEST_F(SettingsListEventsTest, ANewSettingGetsItsFolderAndEveryTable) {
    TDM1& dm = startWithDefault();
    appendSetting(*dm.tblSettings, "Space", "Space");
    dm.tblSettings->post();

    EXPECT_EQ(settingFolders(), (QStringList{"Default", "Space"}));
    Database created(Database::settingFilePath(SettingBuilder::settingFolder("Space")));
    EXPECT_EQ(created.tableNames().size(), 27);
    EXPECT_EQ(column("possessiontypes", "Name", "Space"), (QVariantList{"Armor", "Weapon", "Shield", "Other"}));
    EXPECT_EQ(services.count("beginBusy"), services.count("endBusy"));
    EXPECT_GE(services.count("beginBusy"), 1);
}

// A new row naming an existing folder uses it as it is, and its rows stay.
TEST_F(SettingsListEventsTest, AnExistingFolderKeepsItsTables) {
    settings.addSetting("Default", "Default")
        .createSettingFolder("Old")
        .addRows("Old", "sources", {"Name"}, {{"Kept"}});
    TDM1& dm = start();
    appendSetting(*dm.tblSettings, "Old again", "Old");
    dm.tblSettings->post();
    EXPECT_EQ(column("sources", "Name", "Old"), QVariantList{"Kept"});
}

TEST_F(SettingsListEventsTest, FolderNamesThatAreNoPlainNameAreRefusedAndNothingIsCreated) {
    TDM1& dm = startWithDefault();
    // Refused names are empty, blank, containing either separator, absolute, ".", containing "..",
    // or holding NUL or tab. After each refusal the row stays in Insert and is cancelled, so no
    // folder appears and only Default remains after refresh.
    const QString refused[] = {
        "", "   ", "a/b", "/tmp/abs", "a\\b", "..", "../up", "x..y", ".", QString("nul") + QChar(0), "tab\tname"};
    for (const QString& directory : refused) {
        SCOPED_TRACE(directory.toStdString());
        appendSetting(*dm.tblSettings, "Bad", directory);
        try {
            dm.tblSettings->post();
            ADD_FAILURE() << "posted";
        } catch (const DatabaseError& e) {
            EXPECT_TRUE(e.message().contains("folder name")) << e.message().toStdString();
        }
        EXPECT_EQ(dm.tblSettings->state(), RecordSet::State::Insert);
        dm.tblSettings->cancel();
    }
    EXPECT_EQ(settingFolders(), QStringList{"Default"});
    dm.tblSettings->refresh();
    EXPECT_EQ(listNames(*dm.tblSettings), QStringList{"Default"});
}

TEST_F(SettingsListEventsTest, ASettingNeedsAName) {
    TDM1& dm = startWithDefault();
    appendSetting(*dm.tblSettings, "", "Nameless");
    try {
        dm.tblSettings->post();
        ADD_FAILURE() << "posted";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.message(), "Field 'Setting' must have a value");
    }
    EXPECT_EQ(settingFolders(), QStringList{"Default"});
}

// Changing only the description creates no folder. A path that climbs out is refused, and a plain
// new name creates the folder with all 27 tables.
TEST_F(SettingsListEventsTest, AnEditCreatesTheFolderOnlyWhenTheFolderNameChanges) {
    settings.addSetting("Default", "Default").addListRow("Skirmish", "Skirm");
    TDM1& dm = start();
    ASSERT_TRUE(dm.tblSettings->locate("name", "Skirmish"));
    dm.tblSettings->edit();
    dm.tblSettings->setValue("description", "Arena fights");
    dm.tblSettings->post();
    EXPECT_EQ(settingFolders(), QStringList{"Default"});

    dm.tblSettings->edit();
    dm.tblSettings->setValue("directory", "a/../../b");
    EXPECT_THROW(dm.tblSettings->post(), DatabaseError);
    dm.tblSettings->setValue("directory", "Arena");
    dm.tblSettings->post();
    EXPECT_EQ(settingFolders(), (QStringList{"Arena", "Default"}));
    EXPECT_EQ(Database(Database::settingFilePath(SettingBuilder::settingFolder("Arena"))).tableNames().size(), 27);
}

// The refusal is a thrown DatabaseError rather than a message box, and the row stays.
TEST_F(SettingsListEventsTest, TheLastSettingCannotBeDeleted) {
    TDM1& dm = startWithDefault();
    try {
        dm.tblSettings->deleteRecord();
        ADD_FAILURE() << "deleted";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.message(), "You must have at least 1 setting created!");
    }
    EXPECT_TRUE(services.messages().isEmpty());
    EXPECT_EQ(listNames(*dm.tblSettings), QStringList{"Default"});
}

TEST_F(SettingsListEventsTest, DeletingAsksAndOnlyYesDeletesTheRowButNeverTheFolder) {
    settings.addSetting("Default", "Default").addSetting("Skirmish", "Skirm").addSetting("Zoo", "Zoo");
    TDM1& dm = start();
    // Cancel, No and None all abort with SilentAbort; the rows and the cursor position stay.
    for (Services::Button answer : {Services::Button::Cancel, Services::Button::No, Services::Button::None}) {
        ASSERT_TRUE(dm.tblSettings->locate("name", "Skirmish"));
        services.answerNext(answer);
        EXPECT_THROW(dm.tblSettings->deleteRecord(), SilentAbort);
        EXPECT_EQ(listNames(*dm.tblSettings), (QStringList{"Default", "Skirmish", "Zoo"}));
        EXPECT_EQ(dm.tblSettings->asString("name"), "Skirmish");
    }
    // The last recorded call is the question of the last attempt. It names both the setting and
    // its folder.
    const FakeServices::Call question = services.calls.last();
    EXPECT_TRUE(question.text.startsWith("This will delete the entire setting [Skirmish]. Are you sure?\r\n\r\n"))
        << question.text.toStdString();
    EXPECT_TRUE(question.text.endsWith("To use it again, add a setting (+) with the folder name \"Skirm\"."))
        << question.text.toStdString();
    EXPECT_EQ(question.kind, Services::MessageKind::Confirmation);
    EXPECT_EQ(question.buttons, Services::Buttons(Services::Button::Yes) | Services::Button::Cancel);

    // Yes deletes the row only; the Skirm folder stays on disk.
    services.answerNext(Services::Button::Yes);
    dm.tblSettings->deleteRecord();
    EXPECT_EQ(listNames(*dm.tblSettings), (QStringList{"Default", "Zoo"}));
    EXPECT_EQ(settingFolders(), (QStringList{"Default", "Skirm", "Zoo"}));

    // Two left: the count is that of the list now, not of when it was opened.
    services.answerNext(Services::Button::Yes);
    // Deleting Zoo leaves only Default, so the next delete is refused even though three rows
    // existed when the list was opened.
    dm.tblSettings->last();
    dm.tblSettings->deleteRecord();
    EXPECT_THROW(dm.tblSettings->deleteRecord(), DatabaseError);
    EXPECT_EQ(listNames(*dm.tblSettings), QStringList{"Default"});
}
