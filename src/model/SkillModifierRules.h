#pragma once

#include "datastore/catalog/RuleItems.h"

#include <QHash>
#include <QString>
#include <optional>

class TPC;
class TSkill;
struct SkillCostAdjustment;

// The modifier items of catalog skills and advantages as they change a character's skills and derived values:
// bonuses and penalties to a skill from the other entries (by name, category, group, spells, eidetic memory), cost
// divisors, the skill's own BONUS / PENALTY items, and the named modifiers summed for the derived values.
class SkillModifierRules {
public:
    explicit SkillModifierRules(TPC& pc) : pc(pc) {}

    // The level the skill at the index is paid for, given its level: lowered by the best bonus of each giver and
    // by the skill's own BONUS items, raised by its PENALTY items. Penalties of givers go to the adjustment's
    // LevelPenalty, a cost divisor sets its CostFactor. The level unchanged when the skill ignores modifiers, the
    // rule switch CheckModifiers is off, or the skill is not in the catalog.
    int SkillModifierLevel(int index, int level, SkillCostAdjustment& adjustment);

    // The sum of the named modifiers (Move+1, Dodge-{level}, ...) of all advantages and skills of the character.
    qint16 Modifier(const QString& name);

private:
    struct Giver {
        const RuleItems& items; // the catalog modifier items
        const QString& kind;    // "adv/disad" or "skill"
        const QString& name;    // catalog name
        int level;
    };
    // The costed skill's name as the givers' items name it: whole, and without a trailing "/TL" (empty when it has
    // none).
    struct Target {
        const TSkill& skill;
        bool hasTL;
        QString nameWithoutTL;
    };
    // The largest non-negative level bonus one giver's items give the skill; 0 when none.
    long long giverBonus(const Giver& giver, const Target& target, SkillCostAdjustment& adjustment);
    // Whether a marker of the item ([SC:..], [SG:..], [SPELLS], [EIDETICAFFECTEDSKILLS]) covers the skill; the rest
    // is the trimmed (upper-cased) text after the marker.
    bool targetedByMarker(const RuleItem& item, const TSkill& skill, QString& rest, QString& kindWord);
    // The value of a named-modifier item after its sign.
    long long namedModifierValue(const QString& text, int giverLevel) const;
    // The sum of the expressions of the skill's own items "<prefix>(" condition "):" expression whose condition holds.
    long long ownLevelItems(const TSkill& skill, const QString& prefix) const;
    // The skill's category name, spaces trimmed and upper-cased; read once per costed skill.
    const QString& targetCategory(const TSkill& skill);

    TPC& pc;
    std::optional<QString> category;
};
