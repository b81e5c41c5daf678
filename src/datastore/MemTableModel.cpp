#include "datastore/MemTableModel.h"

#include "datastore/DatabaseError.h"
#include "datastore/MemTable.h"

MemTableModel::MemTableModel(MemTable& source, const QStringList& shown, QObject* parent)
    : QAbstractTableModel(parent), table(source), columns(shown.isEmpty() ? source.fieldNames() : shown) {
    for (const QString& name : columns) {
        const int i = table.fieldIndex(name);
        if (i < 0)
            throw DatabaseError(QStringLiteral("Field '%1' not found").arg(name));
        fieldIndexes << i;
    }
    table.addListener(this);
}

MemTableModel::~MemTableModel() {
    table.removeListener(this);
}

QString MemTableModel::fieldName(int column) const {
    return columns.value(column);
}

int MemTableModel::columnOf(const QString& name) const {
    const int field = table.fieldIndex(name);
    return field < 0 ? -1 : int(fieldIndexes.indexOf(field));
}

void MemTableModel::setHeaderTitle(const QString& name, const QString& title) {
    titles.insert(name.toLower(), title);
    const int column = columnOf(name);
    if (column >= 0)
        Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
}

void MemTableModel::setReadOnly(const QStringList& names) {
    for (const QString& name : names)
        readOnlyFields.insert(table.fieldIndex(name));
}

int MemTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : table.recordCount();
}

int MemTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns.size());
}

QVariant MemTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return table.valueAt(index.row(), fieldIndexes.value(index.column(), -1));
}

QVariant MemTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    const QString name = columns.value(section);
    return titles.value(name.toLower(), name);
}

Qt::ItemFlags MemTableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    const int field = fieldIndexes.value(index.column(), -1);
    if (index.isValid() && field >= 0 && field < table.fields().size() && !readOnlyFields.contains(field))
        f |= Qt::ItemIsEditable;
    return f;
}

bool MemTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    if (table.recNo() != index.row() + 1 || table.state() == MemTable::State::Insert)
        table.setRecNo(index.row() + 1);
    table.edit();
    table.setValue(fieldIndexes[index.column()], value);
    return true;
}

bool MemTableModel::submit() {
    if (table.isEditing())
        table.post();
    return true;
}

void MemTableModel::revert() {
    table.cancel();
}

void MemTableModel::aboutToReset() {
    beginResetModel();
}

void MemTableModel::resetDone() {
    endResetModel();
}

void MemTableModel::aboutToInsert(int row) {
    beginInsertRows({}, row, row);
}

void MemTableModel::insertDone() {
    endInsertRows();
}

void MemTableModel::aboutToRemove(int row) {
    beginRemoveRows({}, row, row);
}

void MemTableModel::removeDone() {
    endRemoveRows();
}

void MemTableModel::rowChanged(int row) {
    Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
}
