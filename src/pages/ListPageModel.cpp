/*
 * Wraps MemTableModel with what the grid shows beyond the values. Field names are kept lower-cased
 * in sets, so read-only and dialog columns are matched ignoring case. valueTexts turns numbers
 * into display texts, and the cell colours come from the installed colour source and blank-cell
 * callback. The page installs these through the setters, then calls refreshLook to make the views
 * repaint headers and colours.
 */
#include "pages/ListPageModel.h"

#include "datastore/sql/MemTable.h"

#include <QFont>

ListPageModel::ListPageModel(MemTable& table, const QStringList& columns, QObject* parent)
    : MemTableModel(table, columns, parent), rows(table) {}

// Names add up over calls; the spellings as given also go to MemTableModel::setReadOnly.
void ListPageModel::setReadOnlyColumns(const QStringList& fieldNames) {
    for (const QString& name : fieldNames)
        readOnlyNames.insert(name.toLower());
    setReadOnly(fieldNames);
}

void ListPageModel::setDialogColumns(const QStringList& fieldNames) {
    for (const QString& name : fieldNames)
        dialogNames.insert(name.toLower());
}

void ListPageModel::setValueTexts(const QString& fieldName, const QStringList& texts) {
    valueTexts.insert(fieldName.toLower(), texts);
}

// A table without columns signals nothing. Without rows only the header, with its bold title, is
// refreshed. The cells are told that only their colour roles changed.
void ListPageModel::refreshLook() {
    if (columnCount() > 0) {
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
        if (rowCount() > 0)
            Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                               {Qt::BackgroundRole, Qt::ForegroundRole});
    }
}

bool ListPageModel::isReadOnlyColumn(int column) const {
    return readOnlyNames.contains(fieldName(column).toLower());
}

bool ListPageModel::isDialogColumn(int column) const {
    return dialogNames.contains(fieldName(column).toLower());
}

QVariant ListPageModel::data(const QModelIndex& index, int role) const {
    // A value-text column answers the display role here, before the colour logic. With the texts
    // "a", "b", "c", the value 2 shows "c", while 3, -1 or a non-number show the stored value.
    if (role == Qt::DisplayRole && index.isValid() && !valueTexts.isEmpty()) {
        const auto texts = valueTexts.constFind(fieldName(index.column()).toLower());
        if (texts != valueTexts.cend()) {
            const QVariant value = MemTableModel::data(index, role);
            bool number = false;
            const int i = value.toInt(&number);
            return number && i >= 0 && i < texts->size() ? QVariant(texts->at(i)) : value;
        }
    }
    if (!index.isValid() || (role != Qt::BackgroundRole && role != Qt::ForegroundRole))
        return MemTableModel::data(index, role);
    if (!colors)
        return {};
    // A blank cell also gets the background colour as its text colour, so its value cannot be
    // seen.
    if (blankCells && blankCells(index.row(), index.column()))
        return colors(CellColor::ReadOnlyBackground);
    const bool readOnly = isReadOnlyColumn(index.column());
    if (role == Qt::ForegroundRole)
        return colors(readOnly ? CellColor::ReadOnlyText : CellColor::NormalText);
    if (readOnly)
        return colors(CellColor::ReadOnlyBackground);
    // The first row (record number 1, an odd one) is shaded.
    return colors(index.row() % 2 == 0 ? CellColor::ShadedBackground : CellColor::NormalBackground);
}

QVariant ListPageModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role == Qt::FontRole && orientation == Qt::Horizontal) {
        QFont font;
        font.setBold(fieldName(section).compare(rows.indexFieldNames(), Qt::CaseInsensitive) == 0);
        return font;
    }
    return MemTableModel::headerData(section, orientation, role);
}

// A dialog column is always editable, so the grid opens its editor even where the base model would
// not.
Qt::ItemFlags ListPageModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = MemTableModel::flags(index);
    if (index.isValid() && isDialogColumn(index.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

bool ListPageModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // A dialog column's dialog puts its result into the row itself.
    if (index.isValid() && isDialogColumn(index.column()))
        return false;
    return MemTableModel::setData(index, value, role);
}

// The base's submit is never called, whichever view asks.
bool ListPageModel::submit() {
    return true;
}
