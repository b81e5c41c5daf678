/*
 * Defines the shared cost tables, slopes, setting name, setting directory and configuration path,
 * all zero or empty until their loaders fill them.
 */
#include "datastore/Globals.h"

AttributeCostTable CostTableST{};
AttributeCostTable CostTableDX{};
AttributeCostTable CostTableIQ{};
AttributeCostTable CostTableHT{};
EnhancedSTCostTable CostTableEnhST{};

float CostSlopeST = 0;
float CostSlopeDX = 0;
float CostSlopeIQ = 0;
float CostSlopeHT = 0;
float CostSlopeEnhST = 0;

QString CurrentSettingName;
QString CurrentSettingDirectory;

QString IniBasePath;
