/*
 * Gives a MemTable the item model behaviour of RecordSetModel.
 */
#include "datastore/sql/MemTableModel.h"

#include "datastore/sql/MemTable.h"

MemTableModel::MemTableModel(MemTable& table, const QStringList& columns, QObject* parent)
    : RecordSetModel(table, columns, parent) {}
