#include "catalogs/NamedCodeModel.h"

#include "datastore/Database.h"

#include <QSqlQuery>

QList<NamedCode> NamedCodeModel::read(const Database& db, const QString& sql) {
    QList<NamedCode> list;
    QSqlQuery q = db.select(sql);
    while (q.next())
        list << NamedCode{q.value(1).toString(), q.value(0).toInt()};
    return list;
}

void NamedCodeModel::setEntries(QList<NamedCode> entries) {
    beginResetModel();
    list = std::move(entries);
    endResetModel();
}

int NamedCodeModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(list.size());
}

QVariant NamedCodeModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= list.size())
        return {};
    const NamedCode& entry = list[index.row()];
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return entry.name;
    if (role == Qt::UserRole)
        return entry.code;
    return {};
}
