#pragma once

#include "datastore/text/UserError.h"

#include <QString>

#include <array>
#include <stdexcept>

// A cost file that cannot be read; the message names the file and the reason: "cannot read <file>: <reason>".
class CostFileError : public UserError {
public:
    using UserError::UserError;
};

// The largest cost (and slope) a cost file may hold, either way: with it every level an attribute can have (16 bits)
// still costs a number of points that fits 32 bits.
inline constexpr int AttributeCostLimit = 32767;

// Levels held in the attribute cost tables; a level beyond the table costs its last entry plus the slope per level.
inline constexpr int AttributeCostTableSize = 20;
inline constexpr int EnhancedSTCostTableSize = 30;

using AttributeCostTable = std::array<float, AttributeCostTableSize>;
using EnhancedSTCostTable = std::array<float, EnhancedSTCostTableSize>;

// Costs of the levels 1 .. N at index level - 1, filled by LoadAttributeCostTables; 0 until then.
extern AttributeCostTable CostTableST;
extern AttributeCostTable CostTableDX;
extern AttributeCostTable CostTableIQ;
extern AttributeCostTable CostTableHT;
extern EnhancedSTCostTable CostTableEnhST;

// Cost of each level beyond the matching table.
extern float CostSlopeST;
extern float CostSlopeDX;
extern float CostSlopeIQ;
extern float CostSlopeHT;
extern float CostSlopeEnhST;

// Reads the five attribute cost files of the program folder ("Cost.ST", "Cost.DX", "Cost.IQ", "Cost.HT",
// "Cost.EnhST", in this order) into the cost tables and slopes above. A missing file, a line that is no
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
