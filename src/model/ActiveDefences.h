#pragma once

#include <QString>

class TPC;
class TDM1;

// Block and parry through the formulas "Block" and "Parry" of the user-value catalog. Parry uses the weapon in
// use (or else carried) that has a related skill, or without one the best of Brawling, Judo and Karate, or DX / 2;
// the skill it used is left in the character's ParrySkill.
class ActiveDefences {
public:
    ActiveDefences(TPC& character, const TDM1& dataModule) : pc(character), dm(dataModule) {}

    int Block();
    int Parry();
    // The parry with the possession at the index as weapon, or with none for -1. Without keep, ParrySkill keeps the
    // value it had before.
    int ParryWithWeapon(int possessionIndex, bool keep);
    // The skill Parry uses.
    QString ParrySkillName();

    static constexpr int kWeapon = 2;

private:
    int ParryWithoutWeapon();
    int ParryWithSkillOf(int possessionIndex);
    // The trimmed formula of the user value, or the error box "User Value <name> could not be found. Cannot
    // calculate <name>" and nothing when it is blank.
    bool Formula(const QString& name, QString& formula) const;
    // The first possession in use, else carried, whose catalog record is a weapon with a related skill; -1 for none.
    int FindWeapon();

    TPC& pc;
    const TDM1& dm;
};
