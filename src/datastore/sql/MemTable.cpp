/*
 * Keeps its rows in memory through RecordSet's write hooks: each posted insert takes the next
 * number from a counter as its key, the first auto-increment field mirrors that key, and an update
 * keeps its row's key.
 */
#include "datastore/sql/MemTable.h"

#include "datastore/sql/DatabaseError.h"

MemTable::MemTable(const QList<FieldDef>& fields) {
    setFieldLayout(fields);
    for (int i = 0; i < fields.size() && autoIncField < 0; ++i)
        if (fields[i].kind == FieldKind::AutoInc)
            autoIncField = i;
    replaceRows({});
}

void MemTable::setIndexFieldNames(const QString& fieldNames) {
    checkBrowseMode();
    std::vector<OrderColumn> order;
    QStringList names;
    // orderNames changes only after every name resolves, so a bad name leaves the old order in
    // place; the names are kept in the field's own spelling.
    for (const QString& part : fieldNames.split(';', Qt::SkipEmptyParts)) {
        const QString name = part.trimmed();
        const int i = fieldIndex(name);
        if (i < 0 || i >= fields().size())
            throw DatabaseError(QStringLiteral("Field '%1' not found").arg(name));
        order.push_back({i, true});
        names << fields()[i].name;
    }
    orderNames = names;
    setOrderColumns(order);
    resortRows();
}

QString MemTable::indexFieldNames() const {
    return orderNames.join(';');
}

void MemTable::emptyTable() {
    cancel();
    replaceRows({});
}

void MemTable::writeInsert(Row& row) {
    // Keys start at 1 and no number is used twice, even after emptyTable.
    row.key = ++lastKey;
    if (autoIncField >= 0)
        row.values[autoIncField] = QVariant::fromValue<qlonglong>(row.key);
}

void MemTable::writeUpdate(const Row& before, Row& after) {
    after.key = before.key;
}

void MemTable::writeDelete(const Row&) {}
