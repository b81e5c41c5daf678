#pragma once

#include "datastore/ui/RecordNavigator.h"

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

    // Stores or drops the pending link row (with the text of a cell still being edited) as leaving it does; false,
    // after the error box, when storing fails.
    bool leavePendingRow();
    // Run before the entries' navigator acts: every action but storing or cancelling the entry leaves the entry, and
    // with it the pending link row (leavePendingRow); false when that fails, and the action does not happen.
    bool beforeEntryAction(RecordNavigator::Button button);
    // Whether the widget is the grid or inside it (the source combo's list is a window of its own inside the grid's
    // editor).
    bool isInGrid(const QWidget* widget) const;
    // Run before each post of a link of an entry: raises the missing-field error for a new link without a source;
    // stores a new entry first (so that it has its code); gives a link that has no entry yet the entry's code. A link
    // that names its entry keeps it, whatever entry is current by then.
    static void belongTo(RecordSet& link, const QString& linkField, RecordSet& entries);

private:
    void currentRowChanged(const QModelIndex& current, const QModelIndex& previous);
    bool isInsertRow(const QModelIndex& index) const;

    RecordSet& links;
    QTableView& grid;
};
