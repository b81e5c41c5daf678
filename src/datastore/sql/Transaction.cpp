#include "datastore/sql/Transaction.h"

#include "datastore/sql/Database.h"

Transaction::Transaction(Database& database) : db(database) {
    db.beginTransaction();
}

Transaction::~Transaction() {
    if (!open)
        return;
    try {
        db.rollbackTransaction();
    } catch (...) {
        // A destructor must not throw; the connection reports the failure on its next statement.
    }
}

void Transaction::commit() {
    if (!open)
        return;
    open = false;
    db.commitTransaction();
}

void Transaction::rollback() {
    if (!open)
        return;
    open = false;
    db.rollbackTransaction();
}
