/*
 * Fills one SectionCosts from the character: attribute costs at current values, then skills, then
 * advantages, disadvantages and quirks.
 */
#include "model/SectionCosts.h"

#include "model/TPC.h"

SectionCosts SectionCosts::Of(TPC& pc) {
    SectionCosts c;
    pc.AttributeCosts(c.st, c.dx, c.iq, c.ht, false);
    c.skills = pc.SkillsCost();
    pc.AdvDisadQuirkCosts(c.advantages, c.disadvantages, c.quirks);
    return c;
}
