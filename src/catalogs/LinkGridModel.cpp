/*
 * Adds the editable flag to the name column alone, found once by field name in the constructor;
 * every other cell keeps the base model's flags.
 */
#include "catalogs/LinkGridModel.h"

LinkGridModel::LinkGridModel(RecordSet& links, const QString& nameField, const QStringList& columns)
    : RecordSetModel(links, columns), nameColumn(columnOf(nameField)) {}

Qt::ItemFlags LinkGridModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = RecordSetModel::flags(index);
    if (index.isValid() && index.column() == nameColumn)
        f |= Qt::ItemIsEditable;
    return f;
}
