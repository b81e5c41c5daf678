/*
 * Adapts a record set to a Qt table model and keeps the two in step. As a private listener, the
 * model turns each record-set notification into the matching begin/end row, reset or dataChanged
 * call. Cell values are read from the record set on each data() request rather than cached. A
 * pending insert row is tracked in insertRowShown, and syncInsertRow() adds or drops it whenever
 * the record set's state changes. Edits and posts go through Services::runShowingErrors, so a
 * refusal becomes a false return instead of an exception. The rowsChanging, resetting and
 * following flags mark changes that come from the record set itself.
 */
#include "datastore/sql/RecordSetModel.h"

#include "datastore/platform/ScopedValue.h"
#include "datastore/platform/Services.h"
#include "datastore/sql/DatabaseError.h"
#include "datastore/sql/RecordSet.h"

// Each chosen column is resolved to its field index once, so fieldIndexes runs parallel to
// columns. An unknown name throws before the model registers as a listener.
RecordSetModel::RecordSetModel(RecordSet& source, const QStringList& shown, QObject* parent)
    : QAbstractTableModel(parent), set(source), columns(shown.isEmpty() ? source.fieldNames() : shown) {
    for (const QString& name : columns) {
        const int i = set.fieldIndex(name);
        if (i < 0)
            throw DatabaseError(QStringLiteral("Field '%1' not found").arg(name));
        fieldIndexes << i;
    }
    // If the record set is already inserting when the model is built, its pending row is shown
    // from the start.
    insertRowShown = set.state() == RecordSet::State::Insert;
    set.addListener(this);
}

RecordSetModel::~RecordSetModel() {
    set.removeListener(this);
}

QString RecordSetModel::fieldName(int column) const {
    return columns.value(column);
}

// Matching goes through set.fieldIndex, so a name is found exactly as the record set finds it. The
// result is the first column showing that field, or -1 when the field is unknown or not shown.
int RecordSetModel::columnOf(const QString& name) const {
    const int field = set.fieldIndex(name);
    return field < 0 ? -1 : int(fieldIndexes.indexOf(field));
}

void RecordSetModel::setHeaderTitle(const QString& name, const QString& title) {
    // Titles are keyed by the lower-cased name, the same key headerData() looks up, so titles
    // match field names without regard to case.
    titles.insert(name.toLower(), title);
    const int column = columnOf(name);
    if (column >= 0)
        Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
}

// Marks are stored by field index and checked in flags() against editedField(). Marking a lookup's
// key field read-only therefore also locks the lookup column.
void RecordSetModel::setReadOnly(const QStringList& names) {
    for (const QString& name : names)
        readOnlyFields.insert(set.fieldIndex(name));
}

void RecordSetModel::setLookupKey(const QString& lookupField, const QString& keyField) {
    const int lookup = set.fieldIndex(lookupField);
    const int key = set.fieldIndex(keyField);
    // A key index at or past fields().size() has no entry in fields(), which flags() needs, so it
    // is refused like an unknown name.
    if (lookup < 0 || key < 0 || key >= set.fields().size())
        throw DatabaseError(QStringLiteral("Field '%1' not found").arg(lookup < 0 ? lookupField : keyField));
    lookupKeys.insert(lookup, key);
}

// Example: column 2 shows field 5 and lookupKeys holds 5→3, so the result is 3. A column with no
// lookup returns its own field. A column out of range gives -1.
int RecordSetModel::editedField(int column) const {
    const int field = fieldIndexes.value(column, -1);
    return lookupKeys.value(field, field);
}

// recNo() counts from 1 and model rows from 0, so recNo 3 is model row 2. While inserting, the
// pending row sits at recordCount().
int RecordSetModel::currentModelRow() const {
    if (!set.isOpen())
        return -1;
    if (insertRowShown)
        return set.recordCount();
    return set.isEmpty() ? -1 : set.recNo() - 1;
}

// Only the outermost call starts the reset and detaches the listener; nested calls just count.
// Per-row notifications are therefore never delivered to views mid-reset.
void RecordSetModel::beginBulkChange() {
    if (bulkDepth++ > 0)
        return;
    rowsChanging = true;
    beginResetModel();
    set.removeListener(this);
}

void RecordSetModel::endBulkChange() {
    // An end call without a matching begin (depth 0) is ignored.
    if (bulkDepth == 0 || --bulkDepth > 0)
        return;
    set.addListener(this);
    // The state may have changed while the model was not listening, so whether the pending row is
    // shown is worked out again before the reset ends.
    insertRowShown = set.state() == RecordSet::State::Insert;
    endResetModel();
    rowsChanging = false;
}

int RecordSetModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !set.isOpen())
        return 0;
    return set.recordCount() + (insertRowShown ? 1 : 0);
}

int RecordSetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns.size());
}

bool RecordSetModel::isBooleanColumn(int column) const {
    const int field = fieldIndexes.value(column, -1);
    return field >= 0 && field < set.fields().size() && set.fields()[field].kind == FieldKind::Boolean;
}

QVariant RecordSetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    // Boolean cells answer CheckStateRole and EditRole but not DisplayRole, so no text is drawn
    // beside the check box.
    const bool boolean = isBooleanColumn(index.column());
    if (boolean && role == Qt::CheckStateRole)
        return set.valueAt(index.row(), fieldIndexes[index.column()]).toBool() ? Qt::Checked : Qt::Unchecked;
    // The edit role reads editedField(), so a lookup column hands its key value to the editor.
    if (role == Qt::EditRole)
        return set.valueAt(index.row(), editedField(index.column()));
    if (role == Qt::DisplayRole && !boolean)
        return set.valueAt(index.row(), fieldIndexes[index.column()]);
    return {};
}

QVariant RecordSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return insertRowShown && section == set.recordCount() ? QVariant(QStringLiteral("*")) : QVariant(section + 1);
    const QString name = columns.value(section);
    return titles.value(name.toLower(), name);
}

Qt::ItemFlags RecordSetModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    const int field = editedField(index.column());
    // The range check on field excludes any field without an entry in fields(). AutoInc fields and
    // fields marked by setReadOnly() are never writable.
    const bool writable = index.isValid() && !set.isReadOnly() && field >= 0 && field < set.fields().size() &&
                          !readOnlyFields.contains(field) && set.fields()[field].kind != FieldKind::AutoInc;
    if (writable)
        f |= isBooleanColumn(index.column()) ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return f;
}

bool RecordSetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.row() >= rowCount())
        return false;
    const bool boolean = isBooleanColumn(index.column());
    const Qt::ItemFlags f = flags(index);
    // The role must match how the column is shown. Check state is accepted only for boolean
    // columns, edit role only for the others, and each only when flags() grants it.
    if (boolean ? (role != Qt::CheckStateRole || !(f & Qt::ItemIsUserCheckable))
                : (role != Qt::EditRole || !(f & Qt::ItemIsEditable)))
        return false;
    const bool onInsertRow = insertRowShown && index.row() == set.recordCount();
    const bool stored = Services::runShowingErrors([&] {
        if (!onInsertRow) {
            // The record set is moved when it is on another row, or when it is inserting, so the
            // pending row is left before a stored row is edited.
            if (set.recNo() != index.row() + 1 || set.state() == RecordSet::State::Insert)
                set.setRecNo(index.row() + 1);
            set.edit();
        }
        // A check state becomes a bool: Qt::Checked gives true, and anything else gives false.
        set.setValue(editedField(index.column()), boolean ? QVariant(value.toInt() == Qt::Checked) : value);
    });
    if (!stored)
        return false;
    if (onInsertRow)
        Q_EMIT dataChanged(index.siblingAtColumn(0), index.siblingAtColumn(columnCount() - 1));
    return true;
}

bool RecordSetModel::submit() {
    // While a view follows the record set, and when there is nothing to post, submit reports
    // success without posting.
    if (following || !set.isEditing())
        return true;
    return Services::runShowingErrors([&] { set.post(); });
}

void RecordSetModel::revert() {
    if (following)
        return;
    set.cancel();
}

void RecordSetModel::syncInsertRow() {
    // During a reset, resetDone() works out the pending row afresh, so adding or dropping it here
    // would be premature.
    if (resetting)
        return;
    const bool inserting = set.state() == RecordSet::State::Insert;
    if (inserting == insertRowShown)
        return;
    const int row = set.recordCount();
    // ScopedValue keeps rowsChanging true only for this block and then puts the previous value
    // back.
    ScopedValue<bool> changing(rowsChanging, true);
    if (inserting) {
        beginInsertRows({}, row, row);
        insertRowShown = true;
        endInsertRows();
    } else {
        beginRemoveRows({}, row, row);
        insertRowShown = false;
        endRemoveRows();
    }
}

// resetting stays set until resetDone(), so state notifications arriving in between do not touch
// the pending row.
void RecordSetModel::aboutToReset() {
    resetting = true;
    rowsChanging = true;
    beginResetModel();
}

void RecordSetModel::resetDone() {
    insertRowShown = set.state() == RecordSet::State::Insert;
    resetting = false;
    endResetModel();
    rowsChanging = false;
}

void RecordSetModel::aboutToInsert(int row) {
    // A posted new row leaves the pending row's place for its own.
    syncInsertRow();
    rowsChanging = true;
    beginInsertRows({}, row, row);
}

void RecordSetModel::insertDone() {
    endInsertRows();
    rowsChanging = false;
}

void RecordSetModel::aboutToRemove(int row) {
    // A pending row that is no longer pending is dropped first, so the row numbers the record set
    // reports match the model's rows.
    syncInsertRow();
    rowsChanging = true;
    beginRemoveRows({}, row, row);
}

void RecordSetModel::removeDone() {
    endRemoveRows();
    rowsChanging = false;
}

void RecordSetModel::rowChanged(int row) {
    Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void RecordSetModel::stateChanged() {
    // The pending row is added or dropped before the signal, so listeners already see the new row
    // count.
    syncInsertRow();
    Q_EMIT recordStateChanged();
}

void RecordSetModel::currentRowMoved(int) {
    // The row passed in is ignored. currentModelRow() is recomputed so that while inserting the
    // pending row's model row is reported.
    Q_EMIT currentRecordMoved(currentModelRow());
}
