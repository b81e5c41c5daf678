#pragma once

#include "model/OwnedEntries.h"
#include "model/TPossession.h"

#include <QString>
#include <QStringList>

class TDM1;

// The owning list of a character's possessions.
class TPossessions : public OwnedEntries<TPossession> {
public:
    explicit TPossessions(const TDM1& dataModule) : dm(dataModule) {}

    // Appends a possession and returns its index; its order key is one above the largest of the list (at least 2),
    // its CustomName empty.
    int Add(int possessionCode, bool inUse, bool carried, bool usesCustomCost, double customCostPerItem,
            bool usesCustomWeight, double customWeightPerItem, double quantity, qint16 quality,
            const QString& description);
    // The first possession of that catalog code.
    int IndexOfCode(int possessionCode) const;
    // CustomName when set; else the catalog possession's name when it is not blank; else "<<error>>". A code that is
    // not in the catalog shows the possession lookup's error box.
    QString DisplayName(int index) const;
    // The catalog detail lines of the possession (none for an index outside the list).
    QStringList InfoLines(int index) const;

private:
    const TDM1& dm;
};
