#pragma once

#include "datastore/sql/RecordSetListener.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QSet>
#include <QStringList>

class RecordSet;

// An item model over a record set (a table cursor or an in-memory table) for the grids that edit it: one row per row
// of the record set in its current order, one column per chosen field, plus the row being inserted, shown last until
// it is posted or cancelled (its row header shows "*"). Editing a cell moves the record set to that row (posting any
// other pending row), puts it into edit state and sets the field; submit() posts, revert() cancels, as a view does
// when the current row changes. A value or post the record set refuses is shown as an error box (the views call these
// from their events, where an exception must not pass); the row stays as the refusal left it. Boolean fields show as
// check boxes; calculated and lookup fields are read-only. Values are read row by row as the view asks, so a large
// record set costs nothing until it is painted.
class RecordSetModel : public QAbstractTableModel, private RecordSetListener {
    Q_OBJECT
public:
    // Shows the given fields (all fields, calculated ones included, when empty). The record set must outlive the
    // model; its fields must be known (an unopened cursor has none).
    explicit RecordSetModel(RecordSet& recordSet, const QStringList& columns = {}, QObject* parent = nullptr);
    ~RecordSetModel() override;

    RecordSet& recordSet() const { return set; }
    // The field name shown in a column, and the column of a field (-1 when not shown).
    QString fieldName(int column) const;
    int columnOf(const QString& fieldName) const;
    void setHeaderTitle(const QString& fieldName, const QString& title);
    void setReadOnly(const QStringList& fieldNames);
    // Makes a shown lookup field editable through its key field: the edit role reads and writes keyField (the code
    // behind a name), so a delegate can offer the names and store the code.
    void setLookupKey(const QString& lookupField, const QString& keyField);
    // The model row of the record set's current row (the pending row while inserting); -1 when there is none.
    int currentModelRow() const;
    // True while the record set adds, removes or reloads rows: a view's current row that moves then was moved by the
    // change, not by the user, and must not move the record set (it may be in the middle of a post).
    bool changingRows() const { return rowsChanging; }

    // For the life of the object a view follows the record set: a view's current row moved to the record set's row
    // asks the model to submit (views do so whenever their current row changes), which must not post the row the
    // record set has just started or moved to.
    class Following {
    public:
        explicit Following(RecordSetModel& model) : model(model), previous(model.following) { model.following = true; }
        ~Following() { model.following = previous; }
        Following(const Following&) = delete;
        Following& operator=(const Following&) = delete;

    private:
        RecordSetModel& model;
        bool previous;
    };

    // Between the two calls the views hear of no single change of the record set's rows: they take everything at the
    // end, as one reset. For filling many rows at once.
    void beginBulkChange();
    void endBulkChange();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    bool submit() override;
    void revert() override;

Q_SIGNALS:
    // The record set moved to another row (model row, -1 for none), or changed its state.
    void currentRecordMoved(int row);
    void recordStateChanged();

private:
    void aboutToReset() override;
    void resetDone() override;
    void aboutToInsert(int row) override;
    void insertDone() override;
    void aboutToRemove(int row) override;
    void removeDone() override;
    void rowChanged(int row) override;
    void stateChanged() override;
    void currentRowMoved(int row) override;

    bool isBooleanColumn(int column) const;
    // The field an edit of the column writes: the key field of a lookup column, else the column's own field.
    int editedField(int column) const;
    // Adds or drops the shown pending row to match the record set's state.
    void syncInsertRow();

    RecordSet& set;
    QStringList columns;
    QList<int> fieldIndexes;
    QHash<QString, QString> titles;
    QSet<int> readOnlyFields;
    QHash<int, int> lookupKeys; // lookup field -> its key field
    bool insertRowShown = false;
    bool resetting = false;
    bool rowsChanging = false;
    bool following = false;
    int bulkDepth = 0;
};
