// The search of a stored character by name: every letter compared without case, also beyond ASCII, one query with the
// name bound, and the lowest code among rows of one name.
#include "SettingBuilder.h"
#include "TempDataFolder.h"
#include "datastore/sql/Database.h"
#include "model/GenusRows.h"

#include <gtest/gtest.h>

namespace {

TEST(GenusRowsFindCode, EveryLetterIsComparedWithoutCaseAndTheLowestCodeWins) {
    TempDataFolder home;
    SettingBuilder().addSetting("Default", "Default").addRows("Default", "pcinfo", {"Code", "Name"},
        {{9, "Ann"}, {4, "ann"}, {6, "Élan"}, {2, "Straße"}, {8, "Bob"}, {3, "O'Brien"}, {5, "100%_x"}, {7, "Kelvin"}});
    const Database db(Database::settingFilePath(SettingBuilder::settingFolder("Default")));
    struct Case {
        const char* name;
        int code;
    };
    const Case cases[] = {
        {"bOB", 8},
        {"ANN", 4},
        {"éLAN", 6},
        {"ÉLAN", 6},
        {"STRAßE", 2},
        {"strasse", -1}, // letters are folded one for one, as the data module's search does
        {"o'brien", 3},
        {"\u212Aelvin", 7}, // the Kelvin sign folds to k
        {"nobody", -1},
        {"Bo", -1},
        {"Bob ", -1},
        {"100%", -1},
        {"*", -1},
        {"%", -1},
        {"x' OR '1'='1", -1},
        {"\"; DROP TABLE pcinfo; --", -1},
        {"", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GenusRows::FindCode(db, QString::fromUtf8(c.name)), c.code);
    }
    EXPECT_EQ(db.scalar("SELECT count(*) FROM pcinfo").toInt(), 8);
}

} // namespace
