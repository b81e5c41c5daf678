#pragma once

#include "datastore/NamedCode.h"

#include <QList>
#include <QStyledItemDelegate>

class RecordSet;

// The source-name cells of a source-link grid: edited with a list of the source books by name; choosing one moves the
// link cursor to that row (posting any other pending one), puts it into edit state and stores the book's code in
// SourceCode. Other cells are edited as usual.
class LinkSourceDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    LinkSourceDelegate(RecordSet& links, int nameColumn, QObject* parent);

    void setSources(const QList<NamedCode>& entries) { sources = entries; }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    RecordSet& links;
    int column;
    QList<NamedCode> sources;
};
