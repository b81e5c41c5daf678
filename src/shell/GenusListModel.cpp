/*
 * Holds the explorer's rows as a flat table model. setRows replaces them in name order, and sortBy
 * reorders them in place while moving persistent indexes to their rows' new positions. data serves
 * each cell's text, the Name column's icon and the right alignment of Points. lessThan and
 * columnText are static, so both sorts compare through the same column texts. The three icons are
 * made once in the constructor and indexed by the GenusIcons::Kind values 0 to 2.
 */
#include "shell/GenusListModel.h"

#include "shell/GenusIcons.h"

#include <algorithm>
#include <numeric>

GenusListModel::GenusListModel(QObject* parent) : QAbstractTableModel(parent) {
    icons[GenusIcons::Character] = GenusIcons::icon(GenusIcons::Character);
    icons[GenusIcons::Race] = GenusIcons::icon(GenusIcons::Race);
    icons[GenusIcons::Template] = GenusIcons::icon(GenusIcons::Template);
}

int GenusListModel::rowCount(const QModelIndex& parent) const {
    // Only the invisible root has children, which keeps the model a flat table.
    return parent.isValid() ? 0 : int(items.size());
}

int GenusListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QString GenusListModel::columnText(const GenusRows::Row& row, int column) {
    switch (column) {
    case NameColumn:
        return row.name;
    case GameColumn:
        return row.gameName;
    case AuthorColumn:
        return row.playerName;
    case PointsColumn:
        return row.pointTotal;
    case CodeColumn:
        return QString::number(row.code);
    default:
        return {};
    }
}

QVariant GenusListModel::data(const QModelIndex& index, int role) const {
    // An invalid or out-of-range index yields an empty QVariant, which views read as no data.
    if (!index.isValid() || index.row() >= items.size())
        return {};
    const GenusRows::Row& item = items.at(index.row());
    if (role == Qt::DisplayRole)
        return columnText(item, index.column());
    if (role == Qt::DecorationRole && index.column() == NameColumn) {
        // A row that is race and template shows the race.
        const int kind = item.race ? GenusIcons::Race : item.templ ? GenusIcons::Template : GenusIcons::Character;
        // kind doubles as the index into icons, since the enum values run 0, 1 and 2.
        return icons[kind];
    }
    if (role == Qt::TextAlignmentRole && index.column() == PointsColumn)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant GenusListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const char* const captions[ColumnCount] = {"Name", "Game", "Author", "Points", "Code"};
    return section >= 0 && section < ColumnCount ? QString::fromLatin1(captions[section]) : QVariant();
}

void GenusListModel::setRows(QList<GenusRows::Row> rows) {
    beginResetModel();
    items = std::move(rows);
    // The sort is stable, so rows with equal names keep the order they arrived in.
    std::stable_sort(items.begin(), items.end(),
                     [](const GenusRows::Row& a, const GenusRows::Row& b) { return lessThan(a, b, NameColumn); });
    endResetModel();
}

bool GenusListModel::lessThan(const GenusRows::Row& a, const GenusRows::Row& b, int column) {
    if (column == PointsColumn) {
        // A text that is no whole number counts 0.
        bool ok = false;
        // toInt resets ok on each call, so the flag can be reused. For example, comparing "12"
        // with "abc" gives left = 12 and right = 0, so "abc" sorts first.
        int left = a.pointTotal.toInt(&ok);
        if (!ok)
            left = 0;
        int right = b.pointTotal.toInt(&ok);
        if (!ok)
            right = 0;
        return left < right;
    }
    // This compares UTF-16 code units, so "Zed" comes before "alf". The Code column compares
    // decimal text, so 10 comes before 9.
    return QString::compare(columnText(a, column), columnText(b, column), Qt::CaseSensitive) < 0;
}

void GenusListModel::sortBy(int column) {
    // A column outside the table falls back to Name instead of failing.
    if (column < 0 || column >= ColumnCount)
        column = NameColumn;
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Persistent indexes, such as the selection and the current item, are read before the rows
    // move, so they can be remapped between the two layout signals.
    const QModelIndexList before = persistentIndexList();
    // A permutation is sorted instead of the rows, so each old row's new position is known. For
    // example, order [2,0,1] gives newRowOf [1,2,0].
    QList<int> order(items.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [this, column](int a, int b) { return lessThan(items.at(a), items.at(b), column); });
    QList<GenusRows::Row> sorted;
    sorted.reserve(items.size());
    QList<int> newRowOf(items.size());
    for (int i = 0; i < order.size(); ++i) {
        sorted << items.at(order.at(i));
        newRowOf[order.at(i)] = i;
    }
    items = std::move(sorted);
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& index : before)
        after << this->index(newRowOf.at(index.row()), index.column());
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
