#pragma once

#include <QStringList>
#include <QTableWidget>

// A read-only grid of a cost table: its first row holds the column headings and its first column the row headings,
// both on light yellow; the other cells hold the costs. It is as large as its cells, so nothing scrolls.
class CostTableGrid : public QTableWidget {
    Q_OBJECT
public:
    CostTableGrid(const QString& objectName, int rows, int columns, QWidget* parent = nullptr);

    // The heading row (column 0 first).
    void setHeadings(const QStringList& headings);
    // The heading of a row (1 and up).
    void setRowHeading(int row, const QString& text, Qt::Alignment alignment = Qt::AlignLeft);
    void setCell(int row, int column, const QString& text);
    // The text of a cell ("" when empty).
    QString cellText(int row, int column) const;
    // Fits the grid to its cells.
    void fitToCells();

    static const QColor headingColour;

private:
    QTableWidgetItem* cellItem(int row, int column);
};
