#pragma once

#include "model/GenusRows.h"

#include <QAbstractTableModel>
#include <QIcon>
#include <QList>

// The explorer's items: one row per stored character, race or template with the columns Name, Game, Author,
// Points and Code, and the row's picture in the first column. It keeps the order it is given by sortBy.
class GenusListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { NameColumn, GameColumn, AuthorColumn, PointsColumn, CodeColumn, ColumnCount };

    explicit GenusListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Replaces the items, ordered by name.
    void setRows(QList<GenusRows::Row> rows);
    const GenusRows::Row& row(int index) const { return items.at(index); }

    // Orders the items by a column: Points as whole numbers (0 for a text that is no number), every other column by
    // character codes, upper case before lower case. Always ascending; items that compare equal keep their order.
    void sortBy(int column);
    // Whether item a comes before item b when ordered by the column.
    static bool lessThan(const GenusRows::Row& a, const GenusRows::Row& b, int column);
    // The text of an item's column.
    static QString columnText(const GenusRows::Row& row, int column);

private:
    QList<GenusRows::Row> items;
    QIcon icons[3];
};
