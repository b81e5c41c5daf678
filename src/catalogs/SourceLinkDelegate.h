#pragma once

#include "datastore/catalog/NamedCode.h"
#include "shell/SchemeGridDelegate.h"

#include <QList>

// The cells of a source-link grid: the source-name column is edited with a combo box of the source books by name
// (typing finds the first name that starts with the text); choosing one stores its code in the key field behind the
// name. Every other column is edited as usual.
class SourceLinkDelegate : public SchemeGridDelegate {
    Q_OBJECT
public:
    SourceLinkDelegate(int nameColumn, QObject* parent);

    void setSources(const QList<NamedCode>& entries) { sources = entries; }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    int column;
    QList<NamedCode> sources;
};
