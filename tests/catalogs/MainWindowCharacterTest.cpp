/*
 * Checks MainWindowCharacter against a real main window and data module. SaveModified writes a
 * modified character and clears its flag; on failure it shows one message and keeps the changes.
 * Reload reads the stored character again, except one that was never stored (code -1). The fixture
 * stores one character, code 5 named Hero, and the window is expected to open it.
 */
#include "catalogs/MainWindowCharacter.h"
#include "FakeServices.h"
#include "SettingBuilder.h"
#include "TempDataFolder.h"
#include "TempProgramFolder.h"
#include "datastore/TDM1.h"
#include "datastore/sql/Database.h"
#include "model/TPC.h"
#include "shell/TfrmMain.h"

#include <gtest/gtest.h>

namespace {

class MainWindowCharacterTest : public ::testing::Test {
protected:
    void SetUp() override {
        SettingBuilder()
            .addSetting("Default", "Default")
            .addRows("Default", "pcinfo", {"Code", "Name", "ST", "DX", "IQ", "HT", "PointTotal", "RaceCode"},
                     {{5, "Hero", 10, 10, 10, 10, 100, -1}});
        // The window is built after the setting is written, so it loads character 5.
        dm = std::make_unique<TDM1>();
        main = std::make_unique<TfrmMain>(*dm);
        ASSERT_EQ(main->PC().Code, 5);
    }
    // The window goes before the data module it was built on.
    void TearDown() override {
        main.reset();
        dm.reset();
    }
    QString storedName() const { return dm->dbQIRO().scalar("SELECT Name FROM pcinfo WHERE Code = 5").toString(); }

    TempDataFolder home;
    TempProgramFolder program;
    FakeServices services;
    std::unique_ptr<TDM1> dm;
    std::unique_ptr<TfrmMain> main;
};

} // namespace

TEST_F(MainWindowCharacterTest, SavesAModifiedCharacterAndShowsItAgainFromTheTables) {
    MainWindowCharacter character(*main);
    main->PC().Name = "Heroine";
    main->PC().SetModified(true);
    ASSERT_TRUE(character.SaveModified());
    EXPECT_EQ(storedName(), "Heroine");
    EXPECT_FALSE(main->PC().Modified());

    dm->dbQIRO().exec("UPDATE pcinfo SET Name = 'Renamed' WHERE Code = 5");
    character.Reload();
    EXPECT_EQ(main->PC().Name, "Renamed");
    EXPECT_EQ(main->PC().Code, 5);
    EXPECT_TRUE(services.messages().isEmpty());
}

TEST_F(MainWindowCharacterTest, AFailedSaveIsShownAndKeepsTheChanges) {
    MainWindowCharacter character(*main);
    main->PC().Name = "Heroine";
    main->PC().SetModified(true);
    // Dropping pcskills makes the save fail. The stored name stays "Hero", so none of the failed
    // save's changes were written.
    dm->dbQIRO().exec("DROP TABLE pcskills");
    EXPECT_FALSE(character.SaveModified());
    ASSERT_EQ(services.messages().size(), 1);
    EXPECT_TRUE(main->PC().Modified());
    EXPECT_EQ(main->PC().Name, "Heroine");
    EXPECT_EQ(storedName(), "Hero");
}

TEST_F(MainWindowCharacterTest, ACharacterNeverStoredIsNotReloaded) {
    MainWindowCharacter character(*main);
    // Clearing the character and setting code -1 gives a character that has never been stored, so
    // Reload must leave the draft name alone.
    main->PC().Clear();
    main->PC().Code = -1;
    main->PC().Name = "Draft";
    character.Reload();
    EXPECT_EQ(main->PC().Name, "Draft");
    EXPECT_EQ(main->PC().Code, -1);
}
