#pragma once

#include "datastore/sql/RecordSetListener.h"

// Counts how often a record set tells its listeners that it re-reads its rows.
class ResetCounter : public RecordSetListener {
public:
    void aboutToReset() override { ++resets; }
    void resetDone() override {}
    void aboutToInsert(int) override {}
    void insertDone() override {}
    void aboutToRemove(int) override {}
    void removeDone() override {}
    void rowChanged(int) override {}
    int resets = 0;
};
