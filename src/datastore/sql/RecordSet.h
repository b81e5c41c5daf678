#pragma once

#include "datastore/sql/TableDef.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

class RecordSetListener;

// What a table cursor and an in-memory table share: ordered rows held in memory, a current row, the browse / edit /
// insert states, fields by name without case, the record hooks and calculated fields. Derived classes say where rows
// come from and where a posted or deleted row goes.
//
// Navigation follows the data-set layer the algorithms were written for: first() sets bof, last() sets eof, next()
// past the last row sets eof and stays on the last row; a loop is `first(); while (!eof()) { ...; next(); }`.
// Navigating while a row is being edited or inserted posts it first.
class RecordSet {
public:
    enum class State { Inactive, Browse, Edit, Insert };
    enum class Case { Sensitive, Insensitive };

    // A hook receives the record set; raising an exception (a DatabaseError with the message) refuses the action.
    using Hook = std::function<void(RecordSet&)>;
    // Fills the calculated fields of the current row: reads fields with value(), writes values[name].
    using CalcHandler = std::function<void(const RecordSet&, QVariantHash& values)>;

    RecordSet() = default;
    virtual ~RecordSet();
    RecordSet(const RecordSet&) = delete;
    RecordSet& operator=(const RecordSet&) = delete;

    // Record hooks. onNewRecord runs when append()/insert() has prepared the new row; beforePost runs once per post
    // before the required fields are checked; afterPost once the row is stored; beforeDelete before a row goes.
    Hook onNewRecord;
    Hook beforePost;
    Hook afterPost;
    Hook beforeDelete;

    // Fields: the stored ones first, then the calculated and lookup ones.
    const QList<FieldDef>& fields() const { return dataFields; }
    QStringList fieldNames() const;
    bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }
    // The position of a field by name without case (stored fields, then calculated ones); -1 when there is none.
    int fieldIndex(const QString& name) const;
    // Marks fields as required beyond those the table itself requires (kept across reopening).
    void setRequiredFields(const QStringList& names);
    // Declares calculated fields and the handler that fills them for the current row.
    void setCalcFields(const QStringList& names, CalcHandler handler);

    // State and position.
    State state() const { return currentState; }
    bool isOpen() const { return currentState != State::Inactive; }
    bool isEditing() const { return currentState == State::Edit || currentState == State::Insert; }
    int recordCount() const { return int(held().rows.size()); }
    bool isEmpty() const { return recordCount() == 0; }
    // Whether there is a current row (a placed row of rows left unread counts, without reading the others).
    bool hasCurrentRow() const { return currentRow() != nullptr; }
    bool bof() const { return held().atBof; }
    bool eof() const { return held().atEof; }
    // The current row counted from 1; 0 when there is none.
    int recNo() const { return isEmpty() ? 0 : held().position + 1; }

    // An open record set may leave its rows unread (see deferRows): they are read from the store, as it then stands,
    // the first time anything reaches them, and the record set is then on its first row. Nothing is told of that
    // reading. True while they wait.
    bool rowsDeferred() const { return heldRows.unread; }
    // Whether an exact locate placed the record set on a row while its rows are unread.
    bool rowPlaced() const { return heldRows.unread && heldRows.placed.has_value(); }
    void setRecNo(int recNo);

    void first();
    void last();
    void next();
    void prior();

    // Moves to the first row (in the current order) whose fields equal the values; the position stays when none
    // does. Text compares exactly or, with Case::Insensitive, with every letter folded. An exact locate on rows left
    // unread asks the store for that one row (when the derived class can) and leaves the others unread: the record
    // set stands on it, and is placed on it among the others when they are read.
    bool locate(const QStringList& fieldNames, const QVariantList& values, Case textCase = Case::Sensitive);
    bool locate(const QString& fieldName, const QVariant& value, Case textCase = Case::Sensitive);
    // The row (from 0, in the current order) that locate would move to, without moving or posting; -1 when none.
    // Stored rows only: a pending edit or insert is not seen.
    int findRow(const QStringList& fieldNames, const QVariantList& values, Case textCase = Case::Sensitive) const;
    // Searches the current order's leading fields (as many as values are given), with the order's case rule:
    // findKey moves to the first equal row and answers whether there is one; findNearest moves to the first row not
    // below the key, or the last row when every row is below it.
    bool findKey(const QVariantList& values);
    void findNearest(const QVariantList& values);
    // The field index of the current order's first field; -1 when the order has none.
    int leadingOrderField() const { return orderColumns.empty() ? -1 : orderColumns.front().field; }

    // A read-only record set refuses append, insert, edit and delete.
    void setReadOnly(bool readOnly) { readOnlyRows = readOnly; }
    bool isReadOnly() const { return readOnlyRows; }

    // Editing. append() and insert() both start a new row; a posted row takes its place in the order.
    void append();
    void insert();
    void edit();
    void post();
    void cancel();
    void deleteRecord();
    // Posts a pending edit or insert; does nothing while browsing.
    void checkBrowseMode();

    // Field values of the current row (of the pending row while editing or inserting). Text reads as empty when
    // NULL; numbers, booleans and date-times read as a null QVariant when NULL.
    QVariant value(const QString& name) const;
    QVariant value(int fieldIndex) const;
    bool isNull(const QString& name) const;
    QString asString(const QString& name) const;
    int asInt(const QString& name) const;
    double asFloat(const QString& name) const;
    bool asBool(const QString& name) const;
    double asCurrency(const QString& name) const;
    QDateTime asDateTime(const QString& name) const;
    // Sets a field of the pending row (edit or insert state only); strings are cut to the field's size.
    void setValue(const QString& name, const QVariant& value);
    void setValue(int fieldIndex, const QVariant& value);
    void clearValue(const QString& name) { setValue(name, QVariant()); }

    // A value of any row in the current order (row from 0), for item models; while a row is being inserted, row
    // recordCount() reads that pending row.
    QVariant valueAt(int row, int fieldIndex) const;

    void addListener(RecordSetListener* listener);
    void removeListener(RecordSetListener* listener);

protected:
    struct Row {
        qint64 key = 0; // rowid of a table row; the row key of an in-memory table
        QList<QVariant> values;
    };
    struct OrderColumn {
        int field = 0;
        bool caseInsensitive = true;
    };

    // Where rows go; each raises a DatabaseError when the store refuses. writeInsert sets row.key (and may complete
    // the row, e.g. with an assigned auto-increment value); writeUpdate may rewrite `after` the same way.
    virtual void writeInsert(Row& row) = 0;
    virtual void writeUpdate(const Row& before, Row& after) = 0;
    virtual void writeDelete(const Row& row) = 0;
    // Whether a posted row still belongs to the rows shown (ranges, filters, master links).
    virtual bool rowBelongs(const Row& row) const;
    // The value of an extra field the derived class computes (lookup fields); index counts from the first extra.
    virtual QVariant extraValue(int extraIndex) const;

    // For derived classes: the field layout, the extra (lookup) field names, the order, and the rows.
    void setFieldLayout(const QList<FieldDef>& fields);
    void addExtraField(const QString& name);
    void setOrderColumns(const std::vector<OrderColumn>& order) { orderColumns = order; }
    const std::vector<OrderColumn>& order() const { return orderColumns; }
    // Replaces all rows (already in order) and opens the record set on the row with `keepKey` when given.
    void replaceRows(std::vector<Row> newRows, const qint64* keepKey = nullptr);
    // Re-sorts the rows in memory by the current order, keeping the current row.
    void resortRows();
    void setInactive();
    // Opens the record set (or keeps it open) with its rows left to be read when first reached (deferredRows gives
    // them); nothing is told, and the current row is the first.
    void deferRows();
    virtual std::vector<Row> deferredRows();
    // The first row (in the current order) whose fields hold exactly the stored values, asked of the store while the
    // rows are unread; nullopt when there is none. canSearchUnreadRows says whether the derived class can; when it
    // cannot, an exact locate reads the rows first.
    virtual bool canSearchUnreadRows() const { return false; }
    virtual std::optional<Row> searchUnreadRows(const std::vector<int>& fields, const QVariantList& storedValues);
    // The placed row (nullptr when none), and its replacement by the row as now stored (none: the row is gone, and
    // the record set is on its first row once read).
    const Row* placedRow() const { return rowPlaced() ? &*heldRows.placed : nullptr; }
    void replacePlacedRow(std::optional<Row> row) { heldRows.placed = std::move(row); }
    bool hasListeners() const { return !listeners.isEmpty(); }
    const Row* currentRow() const;
    qint64 currentKey() const;
    // Called after the current row changed (navigation, post, delete, reload); master cursors refresh details here.
    virtual void currentRowChanged() {}
    // Called before the current row is left for another one (navigation, search, a new row, a delete), before the
    // pending edit of this record set is posted: a master cursor stores its details' pending rows here, so that a
    // refused one stops the move while every cursor still stands on the row it belongs to.
    virtual void beforeLeavingRow() {}
    // Runs the before-delete hook together with the removal of the row from the store, so that what the hook removed
    // and the row itself go as one: a table cursor makes it one transaction.
    virtual void runAtomically(const std::function<void()>& work);
    // Called once a post has stored its row, before the after-post hook.
    virtual void postFinished() {}
    // True while a post runs (its before-post hook included).
    bool isPosting() const { return posting; }
    // Fills a new row before the onNewRecord hook runs (detail cursors set their link field here).
    virtual void initNewRow(Row& row);
    // Compares a row's leading order fields with stored key values.
    int compareKey(const Row& row, const QVariantList& storedKey) const;
    // Converts key values for the leading order fields to their stored forms.
    QVariantList storedKey(const QVariantList& values) const;
    int rowsInOrderCompare(const Row& a, const Row& b) const;
    void requireOpen() const;
    void requireWritable() const;

private:
    // The rows and the position among them. They are reached through held() alone, which reads rows left unread
    // first: no operation can meet rows that are not there yet.
    struct HeldRows {
        std::vector<Row> rows;
        int position = 0;
        bool atBof = true;
        bool atEof = true;
        bool unread = false;
        // While the rows are unread: the row an exact locate found, the current row until the rows are read.
        std::optional<Row> placed;
    };
    HeldRows& held() const {
        if (heldRows.unread)
            const_cast<RecordSet*>(this)->readUnreadRows();
        return heldRows;
    }
    void readUnreadRows();
    bool locateUnread(const QStringList& names, const QVariantList& values);
    // No rows (left unread or none), no pending row, the given state.
    void emptyRows(State state, bool unread);
    void rebuildNameIndex();
    void applyRequired();
    void startNewRecord();
    // What every move does first: the details' pending rows, then this record set's own pending row, are stored.
    void leaveRow();
    void placeRow(Row row, int oldPosition);
    void checkRequired(const Row& row) const;
    const Row* readRow() const;
    QVariant calcValue(int calcIndex) const;
    void invalidateSearches();
    int lowerBound(const QVariantList& storedKey) const;
    void notifyReset(bool before);
    // The current row changed: the derived class's handler, then the listeners.
    void rowMoved();
    void announceState();

    QList<FieldDef> dataFields;
    QStringList calcNames;
    QStringList extraNames;
    CalcHandler calcHandler;
    QHash<QString, int> exactNames;
    QHash<QString, int> foldedNames;
    QList<bool> requiredFlags;
    QStringList extraRequired;
    std::vector<OrderColumn> orderColumns;

    mutable HeldRows heldRows;
    State currentState = State::Inactive;
    Row pending;
    bool posting = false;
    bool readOnlyRows = false;
    mutable const Row* rowOverride = nullptr;

    // Lazily built hash of the rows by a locate key; dropped whenever the rows change.
    mutable QHash<QString, QHash<QString, int>> locateIndexes;

    QList<RecordSetListener*> listeners;
};
