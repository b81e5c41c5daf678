/*
 * The loaded race's advantages are searched for a negative-cost entry with the same code and a
 * description equal without regard to case; with no race loaded, the result is false.
 */
#include "model/RaceDisadvantage.h"

#include "model/TPC.h"

bool IsRaceDisadvantage(const TPC& pc, const QString& code, const QString& description) {
    const TPC* race = pc.Race();
    if (!race)
        return false;
    const TPCAdvDisads& entries = race->AdvDisads;
    for (int i = 0; i < entries.Count(); ++i) {
        const TAbility* entry = entries.Items(i);
        if (entry->Code == code && entry->Description.compare(description, Qt::CaseInsensitive) == 0 && entry->Cost < 0)
            return true;
    }
    return false;
}
