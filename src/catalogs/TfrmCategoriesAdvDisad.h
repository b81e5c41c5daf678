#pragma once

#include "catalogs/CategoryEditor.h"

// "Catalog of available Adv/Disad. Categories" on the data module's tblAdvDisadCategories.
class TfrmCategoriesAdvDisad : public CategoryEditor {
    Q_OBJECT
public:
    TfrmCategoriesAdvDisad(TDM1& dataModule, CurrentCharacter& character, QWidget* parent = nullptr);

protected:
    void rebuildOrders() override;
    void reloadList() override;
};
