#pragma once

#include "datastore/sql/TableDef.h"

#include <QList>
#include <QString>

// The layouts of the tables as the system creates them: the 27 tables of a setting, in the order of creation, and
// the table of the settings list. Creation, upgrades, validation and the package table files all start from here;
// table names in SQL text come only from these definitions.
class SchemaRegistry {
public:
    // The 27 tables of a setting, in the order of creation.
    static const QList<TableDef>& settingTables();
    // The one table of the settings list file Settings.DAT.
    static const TableDef& settingsTable();

    // The definition of a table by base name, ignoring case (any of the 27 or "Settings"); nullptr when unknown.
    static const TableDef* find(const QString& tableName);
    // As find(), but an unknown name raises a DatabaseError.
    static const TableDef& get(const QString& tableName);
};
