#pragma once

#include "datastore/sql/RecordSetModel.h"

class MemTable;

// The item model of the list pages' grids: a RecordSetModel over an in-memory table.
class MemTableModel : public RecordSetModel {
    Q_OBJECT
public:
    // Shows the given fields (all fields, calculated ones included, when empty). The table must outlive the model.
    explicit MemTableModel(MemTable& table, const QStringList& columns = {}, QObject* parent = nullptr);
};
