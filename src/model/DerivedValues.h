#pragma once

#include <QString>

class TPC;
class TDM1;
class TAbility;
class TSkill;

// The values derived from a character's attributes, skills, advantages and possessions: speed, move, dodge, swim,
// fatigue, will, hit points, the senses, damage and kick, and the texts of a skill's level and of an attribute-based
// level. A user value of the value's name replaces the computed value; while the character's Annotate is set each
// value adds its line to Breakdown.
class DerivedValues {
public:
    DerivedValues(TPC& character, const TDM1& dataModule) : pc(character), dm(dataModule) {}

    float Speed();
    int Move();
    int Dodge();
    int Swim();
    float Fatigue();
    int Will();
    int HitPoints();
    // Hearing, Vision, Smelling, Tasting and Perception: IQ plus the modifiers of that name.
    int Sense(const QString& name);

    QString ThrustDamage();
    QString SwingDamage();
    // The damage tables know no crush damage; the text is empty.
    QString CrushDamage();
    QString Kick() const;

    // The controlling attribute of the skill's type with the entry's level relative to it ("DX+1", "IQ", "HT-2");
    // empty for a type without one. With brackets: " [" + text + "]".
    QString SkillLevelText(const TAbility& entry, const TSkill& skill, bool brackets) const;
    // "DX-2" at DX 12 gives "10"; any text that is no attribute with a number comes back trimmed.
    QString AttributeText(const QString& text) const;

    // The attribute of a preference's number (0 ST, 1 DX, 2 IQ, 3 HT) and its name; other numbers give 0 and
    // "<unknown: n>".
    int AttributeValue(int number) const;
    static QString AttributeName(int number);

private:
    // The move without Running and without Move modifiers: the "Move" user value, else speed less the encumbrance
    // level.
    int BaseMove();
    // The chosen attribute plus the chosen modifier, with its line "(Base <what> using ...)".
    int BaseOf(const QString& what, int attribute, int modifier);
    // The user value of the name when it is an integer (with its line), else the modifiers of the name plus the
    // base (with the line "<name>=<value>").
    int IntegerWithModifier(const QString& name, int base);
    int encumbranceLevel();
    int modifier(const QString& name);

    TPC& pc;
    const TDM1& dm;
};
