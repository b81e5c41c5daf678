#pragma once

#include "datastore/catalog/NamedCode.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>

class Database;
class TableCursor;

// A list of names with their codes for lookup combos (the name shown, the code as Qt::UserRole), so that several
// combos over one catalog share one list, filled once.
class NamedCodeModel : public QAbstractListModel {
    Q_OBJECT
public:
    // The rows of a query whose first two columns are the code and the name, in the query's order.
    static QList<NamedCode> read(const Database& db, const QString& sql);
    // Every row of a cursor as its name field and code, in the cursor's order, read without moving it.
    static QList<NamedCode> read(const TableCursor& table, const QString& nameField);

    explicit NamedCodeModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    void setEntries(QList<NamedCode> entries);
    const QList<NamedCode>& entries() const { return list; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // A code (Qt::UserRole, exact) is found by its hash, so a combo over a long list shows a row's entry at once.
    QModelIndexList match(const QModelIndex& start, int role, const QVariant& value, int hits = 1,
                          Qt::MatchFlags flags = Qt::MatchFlags(Qt::MatchStartsWith | Qt::MatchWrap)) const override;

private:
    QList<NamedCode> list;
    QHash<int, int> rowOfCode; // the first row of each code
};
