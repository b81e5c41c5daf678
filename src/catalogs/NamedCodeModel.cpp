/*
 * Backs lookup combos with a list of name/code pairs set by setEntries, read from a query or a
 * cursor. A hash from code to row lets match answer exact code lookups without scanning. Each
 * setEntries resets the model, so attached views re-read the whole list.
 */
#include "catalogs/NamedCodeModel.h"

#include "datastore/sql/Database.h"
#include "datastore/sql/TableCursor.h"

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
    rowOfCode.clear();
    // Walking from the last row to the first lets earlier rows overwrite later ones, so a
    // duplicate code maps to its first row: codes 5, 7, 5 give 5 → row 0.
    for (int row = int(list.size()) - 1; row >= 0; --row)
        rowOfCode.insert(list[row].code, row);
    endResetModel();
}

QList<NamedCode> NamedCodeModel::read(const TableCursor& table, const QString& nameField) {
    const int code = table.fieldIndex(QStringLiteral("Code"));
    const int name = table.fieldIndex(nameField);
    QList<NamedCode> rows;
    for (int row = 0; row < table.recordCount(); ++row)
        rows << NamedCode{table.valueAt(row, name).toString(), table.valueAt(row, code).toInt()};
    return rows;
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

QModelIndexList NamedCodeModel::match(const QModelIndex& start, int role, const QVariant& value, int hits,
                                      Qt::MatchFlags flags) const {
    const Qt::MatchFlags matchType = flags & Qt::MatchTypeMask;
    // Only an exact, single-hit code lookup that starts at row 0 uses the hash; any other request
    // falls back to the base class's scan.
    if (role != Qt::UserRole || hits != 1 || matchType != Qt::MatchExactly || start.row() != 0)
        return QAbstractListModel::match(start, role, value, hits, flags);
    bool ok = false;
    const int code = value.toInt(&ok);
    const auto found = rowOfCode.constFind(code);
    // A value that is not a number, or a code not in the list, gives an empty result.
    if (!ok || found == rowOfCode.constEnd())
        return {};
    return {index(found.value())};
}
