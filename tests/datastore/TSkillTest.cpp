/*
 * Checks that Assign keeps code and defaults and cuts the type to two characters, and that a
 * default TSkill has code zero.
 */
#include "datastore/catalog/TSkill.h"

#include <gtest/gtest.h>

TEST(TSkill, AssignKeepsTwoCharactersOfTheType) {
    TSkill skill;
    skill.Assign(4, "Axe", 2, "MAX", "", "", "DX-5", "", "");
    EXPECT_EQ(skill.Type, "MA");
    EXPECT_EQ(skill.Defaults, "DX-5");
    EXPECT_EQ(skill.Code, 4);
    EXPECT_EQ(TSkill().Code, 0);
}
