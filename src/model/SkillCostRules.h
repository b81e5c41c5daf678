#pragma once

#include <QString>

class TAbility;
class TPC;
class TSkill;

// The point costs of a character's skills and spells: the level paid for (modifiers, penalties, racial bonus), the
// cost by skill type with the saving of the best default, super-power level costs, the racial cost rules, and the
// total with its prerequisite passes and cache.
class SkillCostRules {
public:
    explicit SkillCostRules(TPC& pc) : pc(pc) {}

    // The cost of the skill at the index; stores it in the entry's Cost and the level paid for in its CostLevel.
    // 0 for an index outside the list. A skill missing from the catalog costs 0 and shows an error box; a type code
    // outside the table raises RuleError "Unknown skill type code!".
    float SkillCost(int index);

    // The total of all skills. Each pass checks every skill's prerequisites and costs it; passes repeat until no
    // level paid for changes, at most one more than there are skills (then an error names the skills whose levels
    // still change). Skills and advantages the prerequisites added are reported once at the end
    // (PrerequisiteAdditions). The total is cached while the character is not modified.
    float SkillsCost();

private:
    float superPowerCost(const TAbility& entry, const TSkill& skill, int paidLevel, int attribute);
    // The annotation of a skill the race also has: "Racial skill bonus (+n)" or "Racial skill (racially known at n)".
    QString racialNote(const TAbility& entry) const;

    TPC& pc;
};
