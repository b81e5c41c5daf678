#pragma once

#include <QString>
#include <QtGlobal>

// One possession of a character.
struct TPossession {
    int PossessionCode = 0; // catalog possession code
    bool UsesCustomCost = false;
    double CustomCostPerItem = 0; // currency, four decimals
    bool UsesCustomWeight = false;
    double CustomWeightPerItem = 0; // pounds
    double Quantity = 0;
    bool InUse = false;
    bool Carried = false;
    qint16 Quality = 0;
    QString Description;
    int CustomSortValue = 0;
    QString CustomName;
};
