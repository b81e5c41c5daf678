#pragma once

#include "catalogs/CategoryEditor.h"

// "Categories of Skills" on the data module's tblSkillCategories.
class TfrmCategoriesSkills : public CategoryEditor {
    Q_OBJECT
public:
    TfrmCategoriesSkills(TDM1& dataModule, CurrentCharacter& character, QWidget* parent = nullptr);

protected:
    void rebuildOrders() override;
    void reloadList() override;
};
