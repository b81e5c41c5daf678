/*
 * Checks that switching a character into play takes one snapshot of its attributes, point total,
 * unspent points and section costs, and that later switches on or off leave that snapshot alone.
 */
#include "RulesFixture.h"

using namespace FixtureCatalog;

class InPlayTest : public RulesFixture {};

TEST_F(InPlayTest, SwitchingOnTakesTheSnapshotOnce) {
    pc->PointTotal = 150;
    pc->ST = 12;
    pc->HT = 11;
    addSkill(kBrawling, 12);
    addAdvantage(kAcuteHearing, 2);
    addAdvantage(kBadTemper, 0);
    // The costs are read before the switch so the snapshot can be compared with them. The asserts
    // make sure the sample has a positive total and a negative disadvantage sum, so the summed
    // snapshot covers both signs.
    const float total = pc->GetTotalCost();
    const float skills = pc->SkillsCost();
    qint32 advantages = 0, disadvantages = 0, quirks = 0;
    pc->AdvDisadQuirkCosts(advantages, disadvantages, quirks);
    ASSERT_GT(total, 0);
    ASSERT_LT(disadvantages, 0);

    pc->SetInPlay(true);
    EXPECT_TRUE(pc->UseInPlay);
    EXPECT_EQ(pc->OriginalST, 12);
    EXPECT_EQ(pc->OriginalHT, 11);
    EXPECT_EQ(pc->OriginalDX, 10);
    EXPECT_EQ(pc->OriginalPointTotal, 150);
    EXPECT_FLOAT_EQ(pc->UnspentPoints, 150 - total);
    EXPECT_FLOAT_EQ(pc->OriginalSkillsCost, skills);
    EXPECT_FLOAT_EQ(pc->OriginalADCost, float(advantages + disadvantages + quirks));

    // Already in play: a second switch on keeps the snapshot; switching off keeps it too.
    pc->ST = 14;
    // ST is now 14, yet the snapshot must still say 12.
    pc->SetInPlay(true);
    EXPECT_EQ(pc->OriginalST, 12);
    pc->SetInPlay(false);
    EXPECT_FALSE(pc->UseInPlay);
    EXPECT_EQ(pc->OriginalST, 12);
}
