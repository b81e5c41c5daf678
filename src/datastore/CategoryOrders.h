#pragma once

#include "datastore/catalog/CategoryNameList.h"

class DataModuleCursors;
class TableCursor;

// The category name lists of advantages and of skills, the CategorySort values they give the catalog rows, and the
// re-sorting of the catalog after the categories changed.
class CategoryOrders {
public:
    explicit CategoryOrders(const DataModuleCursors& cursors);

    // Fill the list from every row of tblAdvDisadCategories / tblSkillCategories, then sort it by name.
    void RebuildAdvDisadCategoryNames();
    void RebuildSkillCategoryNames();

    // The sort value of the CategoryCode of the current (or pending) row of tblAdvDisad / tblSkills.
    int AdvDisadCategorySortValue() const;
    int SkillCategorySortValue() const;

    // Give every row of tblAdvDisad / tblSkills (those the cursor shows) its CategorySort value, each row edited and
    // posted through the cursor, all in one transaction, with the busy cursor shown. The rows are taken by code
    // before the first edit, so an order that the new values change skips none; the cursor ends on the row it
    // stood on.
    void ResortAdvDisads();
    void ResortSkills();

    const CategoryNameList& advDisadCategoryNames() const { return advDisadNames; }
    const CategoryNameList& skillCategoryNames() const { return skillNames; }

private:
    static void resort(TableCursor& catalog, const CategoryNameList& names);

    const DataModuleCursors& cursors;
    CategoryNameList advDisadNames;
    CategoryNameList skillNames;
};
