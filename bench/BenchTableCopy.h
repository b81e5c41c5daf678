#pragma once

#include "datastore/sql/Database.h"
#include "datastore/sql/SqlSyntax.h"
#include "datastore/sql/Transaction.h"

#include <QSqlQuery>
#include <QStringList>

// The plain copying the exchange benchmarks measure their floor with: the column list of a table, and every row of
// a table copied by one prepared select and one prepared insert in one transaction.
inline QString BenchQuotedColumns(const QList<FieldDef>& fields) {
    QStringList names;
    for (const FieldDef& f : fields)
        names << SqlSyntax::quote(f.name);
    return names.join(", ");
}

inline void BenchCopyRows(const Database& from, Database& to, const QString& table) {
    const QList<FieldDef> fields = from.fields(table);
    QSqlQuery select = from.select("SELECT " + BenchQuotedColumns(fields) + " FROM " + SqlSyntax::quote(table));
    QSqlQuery insert = to.prepare("INSERT INTO " + SqlSyntax::quote(table) + " (" + BenchQuotedColumns(fields) +
                                  ") VALUES (" + QStringList(fields.size(), "?").join(", ") + ")");
    Transaction transaction(to);
    while (select.next()) {
        QVariantList values;
        for (int i = 0; i < fields.size(); ++i)
            values << select.value(i);
        Database::execPrepared(insert, values);
    }
    transaction.commit();
}
