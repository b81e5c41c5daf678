/*
 * Builds the small world that the supplement content tests use: a settings database with a catalog
 * of skill and advantage categories, skills, advantages, possessions and user values, plus a
 * character "Sir Bob". Catalog rows refer to one another by the fixture's code constants; for
 * example, the sword's related skill is Broadsword and its throwing skill is Knife Throwing. The
 * add helpers return the index of the new entry so tests can change it afterwards. `items` and
 * `titles` read a built content back as plain strings.
 */
#include "SupplementFixture.h"

#include "SettingBuilder.h"
#include "model/TPCAdvDisads.h"
#include "model/TPCQuirks.h"
#include "model/TPCSkills.h"
#include "model/TPossessions.h"

void SupplementFixture::SetUp() {
    // All rows are written before `TDM1` is created, so the database it opens holds this catalog.
    SettingBuilder()
        .addSetting("Default", "Default")
        .addRows("Default", "skillcategories", {"Code", "Name"},
                 {{1, "Combat"}, {2, "Super Powers"}, {3, "Spells: Fire"}, {4, "Knowledge"}})
        .addRows("Default", "skills", {"Code", "Name", "CategoryCode", "Type"},
                 {{kArea, "Area Knowledge", 4, "MA"},
                  {kBroadsword, "Broadsword", 1, "PA"},
                  {kSuperJump, "Super Jump", 2, "PH"},
                  {kFireball, "Fireball", 3, "MH"},
                  {kKick, "Kick", 1, "A"},
                  {kKnifeThrowing, "Knife Throwing", 1, "PE"},
                  {kOddSkill, "Odd Skill", 1, "Q"}})
        .addRows("Default", "advdisadcategories", {"Code", "Name"}, {{1, "Physical"}, {2, "Super Advantages"}})
        .addRows("Default", "advdisad", {"Code", "Name", "CategoryCode", "MultiLevel", "Modifiers"},
                 {{kToughness, "Toughness", 1, 1, ""},
                  {kBadTemper, "Bad Temper", 1, 0, ""},
                  {kFlight, "Flight", 2, 0, ""},
                  {kQuirkyPower, "Quirky Power", 2, 0, ""},
                  {kVulnerable, "Vulnerability", 2, 0, ""},
                  {kSplit, "Extra Arms", 1, 1, "[SPLIT ST]"}})
        .addRows("Default", "possessions",
                 {"Code", "Name", "ItemType", "Weight", "PD", "PD vs Impaling", "DR", "DR vs Impaling", "Covers",
                  "DmgType", "RelatedSkillCode", "ThrowingSkillCode"},
                 {{kLeather, "Leather", 1, 10, 2, 1, 2, 1, "9-10", "", 0, 0},
                  {kSword, "Sword", 2, 3, 0, 0, 0, 0, "", "Cut", kBroadsword, kKnifeThrowing},
                  {kBuckler, "Buckler", 3, 4, 1, 0, 0, 0, "", "", 0, 0},
                  {kRope, "Rope", 4, 1.5, 0, 0, 0, 0, "", "", 0, 0}})
        .addRows("Default", "uservalues", {"Code", "Name", "Abreviation", "Box1", "Box2"},
                 {{1, "Sanity", "SAN", 1, 0}, {2, "Fatigue Points", "FP", 0, 1}});
    dm = std::make_unique<TDM1>();
    ASSERT_FALSE(dm->DatabaseOpenFailed);
    pc = std::make_unique<TPC>(*dm);
    pc->Name = "Sir Bob";
    // Flags 0 to 7 are turned off, so each test enables only the extra output it checks.
    flags = PrintAdditionalOptions();
    for (int i = 0; i < 8; ++i)
        flags.flag(i) = false;
}

void SupplementFixture::TearDown() {
    pc.reset();
    dm.reset();
}

// `Add` takes no cost, so the cost is set on the new item afterwards; the same holds for skills
// and quirks.
int SupplementFixture::addAdvantage(int code, const QString& description, int level, float cost,
                                    const QString& enhLimits) {
    const int i = pc->AdvDisads.Add(
        {.code = QString::number(code), .description = description, .level = level, .enhLimitsText = enhLimits});
    pc->AdvDisads.Items(i)->Cost = cost;
    return i;
}

int SupplementFixture::addSkill(int code, const QString& description, int level, float cost, int superLevel) {
    const int i = pc->Skills.Add(
        {.code = QString::number(code), .description = description, .level = level, .superPowerLevel = superLevel});
    pc->Skills.Items(i)->Cost = cost;
    return i;
}

void SupplementFixture::addQuirk(const QString& text, qint16 cost) {
    // Each quirk is numbered by the current count plus one, so numbers follow the order of adding.
    const int i = pc->Quirks.Add(pc->Quirks.Count() + 1, text, cost != -1, cost);
    pc->Quirks.Items(i)->Cost = cost;
}

int SupplementFixture::addPossession(int code, double quantity, bool carried, const QString& description) {
    // Only the code, quantity, carried state and description vary; the other arguments are fixed.
    return pc->Possessions.Add(code, true, carried, false, 0, false, 0, quantity, 0, description);
}

// Saves a new race built by `fill` and links the character to it. Returns false if saving left the
// code at -1, and otherwise reports whether the race was loaded.
bool SupplementFixture::giveRace(const std::function<void(TPC&)>& fill) {
    TPC race(*dm);
    race.Name = "Orc";
    race.UseAsRace = true;
    fill(race);
    race.SetModified(true);
    race.Save();
    if (race.Code == -1)
        return false;
    pc->RaceCode = race.Code;
    pc->LoadRace();
    return pc->Race() != nullptr;
}

// Puts one entry into each category section. The content tests expect " mild " trimmed to "mild",
// the "|"-separated enhancements shown as "Flight (Fast, +20%, Silent, +10%)", and Super Jump's
// super level 2 shown as "(+2)".
void SupplementFixture::fillCharacter() {
    addAdvantage(kToughness, "", 2, 10);
    addAdvantage(kBadTemper, " mild ", 0, -10);
    addAdvantage(kFlight, "", 0, 40, "Fast, +20%|Silent, +10%");
    addAdvantage(kQuirkyPower, "", 0, -1);
    addAdvantage(kVulnerable, "fire", 0, -2);
    addSkill(kArea, "Home Town", 12, 1);
    addSkill(kBroadsword, "", 13, 4);
    addSkill(kSuperJump, "", 9, 8, 2);
    addSkill(kFireball, "", 14, 0.5f);
    addSkill(kKick, "", 11, 2);
    addQuirk("Hums", -1);
    addQuirk("bites nails", -2);
}

QStringList SupplementFixture::items(const SupplementContent& content, const QString& title) {
    for (const SupplementSection& section : content.sections)
        if (section.title == title)
            return section.items;
    return {"<none>"};
}

QStringList SupplementFixture::titles(const SupplementContent& content) {
    QStringList result;
    for (const SupplementSection& section : content.sections)
        result << section.title;
    return result;
}
