/*
 * Passes the source tree through unchanged but answers check states from its own hash of
 * persistent indexes, storing only checked nodes. setData applies a check to a node and, for a
 * top-level node, to each child, after asking before a top-level check. uncheckAll and a source
 * reset both empty the hash.
 */
#include "pages/CheckedTreeModel.h"

CheckedTreeModel::CheckedTreeModel(Question askCheckCategory, QObject* parent)
    : QIdentityProxyModel(parent), ask(std::move(askCheckCategory)) {}

void CheckedTreeModel::setSourceModel(QAbstractItemModel* source) {
    QIdentityProxyModel::setSourceModel(source);
    // The hash is emptied on reset because the persistent indexes it holds no longer refer to live
    // rows.
    connect(source, &QAbstractItemModel::modelReset, this, [this] { checked.clear(); });
}

void CheckedTreeModel::uncheckAll() {
    checked.clear();
    // Change signals go out for every top-level row and every child so that views redraw all boxes
    // as unchecked.
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::CheckStateRole});
    for (int row = 0; row < rowCount(); ++row) {
        const QModelIndex category = index(row, 0);
        if (rowCount(category) > 0)
            Q_EMIT dataChanged(index(0, 0, category), index(rowCount(category) - 1, 0, category),
                               {Qt::CheckStateRole});
    }
}

QVariant CheckedTreeModel::data(const QModelIndex& index, int role) const {
    if (role == Qt::CheckStateRole && index.isValid() && index.column() == 0)
        return checked.value(QPersistentModelIndex(index)) ? Qt::Checked : Qt::Unchecked;
    return QIdentityProxyModel::data(index, role);
}

bool CheckedTreeModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::CheckStateRole || !index.isValid())
        return QIdentityProxyModel::setData(index, value, role);
    const bool check = value.toInt() == Qt::Checked;
    const bool isCategory = !index.parent().isValid();
    // Setting a node to the state it already has returns true without asking or emitting.
    if (check == checked.value(QPersistentModelIndex(index)))
        return true;
    // A refused question leaves the node and its children as they were.
    if (isCategory && check && ask && !ask(index))
        return false;
    setChecked(index, check);
    if (isCategory)
        for (int row = 0; row < rowCount(index); ++row)
            setChecked(this->index(row, 0, index), check);
    return true;
}

Qt::ItemFlags CheckedTreeModel::flags(const QModelIndex& index) const {
    return QIdentityProxyModel::flags(index) | Qt::ItemIsUserCheckable;
}

void CheckedTreeModel::setChecked(const QModelIndex& index, bool value) {
    if (value)
        checked.insert(QPersistentModelIndex(index), true);
    else
        checked.remove(QPersistentModelIndex(index));
    Q_EMIT dataChanged(index, index, {Qt::CheckStateRole});
}
