/*
 * A read-only QTableWidget for cost tables. Every cell gets an item at construction, and the
 * heading row and column get the heading colour. cellItem creates any missing item on demand with
 * selectable, non-editable flags and right alignment. The setters write text through cellItem.
 * fitToCells then fixes the widget to the total size of its columns and rows, so the switched-off
 * scrollbars are never needed.
 */
#include "catalogs/CostTableGrid.h"

#include <QHeaderView>

const QColor CostTableGrid::headingColour(0xFF, 0xFF, 0xE1);

CostTableGrid::CostTableGrid(const QString& objectName, int rows, int columns, QWidget* parent)
    : QTableWidget(rows, columns, parent) {
    setObjectName(objectName);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Every cell is created here through cellItem, so each carries the non-editable flags; only
    // row 0 and column 0 get the heading background.
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            QTableWidgetItem* item = cellItem(row, column);
            if (row == 0 || column == 0)
                item->setBackground(headingColour);
        }
}

QTableWidgetItem* CostTableGrid::cellItem(int row, int column) {
    // item() is null for a cell that was never filled; the new item passes to the table with
    // setItem.
    QTableWidgetItem* cell = item(row, column);
    if (!cell) {
        cell = new QTableWidgetItem;
        cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setItem(row, column, cell);
    }
    return cell;
}

void CostTableGrid::setHeadings(const QStringList& headings) {
    // Headings beyond columnCount are ignored, and a shorter list leaves the remaining headings as
    // they were.
    for (int column = 0; column < headings.size() && column < columnCount(); ++column) {
        QTableWidgetItem* cell = cellItem(0, column);
        cell->setText(headings[column]);
        cell->setTextAlignment(Qt::AlignCenter);
    }
}

void CostTableGrid::setRowHeading(int row, const QString& text, Qt::Alignment alignment) {
    QTableWidgetItem* cell = cellItem(row, 0);
    cell->setText(text);
    cell->setTextAlignment(alignment | Qt::AlignVCenter);
}

void CostTableGrid::setCell(int row, int column, const QString& text) {
    cellItem(row, column)->setText(text);
}

QString CostTableGrid::cellText(int row, int column) const {
    const QTableWidgetItem* cell = item(row, column);
    return cell ? cell->text() : QString();
}

void CostTableGrid::fitToCells() {
    resizeColumnsToContents();
    for (int column = 0; column < columnCount(); ++column)
        setColumnWidth(column, qMax(columnWidth(column), fontMetrics().horizontalAdvance(QStringLiteral("000000"))));
    resizeRowsToContents();
    // The frame counts on both sides. With both headers hidden, the columns, rows and frames make
    // up the whole size.
    int width = 2 * frameWidth();
    for (int column = 0; column < columnCount(); ++column)
        width += columnWidth(column);
    int height = 2 * frameWidth();
    for (int row = 0; row < rowCount(); ++row)
        height += rowHeight(row);
    setFixedSize(width, height);
}
