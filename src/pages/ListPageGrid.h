#pragma once

#include <QTableView>
#include <functional>

class QMimeData;

// The grid of a list page: a table view whose open cell editor can be handed to the model on request, and which
// takes drops only of what its page accepts (the page's own list of available entries).
class ListPageGrid : public QTableView {
    Q_OBJECT

public:
    explicit ListPageGrid(QWidget* parent = nullptr);

    // Hands the text of an open cell editor to the model and closes the editor.
    void commitOpenEditor();
    // Whether a cell editor is open.
    bool isEditing() const { return state() == EditingState; }

    // Whether a drag's data may be dropped here, and what a drop does.
    std::function<bool(const QMimeData*)> acceptsDrop;
    std::function<void(const QMimeData*)> dropped;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};
