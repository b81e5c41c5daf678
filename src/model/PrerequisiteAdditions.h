#pragma once

class TPC;

// The skills and advantages that a cost run appends to the character while it fulfils prerequisites. Made at the
// start of a pass, it remembers the lengths of both lists; Report at its end makes the additions known, so that the
// pages show them and the next save keeps them.
class PrerequisiteAdditions {
public:
    explicit PrerequisiteAdditions(TPC& pc);

    // Whether either list has grown since the start.
    bool Any() const;
    // When entries were added: with WarnPreReqs on, one information box per list that grew, "The following
    // pre-requisite skill was automatically added: " (or "skills were") and "The following pre-requisite adv./disad
    // was automatically added: " (or "adv./disads were") followed by the catalog names joined with ", "; then the
    // character is marked modified and OnListsChanged fires. Nothing when no entry was added.
    void Report() const;

private:
    TPC& pc;
    int skillCount;
    int advDisadCount;
};
