/*
 * Tests AdvDisadQuirkCosts, which fills three integer totals by reference (advantages,
 * disadvantages and quirks) and writes each item's Cost as it goes. The cases cover quirk pricing,
 * sorting entries by the sign of their truncated cost, overflow of a section sum, the race's total
 * with a charge-back for racial entries the character lacks, and in-play charging of
 * UnspentPoints. Each call recomputes the totals from scratch, which the in-play test relies on
 * when it calls again after each change.
 */
#include "CostCatalogFixture.h"

#include <stdexcept>

using namespace CostCatalog;

namespace {

struct Totals {
    qint32 advantages = 0;
    qint32 disadvantages = 0;
    qint32 quirks = 0;
};

// Starts all three totals at zero so that each call reports only its own result.
Totals sectionTotals(TPC& pc) {
    Totals totals;
    pc.AdvDisadQuirkCosts(totals.advantages, totals.disadvantages, totals.quirks);
    return totals;
}

// Both the flag and the value must be set; the flag is what makes the value count.
void setCustomCost(TPC& pc, int index, float cost) {
    pc.AdvDisads.Items(index)->UsesCustomCost = true;
    pc.AdvDisads.Items(index)->CustomCost = cost;
}

} // namespace

// A quirk added with false costs -1 whatever cost was passed (here 5). One added with true keeps
// the given cost, so three plain quirks total -3, and adding 0 and -2 makes -5.
TEST_F(CostCatalogFixture, QuirksCostOneEachUnlessCustom) {
    auto pc = newCharacter();
    for (int i = 0; i < 3; ++i)
        pc->Quirks.Add(0, QStringLiteral("Quirk %1").arg(i), false, 5);
    EXPECT_EQ(sectionTotals(*pc).quirks, -3);
    EXPECT_EQ(pc->Quirks.Items(2)->Cost, -1);

    pc->Quirks.Add(0, "Free", true, 0);
    pc->Quirks.Add(0, "Dear", true, -2);
    EXPECT_EQ(sectionTotals(*pc).quirks, -5);
    EXPECT_EQ(pc->Quirks.Items(3)->Cost, 0);
    EXPECT_EQ(pc->Quirks.Items(4)->Cost, -2);
}

// Truncation happens before the sign is read, so the 7.9 and -2.7 entries count as 7 and -2. That
// gives advantages 10 + 7 = 17 and disadvantages -10 - 2 = -12.
TEST_F(CostCatalogFixture, SectionsSplitByTheSignOfTheTruncatedCosts) {
    auto pc = newCharacter();
    addAdvDisad(*pc, kPlain);                            // 10
    addAdvDisad(*pc, kFlaw);                             // -10
    setCustomCost(*pc, addAdvDisad(*pc, kVictim), 7.9f); // 7
    setCustomCost(*pc, addAdvDisad(*pc, kSmall), -2.7f); // -2
    setCustomCost(*pc, addAdvDisad(*pc, kGiver), 0);     // 0, a disadvantage
    const Totals totals = sectionTotals(*pc);
    EXPECT_EQ(totals.advantages, 17);
    EXPECT_EQ(totals.disadvantages, -12);
    EXPECT_EQ(totals.quirks, 0);
    // A custom cost is kept as given.
    EXPECT_EQ(pc->AdvDisads.Items(2)->Cost, 7.9f);
    // A catalog-priced entry stores its computed cost.
    EXPECT_EQ(pc->AdvDisads.Items(0)->Cost, 10.0f);
}

// Each 2e9 cost fits in a qint32 on its own, but their sum of 4e9 does not, so summing the
// advantages section raises.
TEST_F(CostCatalogFixture, SectionSumsOutsideThe32BitRangeRaise) {
    auto pc = newCharacter();
    setCustomCost(*pc, addAdvDisad(*pc, kPlain), 2e9f);
    setCustomCost(*pc, addAdvDisad(*pc, kSmall), 2e9f);
    qint32 advantages = 0, disadvantages = 0, quirks = 0;
    EXPECT_THROW(pc->AdvDisadQuirkCosts(advantages, disadvantages, quirks), std::overflow_error);
}

// The race's entries sum to 10 + 5 + 10 - 10 - 1 = 14. That total lands in the advantages section
// as one amount, and each matching entry on the character pays only its share beyond the race's.
TEST_F(CostCatalogFixture, RaceTotalAndReadjustmentWithTheBreakdown) {
    auto race = newCharacter();
    addAdvDisad(*race, kPlain);     // 10
    addAdvDisad(*race, kSmall);     // 5
    addAdvDisad(*race, kScaled, 1); // 10
    addAdvDisad(*race, kFlaw);      // -10
    addAdvDisad(*race, kQuirks);    // -1
    const int raceCode = storeRace(*race);

    auto pc = newCharacter();
    attachRace(*pc, raceCode);
    pc->Annotate = true;
    // The description is padded with spaces, and the breakdown shows it as "Plain/Keen".
    addAdvDisad(*pc, kPlain, 1, QString(), "  Keen ");
    addAdvDisad(*pc, kScaled, 2);
    addAdvDisad(*pc, kFlaw);
    addAdvDisad(*pc, kQuirks);
    addAdvDisad(*pc, kVictim);
    pc->Quirks.Add(0, "Hums", false, 0);

    // The race's Small, worth 5, has no match on the character. Its cost is taken back as -5,
    // which is the whole disadvantages total.
    const Totals totals = sectionTotals(*pc);
    EXPECT_EQ(totals.advantages, 14 + 10 + 5 + 20); // race, Plain/Keen, Scaled 15 - 10, Victim
    EXPECT_EQ(totals.disadvantages, -5);            // the race's Small is missing
    EXPECT_EQ(totals.quirks, -1);
    EXPECT_EQ(pc->Breakdown, (QStringList{"Advantages/Disadvantages/Quirks", "-------------------------------",
                                          "Plain/Keen: ", "  >Racial advantage", "  >cost: 10",
                                          "Scaled: ", "  >Racial advantage (racially known at 1)", "  >cost: 5",
                                          "Flaw: ", "  >Racial disadvantage", "  >cost: 0",
                                          "Quirks: ", "  >Racial quirk", "  >cost: 0", "Victim: ", "  >cost: 20",
                                          "Adv/disad cost readjustment (5) due to missing racial adv/disad: Small"}));
}

// The race's Flaw makes its total -10, which goes to disadvantages. The character's own Flaw
// matches it and costs nothing more.
TEST_F(CostCatalogFixture, ANegativeRaceTotalCountsAsDisadvantage) {
    auto race = newCharacter();
    addAdvDisad(*race, kFlaw);
    const int raceCode = storeRace(*race);
    auto pc = newCharacter();
    attachRace(*pc, raceCode);
    addAdvDisad(*pc, kFlaw);
    const Totals totals = sectionTotals(*pc);
    EXPECT_EQ(totals.advantages, 0);
    EXPECT_EQ(totals.disadvantages, -10);
}

// In play, each call charges UnspentPoints with the change of the total since OriginalADCost and
// then stores the new total. Plain 10 and a -1 quirk make 9, so 100 - 9 = 91. An unchanged second
// call charges nothing. Adding Flaw brings the total to -1, which refunds 10 to give 101.
TEST_F(CostCatalogFixture, InPlayChargesTheChangeOnce) {
    auto pc = newCharacter();
    pc->UseInPlay = true;
    pc->UnspentPoints = 100;
    pc->OriginalADCost = 0;
    addAdvDisad(*pc, kPlain);
    pc->Quirks.Add(0, "Hums", false, 0);
    sectionTotals(*pc);
    EXPECT_EQ(pc->UnspentPoints, 91.0f);
    EXPECT_EQ(pc->OriginalADCost, 9.0f);

    sectionTotals(*pc);
    EXPECT_EQ(pc->UnspentPoints, 91.0f);

    addAdvDisad(*pc, kFlaw);
    sectionTotals(*pc);
    EXPECT_EQ(pc->UnspentPoints, 101.0f);
    EXPECT_EQ(pc->OriginalADCost, -1.0f);
}
