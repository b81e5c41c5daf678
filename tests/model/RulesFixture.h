#pragma once

#include "CharacterFixture.h"

#include <QList>
#include <QString>
#include <functional>

// A character against a catalog that each test extends with the rows it needs, and attribute cost tables stated here
// instead of the shipped files:
//   ST  level k costs 10 k (k = 1 .. 20), 7 per level beyond
//   DX  level k costs 20 k, 9 per level beyond
//   IQ  level k costs 30 k, 11 per level beyond
//   HT  level k costs 40 k, 13 per level beyond
//   enhanced ST  level k costs 3 k (k = 1 .. 30), 2 per level beyond
// The fixture's own catalog (CharacterFixture) stays: skill categories 1 "Combat" and 2 "Spells: Fire", Brawling and
// Guns/TL in Combat, the spell Fireball.
class RulesFixture : public CharacterFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Catalog skills: Code, Name, CategoryCode, Type, Defaults, Modifiers. The skill list is reloaded.
    void catalogSkills(const QList<QVariantList>& rows);
    // Catalog advantages: Code, Name, InitCost, Modifiers. The advantage list is reloaded.
    void catalogAdvantages(const QList<QVariantList>& rows);
    // A skill category of the catalog.
    void catalogCategory(int code, const QString& name);
    // A skill group of the catalog with its member skills.
    void catalogSkillGroup(int code, const QString& description, const QList<int>& skillCodes);

    // Entries of the character (or of another character); the index of the new entry.
    static int addSkill(TPC& pc, int code, int level, const QString& description = QString());
    static int addAdvantage(TPC& pc, int code, int level = 1);
    int addSkill(int code, int level, const QString& description = QString()) {
        return addSkill(*pc, code, level, description);
    }
    int addAdvantage(int code, int level = 1) { return addAdvantage(*pc, code, level); }

    // A race stored in the setting and loaded as the character's race; `fill` gives it attributes and entries.
    TPC& giveRace(const std::function<void(TPC&)>& fill);

    std::unique_ptr<TPC> pc;

private:
    struct SavedTables;
    std::shared_ptr<SavedTables> saved;
};
