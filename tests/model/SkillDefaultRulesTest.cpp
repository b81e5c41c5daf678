/*
 * Tests how a skill's best default is found and how skills are ordered by the defaults they depend
 * on. `SetUp` catalogs eleven skills, each with a default string such as "DX-5|Brawling-2" in
 * which the items are separated by bars, plus a Swords group. It then sets DX 12 and IQ 10 on the
 * fixture's character. Each test adds entries through `skillAt`, calls `BestDefault` and reads
 * back the level, the entry's `CurrentDefault` text and, when `Annotate` is set, the `Breakdown`
 * lines. Other tests cover the string helpers `DefaultItemNaming` and `ApplyDefaultItem`, and
 * `SkillDefaultOrder`.
 */
#include "RulesFixture.h"

#include "CaseTable.h"
#include "model/SkillDefaultRules.h"

namespace skill_default_rules_test {

using namespace FixtureCatalog;

enum Skill {
    kBoxing = 201,     // DX-5|Brawling-2
    kJudo = 202,       // Wrestling-3|DX-6
    kWrestling = 203,  // Judo-3|DX-5
    kFencing = 204,    // [SG:Swords]-3
    kBroadsword = 205, // in the group Swords
    kRapier = 206,     // in the group Swords
    kTactics = 207,    // [SC:Combat]-6
    kBeamGuns = 208,   // Guns-4
    kClimbing = 209,   // no defaults
    kStreetwise = 210, // Streetwise-4|IQ-5
    kFeint = 211,      // maneuver, DX-2
};

class SkillDefaultRulesTest : public RulesFixture {
protected:
    void SetUp() override {
        RulesFixture::SetUp();
        // Climbing's default is a single space. The climbing test shows that this counts as having
        // no defaults at all.
        catalogSkills({{kBoxing, "Boxing", 1, "PA", "DX-5|Brawling-2", ""},
                       {kJudo, "Judo", 1, "PH", "Wrestling-3|DX-6", ""},
                       {kWrestling, "Wrestling", 1, "PA", "Judo-3|DX-5", ""},
                       {kFencing, "Fencing", 1, "PA", "[SG:Swords]-3", ""},
                       {kBroadsword, "Broadsword", 1, "PA", "", ""},
                       {kRapier, "Rapier", 1, "PA", "", ""},
                       {kTactics, "Tactics", 3, "MH", "[SC:Combat]-6", ""},
                       {kBeamGuns, "Beam Guns/TL", 1, "PE", "Guns-4", ""},
                       {kClimbing, "Climbing", 1, "PA", " ", ""},
                       {kStreetwise, "Streetwise", 3, "MA", "Streetwise-4|IQ-5", ""},
                       {kFeint, "Feint", 1, "A", "DX-2", ""}});
        // Group 1 holds Broadsword and Rapier. Fencing's "[SG:Swords]" item takes the best of
        // these two.
        catalogSkillGroup(1, "Swords", {kBroadsword, kRapier});
        pc->DX = 12;
        pc->IQ = 10;
    }

    // An entry with its level paid for as given.
    int skillAt(int code, int costLevel, const QString& description = QString()) {
        // `addSkill` sets `Level`. The default rules read `CostLevel` from the other entries, so
        // this helper sets `CostLevel` as well; that is why later tests raise a skill by changing
        // only its `CostLevel`.
        const int index = addSkill(code, costLevel, description);
        pc->Skills.Items(index)->CostLevel = costLevel;
        return index;
    }
    // Passes the entry's catalog skill along with its index. `maneuver` chooses between the skill
    // rules and the maneuver rules, which preferences can switch off separately.
    int best(int index, bool maneuver = false) {
        return pc->BestDefault(index, maneuver, *pc->Skills.CatalogSkill(index));
    }
    QString current(int index) const { return pc->Skills.Items(index)->CurrentDefault; }
};

// Brawling 13 - 2 = 11 beats DX 12 - 5 = 7. With DX 15 and Brawling 12, both defaults come to 10
// and the two names are joined with " and ". With DX 25 the attribute counts as 20, and the
// entry's trimmed custom item "DX-4" gives 16, which beats 15 and 10.
TEST_F(SkillDefaultRulesTest, TheBestOfAttributeAndSkillDefaultsWins) {
    skillAt(kBrawling, 13);
    const int boxing = skillAt(kBoxing, 10);
    pc->Annotate = true;
    EXPECT_EQ(best(boxing), 11);
    EXPECT_EQ(current(boxing), "Brawling-2");
    EXPECT_EQ(pc->Breakdown, QStringList({"  >best default level is 11 for default [Brawling-2]"}));

    // Equal results are both named.
    pc->DX = 15;
    pc->Skills.Items(0)->CostLevel = 12;
    EXPECT_EQ(best(boxing), 10);
    EXPECT_EQ(current(boxing), "DX-5 and Brawling-2");

    // Attributes count at most 20; the entry's own default item joins the catalog's.
    pc->DX = 25;
    pc->Skills.Items(boxing)->CustomDefault = " DX-4 ";
    EXPECT_EQ(best(boxing), 16);
    EXPECT_EQ(current(boxing), "DX-4");
}

// Because Climbing's catalog default is blank, even its own custom "DX-1" is ignored and the stale
// "old" text is cleared. Boxing's DX-5 gives 7, and Feint, taken as a maneuver, gets DX-2 = 10.
// `IgnoreDefaults` on one entry gives 0 and empty text. Turning off `CheckDefaults` stops skill
// defaults but not maneuver defaults, and turning off `CheckManeuverDefaults` does the reverse.
TEST_F(SkillDefaultRulesTest, DefaultsAreUsedOnlyWhenTheCatalogHasThemAndTheRulesAllowThem) {
    const int climbing = skillAt(kClimbing, 10);
    pc->Skills.Items(climbing)->CustomDefault = "DX-1";
    pc->Skills.Items(climbing)->CurrentDefault = "old";
    EXPECT_EQ(best(climbing), 0);
    EXPECT_EQ(current(climbing), "");

    const int boxing = skillAt(kBoxing, 10);
    const int feint = skillAt(kFeint, 10);
    EXPECT_EQ(best(boxing), 7);
    EXPECT_EQ(best(feint, true), 10);
    pc->Skills.Items(boxing)->IgnoreDefaults = true;
    EXPECT_EQ(best(boxing), 0);
    EXPECT_EQ(current(boxing), "");
    pc->Skills.Items(boxing)->IgnoreDefaults = false;

    ModelPreferences preferences;
    preferences.CheckDefaults = false;
    pc->SetPreferences(preferences);
    EXPECT_EQ(best(boxing), 0);
    EXPECT_EQ(best(feint, true), 10);
    preferences.CheckDefaults = true;
    preferences.CheckManeuverDefaults = false;
    pc->SetPreferences(preferences);
    EXPECT_EQ(best(boxing), 7);
    EXPECT_EQ(best(feint, true), 0);
}

// Fencing takes the best Swords member: Broadsword 14 - 3 = 11. Tactics takes Broadsword 14 - 6 =
// 8.
TEST_F(SkillDefaultRulesTest, GroupAndCategoryDefaultsTakeTheBestMember) {
    skillAt(kBroadsword, 14);
    skillAt(kRapier, 12);
    skillAt(kGuns, 9);
    const int fencing = skillAt(kFencing, 10);
    const int tactics = skillAt(kTactics, 10);
    EXPECT_EQ(best(fencing), 11);
    EXPECT_EQ(current(fencing), "[SG:Swords]-3");
    // Of the Combat skills the character has, Broadsword at 14 is the best.
    EXPECT_EQ(best(tactics), 8);

    // Without a member the group gives 0, which the offset makes negative: no default.
    pc->Skills.Clear();
    const int alone = skillAt(kFencing, 10);
    EXPECT_EQ(best(alone), 0);
    EXPECT_EQ(current(alone), "");
}

// Three Guns entries stand at 15, 13 and 0 points of level. Beam Guns' "Guns-4" uses the highest
// one, so 15 - 4 = 11.
TEST_F(SkillDefaultRulesTest, SkillDefaultsFindTheHighestEntryWithOrWithoutTL) {
    skillAt(kGuns, 13, "Rifle");
    skillAt(kGuns, 15, "Pistol");
    skillAt(kGuns, 0, "Bow");
    const int beam = skillAt(kBeamGuns, 10);
    EXPECT_EQ(best(beam), 11);
    EXPECT_EQ(current(beam), "Guns-4");
}

TEST_F(SkillDefaultRulesTest, AnotherSpecialisationOfTheSameSkillGivesItsLevel) {
    const int town = skillAt(kStreetwise, 14, "Town");
    const int country = skillAt(kStreetwise, 8, "Country");
    EXPECT_EQ(best(country), 10); // Town at 14, less 4
    EXPECT_EQ(current(country), "Streetwise-4");
    // An entry never supplies its own default. Town therefore has no other Streetwise to draw on
    // and falls back to IQ 10 - 5.
    EXPECT_EQ(best(town), 5); // the best Streetwise is Town itself: only IQ-5 remains
    EXPECT_EQ(current(town), "IQ-5");
}

// DX is lowered to 10 so that both DX defaults are weaker than the skill defaults.
TEST_F(SkillDefaultRulesTest, SkillsDefaultingToEachOtherNeverLiftEachOther) {
    pc->DX = 10;
    const int judo = skillAt(kJudo, 12);
    const int wrestling = skillAt(kWrestling, 12);
    pc->Annotate = true;
    // Equal: only the earlier one takes the other.
    EXPECT_EQ(best(judo), 9);
    EXPECT_EQ(current(judo), "Wrestling-3");
    EXPECT_TRUE(pc->Breakdown.contains("  >double default found with [Wrestling]"));
    EXPECT_EQ(best(wrestling), 5);
    EXPECT_EQ(current(wrestling), "DX-5");

    // The one that gains more from the other takes it, wherever it stands.
    pc->Skills.Items(judo)->CostLevel = 14;
    EXPECT_EQ(best(wrestling), 11);
    EXPECT_EQ(best(judo), 4);
    EXPECT_EQ(current(judo), "DX-6");
}

struct NamingCase {
    QString defaults;
    QString name;
    QString expected;
};

// An item matches when its name equals the trimmed skill name, with case counting: "judo-3" does
// not match Judo. The matched item comes back trimmed. A name longer than three characters can
// also match with its last three characters dropped, as "Guns/TL" matches "Guns". An empty name,
// or no matching item, gives an empty string.
TEST(SkillDefaultItems, TheItemNamingASkillAndItsOffset) {
    const NamingCase naming[] = {
        {"Judo-3|DX-5", "Judo", "Judo-3"},
        {"DX-5| Guns-4 |IQ", "Guns/TL", "Guns-4"}, // found without the name's last three characters
        {"DX-5|Karate-2", "Judo", ""},
        {"", "Judo", ""},
        {"Judo", "  Judo ", "Judo"},
        {"judo-3", "Judo", ""},
    };
    for (const NamingCase& c : naming) {
        SCOPED_TRACE(c.defaults.toStdString());
        EXPECT_EQ(SkillDefaultRules::DefaultItemNaming(c.defaults, c.name), c.expected);
    }
    EXPECT_EQ(SkillDefaultRules::DefaultItemNaming("Judo-3", ""), "");
    EXPECT_EQ(SkillDefaultRules::DefaultItemNaming("Bow-2", "Box"), ""); // three characters are never shortened

    // A signed integer after the name shifts the base of 12: -3 gives 9, +2 gives 14 and "+-2"
    // gives 10. A missing or non-numeric offset leaves 12, and so does a second offset as in
    // "-2-3" or "-2+1". A hyphen inside the name, as in "X-Ray+2", still gives 14.
    const TextCase<int> offsets[] = {
        {"Judo-3", 9},    {"Judo+2", 14},  {"Judo", 12},     {"Judo-x", 12},  {"Judo-", 12},
        {"Judo-2-3", 12}, {"X-Ray+2", 14}, {"Judo-2+1", 12}, {"Judo+-2", 10},
    };
    forEachCase(offsets,
                [](const TextCase<int>& c) { EXPECT_EQ(SkillDefaultRules::ApplyDefaultItem(c.text, 12), c.expected); });
}

TEST_F(SkillDefaultRulesTest, TheDefaultOrderRunsFromIndependentSkillsToTheirDependents) {
    // This helper sets `CurrentDefault` directly and never calls `BestDefault`. The order is
    // therefore built only from that text and from the optional user's name.
    const auto withDefault = [this](int code, const QString& currentDefault, const QString& customName = QString()) {
        const int index = addSkill(code, 10);
        pc->Skills.Items(index)->CurrentDefault = currentDefault;
        pc->Skills.Items(index)->CustomName = customName;
        return index;
    };
    withDefault(kBoxing, "Brawling-2");           // 0
    withDefault(kBrawling, " ");                  // 1
    withDefault(kJudo, "DX-6");                   // 2
    withDefault(kWrestling, "Judo-3");            // 3
    withDefault(kFencing, "Boxing-1 and DX-5");   // 4
    withDefault(kTactics, "Lost-2");              // 5: depends on nothing listed
    withDefault(kGuns, "dx-4 and IQ");            // 6
    withDefault(kRapier, "", "Alley Fighting");   // 7
    withDefault(kBroadsword, "alley fighting-2"); // 8: found by the user's name
    withDefault(kBeamGuns, "Guns-2");             // 9: Guns/TL without its /TL
    withDefault(999, "");                         // 10: no catalog name, no user's name

    QList<int> order;
    // With -1 the whole list is ordered. Entries with nothing to wait on come first: blank text
    // (1), no default (7, 10), or attributes only, in any case (2, 6). Each dependent follows the
    // entry it names, matched without regard to case, by the user's name, or without "/TL". Entry
    // 5, whose default names no listed skill, does not appear.
    pc->SkillDefaultOrder(order, -1);
    EXPECT_EQ(order, QList<int>({1, 7, 10, 2, 6, 0, 3, 4, 8, 9}));

    // Each call replaces the contents of `order`. With an index, the result is that entry followed
    // by the entries that depend on it. An index beyond the list gives an empty result.
    pc->SkillDefaultOrder(order, 2);
    EXPECT_EQ(order, QList<int>({2, 3}));
    pc->SkillDefaultOrder(order, 0);
    EXPECT_EQ(order, QList<int>({0, 4}));
    pc->SkillDefaultOrder(order, 42);
    EXPECT_TRUE(order.isEmpty());
}

} // namespace skill_default_rules_test
