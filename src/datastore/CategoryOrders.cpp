#include "datastore/CategoryOrders.h"

#include "datastore/DataModuleCursors.h"
#include "datastore/RecordEvents.h"
#include "datastore/platform/Services.h"
#include "datastore/sql/Database.h"
#include "datastore/sql/DatabaseError.h"
#include "datastore/sql/FieldValue.h"
#include "datastore/sql/SqlSyntax.h"
#include "datastore/sql/TableCursor.h"
#include "datastore/sql/Transaction.h"

#include <QDateTime>

namespace {

const QString kCode = QStringLiteral("Code");
const QString kCategoryCode = QStringLiteral("CategoryCode");
const QString kLastModified = QStringLiteral("LastModified");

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
    // The complex costs of an advantage give its level fields when it is posted: the rows that have them are posted.
    resort(openCursor(cursors.tblAdvDisad), advDisadNames, [](const RecordSet& rows, int row) {
        return RecordEvents::complexCostsApply(rows.valueAt(row, rows.fieldIndex(QStringLiteral("UseComplexCosts"))).toBool(),
                                               rows.valueAt(row, rows.fieldIndex(QStringLiteral("ComplexCosts"))).toString());
    });
}

void CategoryOrders::ResortSkills() {
    resort(openCursor(cursors.tblSkills), skillNames, {});
}

void CategoryOrders::resort(TableCursor& catalog, const CategoryNameList& names, const PostedRows& posted) {
    BusyCursor busy;
    catalog.checkBrowseMode();
    // The row it stands on, when known without reading rows left unread (they are read as the table then stands).
    const bool known = !catalog.rowsDeferred() || catalog.rowPlaced();
    const QVariant startCode = known && catalog.hasCurrentRow() ? catalog.value(kCode) : QVariant();
    Database& db = catalog.database();

    // Every row takes its category's position and the time, in one statement, as a post of each row would store
    // them (the before-post events of both tables).
    // Without categories every row is unlisted.
    QString sortValue = names.count() > 0 ? QStringLiteral("CASE ") + SqlSyntax::quote(kCategoryCode) : QString();
    QVariantList values;
    for (int i = 0; i < names.count(); ++i) {
        sortValue += QStringLiteral(" WHEN ? THEN ?");
        values << names.entries()[i].code << i;
    }
    sortValue += names.count() > 0 ? QStringLiteral(" ELSE ? END") : QStringLiteral("?");
    values << CategoryNameList::kUnlisted;
    const int stampField = catalog.fieldIndex(kLastModified);
    values << FieldValue::toStorage(catalog.fields()[stampField], QDateTime::currentDateTime());

    Transaction transaction(db);
    db.exec(QStringLiteral("UPDATE ") + SqlSyntax::quote(db.storedTableName(catalog.tableName())) +
                QStringLiteral(" SET ") + SqlSyntax::quote(QStringLiteral("CategorySort")) + QStringLiteral(" = ") +
                sortValue + QStringLiteral(", ") + SqlSyntax::quote(kLastModified) + QStringLiteral(" = ?"),
            values);
    catalog.refresh();
    if (posted) {
        // The rows to post by their place and code. A post clears the cursor's search indexes, so each row is
        // reached by its place; a locate by code, which would index every row again, serves only for a row a post
        // has moved.
        QList<QPair<int, QVariant>> rows;
        const int codeField = catalog.fieldIndex(kCode);
        for (int row = 0; row < catalog.recordCount(); ++row)
            if (posted(catalog, row))
                rows.append({row, catalog.valueAt(row, codeField)});
        // The source rows of each entry are not needed on the way; they follow the row the walk ends on.
        catalog.pauseDetails();
        try {
            for (const auto& [row, code] : rows) {
                catalog.setRecNo(row + 1);
                if (catalog.value(codeField) != code && !catalog.locate(kCode, code))
                    continue;
                catalog.edit();
                catalog.post();
            }
        } catch (...) {
            catalog.resumeDetails();
            throw;
        }
        catalog.resumeDetails();
    }
    transaction.commit();
    if (startCode.isValid())
        catalog.locate(kCode, startCode);
}
