/*
 * Tests `SkillLevelSnapshot`. `Of` records the character's skill entries, their levels and points,
 * and the attributes as they were when it was taken. `RestoreLevels` puts recorded levels back,
 * `PointsOf` gives the points recorded for an entry, `AttributesAsTaken` compares the attributes
 * with the ones recorded, and `TakenOf` tells whether the snapshot still fits the character's
 * skill list.
 */
#include "RulesFixture.h"
#include "model/SkillLevelSnapshot.h"

namespace {

using namespace FixtureCatalog;

constexpr int kAlgebra = 611; // MA
constexpr int kGo = 613;   // ME

class SkillLevelSnapshotTest : public RulesFixture {
protected:
    void SetUp() override {
        RulesFixture::SetUp();
        // Algebra is added at 12 and costed immediately, so its `Cost` is set before any snapshot
        // is taken.
        catalogSkills({{kAlgebra, "Algebra", 1, "MA", "", ""}, {kGo, "Go", 1, "ME", "", ""}});
        pc->IQ = 10;
        algebra = addSkill(kAlgebra, 12);
        pc->SkillCost(algebra);
    }
    TAbility& entry(int index) const { return *pc->Skills.Items(index); }

    int algebra = -1;
};

} // namespace

// After IQ, Algebra's level and its cost all change, `PointsOf` still reports the recorded points
// and `RestoreLevels` sets 12 again. Restoring IQ to 10 makes `AttributesAsTaken` true again. Go,
// added after the snapshot, reports its current `Cost`, keeps the level it was set to, and does
// not stop `TakenOf` from being true.
TEST_F(SkillLevelSnapshotTest, GivesBackTheLevelsAndPointsItTookAndTellsWhetherTheAttributesMoved) {
    const float points = entry(algebra).Cost;
    ASSERT_GT(points, 0);
    const SkillLevelSnapshot snapshot = SkillLevelSnapshot::Of(*pc);
    EXPECT_TRUE(snapshot.AttributesAsTaken(*pc));

    pc->IQ = 1;
    entry(algebra).Level = 3;
    pc->SkillCost(algebra);
    EXPECT_FALSE(snapshot.AttributesAsTaken(*pc));
    EXPECT_EQ(snapshot.PointsOf(entry(algebra)), points);
    snapshot.RestoreLevels(*pc);
    EXPECT_EQ(entry(algebra).Level, 12);
    pc->IQ = 10;
    EXPECT_TRUE(snapshot.AttributesAsTaken(*pc));

    // A skill added since has no points in it: it has what it costs now.
    const int go = addSkill(kGo, 11);
    pc->SkillCost(go);
    EXPECT_EQ(snapshot.PointsOf(entry(go)), entry(go).Cost);
    entry(go).Level = 13;
    snapshot.RestoreLevels(*pc);
    EXPECT_EQ(entry(go).Level, 13);
    EXPECT_TRUE(snapshot.TakenOf(*pc));
}

// Deleting the recorded Algebra entry makes `TakenOf` false. A snapshot taken with no skills
// becomes false as soon as one skill is added.
TEST_F(SkillLevelSnapshotTest, ServesOnlyWhileItsEntriesAreTheCharactersSkills) {
    const SkillLevelSnapshot snapshot = SkillLevelSnapshot::Of(*pc);
    EXPECT_TRUE(snapshot.TakenOf(*pc));
    pc->Skills.Delete(algebra);
    EXPECT_FALSE(snapshot.TakenOf(*pc));

    // Taken of a character without skills: it no longer serves once the character has one.
    const SkillLevelSnapshot empty = SkillLevelSnapshot::Of(*pc);
    EXPECT_TRUE(empty.TakenOf(*pc));
    addSkill(kGo, 11);
    EXPECT_FALSE(empty.TakenOf(*pc));
}
