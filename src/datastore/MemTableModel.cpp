/*
 * Passes the table and the chosen columns on to the record set model.
 */
#include "datastore/MemTableModel.h"

#include "datastore/MemTable.h"

MemTableModel::MemTableModel(MemTable& table, const QStringList& columns, QObject* parent)
    : RecordSetModel(table, columns, parent) {}
