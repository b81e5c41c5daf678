/*
 * Changes a stored table's layout without losing its rows. addField appends a column in place.
 * changeFields works out the new field list, then inside one Transaction builds a second table,
 * copies every row across with per-column SQL conversions, drops the old table and renames the new
 * one to the old name. It then re-runs the saved index SQL and restores the auto-increment
 * counter. Both entry points first call requireUnused, so a table with an open cursor is never
 * touched.
 */
#include "datastore/sql/TableRestructure.h"

#include "datastore/sql/Database.h"
#include "datastore/sql/DatabaseError.h"
#include "datastore/sql/FieldValue.h"
#include "datastore/sql/SqlSyntax.h"
#include "datastore/sql/TableCreator.h"
#include "datastore/sql/Transaction.h"

#include <QSqlQuery>

namespace {

// Boolean and Currency are left out on purpose: Currency holds ten-thousandths and must be scaled,
// not copied.
bool isIntegerKind(FieldKind kind) {
    return kind == FieldKind::Int16 || kind == FieldKind::Int32 || kind == FieldKind::AutoInc;
}

// The SELECT expression that turns a stored value of the old field into one of the new field.
QString convertedColumn(const FieldDef& from, const FieldDef& to) {
    const QString c = SqlSyntax::quote(from.name);
    // Any value going into a String is cut with substr unless it is already a String that fits.
    // For example, a String of size 40 going to size 20 gives substr("x", 1, 20).
    if (to.kind == FieldKind::String) {
        if (from.kind == FieldKind::String && from.size <= to.size)
            return c;
        return QStringLiteral("substr(%1, 1, %2)").arg(c).arg(to.size);
    }
    // Int16, Int32 and AutoInc hold the same plain integers, so values pass between them
    // unchanged.
    if (from.kind == to.kind || (isIntegerKind(from.kind) && isIntegerKind(to.kind)))
        return c;
    // For example, currency 12345 (1.2345) gives ROUND(1.2345) = 1, and a float 2.5 gives 3.
    if (isIntegerKind(to.kind))
        return from.kind == FieldKind::Currency ? QStringLiteral("CAST(ROUND(%1 / 10000.0) AS INTEGER)").arg(c)
                                                : QStringLiteral("CAST(ROUND(%1) AS INTEGER)").arg(c);
    if (to.kind == FieldKind::Float64 && from.kind == FieldKind::Currency)
        return QStringLiteral("(%1 / 10000.0)").arg(c);
    // For example, a float 1.25 becomes the integer 12500.
    if (to.kind == FieldKind::Currency)
        return QStringLiteral("CAST(ROUND(%1 * 10000) AS INTEGER)").arg(c);
    // Every other pair copies the stored value as it is.
    return c;
}

} // namespace

// Runs before any SQL, so a table that is in use is left untouched.
void TableRestructure::requireUnused(const Database& db, const QString& table) {
    db.requireTable(table);
    if (db.hasOpenCursor(table))
        throw DatabaseError(QStringLiteral("Table \"%1\" is in use").arg(table));
}

void TableRestructure::addField(Database& db, const QString& table, const FieldDef& field) {
    requireUnused(db, table);
    // Refused before the ALTER TABLE runs, so nothing changes when the field is rejected.
    if (field.required || field.kind == FieldKind::AutoInc)
        throw DatabaseError(QStringLiteral("Field '%1' cannot be added to an existing table").arg(field.name));
    db.exec(QStringLiteral("ALTER TABLE ") + SqlSyntax::quote(db.storedTableName(table)) +
            QStringLiteral(" ADD COLUMN ") + SqlSyntax::columnDefinition(field));
}

void TableRestructure::changeFields(Database& db, const QString& table, const QList<FieldDef>& changed,
                                    const QList<FieldDef>& appended) {
    requireUnused(db, table);
    const QString stored = db.storedTableName(table);
    // newFields starts as a copy of the stored order, so entry i of both lists is the same column
    // for every old field. The copy loop below depends on this.
    const QList<FieldDef> oldFields = db.fields(stored);
    QList<FieldDef> newFields = oldFields;
    // Only kind and size are taken from each change; the stored name, requirement and description
    // stay. An unknown name throws before the database is modified.
    for (const FieldDef& change : changed) {
        bool found = false;
        for (FieldDef& f : newFields) {
            if (f.name.compare(change.name, Qt::CaseInsensitive) != 0)
                continue;
            f.kind = change.kind;
            f.size = change.kind == FieldKind::String ? change.size : 0;
            found = true;
        }
        if (!found)
            throw DatabaseError(QStringLiteral("Field '%1' not found in table '%2'").arg(change.name, stored));
    }
    // A clash with an existing field, or with an earlier appended one, throws before any SQL runs.
    for (const FieldDef& f : appended) {
        for (const FieldDef& existing : newFields)
            if (existing.name.compare(f.name, Qt::CaseInsensitive) == 0)
                throw DatabaseError(QStringLiteral("Field '%1' already exists in table '%2'").arg(f.name, stored));
        newFields << f;
    }

    // The key and the index SQL are collected before the drop, because dropping a table removes
    // its indexes. "sql IS NOT NULL" leaves out the indexes SQLite makes itself.
    const QStringList primaryKey = db.primaryKeyFields(stored);
    QStringList indexSql;
    QSqlQuery indexes = db.select(
        QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ? AND sql IS NOT NULL"),
        {stored});
    while (indexes.next())
        indexSql << indexes.value(0).toString();
    indexes.finish();

    QStringList targetColumns;
    QStringList sourceColumns;
    // Old fields map one to one through convertedColumn. Appended fields without a default stay
    // out of the column list, so their rows are left empty.
    for (int i = 0; i < oldFields.size(); ++i) {
        targetColumns << SqlSyntax::quote(newFields[i].name);
        sourceColumns << convertedColumn(oldFields[i], newFields[i]);
    }
    QVariantList defaults;
    // Each default becomes a "?" bound in the same order, converted to its stored form.
    for (const FieldDef& f : appended) {
        if (f.defaultValue.isNull())
            continue;
        targetColumns << SqlSyntax::quote(f.name);
        sourceColumns << QStringLiteral("?");
        defaults << FieldValue::toStorage(f, f.defaultValue);
    }

    // An exception in any step below leaves the transaction uncommitted, and its destructor rolls
    // everything back.
    Transaction transaction(db);
    // The counter is read before the drop and written back after the rename, so new rows continue
    // from the same number. A value of 0 is not written back.
    const qint64 counter = db.sequenceValue(stored);
    const QString temporary = stored + QStringLiteral("_restructured");
    db.exec(TableCreator::createTableSql(temporary, newFields, primaryKey, false));
    // ORDER BY rowid copies the rows in their stored order.
    db.exec(QStringLiteral("INSERT INTO ") + SqlSyntax::quote(temporary) + QStringLiteral(" (") +
            targetColumns.join(QStringLiteral(", ")) + QStringLiteral(") SELECT ") +
            sourceColumns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + SqlSyntax::quote(stored) +
            QStringLiteral(" ORDER BY rowid"),
            defaults);
    db.exec(QStringLiteral("DROP TABLE ") + SqlSyntax::quote(stored));
    db.exec(QStringLiteral("ALTER TABLE ") + SqlSyntax::quote(temporary) + QStringLiteral(" RENAME TO ") +
            SqlSyntax::quote(stored));
    // The saved statements name the stored table, so after the rename they rebuild the indexes on
    // the new table.
    for (const QString& sql : indexSql)
        db.exec(sql);
    if (counter > 0)
        db.setSequenceValue(stored, counter);
    transaction.commit();
}
