#pragma once

#include <QString>
#include <QStringList>


// One advantage or disadvantage, or one skill or spell, of a character. The catalog entry is found by `Code` when it
// is needed (TPCSkills / TPCAdvDisads), so a catalog reload never leaves the entry pointing at another row.
class TAbility {
public:
    // Catalog code of the advantage or skill, in decimal. Changed through SetCode or Assign once the entry is in a
    // list: the lists find their entries by code through an index that those two keep valid.
    QString Code;
    QString Description; // the user's qualifier: a place, a subject, a specialisation
    int Level = 0;       // bought level
    int CostLevel = 0;   // the level paid for, set by the skill cost
    bool UsesCustomCost = false;
    float CustomCost = 0;
    float Cost = 0; // last computed cost
    int SuperPowerLevel = 0;
    QStringList EnhancementsLimitations; // one enhancement/limitation item per line
    QString CustomDefault;               // one more default item of this skill
    QString CustomModifier;
    bool PreReqsChecked = false;
    bool RacialSkillBonus = false; // a skill of a race that is a racial bonus, not a skill the race knows
    bool IgnoreDefaults = false;
    bool IgnoreModifiers = false;
    bool IgnorePreRequisites = false;
    int CustomSortValue = 0;
    QString CustomName;     // the user's name of the entry; empty for the catalog name
    QString CurrentDefault; // the default(s) that gave the best default at the last costing

    // A different code is stored and the prerequisites must be checked again; the same code changes nothing.
    void SetCode(const QString& code);
    // Copies every field of the other entry but CurrentDefault, which is cleared.
    void Assign(const TAbility& other);

    // Counts the codes changed by SetCode and Assign in any entry; the lists' code indexes are rebuilt when it moves.
    static unsigned long long CodeChanges() { return codeChanges; }

private:
    static inline unsigned long long codeChanges = 0;
};
