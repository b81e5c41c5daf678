#pragma once

// Split ST as an advantage of the character grants it: the level of the split-off strength, the kind of split and the
// reduction of the ST cost that the advantages listed before it give.
struct SplitST {
    int Level = 0;
    bool Enhanced = false;           // costed on the enhanced-ST table
    bool Natural = false;            // natural split ST
    bool NoFineManipulators = false; // the split-off strength has no fine manipulators
    int ReductionPercent = 0;
};
