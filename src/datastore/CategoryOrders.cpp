#include "datastore/CategoryOrders.h"

#include "datastore/DataModuleCursors.h"
#include "datastore/platform/Services.h"
#include "datastore/sql/DatabaseError.h"
#include "datastore/sql/TableCursor.h"
#include "datastore/sql/Transaction.h"

namespace {

const QString kCode = QStringLiteral("Code");
const QString kCategoryCode = QStringLiteral("CategoryCode");

TableCursor& openCursor(TableCursor* cursor) {
    if (!cursor || !cursor->isOpen())
        throw DatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
    return *cursor;
}

int sortValueOf(const TableCursor* catalog, const CategoryNameList& names) {
    if (!catalog || !catalog->isOpen() || (catalog->isEmpty() && !catalog->isEditing()))
        return CategoryNameList::kUnlisted;
    const QVariant code = catalog->value(kCategoryCode);
    return code.isNull() ? CategoryNameList::kUnlisted : names.sortValue(code.toInt());
}

} // namespace

CategoryOrders::CategoryOrders(const DataModuleCursors& cursors) : cursors(cursors) {}

void CategoryOrders::RebuildAdvDisadCategoryNames() {
    advDisadNames.rebuild(openCursor(cursors.tblAdvDisadCategories));
}

void CategoryOrders::RebuildSkillCategoryNames() {
    skillNames.rebuild(openCursor(cursors.tblSkillCategories));
}

int CategoryOrders::AdvDisadCategorySortValue() const {
    return sortValueOf(cursors.tblAdvDisad, advDisadNames);
}

int CategoryOrders::SkillCategorySortValue() const {
    return sortValueOf(cursors.tblSkills, skillNames);
}

void CategoryOrders::ResortAdvDisads() {
    resort(openCursor(cursors.tblAdvDisad), advDisadNames);
}

void CategoryOrders::ResortSkills() {
    resort(openCursor(cursors.tblSkills), skillNames);
}

void CategoryOrders::resort(TableCursor& catalog, const CategoryNameList& names) {
    BusyCursor busy;
    catalog.checkBrowseMode();
    const int codeField = catalog.fieldIndex(kCode);
    QVariantList codes;
    for (int row = 0; row < catalog.recordCount(); ++row)
        codes << catalog.valueAt(row, codeField);
    const QVariant startCode = catalog.isEmpty() ? QVariant() : catalog.value(kCode);

    // The source rows of each entry are not needed on the way; they follow the row the walk ends on.
    struct DetailsPaused {
        TableCursor& cursor;
        explicit DetailsPaused(TableCursor& c) : cursor(c) { cursor.pauseDetails(); }
        ~DetailsPaused() { cursor.resumeDetails(); }
    } paused(catalog);
    Transaction transaction(catalog.database());
    // The rows not edited yet keep their order, so the next code stands where the last edited row stood or one
    // further; a search by code is the fallback.
    int expected = 0;
    for (const QVariant& code : codes) {
        int row = -1;
        for (const int candidate : {expected, expected + 1})
            if (row < 0 && candidate < catalog.recordCount() && catalog.valueAt(candidate, codeField) == code)
                row = candidate;
        if (row < 0)
            row = catalog.findRow({kCode}, {code});
        if (row < 0)
            continue;
        catalog.setRecNo(row + 1);
        expected = row;
        catalog.edit();
        const QVariant category = catalog.value(kCategoryCode);
        catalog.setValue(QStringLiteral("CategorySort"),
                         category.isNull() ? CategoryNameList::kUnlisted : names.sortValue(category.toInt()));
        catalog.post();
    }
    transaction.commit();
    if (startCode.isValid())
        catalog.locate(kCode, startCode);
}
