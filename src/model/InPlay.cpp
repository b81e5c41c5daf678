/*
 * The snapshot is taken only when switching on from off, so switching on again keeps the first
 * snapshot.
 */
#include "model/InPlay.h"

#include "model/TPC.h"

void InPlay::Set(TPC& pc, bool on, const Costs& costs) {
    if (on && !pc.UseInPlay) {
        pc.OriginalST = pc.ST;
        pc.OriginalDX = pc.DX;
        pc.OriginalIQ = pc.IQ;
        pc.OriginalHT = pc.HT;
        pc.OriginalPointTotal = qint16(pc.PointTotal);
        // For example, 150 points at a cost of 140 leaves 10 unspent.
        pc.UnspentPoints = float(pc.PointTotal) - costs.total;
        pc.OriginalSkillsCost = costs.skills;
        pc.OriginalADCost = costs.advDisads;
    }
    pc.UseInPlay = on;
}
