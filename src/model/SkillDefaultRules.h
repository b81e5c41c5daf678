#pragma once

#include <QList>
#include <QString>

class TPC;
class TSkill;

// The defaults of a character's skills: the best level a skill has from its catalog defaults (attributes, other
// skills, skill groups and categories, skills that default to each other) and the order in which skills depend on
// each other through the defaults they use.
class SkillDefaultRules {
public:
    explicit SkillDefaultRules(TPC& pc) : pc(pc) {}

    // The best default level of the skill at the index (0 when its defaults are not used or give nothing better);
    // sets the entry's CurrentDefault to the item(s) that give it.
    int BestDefault(int index, bool maneuver, const TSkill& catalogSkill);

    // The skill indices in the order in which their defaults depend on each other: from the start index (-1: the
    // skills without a default, then those defaulting to attributes) to the skills whose CurrentDefault names a
    // skill already listed. Skills that depend on nothing listed stay out.
    void SkillDefaultOrder(QList<int>& order, int startIndex) const;

    // The item of a Defaults text that names a skill: from the first occurrence of the name (or, for a name longer
    // than three characters that does not occur, of the name without its last three) to the next "|", trimmed;
    // empty when neither occurs.
    static QString DefaultItemNaming(const QString& defaults, const QString& skillName);
    // A level with such an item's offset applied: minus the integer after the item's first "-" when a digit follows
    // it, else plus the integer after its first "+" when a digit follows that; unchanged otherwise.
    static int ApplyDefaultItem(const QString& item, int level);

private:
    int skillDefaultValue(int index, const TSkill& catalogSkill, const QString& name);
    int bestMemberLevel(int index, const QList<int>& memberCodes) const;
    // Whether a CurrentDefault names only attributes (ST+2, DX, "IQ-1 and HT").
    static bool isAttributeDefault(const QString& currentDefault);

    TPC& pc;
};
