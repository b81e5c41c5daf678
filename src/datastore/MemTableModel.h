#pragma once

#include "datastore/RecordSetListener.h"

#include <QAbstractTableModel>
#include <QSet>
#include <QStringList>

class MemTable;

// An item model over an in-memory table for the grids of the list pages: one row per table row in the table's
// current order, one column per chosen field. Editing a cell moves the table to that row (posting any other pending
// row), puts it into edit state and sets the field; submit() posts, revert() cancels, as a view does when the current
// row changes.
class MemTableModel : public QAbstractTableModel, private RecordSetListener {
    Q_OBJECT
public:
    // Shows the given fields (all fields, calculated ones included, when empty). The table must outlive the model.
    explicit MemTableModel(MemTable& table, const QStringList& columns = {}, QObject* parent = nullptr);
    ~MemTableModel() override;

    // The field name shown in a column, and the column of a field (-1 when not shown).
    QString fieldName(int column) const;
    int columnOf(const QString& fieldName) const;
    void setHeaderTitle(const QString& fieldName, const QString& title);
    void setReadOnly(const QStringList& fieldNames);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    bool submit() override;
    void revert() override;

private:
    void aboutToReset() override;
    void resetDone() override;
    void aboutToInsert(int row) override;
    void insertDone() override;
    void aboutToRemove(int row) override;
    void removeDone() override;
    void rowChanged(int row) override;

    MemTable& table;
    QStringList columns;
    QList<int> fieldIndexes;
    QHash<QString, QString> titles;
    QSet<int> readOnlyFields;
};
