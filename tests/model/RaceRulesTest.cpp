/*
 * Exercises how a character takes on and gives back a stored race. SetRace applies it, and
 * RemoveRace takes back only what still equals the race. Load restores an applied race without
 * applying it again. Further cases cover replacing one race with another and clearing with -1.
 * They also cover the SpellCostLessThan1 preference once a race is set, and a NULL RaceCode read
 * as no race.
 */
#include "RulesFixture.h"

using namespace FixtureCatalog;

namespace race_rules_test {

// A skill code of this file alone, catalogued by storeElf as a PH skill in category 1.
constexpr int kKarate = 61;

class RaceRulesTest : public RulesFixture {
protected:
    // A stored race: ST 12, DX 9, Acute Hearing 2, Brawling 12, the racial skill bonus Karate and one quirk.
    int storeElf() {
        catalogSkills({{kKarate, "Karate", 1, "PH", "", ""}});
        auto race = newCharacter();
        // The padding is trimmed away, as the summary "Elf: ..." shows.
        race->Name = " Elf ";
        race->UseAsRace = true;
        race->ST = 12;
        race->DX = 9;
        addAdvantage(*race, kAcuteHearing, 2);
        addSkill(*race, kBrawling, 12);
        // Marked as a racial skill bonus, so SetRace gives the character no Karate skill (see the
        // expectations after SetRace).
        race->Skills.Items(addSkill(*race, kKarate, 3))->RacialSkillBonus = true;
        race->Quirks.Add(0, "Likes trees", false, 0);
        race->SetModified(true);
        race->Save();
        return race->Code;
    }
    // Returns -1 when the code is absent, which the Karate check relies on.
    int level(const TAbilities& list, int code) const {
        const int index = list.IndexOfCode(QString::number(code));
        return index < 0 ? -1 : list.Items(index)->Level;
    }
};

TEST_F(RaceRulesTest, SettingARaceAppliesItAndRemovingItTakesBackWhatStillEqualsTheRace) {
    const int elf = storeElf();
    int listsChanged = 0;
    pc->OnListsChanged = [&](TPC&) { ++listsChanged; };
    pc->SetRace(elf);

    EXPECT_EQ(pc->RaceCode, elf);
    EXPECT_EQ(pc->ST, 12);
    EXPECT_EQ(pc->DX, 9);
    EXPECT_EQ(pc->IQ, 10);
    EXPECT_EQ(level(pc->AdvDisads, kAcuteHearing), 2);
    EXPECT_EQ(level(pc->Skills, kBrawling), 12);
    EXPECT_EQ(pc->Skills.Count(), 1); // the racial bonus Karate is not a skill of the character
    EXPECT_EQ(level(pc->Skills, kKarate), -1);
    EXPECT_EQ(pc->Quirks.IndexOfText("likes trees"), 0);
    // The attribute differences are taken against the default 10: ST 12 gives +2 and DX 9 gives
    // -1.
    EXPECT_EQ(pc->RaceSummary(), "Elf: ST+2, DX-1, ...");
    EXPECT_EQ(listsChanged, 1);

    // Raised from the race's 2 to 3, so it no longer equals the race and survives RemoveRace.
    // Brawling still equals the race's 12 and goes.
    pc->AdvDisads.Items(0)->Level = 3; // raised by the user: it stays
    pc->RemoveRace();
    EXPECT_EQ(pc->ST, 10);
    EXPECT_EQ(pc->DX, 10);
    EXPECT_EQ(level(pc->AdvDisads, kAcuteHearing), 3);
    EXPECT_EQ(pc->Skills.Count(), 0);
    // The quirk stays after the race is removed.
    EXPECT_EQ(pc->Quirks.Count(), 1);
    EXPECT_EQ(listsChanged, 2);
}

TEST_F(RaceRulesTest, ApplyingRaisesLowerEntriesAndTheSameRaceIsNotSetTwice) {
    const int elf = storeElf();
    // The character's own Acute Hearing 1 is raised to the race's 2. Its Brawling 14 stays, being
    // above the race's 12, and the count of 1 shows no duplicate entry.
    addAdvantage(kAcuteHearing, 1);
    addSkill(kBrawling, 14);
    pc->SetRace(elf);
    EXPECT_EQ(level(pc->AdvDisads, kAcuteHearing), 2);
    EXPECT_EQ(level(pc->Skills, kBrawling), 14);
    EXPECT_EQ(pc->AdvDisads.Count(), 1);
    // Setting the same race again changes nothing: ST stays 12 rather than rising to 14.
    pc->SetRace(elf);
    EXPECT_EQ(pc->ST, 12);
}

TEST_F(RaceRulesTest, ALoadedCharacterKeepsItsAppliedRaceWithoutApplyingItAgain) {
    const int elf = storeElf();
    pc->SetRace(elf);
    pc->SetModified(true);
    pc->Save();
    auto loaded = newCharacter();
    ASSERT_TRUE(loaded->Load(pc->Code));
    ASSERT_NE(loaded->Race(), nullptr);
    EXPECT_EQ(loaded->ST, 12);
    EXPECT_EQ(loaded->AdvDisads.Count(), 1);
    EXPECT_EQ(loaded->Quirks.Count(), 1);
    EXPECT_EQ(loaded->RaceSummary(), "Elf: ST+2, DX-1, ...");

    // Another race replaces it: the first is taken away, the second applied.
    auto plain = newCharacter();
    plain->Name = "Plain";
    plain->UseAsRace = true;
    plain->SetModified(true);
    plain->Save();
    // The elf's ST, DX and entries are taken back before the empty Plain race is applied.
    loaded->SetRace(plain->Code);
    EXPECT_EQ(loaded->ST, 10);
    EXPECT_EQ(loaded->AdvDisads.Count(), 0);
    EXPECT_EQ(loaded->RaceSummary(), "Plain");

    // No race at all: the old one is taken away and forgotten.
    loaded->SetRace(elf);
    // -1 removes the current race and drops it, so Race() is null and the summary is empty.
    loaded->SetRace(-1);
    EXPECT_EQ(loaded->Race(), nullptr);
    EXPECT_EQ(loaded->ST, 10);
    EXPECT_EQ(loaded->RaceSummary(), "");
}

TEST_F(RaceRulesTest, WithoutARaceThereIsNoSummaryAndNothingToApply) {
    EXPECT_EQ(pc->RaceSummary(), "");
    // With no race, both calls leave the character as it was.
    pc->ApplyRace();
    pc->RemoveRace();
    EXPECT_EQ(pc->ST, 10);
}

TEST_F(RaceRulesTest, CheapSpellsAreRaisedToOnePointWhenTheSwitchIsOn) {
    const int elf = storeElf();
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        ModelPreferences preferences;
        preferences.SpellCostLessThan1 = on;
        pc = newCharacter(preferences);
        const int fireball = addSkill(kFireball, 1);
        // Fireball at 1 costs below one point before any race is set. Setting the race lifts it to
        // at least 1 only when the preference is on.
        ASSERT_LT(pc->SkillCost(fireball), 1);
        pc->SetRace(elf);
        EXPECT_EQ(pc->SkillCost(fireball) >= 1, on);
    }
}

TEST_F(RaceRulesTest, AStoredNullRaceCodeMeansNoRace) {
    // A character row of code 0 exists, so reading NULL as 0 would load it as the race.
    exec("INSERT INTO pcinfo (Code, Name, UseAsRace, ST, DX, IQ, HT) VALUES (0, 'Zero', 1, 15, 15, 15, 15)");
    pc->Name = "Plain";
    pc->SetModified(true);
    pc->Save();
    exec("UPDATE pcinfo SET RaceCode = NULL WHERE Code = ?", {pc->Code});

    auto loaded = newCharacter();
    ASSERT_TRUE(loaded->Load(pc->Code));
    EXPECT_EQ(loaded->RaceCode, -1);
    EXPECT_EQ(loaded->Race(), nullptr);
    EXPECT_EQ(loaded->ST, 10);
}

} // namespace race_rules_test
