#pragma once

#include "datastore/sql/TableDef.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class Database;
class QSqlQuery;

// Named columns of one table of a setting with their layouts as the database holds them: the pieces of SQL text
// over them (names quoted, values always bound) and the conversion of values to and from their stored forms.
class TableColumns {
public:
    // Raises a DatabaseError when the table or one of the columns is missing.
    TableColumns(const Database& db, const QString& table, const QStringList& columns);

    // The quoted stored name of the table.
    QString table() const { return quotedTable; }
    // "A", "B", ... in the order given.
    QString list() const;
    // ?, ?, ... one per column.
    QString placeholders() const;
    // "A" = ?, "B" = ?, ...
    QString assignments() const;
    // The quoted name of one of the table's columns (not necessarily one of the list).
    static QString quoted(const QString& column);

    // The stored forms of values given in column order (a value that does not fit raises a DatabaseError).
    QVariantList toStorage(const QVariantList& values) const;
    // The layout of column i (in the order given).
    const FieldDef& field(int column) const { return fields.at(column); }
    // The value callers read of column i of the query's current row (selected with list()).
    QVariant read(const QSqlQuery& query, int column) const;

private:
    QString quotedTable;
    QList<FieldDef> fields;
};
