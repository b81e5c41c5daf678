#pragma once

#include "datastore/sql/RecordSetListener.h"

#include <QObject>

class RecordSet;

// Turns a record set's reports into signals for the editors' own controls (labels, pages, enabling) that follow the
// current row: changed() after any change of the rows, the current row or the state; stateChanged() when the state
// really differs from the last one seen.
class RecordSetWatcher : public QObject, private RecordSetListener {
    Q_OBJECT
public:
    RecordSetWatcher(RecordSet& recordSet, QObject* parent);
    ~RecordSetWatcher() override;

    RecordSet& recordSet() const { return set; }

Q_SIGNALS:
    // The current row moved or the rows were read again (not a change of a field of the row being edited).
    void moved();
    // A field of the current row changed (while editing, or a posted row).
    void rowEdited();
    // The state went from browse to edit or insert or back.
    void editingStateChanged();

private:
    void aboutToReset() override {}
    // Rows come and go before the record set settles on its current row; its move follows.
    void resetDone() override {}
    void aboutToInsert(int) override {}
    void insertDone() override {}
    void aboutToRemove(int) override {}
    void removeDone() override {}
    void rowChanged(int row) override;
    void stateChanged() override;
    void currentRowMoved(int) override { Q_EMIT moved(); }

    RecordSet& set;
    int lastState;
};
