/*
 * A table view that takes drops only when the page's acceptsDrop callback agrees, on each drag
 * enter, move and drop, and hands an accepted drop to dropped; commitOpenEditor ends an open cell
 * edit on demand.
 */
#include "pages/ListPageGrid.h"

#include <QDragEnterEvent>
#include <QDropEvent>

ListPageGrid::ListPageGrid(QWidget* parent) : QTableView(parent) {
    setAcceptDrops(true);
    // Drag events reach a scroll area's viewport, so the viewport must accept drops as well as the
    // view.
    viewport()->setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DropOnly);
}

void ListPageGrid::commitOpenEditor() {
    if (state() != EditingState)
        return;
    if (QWidget* editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void ListPageGrid::dragEnterEvent(QDragEnterEvent* event) {
    if (acceptsDrop && acceptsDrop(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void ListPageGrid::dragMoveEvent(QDragMoveEvent* event) {
    if (acceptsDrop && acceptsDrop(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void ListPageGrid::dropEvent(QDropEvent* event) {
    if (!acceptsDrop || !acceptsDrop(event->mimeData())) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    if (dropped)
        dropped(event->mimeData());
}
