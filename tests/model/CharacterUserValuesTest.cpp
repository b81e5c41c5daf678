/*
 * Tests how a character's user values combine the stored name=value list with bonuses from
 * advantages whose modifiers carry UV tags. The fixture adds three catalog advantages, makes one
 * of them multi-level by editing the table and reloading the list, and stores five pairs. The
 * tests add advantages, read values by name, and check the sums, the exported list and the
 * annotated breakdown.
 */
#include "PinnedLocale.h"
#include "RulesFixture.h"

namespace {
// Catalog codes of the three advantages that SetUp adds.
constexpr int kMighty = 71;
constexpr int kPacker = 72;
constexpr int kBroken = 73;
} // namespace

class CharacterUserValuesTest : public RulesFixture {
protected:
    void SetUp() override {
        RulesFixture::SetUp();
        catalogAdvantages({{kMighty, "Mighty", 5, "[UV:Strength Bonus=+1]|[UV:Load=10%]"},
                           {kPacker, "Packer", 5, "[uv:load:50%] | [UV:Strength Bonus=2]"},
                           {kBroken, "Broken", 5, "[UV:Strength Bonus=lots]"}});
        // The edit only reaches the character after LoadAdvDisadList rebuilds the loaded list.
        exec("UPDATE advdisad SET MultiLevel = 1 WHERE Code = ?", {kMighty});
        dm->LoadAdvDisadList();
        pc->UserValues = QStringList({"Strength Bonus=2", "Load=20", "Move=7", "Title=Sir", "speed=3"});
    }
    PinnedLocale locale{"en_US"};
};

TEST_F(CharacterUserValuesTest, BonusesOfLevelledAndPlainAdvantagesAddToTheStoredValue) {
    // Mighty at level 3 adds 3 × 1 to Strength Bonus (2 to 5) and 3 × 10% to Load (20 × 1.3 = 26).
    // Packer is not multi-level, so level 4 counts once: 2 + 2 = 4 and 20 × 1.5 = 30, with its
    // lower-case, colon-form tag still read. Broken's "lots" is skipped, leaving Mighty at level
    // 1: 3 and 22.
    const struct {
        const char* what;
        QList<std::pair<int, int>> advantages; // code, level
        const char* strengthBonus;
        const char* load;
    } cases[] = {
        {"no advantage", {}, "2", "20"},
        {"levelled at 3", {{kMighty, 3}}, "5", "26"},
        {"plain counts once", {{kPacker, 4}}, "4", "30"},
        {"unreadable number skipped", {{kBroken, 1}, {kMighty, 1}}, "3", "22"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Advantages are cleared before each case, since all cases share one character.
        while (pc->AdvDisads.Count() > 0)
            pc->AdvDisads.Delete(0);
        for (const auto& [code, level] : c.advantages)
            addAdvantage(code, level);
        // Names are matched in any case.
        EXPECT_EQ(pc->UserValue("strength bonus"), c.strengthBonus);
        EXPECT_EQ(pc->UserValue("Load"), c.load);
    }
    EXPECT_EQ(pc->UserValue("Missing"), "0");
    // Title is stored as Sir, which is not a number, and reads as 0 like a missing name.
    EXPECT_EQ(pc->UserValue("Title"), "0");
}

TEST_F(CharacterUserValuesTest, TheListLeavesOutTheDerivedValueOverrides) {
    addAdvantage(kMighty, 2);
    // Mighty at level 2 gives 2 + 2 = 4 and 20 × 1.2 = 24. Move and speed are left out, and Title
    // shows as 0.
    EXPECT_EQ(pc->UserValueList(), QStringList({"Strength Bonus=4", "Load=24", "Title=0"}));
}

TEST_F(CharacterUserValuesTest, AnAnnotatedReadingExplainsEachBonus) {
    addAdvantage(kMighty, 3);
    pc->Annotate = true;
    pc->Breakdown.clear();
    pc->UserValue("Load");
    // The percent line names the level, while the flat line shows the total 3 already multiplied
    // by it.
    EXPECT_EQ(pc->Breakdown, QStringList({"Load", "  >adv/disad Mighty modifies it by 10% (level=3)", "  >cost:26"}));
    pc->Breakdown.clear();
    pc->UserValue("Strength Bonus");
    EXPECT_EQ(pc->Breakdown, QStringList({"Strength Bonus", "  >adv/disad Mighty modifies it by 3", "  >cost:5"}));
}
