#pragma once

#include "datastore/sql/TableDef.h"

#include <QList>
#include <QString>
#include <QStringList>

class Database;

// Creates one table from its definition: the table with its declared types, its primary key and named indexes, and
// its auto-increment counter seeded with the definition's last value (so the next row gets the value after it).
class TableCreator {
public:
    struct Options {
        // Package tables: an auto-increment field becomes a plain integer so that rows keep their codes.
        bool autoIncAsInteger = false;
        bool withIndexes = true;
    };

    // Raises a DatabaseError when the table exists or a statement fails; runs in one transaction.
    static void createTable(Database& db, const TableDef& def, const Options& options);
    static void createTable(Database& db, const TableDef& def) { createTable(db, def, Options{}); }

    // The CREATE TABLE text for a table of these fields; primaryKey names the key fields of a table whose key is
    // not an auto-increment field (ignored otherwise).
    static QString createTableSql(const QString& table, const QList<FieldDef>& fields, const QStringList& primaryKey,
                                  bool autoIncAsInteger);
    // The CREATE INDEX text of a named index: text fields get the index's collation (NOCASE unless case-sensitive).
    static QString createIndexSql(const QString& table, const IndexDef& index, const QList<FieldDef>& fields);
};
