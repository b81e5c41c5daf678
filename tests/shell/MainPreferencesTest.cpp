/*
 * Checks how MainPreferences saves itself to and loads itself from an INI file. Writing a
 * default-constructed object must produce one [Preferences] section whose keys come in a fixed
 * order, with CRLF line ends and each flag written as 1 or 0. Reading must only overwrite a field
 * when the file holds a usable value for it. Some fields sit directly on the object (WarnPreReqs,
 * LimitMax75, nameChange) and others under its model member, and both kinds go through the same
 * read and write.
 */
#include "shell/MainPreferences.h"
#include "TempDataFolder.h"
#include "datastore/platform/IniFile.h"

#include <gtest/gtest.h>

namespace {

TEST(MainPreferences, DefaultsAreWrittenInTheSectionsOrderAsOneOrZero) {
    TempDataFolder home;
    IniFile ini(home.file("QIRO.INI"));
    ASSERT_TRUE(MainPreferences().write(ini));
    // The comparison is against the whole file, so it also pins the key order, the CRLF endings
    // and the integer defaults. For example, WillAttribute is 2 and HitPointsAttribute is 3, while
    // every modifier is 0.
    EXPECT_EQ(home.read("QIRO.INI"), "[Preferences]\r\n"
                                     "CheckDefaults=1\r\n"
                                     "CheckManeuverDefaults=1\r\n"
                                     "CheckModifiers=1\r\n"
                                     "AutoAdjustLevels=1\r\n"
                                     "AutoHidePossessionItems=1\r\n"
                                     "ImportConfirmAction=1\r\n"
                                     "AutoQPSelect=1\r\n"
                                     "AutoSave=0\r\n"
                                     "FatigueAttribute=0\r\n"
                                     "FatigueModifier=0\r\n"
                                     "WillAttribute=2\r\n"
                                     "WillModifier=0\r\n"
                                     "HitPointsAttribute=3\r\n"
                                     "HitPointsModifier=0\r\n"
                                     "AutoShowClock=1\r\n"
                                     "ShowImportErrors=0\r\n"
                                     "WarnPreReqs=1\r\n"
                                     "LimitMax75=1\r\n"
                                     "SpellCostLessThan1=1\r\n"
                                     "AlwaysUseEnhLimits=1\r\n"
                                     "addBehavior=0\r\n"
                                     "prevSelectionOption=0\r\n"
                                     "RacialAttributeBonuses=1\r\n"
                                     "ShowDefaultBlock=1\r\n"
                                     "DoubleInPlayAttributeCost=1\r\n"
                                     "showBtnLabels=1\r\n"
                                     "UseDeleteKey=0\r\n"
                                     "AutoUseADWizards=1\r\n"
                                     "nameChange=0\r\n"
                                     "showFlatButtons=1\r\n");
}

// The file spells the section and key names in lowercase ("preferences", "autosave"). The read
// still finds them, so the lookup must ignore case.
TEST(MainPreferences, ReadingKeepsTheCurrentValueWhereTheFileHasNoUsableOne) {
    TempDataFolder home;
    home.write("QIRO.INI", "[preferences]\r\n"
                           "autosave=5\r\n" // any number but 0 is true
                           "WarnPreReqs=0\r\n"
                           "LimitMax75=maybe\r\n"      // no number: the current value
                           "FatigueModifier=40000\r\n" // beyond 16 bits: the current value
                           "WillModifier=-32768\r\n"
                           "nameChange=1\r\n");
    MainPreferences p;
    // These fields get values that differ from their defaults (LimitMax75 defaults to 1,
    // FatigueModifier to 0). A kept value can then be told apart from one reset to the default.
    p.LimitMax75 = false;
    p.model.FatigueModifier = 3;
    p.read(IniFile(home.file("QIRO.INI")));
    EXPECT_TRUE(p.model.AutoSave);
    EXPECT_FALSE(p.WarnPreReqs);
    EXPECT_FALSE(p.LimitMax75);
    EXPECT_EQ(p.model.FatigueModifier, 3);
    // -32768 is the lowest signed 16-bit value and is accepted, while 40000 lies above 32767 and
    // is refused.
    EXPECT_EQ(p.model.WillModifier, -32768);
    EXPECT_EQ(p.nameChange, 1);
    // Keys the file does not name keep their values.
    EXPECT_TRUE(p.model.CheckDefaults);
    // 3 is the default written in the first test, so this shows that a key missing from the file
    // leaves the field untouched.
    EXPECT_EQ(p.model.HitPointsAttribute, 3);
}

} // namespace
