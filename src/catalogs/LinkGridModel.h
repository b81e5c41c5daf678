#pragma once

#include "datastore/RecordSetModel.h"

// The model of a source-link grid: the source-name column, a lookup, is editable, so that its delegate
// (LinkSourceDelegate) offers the books and stores the chosen one's code.
class LinkGridModel : public RecordSetModel {
    Q_OBJECT
public:
    LinkGridModel(RecordSet& links, const QString& nameField, const QStringList& columns);

    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    int nameColumn;
};
