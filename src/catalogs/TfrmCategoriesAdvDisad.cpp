/*
 * Sets up the advantage category catalog on the data module's tblAdvDisadCategories and starts
 * editing at once. After category edits it rebuilds advantage category names, resorts the
 * advantages and reloads their list.
 */
#include "catalogs/TfrmCategoriesAdvDisad.h"

#include "datastore/TDM1.h"

TfrmCategoriesAdvDisad::TfrmCategoriesAdvDisad(TDM1& dataModule, CurrentCharacter& character, QWidget* parent)
    : CategoryEditor(dataModule, character, *dataModule.tblAdvDisadCategories, parent) {
    setObjectName(QStringLiteral("frmCategoriesAdvDisad"));
    setWindowTitle(QStringLiteral("Catalog of available Adv/Disad. Categories"));
    startEditing();
}

void TfrmCategoriesAdvDisad::rebuildOrders() {
    dm.RebuildAdvDisadCategoryNames();
    dm.ResortAdvDisads();
}

void TfrmCategoriesAdvDisad::reloadList() {
    dm.LoadAdvDisadList();
}
