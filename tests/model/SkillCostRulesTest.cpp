#include "RulesFixture.h"

#include "PinnedLocale.h"
#include "model/RuleError.h"

namespace skill_cost_rules_test {

using namespace FixtureCatalog;

// Catalog skills of these tests (category 3 "Science" besides the fixture's Combat and Spells).
enum Skill {
    kChess = 101,      // ME
    kPhysics = 102,    // MA, defaults IQ-5
    kAlchemy = 103,    // MV
    kMeditation = 104, // IH
    kLifting = 105,    // JA
    kClimbing = 106,   // SA
    kRunning = 107,    // HH
    kKarate = 108,     // PH
    kTelepathy = 109,  // M, level costs LC:5/3
    kFlight = 110,     // P, level cost LC:4
    kKick = 111,       // maneuver H, defaults Karate-2
    kOdd = 112,        // unknown type Q
    kBroken = 113,     // PV
    kShielding = 114,  // M, level costs LC:5/3 and another item
};

class SkillCostRulesTest : public RulesFixture {
protected:
    void SetUp() override {
        RulesFixture::SetUp();
        catalogCategory(3, "Science");
        catalogSkills({{kChess, "Chess", 3, "ME", "", ""},
                       {kPhysics, "Physics", 3, "MA", "IQ-5", ""},
                       {kAlchemy, "Alchemy", 3, "MV", "", ""},
                       {kMeditation, "Meditation", 3, "IH", "", ""},
                       {kLifting, "Lifting", 1, "JA", "", ""},
                       {kClimbing, "Climbing", 1, "SA", "", ""},
                       {kRunning, "Running", 1, "HH", "", ""},
                       {kKarate, "Karate", 1, "PH", "", ""},
                       {kTelepathy, "Telepathy", 3, "M", "", "LC:5/3"},
                       {kFlight, "Flight", 1, "P", "", "LC:4"},
                       {kKick, "Kick", 1, "H", "Karate-2", ""},
                       {kOdd, "Odd", 1, "Q", "", ""},
                       {kBroken, "Broken", 1, "PV", "", ""},
                       {kShielding, "Shielding", 3, "M", "", "LC:5/3|Flight+1"}});
        pc->ST = 9;
        pc->DX = 12;
        pc->IQ = 10;
        pc->HT = 11;
    }
    float costOf(int code, int level) {
        pc->Skills.Clear();
        return pc->SkillCost(addSkill(code, level));
    }
};

struct CostCase {
    int code;
    int level;
    float expected;
};

TEST_F(SkillCostRulesTest, EveryTypeCostsByItsTableAgainstItsControllingAttribute) {
    const CostCase cases[] = {
        {kChess, 10, 1},    {kChess, 16, 12},     {kPhysics, 12, 6},     {kPhysics, 4, 0},  {kAlchemy, 6, 0.5f},
        {kAlchemy, 17, 36}, {kMeditation, 11, 4}, {kMeditation, 10, 2},  {kLifting, 8, 1},  {kLifting, 10, 4},
        {kClimbing, 9, 2},  {kRunning, 13, 16},   {kRunning, 8, 0.5f},   {kKarate, 18, 48}, {kKarate, 8, 0},
        {kKarate, 12, 4},   {kTelepathy, 10, 8},  {kTelepathy, 6, 0.5f}, {kFlight, 13, 12}, {kBroken, 15, 0},
        {kBrawling, 12, 1}, {kFireball, 12, 8},
    };
    for (const CostCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "skill " << c.code << " at " << c.level);
        EXPECT_FLOAT_EQ(costOf(c.code, c.level), c.expected);
        const TAbility& entry = *pc->Skills.Items(0);
        EXPECT_FLOAT_EQ(entry.Cost, c.expected);
        EXPECT_EQ(entry.CostLevel, c.level);
    }
}

TEST_F(SkillCostRulesTest, AManeuverCostsTheLevelsAboveItsDefaultOrAboveDX) {
    // Kick defaults to Karate-2; without Karate the default is 0 and DX (12) stands in.
    EXPECT_FLOAT_EQ(costOf(kKick, 14), 2);
    EXPECT_FLOAT_EQ(costOf(kKick, 12), 0);
    EXPECT_FLOAT_EQ(costOf(kKick, 17), 6 + 2);

    pc->Skills.Clear();
    pc->Skills.Items(addSkill(kKarate, 15))->CostLevel = 15;
    const int kick = addSkill(kKick, 15);
    EXPECT_FLOAT_EQ(pc->SkillCost(kick), 2); // two levels above Karate-2
    EXPECT_EQ(pc->Skills.Items(kick)->CurrentDefault, "Karate-2");
}

TEST_F(SkillCostRulesTest, TheBestDefaultSavesWhatItsLevelWouldCost) {
    // Physics (MA, IQ 10) at 12 costs 6; its default IQ-5 gives 5, which costs nothing.
    EXPECT_FLOAT_EQ(costOf(kPhysics, 12), 6);
    // A default at 11 would cost 4: the skill costs the 2 above it.
    pc->Skills.Clear();
    const int physics = addSkill(kPhysics, 12);
    pc->Skills.Items(physics)->CustomDefault = "IQ+1";
    EXPECT_FLOAT_EQ(pc->SkillCost(physics), 2);
}

TEST_F(SkillCostRulesTest, CustomCostsAreTakenAsTheyAre) {
    const int chess = addSkill(kChess, 14);
    TAbility& entry = *pc->Skills.Items(chess);
    entry.UsesCustomCost = true;
    entry.CustomCost = 2.5f;
    entry.CostLevel = 3;
    EXPECT_FLOAT_EQ(pc->SkillCost(chess), 2.5f);
    EXPECT_FLOAT_EQ(entry.Cost, 2.5f);
    EXPECT_EQ(entry.CostLevel, 3);
    EXPECT_FLOAT_EQ(pc->SkillCost(5), 0); // outside the list
}

TEST_F(SkillCostRulesTest, ASkillMissingFromTheCatalogCostsNothingAndSaysSoEachTime) {
    const int missing = addSkill(999, 14);
    pc->Skills.Items(missing)->Cost = 5;
    EXPECT_FLOAT_EQ(pc->SkillCost(missing), 0);
    EXPECT_FLOAT_EQ(pc->Skills.Items(missing)->Cost, 0);
    pc->SkillCost(missing);
    EXPECT_EQ(services.messages(), QStringList({"Skill code [999] not found in global list of skills",
                                                "Skill code [999] not found in global list of skills"}));
}

TEST_F(SkillCostRulesTest, AnUnknownTypeCodeStopsTheCosting) {
    const int odd = addSkill(kOdd, 12);
    try {
        pc->SkillCost(odd);
        FAIL() << "no error raised";
    } catch (const RuleError& error) {
        EXPECT_EQ(error.message(), "Unknown skill type code!");
    }
    EXPECT_THROW(pc->SkillsCost(), RuleError);
}

TEST_F(SkillCostRulesTest, SuperPowersAddTheirLevelCostsWithEnhancementsAndLimitations) {
    PinnedLocale locale("en_US");
    const int telepathy = addSkill(kTelepathy, 10);
    TAbility& entry = *pc->Skills.Items(telepathy);
    const std::pair<int, float> levels[] = {{0, 8}, {1, 13}, {3, 19}};
    for (const auto& [superPowerLevel, expected] : levels) {
        entry.SuperPowerLevel = superPowerLevel;
        EXPECT_FLOAT_EQ(pc->SkillCost(telepathy), expected) << superPowerLevel;
    }

    // A limitation of -100 % counts -75 % with LimitMax75: the 11 of the level costs become 2.75.
    entry.EnhancementsLimitations = {"Only at night{-60%}", "Only when asleep{-40%}"};
    pc->Annotate = true;
    EXPECT_FLOAT_EQ(pc->SkillCost(telepathy), 10.75f);
    EXPECT_EQ(pc->Breakdown, QStringList({"  >Mental Super Power using IQ of 10", "  >basic skill cost is 8.000",
                                          "  >adding 3 levels at 3 per level (total=11.00)",
                                          "  >cost adjusted from 11.0 to 2.8 due to enh./limit. which total -75.0%"}));
    ModelPreferences preferences;
    preferences.LimitMax75 = false;
    pc->SetPreferences(preferences);
    EXPECT_FLOAT_EQ(pc->SkillCost(telepathy), 8);

    // One cost holds for every level; an item that is no level cost, last in the list, leaves no level costs.
    pc->Skills.Clear();
    const int flight = addSkill(kFlight, 12);
    pc->Skills.Items(flight)->SuperPowerLevel = 3;
    EXPECT_FLOAT_EQ(pc->SkillCost(flight), 8 + 12);
    const int shielding = addSkill(kShielding, 10);
    pc->Skills.Items(shielding)->SuperPowerLevel = 3;
    EXPECT_FLOAT_EQ(pc->SkillCost(shielding), 8);
}

TEST_F(SkillCostRulesTest, ASkillTheRaceKnowsCostsOnlyWhatItAddsToTheRacesCost) {
    giveRace([](TPC& race) {
        addSkill(race, kChess, 12);
        addSkill(race, kPhysics, 12, "Optics");
    });
    pc->Annotate = true;
    // Chess at 14 costs 8, the race's Chess at 12 (IQ 10) costs 4.
    EXPECT_FLOAT_EQ(costOf(kChess, 14), 4);
    EXPECT_TRUE(pc->Breakdown.contains("  >Minus cost of racially learnt skill (4)"));
    // Never below 0.
    EXPECT_FLOAT_EQ(costOf(kChess, 11), 0);
    // Another specialisation is not the race's skill.
    pc->Skills.Clear();
    EXPECT_FLOAT_EQ(pc->SkillCost(addSkill(kPhysics, 12, "Mechanics")), 6);
    EXPECT_FLOAT_EQ(pc->SkillCost(addSkill(kPhysics, 14, "optics ")), 10 - 6);
}

TEST_F(SkillCostRulesTest, ARacialBonusSkillLowersTheLevelPaidFor) {
    giveRace([](TPC& race) {
        race.Skills.Items(addSkill(race, kChess, 13))->RacialSkillBonus = true;
        race.Skills.Items(addSkill(race, kKarate, 8))->RacialSkillBonus = true;
    });
    pc->Annotate = true;
    EXPECT_FLOAT_EQ(costOf(kChess, 14), 2); // paid at 11
    EXPECT_EQ(pc->Skills.Items(0)->CostLevel, 11);
    EXPECT_TRUE(pc->Breakdown.contains("  >Level bonus of racial bonus for this skill (3)"));
    // A bonus below 10 gives no bonus, and a racial bonus skill is nothing to take off.
    EXPECT_FLOAT_EQ(costOf(kKarate, 12), 4);
}

TEST_F(SkillCostRulesTest, ARaceDefinedAsSuchPaysHalfForItsRacialBonusSkills) {
    pc->UseAsRace = true;
    const int chess = addSkill(kChess, 14);
    pc->Skills.Items(chess)->RacialSkillBonus = true;
    EXPECT_FLOAT_EQ(pc->SkillCost(chess), 4);
    pc->Skills.Items(chess)->RacialSkillBonus = false;
    EXPECT_FLOAT_EQ(pc->SkillCost(chess), 8);
}

TEST_F(SkillCostRulesTest, TheTotalRepeatsUntilNoLevelPaidForChanges) {
    // Physics defaults to Chess-2; Chess at 14 is paid at 12 (an advantage gives Chess+2), which the first pass
    // learns only after Physics was costed against the 14 that Add set.
    exec("UPDATE skills SET Defaults = 'Chess-2' WHERE Code = ?", {kPhysics});
    dm->LoadSkillList();
    catalogAdvantages({{501, "Chess Master", 5, "Chess+2"}});
    addAdvantage(501);
    addSkill(kPhysics, 12);
    addSkill(kChess, 14);
    pc->SetModified(true);
    // Physics: default 10 saves 2 of 6; Chess at 12 costs 4.
    EXPECT_FLOAT_EQ(pc->SkillsCost(), 4 + 4);
    EXPECT_FLOAT_EQ(pc->SkillsCostCache, 8);
    EXPECT_EQ(pc->Skills.Items(1)->CostLevel, 12);
}

TEST_F(SkillCostRulesTest, TheTotalIsCachedWhileTheCharacterIsUnmodified) {
    const int chess = addSkill(kChess, 12);
    pc->SetModified(true);
    EXPECT_FLOAT_EQ(pc->SkillsCost(), 4);
    pc->Skills.Items(chess)->Level = 14;
    EXPECT_FLOAT_EQ(pc->SkillsCost(), 8); // modified: costed again

    pc->SetModified(false);
    pc->Skills.Items(chess)->Level = 16;
    EXPECT_FLOAT_EQ(pc->SkillsCost(), 8);
    EXPECT_FLOAT_EQ(pc->Skills.Items(chess)->Cost, 8); // not costed again

    // A change of the rules drops the cache.
    ModelPreferences preferences;
    preferences.CheckDefaults = false;
    pc->SetPreferences(preferences);
    EXPECT_FLOAT_EQ(pc->SkillsCost(), 12);
}

TEST_F(SkillCostRulesTest, InPlayTheTotalChargesItsChangeToTheUnspentPoints) {
    pc->UseInPlay = true;
    pc->OriginalSkillsCost = 3;
    pc->UnspentPoints = 20;
    addSkill(kChess, 12);
    addSkill(kKarate, 12);
    pc->SetModified(true);
    EXPECT_FLOAT_EQ(pc->SkillsCost(), 8);
    EXPECT_FLOAT_EQ(pc->UnspentPoints, 15);
    EXPECT_FLOAT_EQ(pc->OriginalSkillsCost, 8);
    pc->SkillsCost();
    EXPECT_FLOAT_EQ(pc->UnspentPoints, 15);
}

TEST_F(SkillCostRulesTest, TheSkillsBlockOfTheBreakdown) {
    PinnedLocale locale("en_US");
    giveRace([](TPC& race) {
        addSkill(race, kChess, 12);
        race.Skills.Items(addSkill(race, kKarate, 13))->RacialSkillBonus = true;
    });
    addSkill(kChess, 14);
    const int physics = addSkill(kPhysics, 11, " Optics ");
    pc->Skills.Items(physics)->UsesCustomCost = true;
    pc->Skills.Items(physics)->CustomCost = 2.5f;
    addSkill(kKarate, 12);
    pc->SetModified(true);
    pc->Annotate = true;
    // Karate is paid at 9 (the race's bonus of 3), which the second pass confirms; the block shows it once.
    EXPECT_FLOAT_EQ(pc->SkillsCost(), 4 + 2.5f + 0.5f);
    EXPECT_EQ(
        pc->Breakdown,
        QStringList({"Skills", "--------------------------------", "Chess [ME] at level 14 ",
                     "  >mental skill using IQ of 10", "  >Minus cost of racially learnt skill (4)",
                     "  >Racial skill (racially known at 12)", "  >cost: 4.000 pts", "",
                     "Physics/Optics [MA] at level 11 ", "  >cost: 2.500 pts (using custom cost)", "",
                     "Karate [PH] at level 12 ", "  >Level bonus of racial bonus for this skill (3)",
                     "  >physical skill using DX of 12", "  >Racial skill bonus (+3)", "  >cost: 0.500 pts", ""}));
}

TEST_F(SkillCostRulesTest, SettingApplyingAndRemovingARaceDropTheCachedTotalAndMarkTheCharacterModified) {
    auto race = newCharacter();
    race->Name = "Race";
    race->UseAsRace = true;
    addSkill(*race, kChess, 12);
    race->SetModified(true);
    race->Save();

    addSkill(kChess, 14);
    pc->SetModified(true);
    EXPECT_FLOAT_EQ(pc->SkillsCost(), 8);

    // Each step starts from an unmodified character whose total is cached.
    const struct {
        const char* what;
        std::function<void()> step;
        float total;
    } cases[] = {
        {"set", [&] { pc->SetRace(race->Code); }, 8 - 4}, // the race knows Chess at 12, which costs 4
        {"none", [&] { pc->SetRace(-1); }, 8},            // Chess at 14 is the character's own and stays
        {"set again", [&] { pc->SetRace(race->Code); }, 8 - 4},
        {"removed", [&] { pc->RemoveRace(); }, 8 - 4}, // the loaded race still counts until another is set
        {"applied", [&] { pc->ApplyRace(); }, 8 - 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        pc->SetModified(false);
        ASSERT_NE(pc->SkillsCostCache, -1);
        c.step();
        EXPECT_TRUE(pc->Modified());
        EXPECT_EQ(pc->SkillsCostCache, -1);
        EXPECT_FLOAT_EQ(pc->SkillsCost(), c.total);
    }
}

TEST_F(SkillCostRulesTest, SkillsThatRaiseEachOtherSettleWithoutAnError) {
    // Chess gives Physics +2 and Physics gives Chess +2 (both at {level}), and each defaults to the other.
    exec("UPDATE skills SET Defaults = 'Chess-2', Modifiers = 'Chess+{level}' WHERE Code = ?", {kPhysics});
    exec("UPDATE skills SET Defaults = 'Physics-2', Modifiers = 'Physics+{level}' WHERE Code = ?", {kChess});
    dm->LoadSkillList();
    addSkill(kPhysics, 2);
    addSkill(kChess, 3);
    pc->SetModified(true);
    services.calls.clear();
    const float total = pc->SkillsCost();
    EXPECT_TRUE(services.messages().isEmpty());
    // Physics at 2 is paid at 2 - 3 = -1, Chess at 3 at 3 - 2 = 1; both far below IQ.
    EXPECT_EQ(pc->Skills.Items(0)->CostLevel, -1);
    EXPECT_EQ(pc->Skills.Items(1)->CostLevel, 1);
    EXPECT_FLOAT_EQ(total, pc->Skills.Items(0)->Cost + pc->Skills.Items(1)->Cost);
}

} // namespace skill_cost_rules_test
