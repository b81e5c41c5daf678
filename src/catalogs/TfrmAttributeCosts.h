#pragma once

#include "catalogs/CostTablesDialog.h"

// "Attribute Costs Tables": the costs of the attribute levels 1 to 20 of ST, DX, IQ and HT as the costing takes them
// from the attribute cost tables, "At character creation" and "In play" (where a raise is charged twice, so the
// difference of two in-play cells is the in-play price of the raise).
class TfrmAttributeCosts : public CostTablesDialog {
    Q_OBJECT
public:
    explicit TfrmAttributeCosts(QWidget* parent = nullptr);

    CostTableGrid* sgAttributesBefore = nullptr;
    CostTableGrid* sgAttributesAfter = nullptr;
};
