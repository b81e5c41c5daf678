#pragma once

#include "datastore/catalog/CategoryNameList.h"

#include <functional>

class DataModuleCursors;
class RecordSet;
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

    // Give every row of the advdisad / skills table its CategorySort value and LastModified, as a post through the
    // cursor would store them, with one statement per table, in one transaction, with the busy cursor shown; the
    // cursor then reads the rows once. The advantages whose complex costs give their level fields are then posted
    // through the cursor (their before-post event). The cursor ends on the row it stood on.
    void ResortAdvDisads();
    void ResortSkills();

    const CategoryNameList& advDisadCategoryNames() const { return advDisadNames; }
    const CategoryNameList& skillCategoryNames() const { return skillNames; }

private:
    // Whether a row (from 0) of the re-sorted catalog is to be posted through its cursor.
    using PostedRows = std::function<bool(const RecordSet& rows, int row)>;
    static void resort(TableCursor& catalog, const CategoryNameList& names, const PostedRows& posted);

    const DataModuleCursors& cursors;
    CategoryNameList advDisadNames;
    CategoryNameList skillNames;
};
