/*
 * Computes a character's Block and Parry and records each step in the character's annotation
 * breakdown. A custom user value overrides either result outright. Otherwise a trimmed formula
 * from the user-value catalog is evaluated, truncated toward zero, and the matching character
 * modifier is added. Parry picks its weapon through FindWeapon, which also sets pc.ParryWeapon,
 * and it leaves the skill it used in pc.ParrySkill; ParryWithWeapon and ParrySkillName read and
 * restore that shared field.
 */
#include "model/ActiveDefences.h"

#include "datastore/TDM1.h"
#include "datastore/platform/Services.h"
#include "datastore/text/Clipper.h"
#include "model/Annotation.h"
#include "model/ArmourProtection.h"
#include "model/CharacterFormula.h"
#include "model/TPC.h"
#include "model/UserValueOverride.h"

#include <cmath>

// A formula of only blanks counts as missing: the error box is shown and the caller keeps its
// starting value of 0.
bool ActiveDefences::Formula(const QString& name, QString& formula) const {
    formula = dm.GetUserValueFormula(name);
    if (!Trim(formula).isEmpty())
        return true;
    Services::error("User Value " + name + " could not be found. Cannot calculate " + name);
    return false;
}

int ActiveDefences::Block() {
    // Block's lines are added to the breakdown only when default block is to be shown or the
    // character has a shield. The value is computed either way.
    const bool shown = pc.Preferences().ShowDefaultBlock || ArmourProtection(pc).HasShield();
    if (const auto custom = UserValueOverride::Integer(pc.UserValues, QStringLiteral("Block"))) {
        if (shown)
            AddAnnotation(pc, QStringLiteral("Block=%1 (using custom user value)").arg(*custom));
        return *custom;
    }
    int block = 0;
    QString formula;
    if (Formula(QStringLiteral("Block"), formula))
        block = int(std::trunc(CharacterFormula::Evaluate(pc, formula))) + pc.Modifier(QStringLiteral("Block"));
    if (shown)
        AddAnnotation(pc, QStringLiteral("Block=%1").arg(block));
    return block;
}

int ActiveDefences::FindWeapon() {
    // The parry weapon is the weapon found, or else the last record looked at (none looked at leaves it as it was).
    // Records are looked at without copies; one read into the scratch record is kept apart while later ones are read.
    PossessionRecord scratch;
    PossessionRecord lastRead;
    const PossessionRecord* last = nullptr;
    // All in-use possessions are scanned before any carried ones. A possession that is both in use
    // and carried can be looked at in both passes.
    for (bool inUse : {true, false}) {
        for (int i = 0; i < pc.Possessions.Count(); ++i) {
            const TPossession& possession = *pc.Possessions.Items(i);
            if (!(inUse ? possession.InUse : possession.Carried))
                continue;
            const PossessionRecord* candidate = pc.CatalogPossessionRecord(possession.PossessionCode, scratch);
            if (!candidate)
                continue;
            if (candidate->ItemType == kWeapon && candidate->RelatedSkillCode > 0) {
                pc.ParryWeapon = *candidate;
                AddAnnotation(pc, (inUse ? QStringLiteral("  > using weapon (in use) ")
                                         : QStringLiteral("  > using weapon (carried) ")) +
                                      pc.ParryWeapon.Name);
                return i;
            }
            // A record read into scratch would be overwritten by the next lookup, so it is copied
            // out first; records that point into the catalog are kept as pointers.
            if (candidate == &scratch) {
                lastRead = scratch;
                candidate = &lastRead;
            }
            last = candidate;
        }
    }
    if (last)
        pc.ParryWeapon = *last;
    return -1;
}

int ActiveDefences::Parry() {
    if (const auto custom = UserValueOverride::Integer(pc.UserValues, QStringLiteral("Parry"))) {
        // With a custom value, no weapon is searched, ParryWeapon is left unchanged and ParrySkill
        // stays empty.
        pc.ParrySkill.clear();
        AddAnnotation(pc, QStringLiteral("Parry=%1 (using custom user value)").arg(*custom));
        return *custom;
    }
    pc.ParrySkill.clear();
    AddAnnotation(pc, QStringLiteral("Parry"));
    return ParryWithWeapon(FindWeapon(), true);
}

int ActiveDefences::ParryWithoutWeapon() {
    AddAnnotation(pc, QStringLiteral("  > no weapon found"));
    int best = -1;
    int bestLevel = 0;
    static const QStringList unarmed{QStringLiteral("Brawling"), QStringLiteral("Judo"), QStringLiteral("Karate")};
    for (qsizetype n = 0; n < unarmed.size(); ++n) {
        const int index = pc.Skills.IndexOfName(unarmed.at(n));
        if (index < 0)
            continue;
        const int level = pc.Skills.Items(index)->Level;
        // Only a strictly higher level replaces the best, so ties go to the earlier name: Brawling
        // 12 and Karate 12 choose Brawling, giving a parry of 12 * 2 / 3 = 8.
        if (best < 0 || level > bestLevel) {
            best = int(n);
            bestLevel = level;
        }
    }
    if (best < 0) {
        pc.ParrySkill = QStringLiteral("Hands");
        AddAnnotation(pc, QStringLiteral("  > using default of DX(%1) / 2").arg(pc.DX));
        // Integer division: DX 11 gives 5.
        return pc.DX / 2;
    }
    pc.ParrySkill = unarmed.at(best);
    AddAnnotation(pc, QStringLiteral("  > using skill %1 at level %2").arg(pc.ParrySkill).arg(bestLevel));
    return bestLevel * 2 / 3;
}

int ActiveDefences::ParryWithSkillOf(int possessionIndex) {
    PossessionRecord weapon;
    const int code = pc.Possessions.Items(possessionIndex)->PossessionCode;
    // A code the catalog lacks is read once more for the lookup's error box.
    if (!pc.CatalogPossession(code, weapon))
        dm.LoadPossession(code, weapon);
    pc.ParrySkill = weapon.RelatedSkillName;
    int parry = 0;
    const int skill = pc.Skills.IndexOfName(weapon.RelatedSkillName);
    // Without the related skill the parry starts at 0, and only the weapon's ParryModifier is
    // added.
    if (skill < 0) {
        AddAnnotation(
            pc,
            QStringLiteral("  > associated skill %1 not found.  Using best default: ").arg(weapon.RelatedSkillName));
    } else {
        AddAnnotation(pc, QStringLiteral("  > using associated skill %1 at level %2")
                              .arg(weapon.RelatedSkillName)
                              .arg(pc.Skills.Items(skill)->Level));
        QString formula;
        if (Formula(QStringLiteral("Parry"), formula))
            parry = int(std::trunc(CharacterFormula::Evaluate(pc, formula)));
    }
    parry += weapon.ParryModifier;
    if (weapon.ParryModifier != 0)
        AddAnnotation(pc, QStringLiteral("  > applying weapon Parry Modifier of %1.").arg(weapon.ParryModifier));
    return parry;
}

int ActiveDefences::ParryWithWeapon(int possessionIndex, bool keep) {
    const QString before = pc.ParrySkill;
    // A null item, as for FindWeapon's -1, takes the unarmed path.
    const int parry = pc.Possessions.Items(possessionIndex) ? ParryWithSkillOf(possessionIndex) : ParryWithoutWeapon();
    // Both positive and negative modifiers are added to the total; only a positive one gets its
    // own line.
    const int modifier = pc.Modifier(QStringLiteral("Parry"));
    if (modifier > 0)
        AddAnnotation(pc, QStringLiteral("  > adding Parry modifier %1").arg(modifier));
    AddAnnotation(pc, QStringLiteral("  > Total Parry = %1").arg(parry + modifier));
    if (!keep)
        pc.ParrySkill = before;
    return parry + modifier;
}

QString ActiveDefences::ParrySkillName() {
    pc.ParrySkill.clear();
    // A full Parry run is made only for the ParrySkill it leaves behind, so its breakdown lines
    // are added too.
    Parry();
    return pc.ParrySkill;
}
