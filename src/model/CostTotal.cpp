#include "model/CostTotal.h"

#include "model/TPC.h"

void CostTotal::Recalculate() {
    if (pc.Annotate)
        pc.Breakdown.clear();
    qint32 advantages = 0;
    qint32 disadvantages = 0;
    qint32 quirks = 0;
    pc.AdvDisadQuirkCosts(advantages, disadvantages, quirks);
    pc.TotalCost = float(advantages) + float(disadvantages) + float(quirks);
}

float CostTotal::GetTotalCost() {
    Recalculate();
    return pc.TotalCost;
}
