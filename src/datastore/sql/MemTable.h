#pragma once

#include "datastore/sql/RecordSet.h"

// An in-memory table (the list pages' tables, and wherever an algorithm builds rows that are never stored): plain
// C++ rows with the field kinds of the tables, strings cut to their size, its own auto-increment key, an order, and
// everything of RecordSet (navigation, locate, find by key, edit/insert/post/cancel/delete, hooks, calculated
// fields). It is open from its creation.
class MemTable : public RecordSet {
public:
    // The first auto-increment field, when there is one, receives 1, 2, 3 ... in the order rows are posted.
    explicit MemTable(const QList<FieldDef>& fields);

    // The order: fields separated by ";" ("SkillName"), text compared without case; empty orders by row key.
    // Changing it re-sorts the rows and keeps the current row.
    void setIndexFieldNames(const QString& fieldNames);
    QString indexFieldNames() const;

    // Removes every row; the auto-increment counter goes on.
    void emptyTable();

protected:
    void writeInsert(Row& row) override;
    void writeUpdate(const Row& before, Row& after) override;
    void writeDelete(const Row& row) override;

private:
    QStringList orderNames;
    int autoIncField = -1;
    qint64 lastKey = 0;
};
