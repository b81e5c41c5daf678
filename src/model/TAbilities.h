#pragma once

#include "model/OwnedEntries.h"
#include "model/TAbility.h"

#include <QHash>
#include <QList>
#include <QString>

// The owning list of a character's advantages or skills (TPCAdvDisads, TPCSkills). Entries are addressed by index
// from 0; every IndexOf gives -1 when nothing matches.
class TAbilities : public OwnedEntries<TAbility> {
public:
    // False while the character's loading fills the list, true otherwise.
    bool Loaded = true;

    // What a new entry starts with; callers name the fields that differ from these defaults:
    //     pc.Skills.Add({.code = QString::number(code), .level = 1})
    struct NewEntry {
        QString code;
        QString description;
        int level = 0;
        int superPowerLevel = 0;
        bool usesCustomCost = false;
        float customCost = 0;
        QString enhLimitsText; // the enhancement/limitation lines joined with "|"
        QString customDefault;
        QString customModifier;
        bool ignoreDefaults = false;
        bool ignoreModifiers = false;
        bool ignorePreRequisites = false;
    };

    // Appends an entry and returns its index: Level and CostLevel from level, Cost 0, the enhancement/limitation
    // lines split from the "|"-joined text (an empty text gives one empty line), the order key one above the largest
    // of the list (at least 2). RacialSkillBonus, CustomName and PreReqsChecked start false / empty.
    int Add(const NewEntry& added);

    // Takes the entry at `from` out and puts it in at `to` (counted after the removal); it keeps every field but
    // CurrentDefault, which is cleared. Nothing unless both positions are in the list.
    void Move(int from, int to);
    // Swaps the two entries; both lose their CurrentDefault. Nothing unless both are in the list.
    void Exchange(int first, int second);

    // The first entry of exactly that code.
    int IndexOfCode(const QString& code) const;
    // Every entry of exactly that code, in list order.
    QList<int> IndicesOfCode(const QString& code) const;
    // The first entry of the code whose description equals the given one, both trimmed and without regard to case;
    // a blank description takes the first entry of the code.
    int IndexOfCodeAndDescription(const QString& code, const QString& description) const;

    // The first entry of a catalog code given as a number (the entry whose code is that number's decimal text); -1
    // for a code below 0.
    int IndexOfCatalogCode(int code) const;

protected:
    TAbilities() = default;

private:
    // The positions of the entries of a code, in list order; nullptr when the list has none.
    const QList<int>* positionsOf(const QString& code) const;
    void rebuildIndex() const;

    // The entries by code, rebuilt when the list's revision or the count of code changes has moved since.
    mutable QHash<QString, QList<int>> byCode;
    mutable QHash<int, int> firstByNumber; // the same for the codes that are a number's decimal text

    mutable unsigned long long indexedRevision = ~0ULL;
    mutable unsigned long long indexedCodeChanges = ~0ULL;
};
