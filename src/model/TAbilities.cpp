/*
 * Adds, moves and looks up a character's ability entries, serving lookups by code from an index
 * that is rebuilt when needed. rebuildIndex maps each code to its positions and each canonical
 * decimal code to its first position. positionsOf and IndexOfCatalogCode rebuild it whenever the
 * list's Revision or TAbility::CodeChanges differs from the values recorded at the last build.
 * They also check each hit against the entry, to catch codes written straight to Code.
 */
#include "model/TAbilities.h"

#include "datastore/text/Clipper.h"
#include "model/EnhLimitText.h"

int TAbilities::Add(const NewEntry& added) {
    // Read before the entry is appended, while the list holds only the older entries.
    const int sortValue = NextSortValue();
    auto [entry, index] = append();
    entry->SetCode(added.code);
    entry->Description = added.description;
    entry->Level = added.level;
    entry->CostLevel = added.level;
    entry->SuperPowerLevel = added.superPowerLevel;
    entry->UsesCustomCost = added.usesCustomCost;
    entry->CustomCost = added.customCost;
    entry->Cost = 0;
    entry->EnhancementsLimitations = EnhLimitLines(added.enhLimitsText);
    entry->CustomDefault = added.customDefault;
    entry->CustomModifier = added.customModifier;
    entry->IgnoreDefaults = added.ignoreDefaults;
    entry->IgnoreModifiers = added.ignoreModifiers;
    entry->IgnorePreRequisites = added.ignorePreRequisites;
    entry->CustomSortValue = sortValue;
    return index;
}

void TAbilities::Move(int from, int to) {
    if (moveEntry(from, to))
        Items(to)->CurrentDefault.clear();
}

void TAbilities::Exchange(int first, int second) {
    if (!exchangeEntries(first, second))
        return;
    Items(first)->CurrentDefault.clear();
    Items(second)->CurrentDefault.clear();
}

void TAbilities::rebuildIndex() const {
    byCode.clear();
    firstByNumber.clear();
    byCode.reserve(Count());
    for (int i = 0; i < Count(); ++i) {
        const QString& code = Items(i)->Code;
        byCode[code].append(i);
        bool ok = false;
        const int number = code.toInt(&ok);
        // Only canonical decimal text counts: "007" and "+7" parse to 7 but fail the round trip,
        // and only the first position of each number is kept.
        if (ok && number >= 0 && !firstByNumber.contains(number) && QString::number(number) == code)
            firstByNumber.insert(number, i);
    }
    // Recording both counters keeps the index valid until the list changes or an entry's code
    // changes through SetCode or Assign.
    indexedRevision = Revision();
    indexedCodeChanges = TAbility::CodeChanges();
}

const QList<int>* TAbilities::positionsOf(const QString& code) const {
    if (indexedRevision != Revision() || indexedCodeChanges != TAbility::CodeChanges())
        rebuildIndex();
    auto found = byCode.constFind(code);
    // A code written past SetCode shows as a position of another code: the index is read again.
    if (found != byCode.cend() && Items(found->first())->Code != code) {
        rebuildIndex();
        found = byCode.constFind(code);
    }
    return found == byCode.cend() ? nullptr : &*found;
}

int TAbilities::IndexOfCode(const QString& code) const {
    const QList<int>* positions = positionsOf(code);
    return positions ? positions->first() : -1;
}

QList<int> TAbilities::IndicesOfCode(const QString& code) const {
    const QList<int>* positions = positionsOf(code);
    return positions ? *positions : QList<int>();
}

int TAbilities::IndexOfCodeAndDescription(const QString& code, const QString& description) const {
    const QList<int>* positions = positionsOf(code);
    if (!positions)
        return -1;
    const QString wanted = Trim(description).toUpper();
    if (wanted.isEmpty())
        return positions->first();
    for (const int i : *positions)
        if (Trim(Items(i)->Description).toUpper() == wanted)
            return i;
    return -1;
}

int TAbilities::IndexOfCatalogCode(int code) const {
    if (code < 0)
        return -1;
    if (indexedRevision != Revision() || indexedCodeChanges != TAbility::CodeChanges())
        rebuildIndex();
    const int index = firstByNumber.value(code, -1);
    if (index < 0)
        return -1;
    // A code written past SetCode is found the slow way.
    bool ok = false;
    // The ok check stops a non-number code, which toInt turns into 0, from matching code 0.
    if (Items(index)->Code.toInt(&ok) == code && ok)
        return index;
    // Otherwise the code's decimal text is looked up through positionsOf, which rebuilds the index
    // when the hit does not match.
    return IndexOfCode(QString::number(code));
}
