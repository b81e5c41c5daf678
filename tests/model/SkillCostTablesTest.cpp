/*
 * Checks the skill cost tables and the parsing of skill type codes. The first test is table
 * driven. Each row holds a pointer to one of the three table functions, a level and a difficulty
 * letter, and one loop calls that function and compares the result with float equality. Separate
 * tests cover the super power table and levels far outside every table. The last test checks that
 * a `SkillType` built from a type string reports the expected kind, controlling attribute and
 * difficulty.
 */
#include "model/SkillCostTables.h"
#include "model/SkillType.h"

#include "CaseTable.h"

#include <gtest/gtest.h>

namespace {

// A row of the cost table test. Because it holds a function pointer, rows for Mental, Physical and
// Maneuver can share one loop. The difficulty is kept as a plain char and turned into a `QChar`
// only when the table is called.
struct TableCase {
    float (*table)(long long, QChar);
    long long level;
    char difficulty;
    float expected;
};

// Worked examples of the rule past the last row: mental H at +5 costs 14, so +8 costs 14 + 3 × 2 =
// 20; mental V at +5 costs 28, so +7 costs 28 + 2 × 4 = 36; physical H goes from 40 at +5 to 48 at
// +6. A letter that a table does not list gives 0: P for mental, and V for physical and for
// maneuvers.
TEST(SkillCostTables, MentalPhysicalAndManeuverCostsAtTheEdgesAndBeyond) {
    const auto mental = &SkillCostTables::Mental;
    const auto physical = &SkillCostTables::Physical;
    const auto maneuver = &SkillCostTables::Maneuver;
    const TableCase cases[] = {
        // Mental: rows -4 .. +5, 0 below, +2 (V: +4) per level beyond.
        {mental, -5, 'V', 0},
        {mental, -4, 'V', 0.5f},
        {mental, -4, 'H', 0},
        {mental, -3, 'H', 0.5f},
        {mental, -2, 'A', 0.5f},
        {mental, -1, 'E', 0.5f},
        {mental, 0, 'E', 1},
        {mental, 2, 'A', 6},
        {mental, 5, 'E', 10},
        {mental, 5, 'H', 14},
        {mental, 5, 'V', 28},
        {mental, 6, 'A', 14},
        {mental, 8, 'H', 20},
        {mental, 7, 'V', 36},
        {mental, 0, 'P', 0},
        // Physical: rows -3 .. +5, 0 below, +8 per level beyond; no very hard.
        {physical, -4, 'H', 0},
        {physical, -3, 'H', 0.5f},
        {physical, -3, 'A', 0},
        {physical, -2, 'A', 0.5f},
        {physical, -1, 'E', 0.5f},
        {physical, 1, 'H', 8},
        {physical, 3, 'E', 8},
        {physical, 4, 'A', 24},
        {physical, 5, 'E', 24},
        {physical, 5, 'H', 40},
        {physical, 6, 'H', 48},
        {physical, 7, 'A', 48},
        {physical, 2, 'V', 0},
        // Maneuvers: 1 .. 4 levels above the default, then E +1, A and H +2 per level.
        {maneuver, 0, 'H', 0},
        {maneuver, -3, 'A', 0},
        {maneuver, 1, 'A', 0.5f},
        {maneuver, 1, 'H', 1},
        {maneuver, 2, 'H', 2},
        {maneuver, 4, 'E', 3},
        {maneuver, 4, 'A', 4},
        {maneuver, 6, 'E', 5},
        {maneuver, 6, 'A', 8},
        {maneuver, 5, 'H', 8},
        {maneuver, 3, 'V', 0},
    };
    for (const TableCase& c : cases) {
        // The trace puts the level and letter into any failure message, so the failing row can be
        // found among the forty or so that share this loop.
        SCOPED_TRACE(testing::Message() << "level " << c.level << " difficulty " << c.difficulty);
        EXPECT_FLOAT_EQ(c.table(c.level, QChar(c.difficulty)), c.expected);
    }
}

// Costs run from 0.5 at -4 to 36 at +7 and then rise by 4 per level, so 8 gives 40 and 10 gives
// 48. Anything below -4 costs 0.
TEST(SkillCostTables, SuperPowerCostsRunFromMinusFourToSevenAndOnByFour) {
    const std::pair<long long, float> cases[] = {{-5, 0}, {-4, 0.5f}, {-1, 4}, {0, 8},
                                                 {3, 20}, {7, 36},    {8, 40}, {10, 48}};
    for (const auto& [level, expected] : cases) {
        SCOPED_TRACE(level);
        EXPECT_FLOAT_EQ(SkillCostTables::SuperPower(level), expected);
    }
}

TEST(SkillCostTables, LevelsFarBeyondTheTablesDoNotOverflow) {
    // 2,000,000,005 is 2,000,000,000 levels past row +5, so the cost is 24 plus 8 for each of
    // those levels. The count of extra levels is larger than a 32-bit int can hold, so the
    // arithmetic has to stay wide. The second check uses a level far below the table, which gives
    // 0.
    EXPECT_FLOAT_EQ(SkillCostTables::Physical(2'000'000'005LL, 'E'), 24.0f + 8.0f * 2'000'000'000.0f);
    EXPECT_FLOAT_EQ(SkillCostTables::Mental(-4'000'000'000LL, 'V'), 0);
}

struct TypeCase {
    QString text;
    SkillType::Kind kind;
    SkillType::Attribute attribute;
    QChar difficulty;
};

TEST(SkillType, TypeCodesGiveKindControllingAttributeAndDifficulty) {
    using K = SkillType::Kind;
    using A = SkillType::Attribute;
    const TypeCase cases[] = {
        {"MA", K::Mental, A::IQ, u'A'},
        {" IH ", K::Mental, A::HT, u'H'},
        {"JE", K::Mental, A::ST, u'E'},
        {"MV", K::Mental, A::IQ, u'V'},
        {"SA", K::Physical, A::ST, u'A'},
        {"HH", K::Physical, A::HT, u'H'},
        {"PE", K::Physical, A::DX, u'E'},
        {"XA", K::Physical, A::DX, u'A'},
        {"M", K::MentalSuperPower, A::IQ, QChar()},
        {"P", K::PhysicalSuperPower, A::DX, QChar()},
        {"A", K::Maneuver, A::None, u'A'},
        {"E", K::Maneuver, A::None, u'E'},
        {"H", K::Maneuver, A::None, u'H'},
        {"", K::Unknown, A::None, QChar()},
        {"V", K::Unknown, A::None, QChar()},
        {"m", K::Unknown, A::None, QChar()},
    };
    forEachCase(cases, [](const TypeCase& c) {
        const SkillType type(c.text);
        EXPECT_EQ(type.kind(), c.kind);
        EXPECT_EQ(type.attribute(), c.attribute);
        EXPECT_EQ(type.difficulty(), c.difficulty);
    });
}

} // namespace
