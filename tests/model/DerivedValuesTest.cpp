// Speed, move, dodge, swim, fatigue, will, hit points, the senses, damage, kick and the level texts of a character,
// with and without user values that override them, and their annotation lines.
#include "CaseTable.h"
#include "DerivedValuesFixture.h"
#include "PinnedLocale.h"
#include "QStringPrinting.h"
#include "datastore/catalog/TSkill.h"

using namespace DerivedCatalog;

namespace {

// Attributes, a Running level, a carried load and user values, with the speed, move and dodge
// expected.
struct MovementCase {
    int dx;
    int ht;
    int running;    // level of Running, 0 for none
    double carried; // weight of rocks in use (ST 10)
    QStringList userValues;
    float speed;
    int move;
    int dodge;
};

} // namespace

TEST_F(DerivedValuesFixture, SpeedMoveAndDodgeFromAttributesRunningEncumbranceAndOverrides) {
    // ST 10, DX 12 and HT 10 give a speed of (12 + 10) / 4 = 5.5; DX 13 and HT 12 give 6.25. Move
    // is speed truncated, plus 1 with Running 8, and dodge is speed truncated. A load of 21 lowers
    // both by one and 61 by three. A replaced speed carries into move and dodge, and in these rows
    // a Move value also becomes the dodge. Unreadable values are ignored, and of two Move values
    // the first wins.
    const MovementCase cases[] = {
        {12, 10, 0, 0, {}, 5.5f, 5, 5},
        {12, 10, 8, 0, {}, 5.5f, 6, 5},
        {13, 12, 0, 0, {}, 6.25f, 6, 6},
        {12, 10, 8, 20, {}, 5.5f, 6, 5},
        {12, 10, 8, 21, {}, 5.5f, 5, 4},
        {12, 10, 0, 61, {}, 5.5f, 2, 2},
        {12, 10, 0, 0, {"Speed=6.5"}, 6.5f, 6, 6},
        {12, 10, 0, 0, {"speed= 7 "}, 7.0f, 7, 7},
        {12, 10, 8, 0, {"Move=7"}, 5.5f, 7, 7},
        {12, 10, 0, 0, {"Dodge=9"}, 5.5f, 5, 9},
        {12, 10, 0, 0, {"Speed=fast", "Move=6.5", "Dodge="}, 5.5f, 5, 5},
        {12, 10, 0, 0, {"Other=1", "Move=3", "Move=4"}, 5.5f, 3, 3},
    };
    forEachCase(cases, [&](const MovementCase& c) {
        pc->Clear();
        setAttributes(10, c.dx, 10, c.ht);
        if (c.running > 0)
            addSkill(kRunning, c.running);
        if (c.carried > 0)
            addPossession(kRock, true, true, c.carried);
        pc->UserValues = c.userValues;
        // FLOAT_EQ because Speed returns a float.
        EXPECT_FLOAT_EQ(pc->Speed(), c.speed);
        EXPECT_EQ(pc->Move(), c.move);
        EXPECT_EQ(pc->Dodge(), c.dodge);
    });
    EXPECT_TRUE(services.messages().isEmpty());
}

TEST_F(DerivedValuesFixture, SpeedOverrideReadsDotDecimalsUnderACommaLocale) {
    // User values are read with a dot under a German locale too. "6,5" is not read and falls back
    // to the computed speed of 5.
    PinnedLocale locale("de_DE");
    pc->UserValues = {"Speed=6.5", "Fatigue=11.5"};
    EXPECT_FLOAT_EQ(pc->Speed(), 6.5f);
    EXPECT_FLOAT_EQ(pc->Fatigue(), 11.5f);
    pc->UserValues = {"Speed=6,5"};
    EXPECT_FLOAT_EQ(pc->Speed(), 5.0f);
}

TEST_F(DerivedValuesFixture, MoveAndDodgeAddOnlyTheirOwnLineAndRestoreAnnotate) {
    setAttributes(10, 12, 10, 10);
    addSkill(kRunning, 8);
    pc->Annotate = true;
    EXPECT_EQ(pc->Move(), 6);
    EXPECT_EQ(pc->Dodge(), 5);
    EXPECT_FLOAT_EQ(pc->Speed(), 5.5f);
    EXPECT_TRUE(pc->Annotate);
    // Move and Dodge each add only their own line, with no Speed line although both depend on
    // speed, and Annotate is set again afterwards. Speed called directly adds its own line.
    EXPECT_EQ(pc->Breakdown, QStringList({"Move=6", "Dodge=5", "Speed=5.5"}));

    pc->Breakdown.clear();
    pc->UserValues = {"Move=7", "Speed=6.5", "Dodge=8"};
    pc->Move();
    pc->Speed();
    pc->Dodge();
    EXPECT_EQ(pc->Breakdown, QStringList({"Move=7 (using custom user value)", "Speed=6.5 (using custom user value)",
                                          "Dodge=8 (using custom user value)"}));

    pc->Annotate = false;
    pc->Breakdown.clear();
    pc->Move();
    EXPECT_FALSE(pc->Annotate);
    // With Annotate off nothing is written, and Move does not switch Annotate on.
    EXPECT_TRUE(pc->Breakdown.isEmpty());
}

namespace {

struct SwimCase {
    int st;
    int dx;
    int swimming; // 0 for none
    QStringList userValues;
    int swim;
};

} // namespace

TEST_F(DerivedValuesFixture, SwimFromTheSwimmingSkillOrStrengthAndDexterity) {
    // Without Swimming, ST 10 and DX 12 give 0, ST 30 gives 2 and DX 34 gives 3. Any Swimming
    // skill replaces the attribute rule, so level 9 gives 0 even at ST and DX 40. An unreadable
    // Swim value is ignored.
    const SwimCase cases[] = {
        {10, 12, 0, {}, 0}, {30, 10, 0, {}, 2},         {10, 34, 0, {}, 3},         {10, 10, 14, {}, 1},
        {40, 40, 9, {}, 0}, {10, 10, 0, {"Swim=3"}, 3}, {10, 10, 0, {"Swim=x"}, 0},
    };
    forEachCase(cases, [&](const SwimCase& c) {
        pc->Clear();
        setAttributes(c.st, c.dx, 10, 10);
        if (c.swimming > 0)
            addSkill(kSwimming, c.swimming);
        pc->UserValues = c.userValues;
        EXPECT_EQ(pc->Swim(), c.swim);
    });
}

namespace {

struct BaseValueCase {
    int fatigueAttribute;
    int fatigueModifier;
    int willAttribute;
    int willModifier;
    int hitPointsAttribute;
    int hitPointsModifier;
    QStringList userValues;
    float fatigue;
    int will;
    int hitPoints;
};

} // namespace

TEST_F(DerivedValuesFixture, FatigueWillAndHitPointsFromTheChosenAttributes) {
    // ST 11, DX 12, IQ 13, HT 14.
    const BaseValueCase cases[] = {
        {0, 0, 2, 0, 3, 0, {}, 11, 13, 14},
        {3, 2, 1, -1, 0, 5, {}, 16, 11, 16},
        {9, 0, -1, 4, 4, 0, {}, 0, 4, 0},
        {0, 0, 2, 0, 3, 0, {"Fatigue=12.5", "Will=15", "Hit Points=20"}, 12.5f, 15, 20},
        {0, 0, 2, 0, 3, 0, {"Fatigue=a", "Will=1.5", "hit points=-3"}, 11, 13, -3},
    };
    forEachCase(cases, [&](const BaseValueCase& c) {
        ModelPreferences preferences;
        preferences.FatigueAttribute = c.fatigueAttribute;
        preferences.FatigueModifier = c.fatigueModifier;
        preferences.WillAttribute = c.willAttribute;
        preferences.WillModifier = c.willModifier;
        preferences.HitPointsAttribute = c.hitPointsAttribute;
        preferences.HitPointsModifier = c.hitPointsModifier;
        pc->SetPreferences(preferences);
        setAttributes(11, 12, 13, 14);
        pc->UserValues = c.userValues;
        EXPECT_FLOAT_EQ(pc->Fatigue(), c.fatigue);
        EXPECT_EQ(pc->Will(), c.will);
        EXPECT_EQ(pc->HitPoints(), c.hitPoints);
    });
}

TEST_F(DerivedValuesFixture, BaseValuesNameTheirAttributeInTheBreakdown) {
    ModelPreferences preferences;
    // 7 names no attribute, so the breakdown writes "<unknown: 7>" and Will is only the modifier
    // 1.
    preferences.WillAttribute = 7;
    preferences.WillModifier = 1;
    preferences.HitPointsModifier = -2;
    pc->SetPreferences(preferences);
    setAttributes(11, 12, 13, 14);
    pc->UserValues = {"Hearing=15"};
    pc->Annotate = true;
    pc->Fatigue();
    pc->Will();
    pc->HitPoints();
    pc->Hearing();
    pc->Vision();
    // Each computed base value gets its base line before its value line. Vision has no user value
    // and is IQ 13.
    EXPECT_EQ(pc->Breakdown, QStringList({"(Base Fatigue using ST and modifier: 0 = 11)", "Fatigue=11",
                                          "(Base Will using <unknown: 7> and modifier: 1 = 1)", "Will=1",
                                          "(Base Hit Points using HT and modifier: -2 = 12)", "Hit Points=12",
                                          "Hearing=15 (using custom user value)", "Vision=13"}));
}

TEST_F(DerivedValuesFixture, SensesAreIntelligenceUnlessAUserValueReplacesThem) {
    setAttributes(10, 10, 13, 10);
    // Smelling 14.5 is not a whole number and is ignored. Each sense reads only a user value with
    // its own name.
    pc->UserValues = {"Vision=14", "Smelling=14.5", "Perception=9"};
    EXPECT_EQ(pc->Hearing(), 13);
    EXPECT_EQ(pc->Vision(), 14);
    EXPECT_EQ(pc->Smelling(), 13);
    EXPECT_EQ(pc->Tasting(), 13);
    EXPECT_EQ(pc->Perception(), 9);
}

TEST_F(DerivedValuesFixture, NamedModifiersOfAdvantagesAdjustTheComputedValuesButNotTheOverrides) {
    setAttributes(10, 12, 13, 10);
    addAdvantage(kReflexes);
    EXPECT_FLOAT_EQ(pc->Speed(), 6.5f);
    EXPECT_EQ(pc->Move(), 7);  // 6.5 truncated + 1
    EXPECT_EQ(pc->Dodge(), 7); // speed 6.5 truncated + 1
    EXPECT_EQ(pc->Swim(), 2);  // 2 + 8 / 10 truncated
    // Fatigue+2 applies to ST 10, Will-1 to IQ 13, Hit Points+3 to HT 10 and Vision+2 to IQ 13.
    // Hearing has no modifier in Reflexes.
    EXPECT_FLOAT_EQ(pc->Fatigue(), 12);
    EXPECT_EQ(pc->Will(), 12);
    EXPECT_EQ(pc->HitPoints(), 13);
    EXPECT_EQ(pc->Vision(), 15);
    EXPECT_EQ(pc->Hearing(), 13);
    EXPECT_EQ(pc->Block(), 5); // (12 - 4) / 2 + 1
    EXPECT_EQ(pc->Parry(), 8); // 12 / 2 + 2
    // User values are taken as they stand, without the Reflexes modifiers.
    pc->UserValues = {"Speed=5", "Move=4", "Dodge=4", "Block=3", "Parry=3"};
    EXPECT_FLOAT_EQ(pc->Speed(), 5);
    EXPECT_EQ(pc->Move(), 4);
    EXPECT_EQ(pc->Dodge(), 4);
    EXPECT_EQ(pc->Block(), 3);
    EXPECT_EQ(pc->Parry(), 3);
}

TEST_F(DerivedValuesFixture, DamageFollowsStrengthAndCrushDamageIsEmpty) {
    pc->Annotate = true;
    setAttributes(10, 10, 10, 10);
    EXPECT_EQ(pc->ThrustDamage(), "1d-2");
    EXPECT_EQ(pc->SwingDamage(), "1d");
    // At ST 10 crush damage is empty, yet it still gets a "Crush Dmg=" line.
    EXPECT_EQ(pc->CrushDamage(), "");
    pc->ST = 20;
    EXPECT_EQ(pc->ThrustDamage(), "2d-1");
    EXPECT_EQ(pc->SwingDamage(), "3d+2");
    EXPECT_EQ(pc->Breakdown,
              QStringList({"Thrust Dmg=1d-2", "Swing Dmg=1d", "Crush Dmg=", "Thrust Dmg=2d-1", "Swing Dmg=3d+2"}));
}

TEST_F(DerivedValuesFixture, KickIsTheTrimmedUserValue) {
    // Kick comes only from a user value: empty without one, otherwise trimmed, with its name
    // matched in any case.
    EXPECT_EQ(pc->Kick(), "");
    pc->UserValues = {"kick= 1d+1 "};
    EXPECT_EQ(pc->Kick(), "1d+1");
}

namespace {

struct LevelTextCase {
    QString type;
    int level;
    QString text;
};

} // namespace

TEST_F(DerivedValuesFixture, SkillLevelTextAgainstTheControllingAttribute) {
    setAttributes(10, 11, 12, 13); // ST, DX, IQ, HT
    const LevelTextCase cases[] = {
        {"MH", 14, "IQ+2"},  {"M", 12, "IQ"},  {"MV", 9, "IQ-3"},  {"A", 10, "DX-1"}, {"PE", 11, "DX"},
        {"PH", 15, "DX+4"},  {"IV", 13, "HT"}, {"HE", 14, "HT+1"}, {"JV", 7, "ST-3"}, {"SH", 10, "ST"},
        {" PA", 12, "DX+1"}, {"X", 12, ""},    {"", 12, ""},
    };
    forEachCase(cases, [&](const LevelTextCase& c) {
        TAbility entry;
        entry.Level = c.level;
        TSkill skill;
        skill.Type = c.type;
        EXPECT_EQ(pc->SkillLevelText(entry, skill, false), c.text);
        // The bracketed form wraps the text as " [..]", and an empty text stays empty.
        EXPECT_EQ(pc->SkillLevelText(entry, skill, true), c.text.isEmpty() ? QString() : " [" + c.text + "]");
    });
}

TEST_F(DerivedValuesFixture, AttributeTextAddsTheNumberToTheNamedAttribute) {
    setAttributes(10, 12, 0, 9);
    // A named attribute with a signed number gives the sum: DX 12 - 2 = 10 and HT 9 - 10 = -1.
    // Case and surrounding spaces are ignored. With IQ at 0, "IQ+2" comes back unchanged, as does
    // an unknown name such as Guns-2.
    const TextCase<QString> cases[] = {
        {"DX-2", "10"},   {" dx+3 ", "15"},     {"ST", "10"},          {"HT-10", "-1"},
        {"IQ+2", "IQ+2"}, {"Guns-2", "Guns-2"}, {"  hello ", "hello"}, {"", ""},
    };
    forEachCase(cases, [&](const TextCase<QString>& c) { EXPECT_EQ(pc->AttributeText(c.text), c.expected); });
}

TEST_F(DerivedValuesFixture, FormulasOfTheCharacterAndTheirErrors) {
    setAttributes(11, 12, 10, 10);
    // ST 11 * 2 + DX 12 = 34.
    EXPECT_DOUBLE_EQ(pc->EvaluateFormula("ST*2+DX"), 34);
    EXPECT_TRUE(services.messages().isEmpty());

    // Each failing formula gives 0 and exactly one message. Division by zero has its own text, and
    // every other failure quotes the whole formula. The IIF row fails even though its condition
    // picks 3, so the branch not returned is checked too.
    const TextCase<QString> failing[] = {
        {"1/(DX-DX)", "Division by zero"},
        {"Power(0, -1)", "The formula gives no number: Power(0, -1)"},
        {"Power(-1, 0.5)", "The formula gives no number: Power(-1, 0.5)"},
        // Infinity and not-a-number inside a function's arguments, or on the way to a finite result.
        {"MAX(POWER(10,400),1)", "The formula gives no number: MAX(POWER(10,400),1)"},
        {"MAX(POWER(0-1,0.5),5)", "The formula gives no number: MAX(POWER(0-1,0.5),5)"},
        {"MIN(1,POWER(10,400))", "The formula gives no number: MIN(1,POWER(10,400))"},
        {"1/POWER(10,400)", "The formula gives no number: 1/POWER(10,400)"},
        {"IIF(0,POWER(10,400),3)", "The formula gives no number: IIF(0,POWER(10,400),3)"},
        {"POWER(10,300)*POWER(10,300)-1", "The formula gives no number: POWER(10,300)*POWER(10,300)-1"},
    };
    forEachCase(failing, [&](const TextCase<QString>& c) {
        // calls is cleared for each case so that messages holds only this formula's report.
        services.calls.clear();
        EXPECT_EQ(pc->EvaluateFormula(c.text), 0);
        EXPECT_EQ(services.messages(), QStringList{c.expected});
    });
}
