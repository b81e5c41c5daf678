#pragma once

#include "datastore/UserError.h"

#include <QString>

// A cost file that cannot be read; the message names the file and the reason: "cannot read <file>: <reason>".
class CostFileError : public UserError {
public:
    using UserError::UserError;
};

// The largest cost (and slope) a cost file may hold, either way: with it every level an attribute can have (16 bits)
// still costs a number of points that fits 32 bits.
inline constexpr int AttributeCostLimit = 32767;

// Reads the five attribute cost files of the program folder ("Cost.ST", "Cost.DX", "Cost.IQ", "Cost.HT",
// "Cost.EnhST", in this order) into the cost tables and slopes of Globals. A missing file, a line that is no
// number, and a number beyond AttributeCostLimit either way (or not finite) raise CostFileError naming the file and
// line; the tables read before keep their values, the failing one is filled up to the bad
// line.
void LoadAttributeCostTables();

// Reads one cost file: line k (k = 1 .. highestIndex + 1) into table[k - 1], the next line into slope. Lines are
// trimmed and read with "." as decimal separator under every locale; lines after the slope are ignored.
void LoadCostFile(const QString& path, float* table, int highestIndex, float& slope);

// The cost of an attribute level from a table: below level 1 the first entry, levels 1 .. N their entry, above N the
// last entry plus the slope for each level beyond.
float AttributeCostFromTable(int level, const float* table, int highestIndex, float slope);
