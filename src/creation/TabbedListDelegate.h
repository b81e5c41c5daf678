#pragma once

#include <QStyledItemDelegate>

// Paints a list entry whose text holds a tab as two columns: the part before the first tab at the left, the rest at a
// common column. The column is the tab stop, or the next multiple of it past the widest first part of the list, so
// every entry's second part starts at the same place.
class TabbedListDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    // The tab stop in dialog units (a quarter of the font's average character width each).
    TabbedListDelegate(int tabStopDialogUnits, QObject* parent);

    // Places the second column after the first parts of these texts, as the font shows them.
    void fitColumn(const QStringList& texts, const QFont& font);
    int column() const { return columnX; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int tabStopUnits;
    int columnX = 0;
};
