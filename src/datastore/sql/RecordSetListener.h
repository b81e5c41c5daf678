#pragma once

// Told about every change of a record set's rows, before and after, so that an item model can forward them to its
// views, and about changes of its state and current row, so that navigators and bound controls follow. Row numbers
// count from 0 in the record set's current order.
class RecordSetListener {
public:
    virtual ~RecordSetListener() = default;
    virtual void aboutToReset() = 0;
    virtual void resetDone() = 0;
    virtual void aboutToInsert(int row) = 0;
    virtual void insertDone() = 0;
    virtual void aboutToRemove(int row) = 0;
    virtual void removeDone() = 0;
    // The row's values changed; while a new row is inserted, it is the row after the last (row recordCount()).
    virtual void rowChanged(int row) = 0;
    // The state (browse, edit, insert, inactive) may have changed.
    virtual void stateChanged() {}
    // The record set moved to another row (or the same row was read again); -1 when it has none.
    virtual void currentRowMoved(int /*row*/) {}
};
