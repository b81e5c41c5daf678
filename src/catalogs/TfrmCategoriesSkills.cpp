/*
 * Sets up the skill category catalog on the data module's tblSkillCategories and starts editing at
 * once. After category edits it rebuilds skill category names, resorts the skills and reloads the
 * skill list.
 */
#include "catalogs/TfrmCategoriesSkills.h"

#include "datastore/TDM1.h"

TfrmCategoriesSkills::TfrmCategoriesSkills(TDM1& dataModule, CurrentCharacter& character, QWidget* parent)
    : CategoryEditor(dataModule, character, *dataModule.tblSkillCategories, parent) {
    setObjectName(QStringLiteral("frmCategoriesSkills"));
    setWindowTitle(QStringLiteral("Categories of Skills"));
    startEditing();
}

void TfrmCategoriesSkills::rebuildOrders() {
    dm.RebuildSkillCategoryNames();
    dm.ResortSkills();
}

void TfrmCategoriesSkills::reloadList() {
    dm.LoadSkillList();
}
