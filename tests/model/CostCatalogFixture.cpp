/*
 * Builds the catalog for the cost tests. After the character fixture's own setup, it inserts
 * advantage rows with flat, per-level, complex, case-based and nullifying costs, plus one skill.
 * It then reloads both catalog lists so characters see the new rows. The helpers add advantage
 * entries by catalog code, store a character as a race, and attach a stored race to a character.
 */
#include "CostCatalogFixture.h"

void CostCatalogFixture::SetUp() {
    using namespace CostCatalog;
    CharacterFixture::SetUp();
    insertRows(
        "advdisad",
        {"Code", "Name", "CategoryCode", "InitCost", "MultiLevel", "CostPerLevel", "UseComplexCosts", "ComplexCosts",
         "Modifiers", "SupportEnhancementsLimits"},
        {{kPlain, "Plain", 1, 10, false, 0, false, "", "", false},
         {kScaled, "Scaled", 1, 10, true, 5, false, "", "", true},
         {kComplex, "Complex", 1, 0, true, 0, true, "10|20|30", "", false},
         {kLiterate, "Literate", 1, 5, false, 0, false, "",
          "Reads|[ifcase:SocietyLiteracy: a@-20 \u00B7 0@-10 \u00B7 1@-5 \u00B7 2@0 \u00B7 3@b \u00B7 1@-7 ]", false},
         {kSelfDenial, "Self Denial", 1, 15, false, 0, false, "", "[!Self Denial]", false},
         {kGiver, "Giver", 1, 5, false, 0, false, "", "Gives| [!victim] ", false},
         {kVictim, "Victim", 1, 20, false, 0, false, "", "", false},
         {kFlaw, "Flaw", 1, -10, false, 0, false, "", "", false},
         {kWeakness, "Weakness", 1, -5, true, -5, false, "", "", false},
         {kQuirks, "Quirks", 1, -1, false, 0, false, "", "", false},
         {kSmall, "Small", 1, 5, false, 0, false, "", "", false},
         {kOtherCase, "Other Case", 1, 5, false, 0, false, "", "[IFCASE:TechLevel:7@1]", false}});
    insertRows("skills", {"Code", "Name", "CategoryCode", "Type"}, {{kSkill, "Fencing", 1, "PA"}});
    // The lists hold what was loaded, so the rows inserted above are only seen after these
    // reloads.
    dm->LoadAdvDisadList();
    dm->LoadSkillList();
}

int CostCatalogFixture::addAdvDisad(TPC& pc, int code, int level, const QString& enhLimits,
                                    const QString& description) {
    // The code is passed as its decimal text, the form the list matches against the catalog.
    return pc.AdvDisads.Add(
        {.code = QString::number(code), .description = description, .level = level, .enhLimitsText = enhLimits});
}

int CostCatalogFixture::storeRace(TPC& race) {
    race.UseAsRace = true;
    race.Name = "Race";
    race.SetModified(true);
    race.Save();
    // The code is read after Save has stored the race.
    return race.Code;
}

void CostCatalogFixture::attachRace(TPC& pc, int raceCode) {
    pc.RaceCode = raceCode;
    pc.LoadRace();
    // On failure, ASSERT_NE in this void helper only returns from the helper; the calling test
    // goes on running.
    ASSERT_NE(pc.Race(), nullptr);
    // Loading a race applies it; taking it away again leaves it loaded as a stored character's race is.
    pc.RemoveRace();
}
