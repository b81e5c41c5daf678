// The damage tables at their edges and the location groups of Covers texts.
#include "CaseTable.h"
#include "QStringPrinting.h"
#include "model/CoveredLocations.h"
#include "model/DamageTables.h"

#include <gtest/gtest.h>

namespace {

// One row of the strength table: an ST value and the thrust and swing texts expected for it.
struct DamageCase {
    int st;
    QString thrust;
    QString swing;
};

} // namespace

TEST(DamageTables, ThrustAndSwingAtTheEdgesOfEveryRow) {
    // ST values sit on either side of the points where the dice or adds change, such as 12/13,
    // 16/17 and 49/50, with 0 and 100 as the outer ends. Some expected texts are written with
    // "d+0" and are normalized before the comparison.
    const DamageCase cases[] = {
        {0, "1d-10", "1d-10"}, {6, "1d-4", "1d-4"},     {7, "1d-3", "1d-3"},  {10, "1d-2", "1d"},
        {12, "1d-1", "1d+2"},  {13, "1d", "2d-1"},      {16, "1d+1", "2d+2"}, {17, "1d+2", "3d-1"},
        {18, "1d+2", "3d"},    {19, "2d-1", "3d+1"},    {20, "2d-1", "3d+2"}, {21, "2d", "4d-1"},
        {24, "2d+1", "4d+2"},  {25, "2d+2", "5d-1"},    {26, "2d+2", "5d"},   {27, "3d-1", "5d+1"},
        {30, "3d", "5d+4"},    {31, "3d+1", "6d-1"},    {34, "3d+2", "6d"},   {35, "4d-1", "6d+1"},
        {38, "4d", "6d+2"},    {39, "4d+1", "7d-1"},    {44, "4d+3", "7d+1"}, {45, "5d", "7d+2"},
        {49, "5d+2", "7d+4"},  {50, "5d+2", "8d-1"},    {54, "5d+4", "8d+1"}, {55, "6d", "8d+2"},
        {59, "6d+2", "8d+4"},  {60, "7d+1", "9d"},      {69, "7d+6", "9d+5"}, {70, "8d", "10d+0"},
        {75, "8d+3", "10d+3"}, {100, "11d+0", "13d+0"},
    };
    forEachCase(cases, [](const DamageCase& c) {
        SCOPED_TRACE(c.st);
        // A zero add is shown as bare dice, so "10d+0" for ST 70 is expected as "10d".
        const QString expectedSwing = QString(c.swing).replace("d+0", "d");
        const QString expectedThrust = QString(c.thrust).replace("d+0", "d");
        EXPECT_EQ(DamageTables::Text(DamageTables::Thrust(c.st)), expectedThrust);
        EXPECT_EQ(DamageTables::Text(DamageTables::Swing(c.st)), expectedSwing);
    });
}

// Text takes the dice first and the adds second. A negative add brings its own minus sign, and
// zero adds print nothing after the d.
TEST(DamageTables, TextShowsTheSignOfTheAddsOnlyWhenThereAreAny) {
    EXPECT_EQ(DamageTables::Text({2, 3}), "2d+3");
    EXPECT_EQ(DamageTables::Text({2, -3}), "2d-3");
    EXPECT_EQ(DamageTables::Text({2, 0}), "2d");
}

namespace {

// Maps a location group numbered from 1 to its bit in the mask that Groups returns. For example,
// g(1) is 1 and g(3) is 1 << 2 = 4.
constexpr unsigned g(int group) {
    return 1u << (group - 1);
}

} // namespace

TEST(CoveredLocations, GroupsOfNumbersRangesAndOddTexts) {
    // Blank or all-space text counts as group 2. A range spanning groups sets each of them, so 4-6
    // sets groups 1 and 3. A reversed range gives 0. Spaces around numbers and dashes are
    // accepted. Unreadable parts such as x, 9-y and -5 are skipped while the readable 7 still
    // gives group 5.
    const TextCase<unsigned> cases[] = {
        {"", g(2)},
        {"   ", g(2)},
        {"3-4", g(1)},
        {"5", g(1)},
        {"9, 10, 11", g(2)},
        {"17-18", g(2)},
        {"6", g(3)},
        {"8", g(3)},
        {"12", g(4)},
        {"13-14", g(4)},
        {"7", g(5)},
        {"15-16", g(6)},
        {"3-4, 5, 6, 7, 8, 9, 10, 11, 12, 13-14, 15-16, 17-18", g(1) | g(2) | g(3) | g(4) | g(5) | g(6)},
        {"1-2000000000", g(1) | g(2) | g(3) | g(4) | g(5) | g(6)},
        {" 9 - 11 ", g(2)},
        {"10-9", 0},
        {"2, 19", 0},
        {"1-2, 18-30", 0},
        {"x, 9-y, -5, 7", g(5)},
        {"4-6", g(1) | g(3)},
    };
    // Each text is checked on its own; the mask must match exactly, not just contain the expected
    // groups.
    forEachCase(cases, [](const TextCase<unsigned>& c) { EXPECT_EQ(CoveredLocations::Groups(c.text), c.expected); });
}
