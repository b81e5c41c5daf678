/*
 * Checks the template-group rules of the RulesFixture's character `pc`. Group lines in
 * TemplateGroups have the form NAME=member|member{description}. The tests cover finding a member
 * inside a group value, adding and removing members (which rewrites the lines and sets Modified),
 * and how Save fills the groups of a character used as a template. The stored rows are read back
 * through the fixture's columnOf and scalar.
 */
#include "RulesFixture.h"

using namespace FixtureCatalog;

class TemplateGroupRulesTest : public RulesFixture {};

// Each row gives the code, description and group value, then the expected result and position. A
// braced description "{Rope}" matches like the bare "Rope". In " 11|12{Rope} " the member "12" is
// found at 4, counted with the leading space. "12" without a description does not match
// "12{Rope}", and "1" does not match inside "11".
TEST_F(TemplateGroupRulesTest, MembersAreFoundWithTheirDescriptionInBraces) {
    const struct {
        const char* code;
        const char* description;
        const char* value;
        bool found;
        int position;
    } cases[] = {
        {"11", "", "11|12{Rope}", true, 1},
        {"12", "Rope", " 11|12{Rope} ", true, 4},
        {"12", "{Rope}", "11|12{Rope}", true, 4},
        {"12", "", "11|12{Rope}", false, 0},
        {"1", "", "11|12", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code + std::string(" ") + c.description);
        // Seeded with -5, so the check sees that position is written on both hits and misses, with
        // 0 on a miss.
        int position = -5;
        EXPECT_EQ(pc->IsInTemplateGroup(c.code, c.description, c.value, position), c.found);
        EXPECT_EQ(position, c.position);
    }
}

// A group line is created on its first add, in order of first use. Group names match without
// regard to case, so "ps" removes from PS.
TEST_F(TemplateGroupRulesTest, AddingAndRemovingMembersEditsTheGroupLines) {
    pc->AddToTemplateGroup("PS", "11", "");
    pc->AddToTemplateGroup("PS", "12", "{Rope}");
    pc->AddToTemplateGroup("S", "13", "");
    EXPECT_EQ(pc->TemplateGroups, QStringList({"PS=11|12{Rope}", "S=13"}));
    EXPECT_TRUE(pc->Modified());
    QString group;
    ASSERT_TRUE(pc->TemplateGroupOf("12", "Rope", group));
    EXPECT_EQ(group, "PS");
    EXPECT_FALSE(pc->TemplateGroupOf("14", "", group));

    pc->SetModified(false);
    // Removing a member the group does not hold changes nothing, so Modified stays false.
    pc->RemoveFromTemplateGroup("PS", "99", "");
    EXPECT_FALSE(pc->Modified());
    pc->RemoveFromTemplateGroup("PS", "12", "Rope"); // the last: with the separator before it
    EXPECT_EQ(pc->TemplateGroups, QStringList({"PS=11", "S=13"}));
    EXPECT_TRUE(pc->Modified());
    pc->AddToTemplateGroup("PS", "12", "");
    pc->AddToTemplateGroup("PS", "14", "");
    pc->RemoveFromTemplateGroup("ps", "11", ""); // the first: with the separator after it
    pc->RemoveFromTemplateGroup("PS", "12", "");
    EXPECT_EQ(pc->TemplateGroups, QStringList({"PS=14", "S=13"}));
    pc->RemoveFromTemplateGroup("S", "13", ""); // the only member: the line goes
    EXPECT_EQ(pc->TemplateGroups, QStringList({"PS=14"}));
}

// With TemplateGroups empty, Save builds the groups from the skills and the fixture's catalog,
// while TemplatePicks are kept as given.
TEST_F(TemplateGroupRulesTest, ATemplateSavedWithoutGroupsGetsThemKeepsItsPicksAndHasOneInfoRow) {
    pc->UseAsTemplate = true;
    pc->Name = "Fighter";
    addSkill(kBrawling, 12);
    addSkill(kFireball, 10);
    addSkill(kGuns, 11, "Pistol");
    pc->TemplatePicks = QStringList({"an old pick"});
    pc->SetModified(true);
    pc->Save();
    EXPECT_EQ(pc->TemplateGroups, QStringList({"PS=11|12{Pistol}", "SS=", "BS=", "S=13"}));
    EXPECT_EQ(pc->TemplatePicks, QStringList({"an old pick"}));
    // Picks are stored one per line, each ending in "\r\n".
    EXPECT_EQ(columnOf("pctemplateinfo", "Picks", pc->Code).value(0).toString(), "an old pick\r\n");

    // A skill added later joins its group; the template keeps one info row.
    addSkill(kBlankSkill, 9);
    addSkill(kFireball, 12, "hot");
    pc->UpdateTemplateGroups();
    EXPECT_EQ(pc->TemplateGroups, QStringList({"PS=11|12{Pistol}|14", "SS=", "BS=", "S=13|13{hot}"}));
    // Clearing the groups makes the next Save rebuild them. The template still has exactly one
    // pctemplateinfo row afterwards, and its Groups column holds the lines separated by "\r\n".
    pc->TemplateGroups.clear();
    pc->SetModified(true);
    pc->Save();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM pctemplateinfo WHERE PCcode = ?", {pc->Code}).toInt(), 1);
    EXPECT_EQ(columnOf("pctemplateinfo", "Groups", pc->Code).value(0).toString().split("\r\n").first(),
              "PS=11|12{Pistol}|14");
}
