#pragma once

#include "datastore/sql/TableDef.h"

#include <QString>
#include <QVariant>

// The few pieces of SQL text the layer builds itself: quoted identifiers, the declared type of each field kind and
// its reading back, and the names of indexes inside the database. Values never pass through here: they are bound.
class SqlSyntax {
public:
    // The collation of every case-insensitive index and order. SQLite's NOCASE folds ASCII letters only; it is also
    // the one the sqlite3 tool knows, so a setting stays readable (and its indexes usable) outside the program.
    static inline const QString kCaseInsensitiveCollation = QStringLiteral("NOCASE");

    // An identifier in double quotes, inner quotes doubled ("PD vs Impaling" stays one name).
    static QString quote(const QString& identifier);

    // The declared type of a field kind, e.g. VARCHAR(40), SMALLINT, CURRENCY_INT64, TEXT. Each keeps the affinity
    // the kind needs: text kinds TEXT affinity, numbers INTEGER/REAL/NUMERIC, blobs BLOB.
    static QString declaredType(FieldKind kind, int size);
    // The column definition used in CREATE TABLE / ALTER TABLE: quoted name, declared type, NOT NULL when required.
    // An auto-increment field becomes INTEGER PRIMARY KEY AUTOINCREMENT unless autoIncAsInteger is set.
    static QString columnDefinition(const FieldDef& field, bool autoIncAsInteger = false);
    // Reads a declared type back into kind and size. INTEGER reads as Int32; the caller decides auto-increment.
    static void parseDeclaredType(const QString& declared, FieldKind& kind, int& size);

    // SQLite's type affinity of a declared type, by its rules (INT, then CHAR/CLOB/TEXT, then BLOB or no type, then
    // REAL/FLOA/DOUB, else NUMERIC).
    enum class Affinity { Integer, Text, Blob, Real, Numeric };
    static Affinity affinityOf(const QString& declared);
    // Whether a column of that affinity stores a value in its stored form (see FieldValue) unchanged, so that reading
    // it back gives the same value of the same type: integers stay integers unless the column is REAL or TEXT, floats
    // stay floats in REAL and BLOB columns only, text stays text unless a numeric column could read it as a number,
    // blobs never change. Any other type is not known to stay.
    static bool keepsValue(Affinity affinity, const QVariant& stored);

    // The name of a table's index inside the database (index names are per database in SQLite, per table here).
    static QString indexSqlName(const QString& table, const QString& index);
    // The index name of the table for an index name inside the database; empty when it is none of the table's.
    static QString indexNameFromSql(const QString& table, const QString& sqlName);
};
