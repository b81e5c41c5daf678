#pragma once

#include <QtGlobal>

class TPC;

// The costs of a character's sections: each attribute, the skills, and the advantages, disadvantages and quirks.
struct SectionCosts {
    float st = 0;
    float dx = 0;
    float iq = 0;
    float ht = 0;
    float skills = 0;
    qint32 advantages = 0;
    qint32 disadvantages = 0;
    qint32 quirks = 0;

    // Costs each section of the character (the attributes at their current values), in this order: attributes,
    // skills, advantages with disadvantages and quirks; with Annotate each adds its block to the breakdown.
    static SectionCosts Of(TPC& pc);
};
