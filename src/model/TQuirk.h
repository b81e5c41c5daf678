#pragma once

#include <QString>
#include <QtGlobal>

// One quirk of a character.
struct TQuirk {
    qint16 Cost = 0; // last computed cost: CustomCost with a custom cost, else -1
    int Code = 0;    // code of the quirk's stored row (or of the race's row it came from)
    QString Description;
    bool UsesCustomCost = false;
    qint16 CustomCost = 0;
    int CustomSortValue = 0;
};
