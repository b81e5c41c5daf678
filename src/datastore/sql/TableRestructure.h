#pragma once

#include "datastore/sql/TableDef.h"

#include <QList>
#include <QString>

class Database;

// Changes the layout of an existing table while keeping its rows, its indexes and its auto-increment counter. No
// cursor may be open on the table (a DatabaseError says it is in use).
class TableRestructure {
public:
    // Appends a field after the existing ones (ALTER TABLE ... ADD COLUMN). A required or auto-increment field
    // cannot be added this way.
    static void addField(Database& db, const QString& table, const FieldDef& field);

    // Rewrites the table in one transaction: each field of `changed` (matched by name without case) takes the new
    // kind and size, each of `appended` is added after the existing fields and holds its default value in every row.
    // Values are converted: a string is cut to a smaller size, a float rounded into an integer, currency kept exact.
    static void changeFields(Database& db, const QString& table, const QList<FieldDef>& changed,
                             const QList<FieldDef>& appended = {});

private:
    static void requireUnused(const Database& db, const QString& table);
};
