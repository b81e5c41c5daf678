/*
 * Resolves a list of column names against a table's stored field layouts once, then builds quoted
 * SQL pieces and converts values to and from storage, all in that one column order. The
 * constructor fixes the order, and list(), placeholders() and assignments() each follow it. So a
 * statement built from them binds the values of toStorage() and reads its results with read() by
 * the same index.
 */
#include "model/TableColumns.h"

#include "datastore/sql/Database.h"
#include "datastore/sql/DatabaseError.h"
#include "datastore/sql/FieldValue.h"
#include "datastore/sql/SqlSyntax.h"

#include <QSqlQuery>
#include <algorithm>

TableColumns::TableColumns(const Database& db, const QString& table, const QStringList& columns) {
    db.requireTable(table);
    quotedTable = SqlSyntax::quote(db.storedTableName(table));
    const QList<FieldDef> stored = db.fields(table);
    for (const QString& column : columns) {
        const auto it = std::find_if(stored.begin(), stored.end(), [&column](const FieldDef& field) {
            // Names match without regard to letter case; the stored layout is kept, so list()
            // quotes the stored spelling, not the caller's.
            return field.name.compare(column, Qt::CaseInsensitive) == 0;
        });
        if (it == stored.end())
            throw DatabaseError(QStringLiteral("Field '%1' not found in table '%2'").arg(column, table));
        fields << *it;
    }
}

QString TableColumns::list() const {
    QStringList names;
    for (const FieldDef& field : fields)
        names << quoted(field.name);
    return names.join(QStringLiteral(", "));
}

QString TableColumns::placeholders() const {
    return QStringList(fields.size(), QStringLiteral("?")).join(QStringLiteral(", "));
}

QString TableColumns::assignments() const {
    QStringList parts;
    for (const FieldDef& field : fields)
        parts << quoted(field.name) + QStringLiteral(" = ?");
    return parts.join(QStringLiteral(", "));
}

QString TableColumns::quoted(const QString& column) {
    return SqlSyntax::quote(column);
}

QVariantList TableColumns::toStorage(const QVariantList& values) const {
    QVariantList stored;
    stored.reserve(values.size());
    // Walks the values, not the columns, and each i indexes fields with at(): the caller must not
    // pass more values than there are columns.
    for (qsizetype i = 0; i < values.size(); ++i)
        stored << FieldValue::toStorage(fields.at(i), values.at(i));
    return stored;
}

QVariant TableColumns::read(const QSqlQuery& query, int column) const {
    // The query's column i must be the i-th listed column, as it is when the SELECT was built from
    // list().
    return FieldValue::fromStorage(fields.at(column), query.value(column));
}
