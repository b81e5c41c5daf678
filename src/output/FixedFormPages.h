#pragma once

#include "output/SheetCounters.h"

#include <QString>

class TPC;

// The page writers of the two sheet sides as far as they go now: each draws its side's fixed form (titles, boxes,
// captions, ruled and fill-in lines) on one page and finishes its lists. The character's values are written over the
// forms by the full page writers.
class FixedFormPages {
public:
    // The program's short name in the footer line.
    static const QString programName;

    static SheetPageWriter front(const TPC* pc);
    static SheetPageWriter back(const TPC* pc);
};
