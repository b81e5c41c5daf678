/*
 * Keeps a grid of link rows from storing a row on every move. The constructor cuts the view's
 * submit on a row change and routes row changes to currentRowChanged instead. That handler calls
 * leavePendingRow only when a pending row is being left. leavePendingRow commits an open cell
 * editor, then cancels a new row without a source or returns the record set to browse mode,
 * showing any error. belongTo is the check run before a link is posted, and beforeEntryAction and
 * isInGrid let the entry form decide when the pending link row must be left.
 */
#include "catalogs/SourceLinkRows.h"

#include "catalogs/CatalogMenu.h"
#include "datastore/platform/Services.h"
#include "datastore/sql/DatabaseError.h"
#include "datastore/sql/RecordSet.h"

#include <QItemSelectionModel>
#include <QTableView>

namespace {

const QString kSourceCode = QStringLiteral("SourceCode");

// True when the current record's SourceCode field is not null.
bool hasSource(const RecordSet& link) {
    return !link.isNull(kSourceCode);
}

} // namespace

SourceLinkRows::SourceLinkRows(RecordSet& linkSet, QTableView& linkGrid, QObject* parent)
    : QObject(parent), links(linkSet), grid(linkGrid) {
    // The view would store the row it moves from, and the new row as soon as the user moves into it.
    QObject::disconnect(grid.selectionModel(), SIGNAL(currentRowChanged(QModelIndex, QModelIndex)), grid.model(),
                        SLOT(submit()));
    // Made after the disconnect, so a row change runs this handler rather than the model's submit.
    connect(grid.selectionModel(), &QItemSelectionModel::currentRowChanged, this, &SourceLinkRows::currentRowChanged);
}

void SourceLinkRows::belongTo(RecordSet& link, const QString& linkField, RecordSet& entries) {
    // Checked first, so a new link without a source is refused before a new entry is stored as a
    // side effect.
    if (link.state() == RecordSet::State::Insert && !hasSource(link))
        throw DatabaseError(QStringLiteral("Field '%1' must have a value").arg(kSourceCode));
    // Posting a new entry gives it the Code read below.
    if (entries.state() == RecordSet::State::Insert)
        entries.post();
    if (link.isNull(linkField))
        link.setValue(linkField, entries.value(QStringLiteral("Code")));
}

bool SourceLinkRows::isInsertRow(const QModelIndex& index) const {
    // The insert row sits after the stored rows: with 3 stored records the new row is model row 3,
    // so only that index counts.
    return index.isValid() && links.state() == RecordSet::State::Insert && index.row() == links.recordCount();
}

void SourceLinkRows::currentRowChanged(const QModelIndex& current, const QModelIndex& previous) {
    // Moving into the new row stores nothing.
    if (isInsertRow(current))
        return;
    // An invalid previous index, meaning no row before, leaves nothing.
    if (isInsertRow(previous) || (previous.isValid() && links.isEditing()))
        leavePendingRow();
}

bool SourceLinkRows::leavePendingRow() {
    // A cell still being edited is part of the row that is left.
    CatalogMenu::commitOpenCellEditor(grid);
    if (!Services::runShowingErrors([&] {
            if (links.state() == RecordSet::State::Insert && !hasSource(links))
                links.cancel();
            else
                links.checkBrowseMode();
        }))
        return false;
    return true;
}

bool SourceLinkRows::beforeEntryAction(RecordNavigator::Button button) {
    if (button == RecordNavigator::Post || button == RecordNavigator::Cancel)
        return true;
    return leavePendingRow();
}

bool SourceLinkRows::isInGrid(const QWidget* widget) const {
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (w == &grid)
            return true;
    return false;
}
