#include "CaseTable.h"
#include "CharacterFixture.h"

#include "model/EvaluationError.h"
#include "model/TQIROInterpreter.h"

namespace tqiro_interpreter_test {

using namespace FixtureCatalog;

constexpr int kKarate = 41;
constexpr int kStaff = 42;
constexpr int kJudo = 43;
constexpr int kShield = 44;
constexpr int kBuckler = 45;
constexpr int kCloak = 46;
constexpr int kLongSword = 47; // a name with quotes and a backslash

// A character with ST 12, DX 14, HT 11, IQ 9 and the skills Karate 13 (cost 4), Brawling 10 (cost 2.5) and Guns/TL
// 11, against the catalog of the character fixture plus a few parry and shield skills. The setting is opened again
// after the skills are in, so that the installed group "Parry_2_3" holds Staff and Karate. The group "Ranged" holds
// Guns/TL and Brawling.
class GameFunctions : public CharacterFixture {
protected:
    void SetUp() override {
        CharacterFixture::SetUp();
        insertRows("skills", {"Code", "Name", "CategoryCode", "Type"},
                   {{kKarate, "Karate", 1, "PH"},
                    {kStaff, "Staff", 1, "PA"},
                    {kJudo, "Judo", 1, "PH"},
                    {kShield, "Shield", 1, "PE"},
                    {kBuckler, "Buckler", 1, "PE"},
                    {kCloak, "Cloak", 1, "PE"},
                    {kLongSword, "Sword \"Long\" \\ Two-handed", 1, "PA"}});
        insertRows("skillgroups", {"Code", "Description"}, {{90, "Ranged"}});
        insertRows("skillgroupsitems", {"GroupCode", "SkillCode"}, {{90, kGuns}, {90, kBrawling}});
        exec("DELETE FROM \"skillgroups\" WHERE \"Description\" = ?", {"Parry_2_3"});
        dm.reset();
        dm = std::make_unique<TDM1>();
        ASSERT_FALSE(dm->DatabaseOpenFailed);

        pc = newCharacter();
        pc->ST = 12;
        pc->DX = 14;
        pc->HT = 11;
        pc->IQ = 9;
        addSkill(kKarate, 13)->Cost = 4;
        addSkill(kBrawling, 10)->Cost = 2.5;
        addSkill(kGuns, 11);
    }

    void TearDown() override {
        pc.reset();
        CharacterFixture::TearDown();
    }

    TAbility* addSkill(int code, int level) const {
        return pc->Skills.Items(pc->Skills.Add({.code = QString::number(code), .level = level}));
    }

    QString errorOf(const QString& text) const {
        TQIROInterpreter interpreter(*pc);
        try {
            interpreter.Evaluate(text);
        } catch (const EvaluationError& error) {
            return error.message();
        }
        return QStringLiteral("<no error>");
    }

    std::unique_ptr<TPC> pc;
};

TEST_F(GameFunctions, GiveTheirValuesForTheCharacter) {
    const TextCase<double> cases[] = {
        {"MAX(3, 7)", 7},
        {"Max(7, 3)", 7},
        {"max(-1, -2)", -1},
        {"MIN(3, 7)", 3},
        {"Min(-1, -2)", -2},
        {"EQUAL(2, 4/2)", 1},
        {"Equal(2, 3)", 0},
        {"LT(1, 2)", 1},
        {"LT(2, 2)", 0},
        {"LE(2, 2)", 1},
        {"LE(3, 2)", 0},
        {"GT(3, 2)", 1},
        {"GT(2, 2)", 0},
        {"GE(2, 2)", 1},
        {"GE(1, 2)", 0},
        {"IIF(1, 10, 20)", 10},
        {"IIF(0, 10, 20)", 20},
        {"IIF(-0.5, 10, 20)", 10},
        {"IIF(GT(DX, ST), DX, ST)", 14},
        {"POWER(2, 10)", 1024},
        {"Power(4, 0.5)", 2},
        {"POWER(2, -1)", 0.5},
        {"ROUNDDOWN(2.7)", 2},
        {"RoundDown(-2.5)", -2},
        {"ROUNDUP(2.5)", 3},
        {"RoundUp(-2.5)", -2},
        {"ROUNDUP(2.4)", 2},
        {"2 * MAX(1, 2) + MIN(3, 4)", 7},
        // Arguments beyond those a function reads are left alone.
        {"MAX(1, 2, 3)", 2},
        // The attributes are variables, matched without case.
        {"ST", 12},
        {"dx", 14},
        {"Ht*2", 22},
        {"IQ-ST", -3},
        // The character's skills, by name without case and with or without "/TL".
        {"HASSKILL(\"Karate\")", 1},
        {"HasSkill(\"karate\")", 1},
        {"HasSkill(\"Judo\")", 0},
        {"HasSkill(\"No Such Skill\")", 0},
        {"HasSkill(\"Guns\")", 1},
        {"HasSkill(\"Guns/TL\")", 1},
        {"SKILLLEVEL(\"Karate\")", 13},
        {"SkillLevel(\"GUNS\")", 11},
        {"SkillLevel(\"Judo\")", 0},
        {"SkillLevel(\"Karate\") - DX", -1},
        {"SKILLCOST(\"Karate\")", 4},
        {"SkillCost(\"Brawling\")", 2.5},
        {"SkillCost(\"Judo\")", 0},
        // Catalog groups by description without case; members with or without "/TL" on either side.
        {"SKILLINGROUP(\"Karate\", \"Parry_2_3\")", 1},
        {"SkillInGroup(\"staff\", \"PARRY_2_3\")", 1},
        {"SkillInGroup(\"Judo\", \"Parry_2_3\")", 0},
        {"SkillInGroup(\"Karate\", \"No Such Group\")", 0},
        {"SkillInGroup(\"Guns\", \"Ranged\")", 1},
        {"SkillInGroup(\"guns/tl\", \"Ranged\")", 1},
        {"SkillInGroup(\"Brawling/TL\", \"Ranged\")", 1},
        {"SkillInGroup(\"Brawl\", \"Ranged\")", 0},
        {"SkillInGroup(\"Karate\", \"Ranged\")", 0},
    };
    forEachCase(cases, [this](const TextCase<double>& c) {
        TQIROInterpreter interpreter(*pc);
        EXPECT_DOUBLE_EQ(interpreter.Evaluate(c.text), c.expected);
    });
}

// Every numeric argument is read again as a formula of its own: a string counts as its value with the variables,
// and a value handed over as text reads back exactly, however small or large.
TEST_F(GameFunctions, NumericArgumentsAreEvaluatedAgain) {
    const TextCase<double> cases[] = {
        {"MAX(\"ST*2\", 1)", 24},      {"IIF(\"DX-14\", 5, 6)", 6},
        {"ROUNDUP(\"IQ/2\")", 5},      {"MAX(0.0000001*1, 0)", 1e-7},
        {"MIN(0.0000001*3, 1)", 3e-7}, {"MAX(POWER(10, 21), 1)", 1e21},
        {"MAX(1/3, 0)", 1.0 / 3},      {"IIF(EQUAL(POWER(2, 0.5), POWER(2, 0.5)), 1, 0)", 1},
    };
    forEachCase(cases, [this](const TextCase<double>& c) {
        TQIROInterpreter interpreter(*pc);
        EXPECT_EQ(interpreter.Evaluate(c.text), c.expected);
    });
}

TEST_F(GameFunctions, ErrorsNameTheFunctionOrPassThrough) {
    const TextCase<QString> cases[] = {
        {"FOO(1)", "Unknown function: FOO"},
        {"foo(1) + 1", "Unknown function: Foo"},
        {"HasSkil(\"Karate\")", "Unknown function: HasSkil"},
        {"MAX(1)", "Function MAX needs 2 arguments but was given 1"},
        {"Min()", "Function Min needs 2 arguments but was given 0"},
        {"IIF(1, 2)", "Function IIF needs 3 arguments but was given 2"},
        {"roundUp()", "Function RoundUp needs 1 argument but was given 0"},
        {"SkillInGroup(\"Karate\")", "Function SkillInGroup needs 2 arguments but was given 1"},
        {"HASSKILL()", "Function HASSKILL needs 1 argument but was given 0"},
        {"SKILLLEVEL()", "Function SKILLLEVEL needs 1 argument but was given 0"},
        {"SKILLCOST()", "Function SKILLCOST needs 1 argument but was given 0"},
        // An argument is evaluated again without functions.
        {"MAX(\"SkillLevel(1)\", 1)", "No functions defined!"},
        {"MAX(1, 2", "Missing closing bracket(s)"},
        {"IIF(1, 2, 3) 4", "Missing operator?"},
    };
    forEachCase(cases, [this](const TextCase<QString>& c) { EXPECT_EQ(errorOf(c.text), c.expected); });
}

TEST_F(GameFunctions, AStringArgumentThatIsNoFormulaRaisesItsErrorAndLeavesTheInterpreterReady) {
    TQIROInterpreter interpreter(*pc);
    try {
        interpreter.Evaluate(QStringLiteral("MAX(\"1.2.3\", 1)"));
        ADD_FAILURE() << "no error";
    } catch (const EvaluationError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Invalid float at 4"));
    }
    EXPECT_EQ(interpreter.Evaluate(QStringLiteral("1+1")), 2);
}

// The attributes are read at every evaluation, not when the interpreter is made.
TEST_F(GameFunctions, AttributesAreReadAtEachEvaluation) {
    TQIROInterpreter interpreter(*pc);
    EXPECT_EQ(interpreter.Evaluate(QStringLiteral("ST+DX+HT+IQ")), 46);
    pc->ST = 15;
    pc->IQ = 13;
    EXPECT_EQ(interpreter.Evaluate(QStringLiteral("ST+DX+HT+IQ")), 53);
    EXPECT_EQ(interpreter.GetVariable(QStringLiteral("st")), 15);
}

TEST_F(GameFunctions, ParrySkillIsPutInAsAStringEverywhere) {
    pc->ParrySkill = QStringLiteral("Karate");
    TQIROInterpreter interpreter(*pc);
    QStringList lines;
    EXPECT_DOUBLE_EQ(
        interpreter.EvaluateTraced(QStringLiteral("IIF(SkillInGroup(PARRY_SKILL, \"Parry_2_3\"), "
                                                  "SkillLevel(parry_skill)*2/3, SkillLevel(Parry_Skill)/2)"),
                                   lines),
        13.0 * 2 / 3);
    EXPECT_EQ(lines.filter(QStringLiteral("Karate\tttString\t")).size(), 3);
    EXPECT_TRUE(lines.filter(QStringLiteral("PARRY_SKILL"), Qt::CaseInsensitive).isEmpty());

    // Without a parry skill the name stays a variable, which counts 0.
    pc->ParrySkill.clear();
    lines.clear();
    EXPECT_EQ(interpreter.EvaluateTraced(QStringLiteral("SkillLevel(PARRY_SKILL) + PARRY_SKILL + 1"), lines), 1);
    EXPECT_EQ(lines.filter(QStringLiteral("PARRY_SKILL\tttVarName\t")).size(), 2);
}

TEST_F(GameFunctions, ParrySkillWithQuotesAndBackslashReadsBackWhole) {
    addSkill(kLongSword, 15);
    pc->ParrySkill = QStringLiteral("Sword \"Long\" \\ Two-handed");
    TQIROInterpreter interpreter(*pc);
    EXPECT_EQ(interpreter.Evaluate(QStringLiteral("SkillLevel(PARRY_SKILL) + HasSkill(PARRY_SKILL)")), 16);
}

// The Block and Parry formulas as the opening of the setting installs them.
TEST_F(GameFunctions, InstalledBlockTakesTheFirstShieldSkillOrDexterity) {
    const QString block = dm->GetUserValueFormula(QStringLiteral("Block"));
    ASSERT_FALSE(block.trimmed().isEmpty());
    struct Case {
        QList<std::pair<int, int>> skills; // code, level
        double block;
    };
    const QList<Case> cases{
        {{{kShield, 14}, {kCloak, 11}}, 7},
        {{{kCloak, 11}, {kBuckler, 12}}, 6},
        {{{kCloak, 11}}, 5.5},
        {{}, 5}, // DX 14 - 4, halved
    };
    for (const Case& c : cases) {
        pc = newCharacter();
        pc->DX = 14;
        for (const auto& [code, level] : c.skills)
            addSkill(code, level);
        TQIROInterpreter interpreter(*pc);
        EXPECT_DOUBLE_EQ(interpreter.Evaluate(block), c.block);
    }
}

TEST_F(GameFunctions, InstalledParryIsTwoThirdsForTheGroupsSkillsAndHalfOtherwise) {
    const QString parry = dm->GetUserValueFormula(QStringLiteral("Parry"));
    ASSERT_FALSE(parry.trimmed().isEmpty());
    addSkill(kStaff, 12);
    addSkill(kJudo, 13);
    const QList<std::pair<QString, double>> cases{{"Karate", 13.0 * 2 / 3}, {"staff", 8},   {"Judo", 6.5},
                                                  {"Brawling", 5},          {"Fencing", 0}, {"", 0}};
    for (const auto& [parrySkill, value] : cases) {
        pc->ParrySkill = parrySkill;
        TQIROInterpreter interpreter(*pc);
        EXPECT_DOUBLE_EQ(interpreter.Evaluate(parry), value) << parrySkill.toStdString();
    }
}

// Calls nested thousands deep give their value (each MAX its argument against the attribute below).
TEST_F(GameFunctions, DeeplyNestedCallsGiveTheirValue) {
    const int depth = 3000;
    QString text;
    for (int i = 0; i < depth; ++i)
        text += QStringLiteral("MAX(IQ,");
    text += QStringLiteral("ST+1") + QString(depth, u')');
    TQIROInterpreter interpreter(*pc);
    EXPECT_DOUBLE_EQ(interpreter.Evaluate(text), 13);
    EXPECT_DOUBLE_EQ(interpreter.Evaluate(QStringLiteral("MIN(") + text + QStringLiteral(",DX)")), 13);
}

TEST_F(GameFunctions, AnUnknownFunctionOfAnyLengthIsNamedInAShortMessage) {
    const QString name = QString(3000, u'F');
    EXPECT_EQ(errorOf(name + QStringLiteral("(1)")), "Unknown function: " + QString(80, u'F') + "...");
}

} // namespace tqiro_interpreter_test
