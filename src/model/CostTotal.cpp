#include "model/CostTotal.h"

#include "model/SectionCosts.h"
#include "model/TPC.h"

void CostTotal::Recalculate() {
    if (pc.Annotate) {
        pc.Breakdown.clear();
        // A cached skill total would leave the breakdown without its skills block.
        pc.SkillsCostCache = -1;
    }
    const SectionCosts c = SectionCosts::Of(pc);
    pc.TotalCost =
        c.st + c.dx + c.ht + c.iq + c.skills + float(c.advantages) + float(c.disadvantages) + float(c.quirks);
}

float CostTotal::GetTotalCost() {
    Recalculate();
    return pc.TotalCost;
}
