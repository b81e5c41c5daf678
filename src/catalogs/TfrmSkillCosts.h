#pragma once

#include "catalogs/CostTablesDialog.h"

// "Skill Costs Tables": the costs of mental skills at IQ-4 to IQ+5 and of physical skills at DX-3 to DX+5 by
// difficulty, as the skill costing takes them.
class TfrmSkillCosts : public CostTablesDialog {
    Q_OBJECT
public:
    explicit TfrmSkillCosts(QWidget* parent = nullptr);

    CostTableGrid* sgMentalSkills = nullptr;
    CostTableGrid* sgPhysicalSkills = nullptr;
};
