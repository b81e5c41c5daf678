/*
 * Registers as the record set's listener for its whole life and turns row and state reports into
 * signals. stateChanged compares against the last state seen, so a report without a real change
 * emits nothing, while a real change emits both editingStateChanged and moved.
 */
#include "catalogs/RecordSetWatcher.h"

#include "datastore/sql/RecordSet.h"

RecordSetWatcher::RecordSetWatcher(RecordSet& recordSet, QObject* parent)
    : QObject(parent), set(recordSet), lastState(int(recordSet.state())) {
    set.addListener(this);
}

RecordSetWatcher::~RecordSetWatcher() {
    set.removeListener(this);
}

void RecordSetWatcher::rowChanged(int row) {
    if (row == set.recNo() - 1 || set.state() == RecordSet::State::Insert)
        Q_EMIT rowEdited();
}

void RecordSetWatcher::stateChanged() {
    const int now = int(set.state());
    if (now == lastState)
        return;
    lastState = now;
    Q_EMIT editingStateChanged();
    Q_EMIT moved();
}
