#pragma once

class TPC;

// The character's total cost: the four attributes, the skills and the advantage, disadvantage and quirk sections,
// costed afresh into TotalCost. While Annotate is set the run rebuilds the annotated breakdown from its start, in
// three blocks: "Attributes", "Skills" and "Advantages/Disadvantages/Quirks".
class CostTotal {
public:
    explicit CostTotal(TPC& pc) : pc(pc) {}

    // Empties Breakdown when annotating, costs everything and sets TotalCost.
    void Recalculate();
    // Recalculate, then TotalCost.
    float GetTotalCost();

private:
    TPC& pc;
};
