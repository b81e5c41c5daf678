/*
 * Builds the setting the derived-value tests run against and gives short ways to add skills,
 * advantages and possessions to the test character. SetUp writes a Default setting with one skill
 * category, one advantage category and the catalog rows named in DerivedCatalog. It then creates
 * the data module on that setting and the character over the module. TearDown drops the character
 * before the module it was built on. The add helpers pass skill and advantage codes as text and
 * return what the list's Add returns.
 */
#include "DerivedValuesFixture.h"

void DerivedValuesFixture::SetUp() {
    using namespace DerivedCatalog;
    // The rows are written before TDM1 is created, so the module opens the setting with them in
    // place.
    SettingBuilder()
        .addSetting("Default", "Default")
        .addRows("Default", "skillcategories", {"Code", "Name"}, {{1, "Combat"}})
        .addRows("Default", "skills", {"Code", "Name", "CategoryCode", "Type"},
                 {{kRunning, "Running", 1, "HH"},
                  {kSwimming, "Swimming", 1, "PE"},
                  {kBrawlingSkill, "Brawling", 1, "PE"},
                  {kJudo, "Judo", 1, "PH"},
                  {kKarate, "Karate", 1, "PH"},
                  {kShieldSkill, "Shield", 1, "PE"},
                  {kBroadswordSkill, "Broadsword", 1, "PA"},
                  {kStaff, "Staff", 1, "PH"},
                  {kFencing, "Fencing", 1, "PA"},
                  {kAxe, "Axe/Mace", 1, "PA"}})
        .addRows("Default", "advdisadcategories", {"Code", "Name"}, {{1, "Physical"}})
        .addRows("Default", "advdisad", {"Code", "Name", "CategoryCode", "InitCost", "MultiLevel", "Modifiers"},
                 {{kLifting, "Lifting", 1, 10, false, "[ENCUMBRANCE:3,6,9,15,25]"},
                  {kFrail, "Frail", 1, -10, false, "Other+1|[ENCUMBRANCE:1, x]"},
                  {kReflexes, "Reflexes", 1, 15, false,
                   "Speed+1|Move+1|Dodge+1|Swim+2|Fatigue+2|Will-1|Hit Points+3|Vision+2|Block+1|Parry+2"}})
        .addRows("Default", "possessions",
                 {"Code", "Name", "ItemType", "Weight", "PD", "PD vs Impaling", "DR", "DR vs Impaling", "Covers",
                  "RelatedSkillCode", "ParryModifier"},
                 {{kBroadsword, "Broadsword", 2, 3.0, 0, 0, 0, 0, "", kBroadswordSkill, "0"},
                  {kQuarterstaff, "Quarterstaff", 2, 4.0, 0, 0, 0, 0, "", kStaff, "2"},
                  {kAxeItem, "Axe", 2, 4.0, 0, 0, 0, 0, "", kAxe, "-1"},
                  {kRock, "Rock", 4, 1.0, 0, 0, 0, 0, "", 0, ""},
                  {kBreastplate, "Breastplate", 1, 10.0, 2, 0, 3, 0, "9-11", 0, ""},
                  {kHelmet, "Helmet", 1, 5.0, 3, 0, 2, 1, "3-4", 0, ""},
                  {kSmallShield, "Small Shield", 3, 8.0, 2, 0, 0, 0, "9", 0, ""},
                  {kLargeShield, "Large Shield", 3, 15.0, 3, 1, 0, 0, "", 0, ""},
                  {kVest, "Vest", 1, 2.0, 1, 3, 2, 0, "9", 0, ""},
                  {kBracers, "Bracers", 1, 2.0, 4, 0, 0, 0, "6-8", 0, ""}});
    dm = std::make_unique<TDM1>();
    // A failure here ends SetUp before pc exists, and gtest then skips the test body.
    ASSERT_FALSE(dm->DatabaseOpenFailed);
    pc = std::make_unique<TPC>(*dm);
}

void DerivedValuesFixture::TearDown() {
    // The character holds a reference to the data module, so it is reset first.
    pc.reset();
    dm.reset();
}

int DerivedValuesFixture::addSkill(int code, int level) {
    return pc->Skills.Add({.code = QString::number(code), .level = level});
}

int DerivedValuesFixture::addAdvantage(int code, int level) {
    return pc->AdvDisads.Add({.code = QString::number(code), .level = level});
}

int DerivedValuesFixture::addPossession(int code, bool inUse, bool carried, double quantity) {
    // The custom weight is left off, with weight 0, so the catalog weight times the quantity
    // counts toward the load.
    return pc->Possessions.Add(code, inUse, carried, false, 0, false, 0, quantity, 0, QString());
}

void DerivedValuesFixture::setAttributes(int st, int dx, int iq, int ht) {
    // Narrowed to qint16, the type of the attribute fields.
    pc->ST = qint16(st);
    pc->DX = qint16(dx);
    pc->IQ = qint16(iq);
    pc->HT = qint16(ht);
}
