// Encumbrance, armour protection by location, shields, block and parry of a character.
#include "CaseTable.h"
#include "DerivedValuesFixture.h"
#include "QStringPrinting.h"
#include "datastore/sql/Database.h"
#include "datastore/sql/TableCursor.h"

using namespace DerivedCatalog;

namespace {

using Limits = std::array<qint16, 5>;
using Groups = std::array<int, 6>;

// A strength, the advantages added in that order, and the five load limits expected.
struct LimitsCase {
    int st;
    QList<int> advantages;
    Limits limits;
};

struct LoadCase {
    double inUse;    // rocks in use
    double notInUse; // rocks carried but not in use
    int level;
};

} // namespace

TEST_F(DerivedValuesFixture, EncumbranceLimitsFromStrengthAndTheLastAdvantageThatReplacesThem) {
    // At ST 10 the limits are 2, 4, 6, 12 and 20 times ST. Lifting's list replaces them with 30,
    // 60, 90, 150 and 250. Frail's list stops after 1 at its unreadable entry, leaving the rest 0.
    // With both advantages present, the one added last decides. At ST 2000 the last limit, 20 *
    // 2000 = 40000, is capped at 32767, the largest qint16.
    const LimitsCase cases[] = {
        {10, {}, {20, 40, 60, 120, 200}},
        {7, {}, {14, 28, 42, 84, 140}},
        {10, {kLifting}, {30, 60, 90, 150, 250}},
        {10, {kLifting, kFrail}, {10, 0, 0, 0, 0}},
        {10, {kFrail, kLifting}, {30, 60, 90, 150, 250}},
        {2000, {}, {4000, 8000, 12000, 24000, 32767}},
    };
    forEachCase(cases, [&](const LimitsCase& c) {
        // The fixture builds one character, so Clear resets it between cases.
        pc->Clear();
        pc->ST = qint16(c.st);
        for (int code : c.advantages)
            addAdvantage(code);
        EXPECT_EQ(pc->EncumbranceThresholds(), c.limits);
    });
}

TEST_F(DerivedValuesFixture, EncumbranceLevelAtEachLimitCountsOnlyItemsInUse) {
    // Each limit is inclusive at ST 10, so 20 stays at level 0 and 21 reaches level 1, and
    // likewise up to 201 for level 5. Rocks carried but not in use add nothing, even 500 of them,
    // and half a rock in use stays at level 0.
    const LoadCase cases[] = {
        {0, 0, 0},   {20, 0, 0},  {21, 0, 1},  {40, 0, 1},  {41, 0, 2},   {60, 0, 2},   {61, 0, 3},
        {120, 0, 3}, {121, 0, 4}, {200, 0, 4}, {201, 0, 5}, {20, 500, 0}, {0.5, 20, 0},
    };
    forEachCase(cases, [&](const LoadCase& c) {
        pc->Clear();
        pc->ST = 10;
        // No possession is added for a zero quantity, so the empty row really has no items.
        if (c.inUse > 0)
            addPossession(kRock, true, true, c.inUse);
        if (c.notInUse > 0)
            addPossession(kRock, false, true, c.notInUse);
        EXPECT_EQ(pc->EncumbranceLevel(), c.level);
    });
}

TEST_F(DerivedValuesFixture, EncumbranceUsesTheCustomWeightAndAnnotates) {
    pc->ST = 10;
    addAdvantage(kLifting);
    // A custom weight of 15.5 with quantity 2 makes 31. Under Lifting's limits at ST 10, 31 lies
    // between 30 and 60, which is level 1.
    pc->Possessions.Add(kBreastplate, true, true, false, 0, true, 15.5, 2, 0, QString()); // 31 instead of 20
    pc->Annotate = true;
    EXPECT_EQ(pc->EncumbranceLevel(), 1);
    // The annotation repeats the advantage's list as written, before the level line.
    EXPECT_EQ(pc->Breakdown,
              QStringList({" ** Encumbrance modified by Adv/Disad [Lifting]: 3,6,9,15,25", "Encumbrance=1"}));
}

namespace {

// Possessions in use and not in use, then the four expected protections for each of the six
// location groups. Index 0 is group 1.
struct ProtectionCase {
    QList<int> inUse;
    QList<int> notInUse;
    Groups pd;
    Groups pdVsImpaling;
    Groups dr;
    Groups drVsImpaling;
};

} // namespace

TEST_F(DerivedValuesFixture, ProtectionByLocationGroupFromOverlappingArmourAndShields) {
    // The breastplate covers 9-11, group 2, and items not in use add nothing. Armour PD 2 and 1
    // give 2 while DR 3 and 2 add to 5, and the vest's PD vs impaling 3 shows alone. Helmet and
    // bracers fill groups 1, 3 and 5. The rock and unknown code 999 give no protection.
    const ProtectionCase cases[] = {
        {{}, {}, {}, {}, {}, {}},
        {{kBreastplate}, {}, {0, 2, 0, 0, 0, 0}, {}, {0, 3, 0, 0, 0, 0}, {}},
        {{kBreastplate, kSmallShield}, {}, {0, 4, 0, 0, 0, 0}, {}, {0, 3, 0, 0, 0, 0}, {}},
        {{kBreastplate, kVest}, {}, {0, 2, 0, 0, 0, 0}, {0, 3, 0, 0, 0, 0}, {0, 5, 0, 0, 0, 0}, {}},
        {{kBreastplate, kSmallShield, kLargeShield},
         {},
         {0, 5, 0, 0, 0, 0},
         {0, 1, 0, 0, 0, 0},
         {0, 3, 0, 0, 0, 0},
         {}},
        {{kHelmet, kBracers},
         {kBreastplate, kLargeShield},
         {3, 0, 4, 0, 4, 0},
         {},
         {2, 0, 0, 0, 0, 0},
         {1, 0, 0, 0, 0, 0}},
        {{kRock, 999}, {}, {}, {}, {}, {}},
    };
    forEachCase(cases, [&](const ProtectionCase& c) {
        pc->Clear();
        for (int code : c.inUse)
            addPossession(code, true);
        for (int code : c.notInUse)
            addPossession(code, false);
        EXPECT_EQ(pc->ArmourPD(), c.pd);
        EXPECT_EQ(pc->ArmourPDvsImpaling(), c.pdVsImpaling);
        EXPECT_EQ(pc->ArmourDR(), c.dr);
        EXPECT_EQ(pc->ArmourDRvsImpaling(), c.drVsImpaling);
    });
    // Codes missing from the catalog and items that are not armour pass without any message.
    EXPECT_TRUE(services.messages().isEmpty());
}

TEST_F(DerivedValuesFixture, ShieldTextAndHasShieldOverAllPossessions) {
    // HasShield looks at every possession, so a shield neither in use nor carried still counts.
    // ShieldText adds the PD vs impaling after a slash only once a shield has some.
    EXPECT_EQ(pc->ShieldText(), "");
    EXPECT_FALSE(pc->HasShield());
    addPossession(kBreastplate, true);
    EXPECT_FALSE(pc->HasShield());
    addPossession(kSmallShield, false, false);
    EXPECT_EQ(pc->ShieldText(), "2");
    EXPECT_TRUE(pc->HasShield());
    addPossession(kLargeShield, true);
    EXPECT_EQ(pc->ShieldText(), "5 / 1 (vs imp.)");
}

namespace {

struct BlockCase {
    int dx;
    int shieldSkill; // 0 for none
    QStringList userValues;
    int block;
};

} // namespace

TEST_F(DerivedValuesFixture, BlockThroughTheInstalledFormulaOrTheUserValue) {
    // DX 12 and 13 both give (DX - 4) / 2 truncated, which is 4. Shield 13 gives 6 and 14 gives 7.
    // A Block user value replaces the formula when it reads as a whole number, even with spaces.
    // "Block=2.5" is ignored and the formula's 6 stands.
    const BlockCase cases[] = {
        {12, 0, {}, 4},
        {13, 0, {}, 4},
        {12, 13, {}, 6},
        {12, 14, {}, 7},
        {12, 0, {"Block=9"}, 9},
        {12, 13, {"Block= 2 "}, 2},
        {12, 13, {"Block=2.5"}, 6},
    };
    forEachCase(cases, [&](const BlockCase& c) {
        pc->Clear();
        pc->DX = qint16(c.dx);
        if (c.shieldSkill > 0)
            addSkill(kShieldSkill, c.shieldSkill);
        pc->UserValues = c.userValues;
        EXPECT_EQ(pc->Block(), c.block);
    });
    EXPECT_TRUE(services.messages().isEmpty());
}

// The value is computed regardless of the preference. The Block line is written only with
// ShowDefaultBlock on, or with it off when the character has a shield.
TEST_F(DerivedValuesFixture, BlockLineOnlyWithTheRuleSwitchOrAShield) {
    pc->DX = 12;
    pc->Annotate = true;
    pc->Block();
    EXPECT_EQ(pc->Breakdown, QStringList{"Block=4"});

    ModelPreferences hidden;
    hidden.ShowDefaultBlock = false;
    pc->SetPreferences(hidden);
    pc->Breakdown.clear();
    EXPECT_EQ(pc->Block(), 4);
    EXPECT_TRUE(pc->Breakdown.isEmpty());

    addPossession(kSmallShield, false, false);
    pc->Block();
    EXPECT_EQ(pc->Breakdown, QStringList{"Block=4"});
}

TEST_F(DerivedValuesFixture, MissingFormulasShowTheirErrorAtEveryComputation) {
    // A blank CALC leaves the Block and Parry rows without a formula, and refresh makes the open
    // table see the edited rows.
    dm->dbQIRO().exec("UPDATE \"uservalues\" SET \"CALC\" = ? WHERE \"Name\" IN ('Block', 'Parry')", {" "});
    dm->tblUserValues->refresh();
    addSkill(kBroadswordSkill, 14);
    addPossession(kBroadsword, true);
    // The failure is reported on every call, not once, and the value falls back to 0.
    EXPECT_EQ(pc->Block(), 0);
    EXPECT_EQ(pc->Block(), 0);
    EXPECT_EQ(pc->Parry(), 0);
    EXPECT_EQ(services.messages(), QStringList({"User Value Block could not be found. Cannot calculate Block",
                                                "User Value Block could not be found. Cannot calculate Block",
                                                "User Value Parry could not be found. Cannot calculate Parry"}));
}

namespace {

// Skills as code and level pairs, weapons in use and carried, DX, and the parry and parry skill
// name expected.
struct ParryCase {
    QList<std::pair<int, int>> skills; // code, level
    QList<int> weaponsInUse;
    QList<int> weaponsCarried;
    int dx;
    int parry;
    QString parrySkill;
};

} // namespace

TEST_F(DerivedValuesFixture, ParryWithAndWithoutWeaponsAndTheirSkills) {
    // Without weapons or skills, DX 13 gives 6 with Hands. A weapon's related skill is used:
    // Broadsword 14 halves to 7, and Staff 12 gives 8 plus the quarterstaff's modifier 2, so 10. A
    // weapon in use wins over one only carried, and a carried one is used when nothing is in use.
    // An axe without its skill gives -1 and still names Axe/Mace.
    const ParryCase cases[] = {
        {{}, {}, {}, 13, 6, "Hands"},
        {{{kKarate, 12}, {kJudo, 12}}, {}, {}, 10, 8, "Judo"},
        {{{kBrawlingSkill, 12}, {kJudo, 12}, {kKarate, 12}}, {}, {}, 10, 8, "Brawling"},
        {{{kBrawlingSkill, 10}, {kKarate, 13}}, {}, {}, 10, 8, "Karate"},
        {{{kBroadswordSkill, 14}}, {kBroadsword}, {}, 10, 7, "Broadsword"},
        {{{kStaff, 12}}, {kQuarterstaff}, {}, 10, 10, "Staff"},
        {{{kStaff, 12}, {kBroadswordSkill, 14}}, {kBroadsword}, {kQuarterstaff}, 10, 7, "Broadsword"},
        {{{kStaff, 12}, {kBroadswordSkill, 14}}, {}, {kQuarterstaff}, 10, 10, "Staff"},
        {{{kJudo, 12}}, {kAxeItem}, {}, 10, -1, "Axe/Mace"},
    };
    forEachCase(cases, [&](const ParryCase& c) {
        pc->Clear();
        pc->DX = qint16(c.dx);
        for (const auto& [code, level] : c.skills)
            addSkill(code, level);
        // A rock in use in every case shows that items which are not weapons are passed over.
        addPossession(kRock, true);
        for (int code : c.weaponsInUse)
            addPossession(code, true);
        for (int code : c.weaponsCarried)
            addPossession(code, false, true);
        EXPECT_EQ(pc->Parry(), c.parry);
        EXPECT_EQ(pc->ParrySkill, c.parrySkill);
        EXPECT_EQ(pc->ParrySkillName(), c.parrySkill);
    });
    EXPECT_TRUE(services.messages().isEmpty());
}

TEST_F(DerivedValuesFixture, ParryOverrideEmptiesTheParrySkill) {
    addSkill(kJudo, 12);
    // A readable Parry user value wins and empties ParrySkill. An unreadable one is ignored,
    // leaving the computed Judo parry of 8.
    pc->UserValues = {"Parry=11"};
    pc->ParrySkill = "Judo";
    EXPECT_EQ(pc->Parry(), 11);
    EXPECT_EQ(pc->ParrySkill, "");
    pc->UserValues = {"Parry=eleven"};
    EXPECT_EQ(pc->Parry(), 8);
}

TEST_F(DerivedValuesFixture, ParryWithAGivenWeaponKeepsOrRestoresTheParrySkill) {
    addSkill(kStaff, 12);
    addSkill(kBroadswordSkill, 14);
    const int staff = addPossession(kQuarterstaff, false, false);
    pc->ParrySkill = "Earlier";
    // A given weapon index is used even though the item is neither in use nor carried: Staff 12
    // gives 8 plus modifier 2. With false the skill found is not kept, so "Earlier" remains. With
    // true it is kept, so -1, meaning no weapon, leaves Hands.
    EXPECT_EQ(pc->ParryWithWeapon(staff, false), 10);
    EXPECT_EQ(pc->ParrySkill, "Earlier");
    EXPECT_EQ(pc->ParryWithWeapon(-1, true), 5);
    EXPECT_EQ(pc->ParrySkill, "Hands");
}

TEST_F(DerivedValuesFixture, ParryLeavesTheLastExaminedRecordAndAnnotatesEachStep) {
    addSkill(kStaff, 12);
    addPossession(kRock, true);
    addPossession(kQuarterstaff, true);
    addPossession(kBreastplate, true);
    pc->Annotate = true;
    // The rock is skipped and the quarterstaff in use is taken; the breastplate after it is not
    // reached. ParryWeapon therefore holds the quarterstaff, and Staff 12 gives 8 plus 2.
    EXPECT_EQ(pc->Parry(), 10);
    EXPECT_EQ(pc->ParryWeapon.Code, kQuarterstaff);
    EXPECT_EQ(pc->Breakdown, QStringList({"Parry", "  > using weapon (in use) Quarterstaff",
                                          "  > using associated skill Staff at level 12",
                                          "  > applying weapon Parry Modifier of 2.", "  > Total Parry = 10"}));

    pc->Clear();
    pc->Breakdown.clear();
    pc->Annotate = true;
    addPossession(kAxeItem, false, true);
    addPossession(kRock, false, true);
    // With no Axe/Mace skill the default text is empty, and the total equals the weapon's modifier
    // of -1.
    EXPECT_EQ(pc->Parry(), -1);
    EXPECT_EQ(pc->ParryWeapon.Code, kAxeItem);
    EXPECT_EQ(pc->Breakdown, QStringList({"Parry", "  > using weapon (carried) Axe",
                                          "  > associated skill Axe/Mace not found.  Using best default: ",
                                          "  > applying weapon Parry Modifier of -1.", "  > Total Parry = -1"}));

    pc->Clear();
    pc->Breakdown.clear();
    pc->Annotate = true;
    pc->DX = 11;
    addPossession(kRock, true);
    addPossession(999, true); // not in the catalog: looked for, not examined
    // No weapon is found, so DX 11 / 2 truncates to 5. ParryWeapon stays the rock, the last
    // catalog record read.
    EXPECT_EQ(pc->Parry(), 5);
    EXPECT_EQ(pc->ParryWeapon.Code, kRock);
    EXPECT_EQ(pc->Breakdown,
              QStringList({"Parry", "  > no weapon found", "  > using default of DX(11) / 2", "  > Total Parry = 5"}));

    pc->Breakdown.clear();
    addAdvantage(kReflexes);
    // Reflexes' Parry+2 is added after the default, 5 + 2 = 7, and gets its own line just before
    // the total.
    EXPECT_EQ(pc->Parry(), 7);
    EXPECT_EQ(pc->Breakdown.mid(pc->Breakdown.size() - 2),
              QStringList({"  > adding Parry modifier 2", "  > Total Parry = 7"}));
}

TEST_F(DerivedValuesFixture, HeldCatalogRecordsGiveTheSameValuesAndAreReadAgainAfterRelease) {
    addSkill(kStaff, 12);
    addPossession(kRock, true);
    addPossession(kQuarterstaff, true);
    addPossession(kBreastplate, true);
    addPossession(kLargeShield, false);
    addPossession(999, true); // not in the catalog
    struct Values {
        Groups pd, pdVsImpaling, dr, drVsImpaling;
        QString shield;
        bool hasShield;
        int parry;
        QString parrySkill;
        int parryWeapon;
        bool operator==(const Values&) const = default;
    };
    const auto values = [&] {
        // Cleared before each read so ParrySkill shows only what this Parry call found.
        pc->ParrySkill.clear();
        const int parry = pc->Parry();
        return Values{pc->ArmourPD(), pc->ArmourPDvsImpaling(), pc->ArmourDR(),  pc->ArmourDRvsImpaling(),
                      pc->ShieldText(), pc->HasShield(),        parry,           pc->ParrySkill,
                      pc->ParryWeapon.Code};
    };
    const Values read = values();
    EXPECT_EQ(read.pd, (Groups{0, 2, 0, 0, 0, 0}));
    EXPECT_EQ(read.parry, 10);

    pc->HoldCatalogPossessions();
    // Every derived value read while the records are held must equal the values read straight from
    // the catalog.
    EXPECT_TRUE(values() == read);
    PossessionRecord record;
    // A code missing from the catalog still yields false while held, and the record comes back
    // with Code -1.
    EXPECT_FALSE(pc->CatalogPossession(999, record));
    EXPECT_EQ(record.Code, -1);
    // A possession added while the records are held is read from the catalog.
    addPossession(kBracers, true);
    // The bracers' PD 4 appears in groups 3 and 5, so the added code was read.
    EXPECT_EQ(pc->ArmourPD(), (Groups{0, 2, 4, 0, 4, 0}));
    pc->ReleaseCatalogPossessions();
    EXPECT_TRUE(services.messages().isEmpty());

    // After the release an edited catalog row gives its new values, and the next hold reads it again.
    dm->dbQIRO().exec(QStringLiteral("UPDATE \"possessions\" SET \"PD\" = 6 WHERE \"Code\" = ?"), {kBreastplate});
    // The edited PD 6 of the breastplate shows at once, because nothing is held.
    EXPECT_EQ(pc->ArmourPD(), (Groups{0, 6, 4, 0, 4, 0}));
    dm->dbQIRO().exec(QStringLiteral("UPDATE \"possessions\" SET \"PD\" = 5 WHERE \"Code\" = ?"), {kBreastplate});
    pc->HoldCatalogPossessions();
    // Holding again reads the catalog anew, so 5 replaces 6.
    EXPECT_EQ(pc->ArmourPD(), (Groups{0, 5, 4, 0, 4, 0}));
    pc->ReleaseCatalogPossessions();
}

// While the records are held the load weighs the held records (also for a possession added meanwhile with a held
// code); after the release an edited weight shows, also in the next hold.
TEST_F(DerivedValuesFixture, EncumbranceWhileHeldWeighsTheHeldRecords) {
    pc->ST = 10;
    // Rock 15 plus breastplate 10 makes 25, level 1 at ST 10. Code 999 adds no weight.
    addPossession(kRock, true, true, 15);
    addPossession(kBreastplate, true);
    addPossession(999, true, true, 50); // not in the catalog: no weight
    EXPECT_EQ(pc->EncumbranceLevel(), 1);

    pc->HoldCatalogPossessions();
    EXPECT_EQ(pc->EncumbranceLevel(), 1);
    addPossession(kBreastplate, true);
    EXPECT_EQ(pc->EncumbranceLevel(), 1) << "35 lb";
    addPossession(kRock, true, true, 6);
    EXPECT_EQ(pc->EncumbranceLevel(), 2) << "41 lb";
    pc->ReleaseCatalogPossessions();

    dm->dbQIRO().exec(QStringLiteral("UPDATE \"possessions\" SET \"Weight\" = 0 WHERE \"Code\" = ?"), {kRock});
    // With the rock weighing 0, only the two breastplates count, 20 lb. The inclusive first limit
    // keeps that at level 0.
    EXPECT_EQ(pc->EncumbranceLevel(), 0) << "20 lb";
    pc->HoldCatalogPossessions();
    EXPECT_EQ(pc->EncumbranceLevel(), 0);
    pc->ReleaseCatalogPossessions();
    EXPECT_TRUE(services.messages().isEmpty());
}

TEST_F(DerivedValuesFixture, ParryWithAWeaponMissingFromTheCatalogSaysSoAlsoWhileHeld) {
    const int missing = addPossession(999, true);
    // Both unheld and held, a weapon code missing from the catalog gives exactly one message.
    // calls is cleared each round so only that round is compared.
    for (bool held : {false, true}) {
        services.calls.clear();
        if (held)
            pc->HoldCatalogPossessions();
        pc->ParryWithWeapon(missing, false);
        EXPECT_EQ(services.messages(), QStringList{"Could not find possession with code 999"}) << held;
        pc->ReleaseCatalogPossessions();
    }
}
