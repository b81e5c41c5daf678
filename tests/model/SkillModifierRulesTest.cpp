/*
 * Tests how advantages and skills change the level a skill is paid at, its level penalty and its
 * cost factor, and how named modifiers such as Move are summed. `SetUp` catalogs skills and
 * advantages whose modifier strings are lists separated by bars, in forms such as "Karate+2",
 * "[SC:...]", "[SG:...]", "[SPELLS]{cost}/2" and "{level}". It also sets ST 9, DX 12, IQ 10 and HT
 * 11. `paid` runs `SkillModifierLevel` on an entry's level. Later tests cover annotation, the hold
 * made by `HeldModifierGivers`, and `LevelBonusExpression`.
 */
#include "RulesFixture.h"

#include "CaseTable.h"
#include "model/LevelBonusExpression.h"
#include "model/ModifierGivers.h"
#include "model/SkillCostAdjustment.h"

namespace skill_modifier_rules_test {

using namespace FixtureCatalog;

enum Skill {
    kKarate = 401,     // PH, Combat
    kStealth = 402,    // PA, Combat
    kPhysics = 403,    // MA, Science, own BONUS and PENALTY items
    kBroadsword = 404, // PA, Combat, in the group Swords
    kJudo = 405,       // PH, Combat, gives Karate+1
    kRunning = 406,    // HA, gives Move-{level} and Speed+1
    kChess = 407,      // ME, Science: affected by eidetic memory
};

enum Advantage {
    kKarateMaster = 301,
    kMartialTraining = 302,
    kDojo = 303,
    kClumsy = 304,
    kSpellAdept = 305,
    kFighter = 306,
    kSwordsman = 307,
    kScholar = 308,
    kBroken = 309,
    kDecoys = 310,
    kPhotographic = 311,
    kGunner = 312,
    kThirdCost = 313,
    kFreeSpells = 314,
    kFleet = 315,
    kScaled = 316,
    kVaried = 317,
};

class SkillModifierRulesTest : public RulesFixture {
protected:
    void SetUp() override {
        RulesFixture::SetUp();
        // Category 3 is Science, used by Physics and Chess. The other skills use category 1, which
        // the Fighter advantage reaches through its "[SC: combat ]" item.
        catalogCategory(3, "Science");
        catalogSkills({{kKarate, "Karate", 1, "PH", "", ""},
                       {kStealth, "Stealth", 1, "PA", "", ""},
                       {kPhysics, "Physics", 3, "MA", "", "BONUS(IQ>=12):IQ-10|PENALTY(DX<10):2|bonus(ht>5):1"},
                       {kBroadsword, "Broadsword", 1, "PA", "", ""},
                       {kJudo, "Judo", 1, "PH", "", "Karate+1"},
                       {kRunning, "Running", 1, "HA", "", "Move-{level}|Speed+1"},
                       {kChess, "Chess", 3, "ME", "", ""}});
        catalogSkillGroup(1, "Swords", {kBroadsword});
        catalogAdvantages(
            {{kKarateMaster, "Karate Master", 10, "Karate+2"},
             {kMartialTraining, "Martial Training", 5, "Karate+1"},
             {kDojo, "Dojo", 5, "Karate+2|Karate+1"},
             {kClumsy, "Clumsy", -10, "Stealth-2"},
             {kSpellAdept, "Spell Adept", 10, "[SPELLS]{cost}/2"},
             {kFighter, "Fighter", 5, "[SC: combat ]+1"},
             {kSwordsman, "Swordsman", 5, "[SG:Swords]+{level}"},
             {kScholar, "Scholar", 5, "Karate+3/2"},
             {kBroken, "Broken", 5, "Karate+a/0|Karate+4/0|Karate+|Karate"},
             {kDecoys, "Decoys", 5, "E:Karate+5|T:Karate+5|D:Karate+5|LC:Karate+5|Karateka+4|[SC:Karate]+4|karate+4"},
             {kPhotographic, "Photographic", 10, "[EIDETICAFFECTEDSKILLS]+1"},
             {kGunner, "Gunner", 5, "Guns+2"},
             {kThirdCost, "Third", 5, "[SPELLS]{COST} / 3"},
             {kFreeSpells, "Free", 5, "[SPELLS]{cost}/0"},
             {kFleet, "Fleet", 5, "Move+1|move+5|Move|Speed-1"},
             {kScaled, "Scaled", 5, "Karate+{level}/2"},
             {kVaried, "Varied", 5, ""}});
        pc->ST = 9;
        pc->DX = 12;
        pc->IQ = 10;
        pc->HT = 11;
    }

    // `level` is the level the cost is charged at. `adjustment` receives `LevelPenalty` and
    // `CostFactor`.
    struct Paid {
        int level;
        SkillCostAdjustment adjustment;
    };
    Paid paid(int skillIndex) {
        Paid result{0, {}};
        // Starts from a value-initialised adjustment, so a giver that does not apply leaves the
        // defaults the tests expect: penalty 0 and factor 1.
        result.level = pc->SkillModifierLevel(skillIndex, pc->Skills.Items(skillIndex)->Level, result.adjustment);
        return result;
    }
};

struct GiverCase {
    const char* name;
    QList<std::pair<int, int>> advantages; // code, level
    int skill;
    int level;
    int paidLevel;
    int penalty;
    float factor;
};

TEST_F(SkillModifierRulesTest, GiversLowerTheLevelPaidForRaiseItsPenaltyOrDivideItsCost) {
    // Worked rows: Karate Master +2 takes Karate 14 to 12, and adding Martial Training +1 takes it
    // to 11. Dojo's two items do not add; only its best, +2, counts. Clumsy sets a penalty of 2
    // and leaves the level alone. Swordsman at level 3 gives 14 - 3 = 11. Scholar's 3/2 truncates
    // to 1, and Scaled's {level}/2 at level 5 gives 2. Third's divisor of 3 comes out as a factor
    // of 0.33, and a divisor of 0 gives a factor of 0. The prefixed, lowercase and other-name
    // items in Decoys do nothing.
    const GiverCase cases[] = {
        {"one giver", {{kKarateMaster, 1}}, kKarate, 14, 12, 0, 1},
        {"two givers add up", {{kKarateMaster, 1}, {kMartialTraining, 1}}, kKarate, 14, 11, 0, 1},
        {"the best item of one giver", {{kDojo, 1}}, kKarate, 14, 12, 0, 1},
        {"a penalty", {{kClumsy, 1}}, kStealth, 12, 12, 2, 1},
        {"another skill's penalty", {{kClumsy, 1}}, kKarate, 14, 14, 0, 1},
        {"spells cost half", {{kSpellAdept, 1}}, kFireball, 12, 12, 0, 0.5f},
        {"only spells", {{kSpellAdept, 1}}, kKarate, 14, 14, 0, 1},
        {"a third is 0.33", {{kThirdCost, 1}}, kFireball, 12, 12, 0, 0.33f},
        {"a divisor below 1 makes them free", {{kFreeSpells, 1}}, kFireball, 12, 12, 0, 0},
        {"a category", {{kFighter, 1}}, kKarate, 14, 13, 0, 1},
        {"another category", {{kFighter, 1}}, kChess, 9, 9, 0, 1},
        {"a group by the giver's level", {{kSwordsman, 3}}, kBroadsword, 14, 11, 0, 1},
        {"outside the group", {{kSwordsman, 3}}, kKarate, 14, 14, 0, 1},
        {"a fraction, truncated", {{kScholar, 1}}, kKarate, 14, 13, 0, 1},
        {"the giver's level divided", {{kScaled, 5}}, kKarate, 14, 12, 0, 1},
        {"no number, or a division by zero", {{kBroken, 1}}, kKarate, 14, 14, 0, 1},
        {"items that name no target", {{kDecoys, 1}}, kKarate, 14, 14, 0, 1},
        {"eidetic memory", {{kPhotographic, 1}}, kChess, 12, 11, 0, 1},
        {"eidetic memory, physical skill", {{kPhotographic, 1}}, kKarate, 14, 14, 0, 1},
        {"a /TL skill by its name without it", {{kGunner, 1}}, kGuns, 13, 11, 0, 1},
    };
    for (const GiverCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both lists are cleared before each row, so every row starts without the advantages or
        // skills of the row before.
        pc->AdvDisads.Clear();
        pc->Skills.Clear();
        for (const auto& [code, level] : c.advantages)
            addAdvantage(code, level);
        const Paid got = paid(addSkill(c.skill, c.level));
        EXPECT_EQ(got.level, c.paidLevel);
        EXPECT_EQ(got.adjustment.LevelPenalty, c.penalty);
        EXPECT_FLOAT_EQ(got.adjustment.CostFactor, c.factor);
    }
}

TEST_F(SkillModifierRulesTest, SkillsGiveModifiersAsAdvantagesDo) {
    // Judo's own "Karate+1" item lowers Karate from 14 to 13.
    const int karate = addSkill(kKarate, 14);
    addSkill(kJudo, 10);
    EXPECT_EQ(paid(karate).level, 13);
}

TEST_F(SkillModifierRulesTest, ModifiersAreIgnoredForTheSkillOrByTheRules) {
    addAdvantage(kKarateMaster);
    const int karate = addSkill(kKarate, 14);
    // IQ 13 meets Physics' own BONUS condition, so both entries would change if modifiers were
    // read. The entry flag and the `CheckModifiers` preference each keep both at their levels.
    pc->IQ = 13;
    const int physics = addSkill(kPhysics, 12);
    pc->Skills.Items(karate)->IgnoreModifiers = true;
    pc->Skills.Items(physics)->IgnoreModifiers = true;
    EXPECT_EQ(paid(karate).level, 14);
    EXPECT_EQ(paid(physics).level, 12);

    pc->Skills.Items(karate)->IgnoreModifiers = false;
    pc->Skills.Items(physics)->IgnoreModifiers = false;
    ModelPreferences preferences;
    preferences.CheckModifiers = false;
    pc->SetPreferences(preferences);
    EXPECT_EQ(paid(karate).level, 14);
    EXPECT_EQ(paid(physics).level, 12);
}

TEST_F(SkillModifierRulesTest, ASkillsOwnBonusAndPenaltyItemsFollowTheAttributes) {
    // At IQ 13, "IQ-10" gives a bonus of 3, and DX 9 triggers a penalty of 2, which raises the
    // paid level. The lowercase "bonus" item never counts: after the second set of attributes only
    // IQ 11 - 10 = 1 applies, even though HT 6 would meet its condition.
    const int physics = addSkill(kPhysics, 12);
    pc->IQ = 13;
    pc->DX = 9;
    pc->HT = 5;
    pc->Annotate = true;
    EXPECT_EQ(paid(physics).level, 12 - 3 + 2);
    EXPECT_EQ(pc->Breakdown, QStringList({"  > *** affected by level bonus! (3) *** ",
                                          "  > *** affected by level penalty! (-2) *** "}));
    pc->HT = 6;
    pc->DX = 10;
    pc->IQ = 11;
    EXPECT_EQ(paid(physics).level, 12 - 1);
}

TEST_F(SkillModifierRulesTest, TheCostIsPaidAtTheAdjustedLevelAndByTheFactor) {
    const int stealth = addSkill(kStealth, 12);
    // At DX 12, Stealth (PA) at 12 costs 2. Clumsy makes it paid at 14 instead, which costs 8.
    EXPECT_FLOAT_EQ(pc->SkillCost(stealth), 2);
    addAdvantage(kClumsy);
    EXPECT_FLOAT_EQ(pc->SkillCost(stealth), 8); // paid at 14
    EXPECT_EQ(pc->Skills.Items(stealth)->CostLevel, 14);

    const int fireball = addSkill(kFireball, 12);
    // Fireball costs 8 at 12. A third makes it 8 × 0.33. Adding Spell Adept gives 4, not 8 × 0.33
    // / 2, because factors do not multiply.
    EXPECT_FLOAT_EQ(pc->SkillCost(fireball), 8);
    addAdvantage(kThirdCost);
    EXPECT_FLOAT_EQ(pc->SkillCost(fireball), 8 * 0.33f);
    addAdvantage(kSpellAdept);
    EXPECT_FLOAT_EQ(pc->SkillCost(fireball), 4); // the last divisor stands
}

TEST_F(SkillModifierRulesTest, EachEffectIsAnnotated) {
    addAdvantage(kKarateMaster);
    addAdvantage(kClumsy);
    addAdvantage(kFighter);
    addAdvantage(kSpellAdept);
    const int karate = addSkill(kKarate, 14);
    const int stealth = addSkill(kStealth, 12);
    const int fireball = addSkill(kFireball, 12);
    pc->Annotate = true;
    paid(karate);
    paid(stealth);
    paid(fireball);
    // One line per effect, in entry order. Karate gets Karate Master and the Fighter category
    // line, Stealth gets the Clumsy penalty and Fighter, and Fireball gets only the Spell Adept
    // cost line.
    EXPECT_EQ(pc->Breakdown,
              QStringList({
                  "  > *** affected by modifier in adv/disad Karate Master (level adjusted by 2)! *** ",
                  "  > *** affected by category modifier in adv/disad Fighter (level adjusted by 1)! *** ",
                  "  > *** affected by penalty modifier in adv/disad Clumsy (level adjusted by -2)! *** ",
                  "  > *** affected by category modifier in adv/disad Fighter (level adjusted by 1)! *** ",
                  "  > *** affected by cost modifier in adv/disad Spell Adept (cost will be divided by 2)! *** ",
              }));
}

TEST_F(SkillModifierRulesTest, NamedModifiersSumOverAdvantagesAndSkills) {
    addAdvantage(kFleet);
    addSkill(kRunning, 2);
    pc->Annotate = true;
    // Fleet's "Move+1" gives 1 and its bare "Move" gives 0, while the lowercase "move+5" is
    // skipped. Running's "Move-{level}" at level 2 gives -2, so the sum is -1. For Speed, Fleet's
    // -1 and Running's +1 cancel out.
    EXPECT_EQ(pc->Modifier("Move"), -1);
    EXPECT_EQ(pc->Breakdown, QStringList({"  > using Move modifier 1 from adv/disad Fleet",
                                          "  > using Move modifier 0 from adv/disad Fleet",
                                          "  > using Move modifier -2 from skill Running"}));
    EXPECT_EQ(pc->Modifier("Speed"), 0);
    EXPECT_EQ(pc->Modifier("Dodge"), 0);

    // The same while the entries that give modifiers are held, also for entries added under the hold and for the
    // empty name, which every entry without modifier items gives.
    addAdvantage(kVaried);
    pc->Breakdown.clear();
    const int unheldEmpty = pc->Modifier("");
    const QStringList unheldLines = pc->Breakdown;
    pc->Breakdown.clear();
    {
        // Modifiers are read here while `HeldModifierGivers` is in scope, and must give the same
        // results and lines as without it.
        const HeldModifierGivers held(*pc);
        EXPECT_EQ(pc->Modifier("Move"), -1);
        EXPECT_EQ(pc->Breakdown, QStringList({"  > using Move modifier 1 from adv/disad Fleet",
                                              "  > using Move modifier 0 from adv/disad Fleet",
                                              "  > using Move modifier -2 from skill Running"}));
        pc->Breakdown.clear();
        EXPECT_EQ(pc->Modifier(""), unheldEmpty);
        EXPECT_EQ(pc->Breakdown, unheldLines);
        addAdvantage(kFleet);
        // The second Fleet, added under the hold, counts too: 1 + 0 + 1 + 0 - 2 = 0.
        EXPECT_EQ(pc->Modifier("Move"), 0);
        // Catalog lists loaded again under the hold: the givers are found again, with their new modifier items.
        exec("UPDATE advdisad SET Modifiers = ? WHERE Code = ?", {"Move+3", kFleet});
        dm->LoadAdvDisadList();
        // After the reload both Fleets give +3 and Running still gives -2, so the sum is 4. Once
        // Running's items become "Speed+1", the sum is 6, and the result stays 6 after the hold
        // ends.
        EXPECT_EQ(pc->Modifier("Move"), 3 + 3 - 2);
        exec("UPDATE skills SET Modifiers = ? WHERE Code = ?", {"Speed+1", kRunning});
        dm->LoadSkillList();
        EXPECT_EQ(pc->Modifier("Move"), 3 + 3);
    }
    EXPECT_EQ(pc->Modifier("Move"), 3 + 3);
}

TEST_F(SkillModifierRulesTest, NamedModifierValuesReadTheGiversLevelAndAttributes) {
    // Varied at level 2; ST 9, DX 12, IQ 10, HT 11.
    const TextCase<int> cases[] = {
        {"Dodge+3", 3},
        {"Dodge - 3", -3},
        {"Dodge+x", 0},
        {"Dodge+{level}", 2},
        {"Dodge-{LEVEL}", -2},
        {"Dodge+{level}+DX", 14},
        {"Dodge+{level}-st+1", 2 - 9 + 1},
        {"Dodge+{level}+iq-4", 2 + 10 - 4},
        {"Dodge+{level} + iq - 4", 2 + 10}, // "- 4" is no integer
        {"Dodge-{level}-HT", 9},            // 2 - 11, negated by the item's sign
        {"Dodge+{level}+12", 2},
        {"Dodge+{level}+DX+x", 14},
        {"Dodge-{level}+HT", 0}, // its name part is the text before the "+"
        {"Dodge+2|Dodge+{level}", 4},
    };
    addAdvantage(kVaried, 2);
    forEachCase(cases, [this](const TextCase<int>& c) {
        // Each row rewrites Varied's catalog modifiers and reloads the list, so the character's
        // existing Varied entry is read with the new text.
        exec("UPDATE advdisad SET Modifiers = ? WHERE Code = ?", {c.text, kVaried});
        dm->LoadAdvDisadList();
        EXPECT_EQ(pc->Modifier("Dodge"), c.expected);
    });
}

struct ExpressionCase {
    QString text;
    long long expected;
};

TEST_F(SkillModifierRulesTest, BonusConditionsAndExpressionsAreSimpleIntegerArithmetic) {
    pc->ST = 11;
    pc->DX = 12;
    pc->IQ = 13;
    pc->HT = 9;
    const LevelBonusExpression expression(*pc);
    // A condition compares two sides, each an attribute or an integer, with >=, >, <>, <=, = or <.
    // Spaces are allowed and either side may hold the integer. An unknown name such as X reads as
    // 0, so "X>=0" holds. A bare attribute or empty text is false.
    const TextCase<bool> conditions[] = {
        {"IQ>=13", true}, {"IQ>13", false}, {"IQ<>13", false}, {"IQ <> 12", true}, {"DX<=12", true},
        {"HT=9", true},   {"ST<12", true},  {"ST", false},     {"X>=0", true},     {"IQ>=14", false},
        {"12=DX", true},  {"-1<ST", true},  {"", false},
    };
    forEachCase(conditions, [&](const TextCase<bool>& c) { EXPECT_EQ(expression.Condition(c.text), c.expected); });
    // A single term is an integer or an attribute, and an unknown or empty term gives 0. There is
    // no operator precedence: "10-2*3" gives 10 and "2*3+1" gives 1. "-IQ/2" and division by zero
    // both give 0.
    const TextCase<long long> expressions[] = {
        {"IQ-10", 3}, {"-5", -5}, {"-5-3", -8}, {"DX+2", 14}, {"ST*2", 22},   {"IQ/2", 6},  {"-IQ/2", 0},
        {"IQ/0", 0},  {" 5 ", 5}, {"X", 0},     {"", 0},      {"10-2*3", 10}, {"2*3+1", 1},
    };
    forEachCase(expressions,
                [&](const TextCase<long long>& c) { EXPECT_EQ(expression.Expression(c.text), c.expected); });
}

} // namespace skill_modifier_rules_test
