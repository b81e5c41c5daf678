#include "model/TAbilities.h"

#include "datastore/Clipper.h"
#include "model/EnhLimitText.h"

int TAbilities::Add(const QString& code, const QString& description, int level, int superPowerLevel,
                    bool usesCustomCost, float customCost, const QString& enhLimitsText, const QString& customDefault,
                    const QString& customModifier, bool ignoreDefaults, bool ignoreModifiers,
                    bool ignorePreRequisites) {
    const int sortValue = NextSortValue();
    auto [entry, index] = append();
    entry->SetCode(code);
    entry->Description = description;
    entry->Level = level;
    entry->CostLevel = level;
    entry->SuperPowerLevel = superPowerLevel;
    entry->UsesCustomCost = usesCustomCost;
    entry->CustomCost = customCost;
    entry->Cost = 0;
    entry->EnhancementsLimitations = EnhLimitLines(enhLimitsText);
    entry->CustomDefault = customDefault;
    entry->CustomModifier = customModifier;
    entry->IgnoreDefaults = ignoreDefaults;
    entry->IgnoreModifiers = ignoreModifiers;
    entry->IgnorePreRequisites = ignorePreRequisites;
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

int TAbilities::IndexOfCode(const QString& code) const {
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Code == code)
            return i;
    return -1;
}

int TAbilities::IndexOfCodeAndDescription(const QString& code, const QString& description) const {
    const QString wanted = Trim(description).toUpper();
    for (int i = 0; i < Count(); ++i) {
        const TAbility* entry = Items(i);
        if (entry->Code != code)
            continue;
        if (Trim(entry->Description).toUpper() == wanted || wanted.isEmpty())
            return i;
    }
    return -1;
}

int TAbilities::IndexOfCatalogCode(int code) const {
    return code < 0 ? -1 : IndexOfCode(QString::number(code));
}
