/*
 * Fills a character's possession list and answers questions about its entries. Add appends an
 * entry with the next order key, and IndexOfCode searches by catalog code. DisplayName and
 * InfoLines read the catalog through the data module each time they are called.
 */
#include "model/TPossessions.h"

#include "datastore/TDM1.h"
#include "datastore/catalog/PossessionRecord.h"
#include "model/EntryDisplayName.h"

int TPossessions::Add(int possessionCode, bool inUse, bool carried, bool usesCustomCost, double customCostPerItem,
                      bool usesCustomWeight, double customWeightPerItem, double quantity, qint16 quality,
                      const QString& description) {
    // The key is taken before the append, so the new entry's own key is not counted in the
    // largest.
    const int sortValue = NextSortValue();
    auto [possession, index] = append();
    possession->PossessionCode = possessionCode;
    possession->InUse = inUse;
    possession->Carried = carried;
    possession->UsesCustomCost = usesCustomCost;
    possession->CustomCostPerItem = customCostPerItem;
    possession->UsesCustomWeight = usesCustomWeight;
    possession->CustomWeightPerItem = customWeightPerItem;
    possession->Quantity = quantity;
    possession->Quality = quality;
    possession->Description = description;
    possession->CustomSortValue = sortValue;
    return index;
}

// Linear search; the first of several entries with the same code wins, and -1 comes back when none
// matches or the list is empty.
int TPossessions::IndexOfCode(int possessionCode) const {
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->PossessionCode == possessionCode)
            return i;
    return -1;
}

QString TPossessions::DisplayName(int index) const {
    const TPossession* possession = Items(index);
    if (!possession)
        return EntryDisplayName(QString(), QString());
    // A custom name wins even when the catalog has a name for the code.
    if (!possession->CustomName.isEmpty())
        return possession->CustomName;
    // The catalog record is read again on every call; nothing is kept between calls.
    PossessionRecord record;
    dm.LoadPossession(possession->PossessionCode, record);
    return EntryDisplayName(QString(), record.Name);
}

// An index outside the list gives null here and so an empty list.
QStringList TPossessions::InfoLines(int index) const {
    const TPossession* possession = Items(index);
    return possession ? dm.PossessionInfoLines(possession->PossessionCode) : QStringList();
}
