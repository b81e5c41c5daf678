#pragma once

#include <QObject>

class QModelIndex;
class QTableView;
class QWidget;
class RecordSet;

// The source links of a catalog entry, edited in a grid over the links' record set. A new link row is stored only
// when the user leaves it (another row, another control, closing or saving the editor) with a source chosen; left
// without a source it is dropped, so entering it or leaving it untouched stores nothing. A stored link being edited is
// stored when the user leaves it. Storing a new link without a source in any other way (Return in its cell) is
// refused with the message of a missing required field.
class SourceLinkRows : public QObject {
    Q_OBJECT
public:
    // The grid shows the links through a RecordSetModel already set on it.
    SourceLinkRows(RecordSet& links, QTableView& grid, QObject* parent = nullptr);

    // Stores or drops the pending link row as leaving it does; false, after the error box, when storing fails.
    bool leavePendingRow();
    // Whether the widget is the grid or inside it (the source combo's list is a window of its own inside the grid's
    // editor).
    bool isInGrid(const QWidget* widget) const;
    // Raises the missing-field error for a new link without a source (run before each post of a link).
    static void requireSource(const RecordSet& link);

private:
    void currentRowChanged(const QModelIndex& current, const QModelIndex& previous);
    bool isInsertRow(const QModelIndex& index) const;

    RecordSet& links;
    QTableView& grid;
};
