/*
 * Tests the level-setting operations on the fixture's character: buying the highest level a point
 * budget allows, raising a level until it costs a given amount, and setting the cheapest level.
 * `SetUp` catalogs three mental skills and sets IQ 10, so the Physics comment's price list applies
 * throughout.
 */
#include "RulesFixture.h"

namespace {

using namespace FixtureCatalog;

constexpr int kPhysics = 601; // MA: at IQ 10 levels 8 .. 13 cost 0.5, 1, 2, 4, 6, 8
constexpr int kAlchemy = 602; // MH, no spell
constexpr int kChess = 603;   // ME

class SkillLevelRulesTest : public RulesFixture {
protected:
    void SetUp() override {
        RulesFixture::SetUp();
        catalogSkills({{kPhysics, "Physics", 1, "MA", "", ""},
                       {kAlchemy, "Alchemy", 1, "MH", "", ""},
                       {kChess, "Chess", 1, "ME", "", ""}});
        pc->IQ = 10;
    }
    int levelOf(int index) const { return pc->Skills.Items(index)->Level; }
};

TEST_F(SkillLevelRulesTest, BuyingWithPointsGivesTheHighestLevelThePointsPayFor) {
    // Each pair is a point budget and the level expected for it. Using the Physics prices: 6
    // points buys 12, 5 buys 11 (which costs 4), 7.9 still buys only 12, and 8 buys 13. Budgets
    // under 0.5 buy level 7, which is free, and a negative budget gives level 1.
    const std::pair<float, int> cases[] = {{6, 12}, {5, 11}, {7.9f, 12}, {8, 13}, {0.4f, 7}, {0, 7}, {-1, 1}};
    const int physics = addSkill(kPhysics, 15);
    for (const auto& [points, level] : cases) {
        SCOPED_TRACE(points);
        pc->BuySkillWithPoints(physics, points);
        EXPECT_EQ(levelOf(physics), level);
        // The cost kept never exceeds the budget, with a negative budget treated as 0.
        EXPECT_LE(pc->Skills.Items(physics)->Cost, std::max(points, 0.0f));
        EXPECT_EQ(pc->Skills.Items(physics)->CostLevel, level); // costed again at the level kept
    }
}

TEST_F(SkillLevelRulesTest, BuyingKeepsLevelOneWhenEvenThatCostsTooMuchAndStopsAfter101Raises) {
    // Level 1 costs 8 points here, more than the 2 on offer. The entry is still left at level 1
    // instead of lower.
    pc->IQ = -2; // level 1 is 3 above IQ: 8 points
    const int physics = addSkill(kPhysics, 9);
    pc->BuySkillWithPoints(physics, 2);
    EXPECT_EQ(levelOf(physics), 1);

    pc->IQ = 10;
    // With an unlimited budget the level goes up 101 times from 1, so it stops at 102.
    pc->BuySkillWithPoints(physics, 1e9f);
    EXPECT_EQ(levelOf(physics), 102);
}

TEST_F(SkillLevelRulesTest, CustomCostsAndIndicesOutsideTheListAreLeftAlone) {
    const int physics = addSkill(kPhysics, 9);
    // An entry with `UsesCustomCost` keeps its level 9 through both calls. The calls that follow
    // use indices outside the list and have nothing to check afterwards.
    pc->Skills.Items(physics)->UsesCustomCost = true;
    pc->BuySkillWithPoints(physics, 6);
    pc->RaiseSkillToCost(physics, 6);
    EXPECT_EQ(levelOf(physics), 9);
    pc->BuySkillWithPoints(3, 6);
    pc->RaiseSkillToCost(-1, 6);
    pc->SetMinimumSkillLevel(3);
}

TEST_F(SkillLevelRulesTest, RaisingStopsAtTheFirstLevelThatCostsThePoints) {
    const int physics = addSkill(kPhysics, 5);
    // Starting at 5, level 11 is the first to cost 4 points. A later target of 3 never lowers the
    // level, and an unlimited target stops after 101 raises.
    pc->RaiseSkillToCost(physics, 4);
    EXPECT_EQ(levelOf(physics), 11);
    pc->RaiseSkillToCost(physics, 3);
    EXPECT_EQ(levelOf(physics), 11); // already costs more: never lowered
    pc->RaiseSkillToCost(physics, 1e9f);
    EXPECT_EQ(levelOf(physics), 11 + 101);
}

TEST_F(SkillLevelRulesTest, TheMinimumLevelCostsOnePointForASpellAndHalfAPointOtherwise) {
    // At IQ 10 the Fireball spell (MH) is set to 8 for 1 point. Alchemy (MH) is set to 7 and Chess
    // (ME) to 9, each costing half a point.
    const int fireball = addSkill(kFireball, 1); // MH spell
    const int alchemy = addSkill(kAlchemy, 1);   // MH
    const int chess = addSkill(kChess, 1);       // ME
    pc->SetMinimumSkillLevel(fireball);
    pc->SetMinimumSkillLevel(alchemy);
    pc->SetMinimumSkillLevel(chess);
    EXPECT_EQ(levelOf(fireball), 8);
    EXPECT_FLOAT_EQ(pc->Skills.Items(fireball)->Cost, 1);
    EXPECT_EQ(levelOf(alchemy), 7);
    EXPECT_EQ(levelOf(chess), 9);
}

} // namespace
