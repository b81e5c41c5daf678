#include "model/CostTotal.h"

#include "model/TPC.h"

void CostTotal::Recalculate() {
    if (pc.Annotate) {
        pc.Breakdown.clear();
        // A cached skill total would leave the breakdown without its skills block.
        pc.SkillsCostCache = -1;
    }
    float st = 0;
    float dx = 0;
    float iq = 0;
    float ht = 0;
    pc.AttributeCosts(st, dx, iq, ht, false);
    const float skills = pc.SkillsCost();
    qint32 advantages = 0;
    qint32 disadvantages = 0;
    qint32 quirks = 0;
    pc.AdvDisadQuirkCosts(advantages, disadvantages, quirks);
    pc.TotalCost = st + dx + ht + iq + skills + float(advantages) + float(disadvantages) + float(quirks);
}

float CostTotal::GetTotalCost() {
    Recalculate();
    return pc.TotalCost;
}
