#pragma once

#include <QString>

#include <array>

// Values shared across the program. Nothing here sets them: each is filled by the code named beside it.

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

// The setting name asked for at start (kept even when another setting had to be opened), and the folder name of the
// setting in use; both set by SelectSettingFolder.
extern QString CurrentSettingName;
extern QString CurrentSettingDirectory;

// The configuration file's path without ".INI": data folder + "QIRO". Set by AppPaths::initialise at program start,
// before any window or the data module exists.
extern QString IniBasePath;
