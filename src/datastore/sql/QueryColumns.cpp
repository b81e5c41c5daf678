/*
 * Resolves result column names to numbers once, and raises on unknown names.
 */
#include "datastore/sql/QueryColumns.h"

#include "datastore/sql/DatabaseError.h"

#include <QSqlQuery>

QueryColumns::QueryColumns(const QSqlQuery& query) : record(query.record()) {}

int QueryColumns::operator[](const QString& name) const {
    // indexOf gives -1 for an absent name, and it is raised here instead of being read as a
    // column.
    const int column = record.indexOf(name);
    if (column < 0)
        throw DatabaseError(QStringLiteral("The query has no column \"%1\"").arg(name));
    return column;
}
