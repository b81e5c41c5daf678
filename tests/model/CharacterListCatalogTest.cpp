/*
 * Tests how a character's skill, advantage and possession lists tie their entries to the loaded
 * catalog. Each test gets a fresh character from the fixture, adds entries by catalog code, and
 * then checks name lookups, catalog entry lookups, display names, spell detection and info lines
 * against the fixture's catalog rows. Catalog edits are made with SQL and only appear after the
 * matching Load call rebuilds the data manager's list, so the tests order their edits, reloads and
 * checks with care.
 */
#include "CharacterFixture.h"

#include "CaseTable.h"

namespace {

using namespace FixtureCatalog;

class CharacterListCatalog : public CharacterFixture {
protected:
    // The base SetUp runs first so the fixture is ready before newCharacter is called.
    void SetUp() override {
        CharacterFixture::SetUp();
        pc = newCharacter();
    }

    // Appends a skill at level 12 whose code is the catalog number in decimal, and returns the new
    // entry's index for later lookups.
    int addSkill(int code, const QString& description = QString()) {
        return pc->Skills.Add({.code = QString::number(code), .description = description, .level = 12});
    }
    // The same for advantages, at level 1.
    int addAdvDisad(int code) { return pc->AdvDisads.Add({.code = QString::number(code), .level = 1}); }

    // Owned by the test and replaced in every SetUp, so each test starts with empty lists.
    std::unique_ptr<TPC> pc;
};

// Both lists are empty here, so any name gives -1.
TEST_F(CharacterListCatalog, AnEmptyListFindsNoNameWithoutAskingTheCatalog) {
    EXPECT_EQ(pc->Skills.IndexOfName("Brawling"), -1);
    EXPECT_EQ(pc->AdvDisads.IndexOfName("Acute Hearing"), -1);
}

TEST_F(CharacterListCatalog, SkillsAreFoundByCatalogNameWithOrWithoutTL) {
    // The entries end up at 0 Fireball, 1 Brawling (Street), 2 Guns (Rifles) and 3 Brawling (Bar).
    addSkill(kFireball);
    addSkill(kBrawling, "Street");
    addSkill(kGuns, "Rifles");
    addSkill(kBrawling, "Bar");
    // Names match after trimming, in any case, with or without a trailing /TL. A repeated skill
    // gives its first index, 1 and not 3. Part of a name, such as Brawl, or an empty text gives
    // -1.
    const TextCase<int> cases[] = {
        {"Brawling", 1}, {"  brawling ", 1}, {"BRAWLING/tl", 1}, {"guns", 2}, {"Guns/TL", 2},
        {"guns/tl", 2},  {"Fireball", 0},    {"Karate", -1},     {"", -1},    {"Brawl", -1},
    };
    forEachCase(cases, [this](const TextCase<int>& c) { EXPECT_EQ(pc->Skills.IndexOfName(c.text), c.expected); });
}

TEST_F(CharacterListCatalog, CatalogEntriesFollowCodeChangesAndCatalogReloads) {
    const int skill = addSkill(kBrawling);
    const int advantage = addAdvDisad(kBadTemper);
    ASSERT_EQ(pc->Skills.CatalogSkill(skill)->Code, kBrawling);
    const QString brawlingName = pc->Skills.CatalogSkill(skill)->Name;
    ASSERT_EQ(pc->AdvDisads.CatalogAdvDisad(advantage)->Code, kBadTemper);

    // The code is changed through the entry, not the list, and the catalog lookups must still move
    // to Guns.
    pc->Skills.Items(skill)->SetCode(QString::number(kGuns));
    // The quick look without a share follows the same changes.
    ASSERT_NE(pc->Skills.CatalogSkillEntry(skill), nullptr);
    EXPECT_EQ(pc->Skills.CatalogSkillEntry(skill)->Code, kGuns);
    EXPECT_EQ(pc->Skills.CatalogSkill(skill)->Code, kGuns);
    // Both forms must reach the same catalog object; the shared form only adds ownership.
    EXPECT_EQ(pc->Skills.CatalogSkillEntry(skill), pc->Skills.CatalogSkill(skill).get());
    // One past the end gives nullptr, as -1 does for the advantages below.
    EXPECT_EQ(pc->Skills.CatalogSkillEntry(skill + 1), nullptr);
    EXPECT_EQ(pc->AdvDisads.CatalogAdvDisadEntry(advantage), pc->AdvDisads.CatalogAdvDisad(advantage).get());
    EXPECT_EQ(pc->AdvDisads.CatalogAdvDisadEntry(-1), nullptr);

    // Brawling is restored first so that the renamed row is the one this entry points to.
    pc->Skills.Items(skill)->SetCode(QString::number(kBrawling));
    exec("UPDATE \"skills\" SET \"Name\" = 'Scrapping' WHERE \"Code\" = ?", {kBrawling});
    // The old name stays until the reload, because lookups read the data manager's loaded list,
    // not the table.
    EXPECT_EQ(pc->Skills.CatalogSkill(skill)->Name, brawlingName) << "the lists hold what was loaded";
    dm->LoadSkillList();
    ASSERT_NE(pc->Skills.CatalogSkillEntry(skill), nullptr);
    EXPECT_EQ(pc->Skills.CatalogSkillEntry(skill)->Name, "Scrapping");
    EXPECT_EQ(pc->Skills.CatalogSkill(skill)->Name, "Scrapping");

    // After the row is deleted and the list reloaded, the entry's code has no catalog match, so
    // both lookups give nullptr.
    exec("DELETE FROM \"advdisad\" WHERE \"Code\" = ?", {kBadTemper});
    dm->LoadAdvDisadList();
    EXPECT_EQ(pc->AdvDisads.CatalogAdvDisadEntry(advantage), nullptr);
    EXPECT_EQ(pc->AdvDisads.CatalogAdvDisad(advantage), nullptr);
}

TEST_F(CharacterListCatalog, AdvantagesAreFoundByCatalogNameWithOrWithoutTL) {
    addAdvDisad(kBadTemper);
    addAdvDisad(kBeamWeapons);
    addAdvDisad(kAcuteHearing);
    // The indexes are 0 Bad Temper, 1 Beam Weapons and 2 Acute Hearing. Names match trimmed, in
    // any case and with an optional /TL; a partial name gives -1.
    const TextCase<int> cases[] = {
        {"acute hearing", 2}, {"Beam Weapons", 1}, {"beam weapons/tl", 1}, {"Bad Temper/TL", 0}, {"Bad", -1}, {"", -1},
    };
    forEachCase(cases, [this](const TextCase<int>& c) { EXPECT_EQ(pc->AdvDisads.IndexOfName(c.text), c.expected); });
}

TEST_F(CharacterListCatalog, DisplayNamesPreferTheUsersNameAndShowMissingCatalogRows) {
    // Skill 0 shows the catalog name and skill 1 its custom name. Skill 2 has a code with no
    // catalog row and skill 3 uses kBlankSkill; both show <<error>>.
    addSkill(kBrawling);
    pc->Skills.Items(addSkill(kBrawling))->CustomName = "Bar fighting";
    addSkill(999);
    addSkill(kBlankSkill);
    addAdvDisad(kAcuteHearing);
    addAdvDisad(998);
    // The second sword gets a custom name, which wins over the catalog's Broadsword.
    pc->Possessions.Add(kSword, false, false, false, 0, false, 0, 1, 0, "");
    pc->Possessions.Items(pc->Possessions.Add(kSword, false, false, false, 0, false, 0, 1, 0, ""))->CustomName =
        "Old faithful";

    EXPECT_EQ(pc->Skills.DisplayName(0), "Brawling");
    EXPECT_EQ(pc->Skills.DisplayName(1), "Bar fighting");
    EXPECT_EQ(pc->Skills.DisplayName(2), "<<error>>");
    EXPECT_EQ(pc->Skills.DisplayName(3), "<<error>>");
    EXPECT_EQ(pc->AdvDisads.DisplayName(0), "Acute Hearing");
    EXPECT_EQ(pc->AdvDisads.DisplayName(1), "<<error>>");
    EXPECT_EQ(pc->Possessions.DisplayName(0), "Broadsword");
    EXPECT_EQ(pc->Possessions.DisplayName(1), "Old faithful");
    // The missing skill and advantage rows showed <<error>> without any message; only the
    // possession lookup below reports one.
    EXPECT_TRUE(services.messages().isEmpty());

    // Code 997 has no catalog row, so the display falls back to <<error>> and exactly one message
    // names the code.
    pc->Possessions.Add(997, false, false, false, 0, false, 0, 1, 0, "");
    EXPECT_EQ(pc->Possessions.DisplayName(2), "<<error>>");
    EXPECT_EQ(services.messages(), QStringList({"Could not find possession with code 997"}));
}

TEST_F(CharacterListCatalog, CatalogEntriesAreLookedUpByCodeWhenTheyAreUsed) {
    addSkill(kFireball);
    addSkill(kBrawling);
    // Code 999 has no catalog row and index 3 is past the end; both give nullptr, and IsSpell is
    // false for them and for -1.
    addSkill(999);
    ASSERT_NE(pc->Skills.CatalogSkill(0), nullptr);
    EXPECT_EQ(pc->Skills.CatalogSkill(0)->Name, "Fireball");
    EXPECT_EQ(pc->Skills.CatalogSkill(2), nullptr);
    EXPECT_EQ(pc->Skills.CatalogSkill(3), nullptr);
    EXPECT_TRUE(pc->Skills.IsSpell(0));
    EXPECT_FALSE(pc->Skills.IsSpell(1));
    EXPECT_FALSE(pc->Skills.IsSpell(2));
    EXPECT_FALSE(pc->Skills.IsSpell(-1));
    // Only the code written as its number is the spell's: other ways of writing it name no catalog skill.
    const QString spell = QString::number(kFireball);
    const struct {
        QString code;
        bool spell;
    } codes[] = {{spell, true},        {"0" + spell, false}, {"+" + spell, false},   {" " + spell, false},
                 {spell + " ", false}, {"-0", false},        {"99999999999", false}, {"", false}};
    // The field is written directly, without SetCode, so IsSpell must read the current code on
    // each call. It is restored afterwards so the rename check below still sees Fireball.
    const QString kept = pc->Skills.Items(0)->Code;
    for (const auto& c : codes) {
        pc->Skills.Items(0)->Code = c.code;
        EXPECT_EQ(pc->Skills.IsSpell(0), c.spell) << c.code.toStdString();
    }
    pc->Skills.Items(0)->Code = kept;

    // A catalog rename reaches the entry after the catalog's list is rebuilt, with no refresh of the entry.
    exec("UPDATE skills SET Name = 'Flame Bolt' WHERE Code = ?", {kFireball});
    dm->LoadSkillList();
    // DisplayName reads the catalog name at call time, so the rename shows.
    EXPECT_EQ(pc->Skills.DisplayName(0), "Flame Bolt");
}

TEST_F(CharacterListCatalog, InfoLinesComeFromTheCatalogEntry) {
    addSkill(kFireball);
    addAdvDisad(kAcuteHearing);
    pc->Possessions.Add(kRope, false, false, false, 0, false, 0, 1, 0, "");
    // Indexes 1 and -1 lie outside their lists and give empty results. For possessions, the name
    // only has to appear somewhere in the first line.
    EXPECT_FALSE(pc->Skills.InfoLines(0).isEmpty());
    EXPECT_TRUE(pc->Skills.InfoLines(0).first().startsWith("Fireball"));
    EXPECT_TRUE(pc->AdvDisads.InfoLines(0).first().startsWith("Acute Hearing"));
    EXPECT_TRUE(pc->Possessions.InfoLines(0).first().contains("Rope"));
    EXPECT_TRUE(pc->Skills.InfoLines(1).isEmpty());
    EXPECT_TRUE(pc->AdvDisads.InfoLines(-1).isEmpty());
    EXPECT_TRUE(pc->Possessions.InfoLines(1).isEmpty());
}

TEST_F(CharacterListCatalog, PossessionsAreFoundByTheirCatalogCode) {
    pc->Possessions.Add(kRope, false, false, false, 0, false, 0, 1, 0, "");
    pc->Possessions.Add(kSword, false, false, false, 0, false, 0, 1, 0, "");
    pc->Possessions.Add(kRope, false, false, false, 0, false, 0, 1, 0, "second");
    // There are two Rope entries and the first, index 0, is returned; code 1 was never added.
    EXPECT_EQ(pc->Possessions.IndexOfCode(kRope), 0);
    EXPECT_EQ(pc->Possessions.IndexOfCode(kSword), 1);
    EXPECT_EQ(pc->Possessions.IndexOfCode(1), -1);
    const TPossession& first = *pc->Possessions.Items(0);
    // The first entry of an empty list takes sort value 2.
    EXPECT_EQ(first.CustomSortValue, 2);
    EXPECT_TRUE(first.CustomName.isEmpty());
}

} // namespace
