/*
 * Implements RulesFixture. SetUp saves the global attribute cost tables and slopes, then fills
 * them with linear values. TearDown drops the character and restores the globals, so one test's
 * tables never reach the next. The catalog helpers insert database rows, and for skills and
 * advantages they reload the model's lists so the new rows are seen. giveRace stores a race, loads
 * it onto pc and removes it again.
 */
#include "RulesFixture.h"

#include "datastore/catalog/AttributeCostTables.h"

// Its member initializers copy the globals as they are when it is created.
struct RulesFixture::SavedTables {
    AttributeCostTable st = CostTableST, dx = CostTableDX, iq = CostTableIQ, ht = CostTableHT;
    EnhancedSTCostTable enhST = CostTableEnhST;
    float slopes[5] = {CostSlopeST, CostSlopeDX, CostSlopeIQ, CostSlopeHT, CostSlopeEnhST};
};

void RulesFixture::SetUp() {
    CharacterFixture::SetUp();
    // Must come before the loops below, or the saved copy would hold the test values.
    saved = std::make_shared<SavedTables>();
    for (int k = 1; k <= AttributeCostTableSize; ++k) {
        // Index k-1 holds level k: ST 3 costs 30, DX 3 costs 60.
        CostTableST[k - 1] = 10.0f * k;
        CostTableDX[k - 1] = 20.0f * k;
        CostTableIQ[k - 1] = 30.0f * k;
        CostTableHT[k - 1] = 40.0f * k;
    }
    for (int k = 1; k <= EnhancedSTCostTableSize; ++k)
        CostTableEnhST[k - 1] = 3.0f * k;
    CostSlopeST = 7;
    CostSlopeDX = 9;
    CostSlopeIQ = 11;
    CostSlopeHT = 13;
    CostSlopeEnhST = 2;
    pc = newCharacter();
}

void RulesFixture::TearDown() {
    // The character is released before the globals are restored and the base fixture is torn down.
    pc.reset();
    CostTableST = saved->st;
    CostTableDX = saved->dx;
    CostTableIQ = saved->iq;
    CostTableHT = saved->ht;
    CostTableEnhST = saved->enhST;
    CostSlopeST = saved->slopes[0];
    CostSlopeDX = saved->slopes[1];
    CostSlopeIQ = saved->slopes[2];
    CostSlopeHT = saved->slopes[3];
    CostSlopeEnhST = saved->slopes[4];
    CharacterFixture::TearDown();
}

void RulesFixture::catalogSkills(const QList<QVariantList>& rows) {
    insertRows("skills", {"Code", "Name", "CategoryCode", "Type", "Defaults", "Modifiers"}, rows);
    dm->LoadSkillList();
}

void RulesFixture::catalogAdvantages(const QList<QVariantList>& rows) {
    // Each four-value row gains category 1 as its third column, so {501, "Chess Master", 5,
    // "Chess+2"} is stored as {501, "Chess Master", 1, 5, "Chess+2"}.
    insertRows("advdisad", {"Code", "Name", "CategoryCode", "InitCost", "Modifiers"}, [&rows] {
        QList<QVariantList> withCategory;
        for (const QVariantList& row : rows)
            withCategory << QVariantList{row.value(0), row.value(1), 1, row.value(2), row.value(3)};
        return withCategory;
    }());
    dm->LoadAdvDisadList();
}

void RulesFixture::catalogCategory(int code, const QString& name) {
    // No list is reloaded here or for skill groups.
    insertRows("skillcategories", {"Code", "Name"}, {{code, name}});
}

void RulesFixture::catalogSkillGroup(int code, const QString& description, const QList<int>& skillCodes) {
    insertRows("skillgroups", {"Code", "Description"}, {{code, description}});
    QList<QVariantList> members;
    for (int skill : skillCodes)
        members << QVariantList{code, skill};
    insertRows("skillgroupsitems", {"GroupCode", "SkillCode"}, members);
}

int RulesFixture::addSkill(TPC& pc, int code, int level, const QString& description) {
    // Returns the index Add gives, which tests pass to SkillCost or Items.
    return pc.Skills.Add({.code = QString::number(code), .description = description, .level = level});
}

int RulesFixture::addAdvantage(TPC& pc, int code, int level) {
    return pc.AdvDisads.Add({.code = QString::number(code), .level = level});
}

TPC& RulesFixture::giveRace(const std::function<void(TPC&)>& fill) {
    auto race = newCharacter();
    race->Name = "Race";
    race->UseAsRace = true;
    fill(*race);
    race->SetModified(true);
    race->Save();
    pc->RaceCode = race->Code;
    // Loading applies the race. The RemoveRace that follows takes its entries back but keeps it
    // loaded, so Race() below is not null.
    pc->LoadRace();
    // Loading a race applies it; taking it away again leaves it loaded as a stored character's race is.
    pc->RemoveRace();
    return *pc->Race();
}
