/*
 * Checks how a character's point total is summed and how the annotated breakdown of that total is
 * written. A fixed character worth 13 points is recalculated three ways: annotated, annotated
 * again after a first pass has filled the skill cost cache, and without annotation. GetTotalCost
 * and Recalculate both leave the sum in TotalCost. With Annotate set, Breakdown is replaced by an
 * attributes block, a skills block and an advantages block. Without Annotate it is left as it was.
 */
#include "CostCatalogFixture.h"
#include "PinnedLocale.h"

using namespace CostCatalog;

namespace {

// ST 11 (10 points), IQ 9 (-10), Fencing [PA] at DX + 1 (4), Plain (10) and one quirk (-1): 13 points.
void buildCharacter(TPC& pc) {
    pc.ST = 11;
    pc.IQ = 9;
    pc.Skills.Add({.code = QString::number(kSkill), .level = 11});
    pc.AdvDisads.Add({.code = QString::number(kPlain), .level = 1});
    pc.Quirks.Add(0, "Hums", false, 0);
}

// The skills block of the breakdown, shared by the first two tests. It is a heading, a 32-dash
// rule, the skill line, its controlling attribute, its cost to three decimals and a closing empty
// line.
const QStringList kSkillsBlock = {
    "Skills", QString(32, u'-'), "Fencing [PA] at level 11 ", "  >physical skill using DX of 10", "  >cost: 4.000 pts",
    ""};

} // namespace

TEST_F(CostCatalogFixture, RecalculateTotalsEverySectionIntoTheThreeBlocks) {
    PinnedLocale english(QStringLiteral("en_US"));
    auto pc = newCharacter();
    buildCharacter(*pc);
    pc->Annotate = true;
    // Seeded so the test shows that the annotated total replaces the earlier lines rather than
    // appending to them.
    pc->Breakdown = QStringList{"from before"};

    // GetTotalCost returns the sum and also stores it in TotalCost, which the next line reads.
    EXPECT_EQ(pc->GetTotalCost(), 13.0f);
    EXPECT_EQ(pc->TotalCost, 13.0f);
    // The advantages heading takes a 31-dash rule, not 32. That block also has no closing empty
    // line, unlike the other two.
    const QStringList expected =
        QStringList{"Attributes",
                    QString(32, u'-'),
                    "[10.000 pts] ST (level 11)",
                    "[0.000  pts] DX (level 10)",
                    "[-10.000 pts] IQ (level 9)",
                    "[0.000  pts] HT (level 10)",
                    ""} +
        kSkillsBlock + QStringList{"Advantages/Disadvantages/Quirks", QString(31, u'-'), "Plain: ", "  >cost: 10"};
    EXPECT_EQ(pc->Breakdown, expected);
}

TEST_F(CostCatalogFixture, AnAnnotatedRecalculateShowsCachedSkillsToo) {
    PinnedLocale english(QStringLiteral("en_US"));
    auto pc = newCharacter();
    buildCharacter(*pc);
    pc->Recalculate(); // fills the skill cost cache of the unmodified character
    ASSERT_FALSE(pc->Modified());
    // The cache holds something other than -1 only after a pass over an unmodified character. The
    // annotated pass below must still list the skills even though their cost comes from that
    // cache.
    ASSERT_NE(pc->SkillsCostCache, -1);

    pc->Annotate = true;
    pc->Recalculate();
    EXPECT_EQ(pc->TotalCost, 13.0f);
    // Only the skills block is compared, located by its heading; the other blocks are checked by
    // the first test.
    const qsizetype skills = pc->Breakdown.indexOf("Skills");
    ASSERT_GE(skills, 0);
    EXPECT_EQ(pc->Breakdown.mid(skills, kSkillsBlock.size()), kSkillsBlock);
}

TEST_F(CostCatalogFixture, RecalculateWithoutAnnotationKeepsTheBreakdown) {
    auto pc = newCharacter();
    buildCharacter(*pc);
    pc->Breakdown = QStringList{"from before"};
    // Without Annotate the total is still recomputed, but the old breakdown lines stay untouched.
    pc->Recalculate();
    EXPECT_EQ(pc->TotalCost, 13.0f);
    EXPECT_EQ(pc->Breakdown, QStringList{"from before"});
}
