#pragma once

#include <QString>

class TPC;

// The explanation lines of the derived values: a line goes to the character's Breakdown while its Annotate is set.
class Annotation {
public:
    static void Add(TPC& pc, const QString& line);
};
