#pragma once

#include "datastore/sql/MemTableModel.h"

#include <QColor>
#include <QHash>
#include <QStringList>
#include <QSet>
#include <QString>
#include <functional>

class MemTable;

// The item model of a list page's grid: the in-memory table's rows in its current order, with what the grid shows
// beyond the values. The title of the column the table is ordered by is bold; cells
// take the colour scheme's list colours (read-only columns their own, the other cells shaded on every other row from
// the first). Fields named as dialog fields (a calculated text with a button that edits the row) open an editor but
// take no value from it. The model never posts: the page decides when a row is posted.
class ListPageModel : public MemTableModel {
    Q_OBJECT

public:
    // The list colours of the colour scheme the cells take.
    enum class CellColor { NormalText, NormalBackground, ShadedBackground, ReadOnlyText, ReadOnlyBackground };
    using ColorSource = std::function<QColor(CellColor)>;

    ListPageModel(MemTable& table, const QStringList& columns, QObject* parent = nullptr);

    // Columns shown read-only in their own colours.
    void setReadOnlyColumns(const QStringList& fieldNames);
    // Calculated columns edited through a dialog of the page.
    void setDialogColumns(const QStringList& fieldNames);
    void setColorSource(ColorSource source) { colors = std::move(source); }
    // Cells painted in the read-only background colour, text included, so that no value shows (row, column).
    void setBlankCells(std::function<bool(int, int)> isBlank) { blankCells = std::move(isBlank); }
    // A column of numbers shown as texts: the value i shows texts[i] (other values show as numbers).
    void setValueTexts(const QString& fieldName, const QStringList& texts);
    // Tells the views that the colours or the ordered column changed.
    void refreshLook();

    bool isReadOnlyColumn(int column) const;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    bool submit() override;

private:
    bool isDialogColumn(int column) const;

    MemTable& rows;
    QSet<QString> readOnlyNames;
    QSet<QString> dialogNames;
    ColorSource colors;
    std::function<bool(int, int)> blankCells;
    QHash<QString, QStringList> valueTexts;
};
