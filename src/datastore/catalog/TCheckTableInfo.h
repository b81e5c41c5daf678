#pragma once

#include <QString>

// One check of the in-use test before a catalog row is deleted: a table and field that refer to the catalog row by
// its code, and how to name each referring row in the listing (OwnerField of the referring row looked up as `Code`
// in OwnerTable, whose OwnerNameField is shown). ClearOnly: removing the references empties the field instead of
// deleting the referring row. Table and field names are those of the schema.
struct TCheckTableInfo {
    QString Caption;
    QString Table;
    QString FieldName;
    QString OwnerField;
    QString OwnerTable;
    QString OwnerNameField;
    bool ClearOnly = false;
};
