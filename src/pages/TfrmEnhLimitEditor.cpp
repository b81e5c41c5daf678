/*
 * Edits lines of enhancements and limitations in a two-column QTableWidget. LoadEnhLimits splits
 * memo lines into rows with SplitEnhLimit, and Rows and GetEnhLimits read them back as EnhLimitRow
 * values. Every read, button action and accept first calls commitCell, so text still in an open
 * cell editor reaches its item. Add runs the picker through the overridable runPicker and fills
 * the empty rows. Delete moves the rows below the current one up and blanks the last row, so the
 * number of rows never shrinks.
 */
#include "pages/TfrmEnhLimitEditor.h"

#include "datastore/platform/Services.h"
#include "datastore/text/Clipper.h"
#include "model/MemoLines.h"
#include "pages/DialogParts.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <memory>

TfrmEnhLimitEditor::TfrmEnhLimitEditor(const QList<TfrmPickEnhLimits::Line>& catalog, QWidget* parent)
    : QDialog(parent), catalog(catalog) {
    setObjectName(QStringLiteral("frmEnhLimitEditor"));
    setWindowTitle(QStringLiteral("Enhancements/Limitations"));

    sgEnhLimits = new QTableWidget(ItemRows, 2, this);
    sgEnhLimits->setObjectName(QStringLiteral("sgEnhLimits"));
    sgEnhLimits->setHorizontalHeaderLabels({QStringLiteral("Description"), QStringLiteral("Value")});
    sgEnhLimits->setColumnWidth(0, 234);
    sgEnhLimits->setColumnWidth(1, 64);
    sgEnhLimits->horizontalHeader()->setStretchLastSection(true);
    sgEnhLimits->verticalHeader()->setDefaultSectionSize(sgEnhLimits->fontMetrics().height() + 8);
    sgEnhLimits->setSelectionMode(QAbstractItemView::SingleSelection);
    // The cell editor opens as soon as a cell becomes current.
    sgEnhLimits->setEditTriggers(QAbstractItemView::AllEditTriggers);
    // Every cell gets an item here, so setRow later only changes texts and cell finds a text in
    // every row.
    for (int row = 0; row < ItemRows; ++row)
        setRow(row, {});
    sgEnhLimits->setCurrentCell(0, 0);
    // The grid itself taking the focus opens the current cell's editor too.
    sgEnhLimits->installEventFilter(this);

    btnAdd = new QPushButton(QStringLiteral("&Add"), this);
    btnAdd->setObjectName(QStringLiteral("btnAdd"));
    connect(btnAdd, &QPushButton::clicked, this, &TfrmEnhLimitEditor::btnAddClick);
    btnDelete = new QPushButton(QStringLiteral("&Delete"), this);
    btnDelete->setObjectName(QStringLiteral("btnDelete"));
    connect(btnDelete, &QPushButton::clicked, this, &TfrmEnhLimitEditor::btnDeleteClick);

    QDialogButtonBox* buttons = OkCancelHelpButtons(*this, QStringLiteral("&Help"));
    btnHelp = buttons->findChild<QPushButton*>(QStringLiteral("btnHelp"));

    auto* row = new QHBoxLayout;
    row->addWidget(btnAdd);
    row->addWidget(btnDelete);
    row->addStretch();
    row->addWidget(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sgEnhLimits);
    layout->addLayout(row);
    resize(420, 360);
    CentreOnScreen(*this);
}

void TfrmEnhLimitEditor::LoadEnhLimits(const QString& memo) {
    const QStringList lines = MemoLines(memo);
    // Example: a memo of 120 lines gives 120 rows, and one of 5 lines keeps 99 rows with rows 5 to
    // 98 blanked. Every row is rewritten, so nothing from an earlier load is left.
    sgEnhLimits->setRowCount(std::max<int>(ItemRows, int(lines.size())));
    for (int row = 0; row < sgEnhLimits->rowCount(); ++row)
        setRow(row, row < lines.size() ? SplitEnhLimit(lines.at(row)) : EnhLimitRow());
}

void TfrmEnhLimitEditor::accept() {
    // The commit comes before the base accept, so text typed into a cell that is still being
    // edited is kept when OK is pressed.
    commitCell();
    QDialog::accept();
}

QList<EnhLimitRow> TfrmEnhLimitEditor::Rows() {
    commitCell();
    QList<EnhLimitRow> rows;
    for (int row = 0; row < sgEnhLimits->rowCount(); ++row)
        rows.append({cell(row, 0), cell(row, 1)});
    return rows;
}

QStringList TfrmEnhLimitEditor::GetEnhLimits() {
    // The :: prefix calls the free function of the same name, which turns the rows into lines,
    // instead of this member.
    return ::GetEnhLimits(Rows());
}

void TfrmEnhLimitEditor::btnAddClick() {
    sgEnhLimits->setFocus();
    commitCell();
    // The picker is freed when the method returns, whichever way it returns.
    auto picker = std::make_unique<TfrmPickEnhLimits>(catalog, this);
    if (runPicker(*picker) != QDialog::Accepted)
        return;
    // Each picked line goes into the first row whose trimmed description is empty, and the scan
    // starts again at row 0 for each line. Example: with rows 0 to 2 filled, the first line goes
    // to row 3 and the next to row 4. A line that finds no empty row is not added.
    for (const QString& line : picker->CheckedLines()) {
        for (int row = 0; row < sgEnhLimits->rowCount(); ++row) {
            if (Trim(cell(row, 0)).isEmpty()) {
                setRow(row, SplitEnhLimit(line));
                break;
            }
        }
    }
}

void TfrmEnhLimitEditor::btnDeleteClick() {
    sgEnhLimits->setFocus();
    // The current row is read before commitCell, which clears the current index and sets it back.
    const int current = sgEnhLimits->currentRow();
    commitCell();
    if (current < 0 || current >= sgEnhLimits->rowCount())
        return;
    const QString description = cell(current, 0);
    // A row with a blank description has nothing to delete, so no question is asked.
    if (Trim(description).isEmpty())
        return;
    if (!Services::confirm(QStringLiteral("Delete enh./limit. \"") + description + QStringLiteral("\"?")))
        return;
    const int last = sgEnhLimits->rowCount() - 1;
    // Example: with 99 rows and row 10 current, rows 11 to 98 move up to 10 to 97 and row 98 is
    // cleared.
    for (int row = current; row < last; ++row)
        setRow(row, {cell(row + 1, 0), cell(row + 1, 1)});
    setRow(last, {});
    sgEnhLimits->setCurrentCell(current, 0);
}

bool TfrmEnhLimitEditor::eventFilter(QObject* watched, QEvent* event) {
    // The editor opens on a queued call, after the focus event has been handled, and only if the
    // grid still has the focus then. A focus that passes straight on opens none. Because the grid
    // is the call's context object, the call is dropped if the grid is destroyed first.
    if (watched == sgEnhLimits && event->type() == QEvent::FocusIn && sgEnhLimits->currentIndex().isValid())
        QMetaObject::invokeMethod(
            sgEnhLimits,
            [grid = sgEnhLimits] {
                if (grid->hasFocus() && grid->currentIndex().isValid())
                    grid->edit(grid->currentIndex());
            },
            Qt::QueuedConnection);
    return QDialog::eventFilter(watched, event);
}

int TfrmEnhLimitEditor::runPicker(TfrmPickEnhLimits& picker) {
    return picker.exec();
}

// Hands the text of an open cell editor to its cell.
void TfrmEnhLimitEditor::commitCell() {
    // Clearing the current index makes the view commit and close the editor of the old current
    // cell. Setting the index back restores the position, and with AllEditTriggers the cell's
    // editor may open again.
    const QModelIndex current = sgEnhLimits->currentIndex();
    if (!current.isValid())
        return;
    sgEnhLimits->setCurrentIndex(QModelIndex());
    sgEnhLimits->setCurrentIndex(current);
}

void TfrmEnhLimitEditor::setRow(int row, const EnhLimitRow& value) {
    const QString texts[2] = {value.description, value.value};
    for (int column = 0; column < 2; ++column) {
        // An existing item keeps its object and only gets the new text.
        if (QTableWidgetItem* item = sgEnhLimits->item(row, column))
            item->setText(texts[column]);
        else
            sgEnhLimits->setItem(row, column, new QTableWidgetItem(texts[column]));
    }
}

QString TfrmEnhLimitEditor::cell(int row, int column) const {
    const QTableWidgetItem* item = sgEnhLimits->item(row, column);
    // A cell without an item reads as an empty text.
    return item ? item->text() : QString();
}
