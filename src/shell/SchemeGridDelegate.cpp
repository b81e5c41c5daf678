/*
 * Makes column 0 bold and every other column non-bold after the base class has filled in the
 * option.
 */
#include "shell/SchemeGridDelegate.h"

void SchemeGridDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    option->font.setBold(index.column() == 0);
}
