#pragma once

#include <QStyledItemDelegate>

// The cell painting a data grid gets from the colour scheme: the first column bold, every other column plain, whatever
// fonts the view or its model give. ApplyColorScheme puts it on grids that use the default delegate; a grid that paints
// its cells with a delegate of its own derives that delegate from this one to keep the rule.
class SchemeGridDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
