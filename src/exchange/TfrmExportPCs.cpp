/*
 * Lists every row of the PCinfo table through a sort proxy so the user can mark the ones to
 * export, then hands their codes to TfrmExportingPCs. FormCreate fills the item model: each row's
 * mark cell carries the row's Code under kCodeRole, and every cell carries the key the proxy sorts
 * by under kSortRole. Double click and Space both go to sgPCsDblClick, which toggles the marks;
 * countMarks then recounts and enables Export only when something is marked. The combo and the
 * header clicks both sort through sortColumn, and kComboColumns keeps the two in step. markedCodes
 * walks the proxy, so the codes come out in the order the grid shows.
 */
#include "exchange/TfrmExportPCs.h"

#include "datastore/sql/Database.h"
#include "datastore/sql/SqlSyntax.h"
#include "exchange/TfrmExportingPCs.h"
#include "shell/ColorScheme.h"

#include <QComboBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QSortFilterProxyModel>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

// A row counts as marked exactly when its mark cell's text is not empty. This same text is also
// the header label of the mark column.
const QString TfrmExportPCs::kMark = QString(QChar(0x2666));

namespace {

// Holds the key the proxy sorts by: lowercased text for text cells, and 0 or 1 for the mark cell.
// kCodeRole is set only on the mark cell.
constexpr int kSortRole = Qt::UserRole + 1;
constexpr int kCodeRole = Qt::UserRole + 2;
// The combo's items and the columns they sort.
const int kComboColumns[] = {TfrmExportPCs::MarkColumn, TfrmExportPCs::NameColumn, TfrmExportPCs::GameColumn,
                             TfrmExportPCs::ModifiedColumn};

// Builds a read-only cell whose sort key is its lowercased text, so sorting ignores case: "alice"
// and "Bob" sort as "alice" before "bob".
QStandardItem* cell(const QString& text) {
    auto* item = new QStandardItem(text);
    item->setEditable(false);
    item->setData(text.toLower(), kSortRole);
    return item;
}

} // namespace

TfrmExportPCs::TfrmExportPCs(Database& database, QWidget* parent) : QDialog(parent), db(database) {
    setWindowTitle(QStringLiteral("Export PCs"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Select PCs/Templates/Races to be exported"), this));
    model = new QStandardItemModel(0, ColumnCount, this);
    model->setHorizontalHeaderLabels({kMark, QStringLiteral(" "), QStringLiteral("Name"), QStringLiteral("Game"),
                                      QStringLiteral("Last Modified")});
    proxy = new QSortFilterProxyModel(this);
    proxy->setSourceModel(model);
    proxy->setSortRole(kSortRole);
    sgPCs = new QTableView(this);
    sgPCs->setObjectName(QStringLiteral("sgPCs"));
    sgPCs->setModel(proxy);
    sgPCs->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgPCs->setSelectionMode(QAbstractItemView::ExtendedSelection);
    sgPCs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgPCs->verticalHeader()->hide();
    sgPCs->horizontalHeader()->setStretchLastSection(true);
    sgPCs->horizontalHeader()->setSectionsClickable(true);
    sgPCs->setMinimumSize(520, 300);
    // Sends the grid's key presses through eventFilter, where Space toggles the marks of the
    // selected rows.
    sgPCs->installEventFilter(this);
    layout->addWidget(sgPCs);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Total selected:"), this));
    lblNumSelected = new QLabel(QStringLiteral("0"), this);
    lblNumSelected->setObjectName(QStringLiteral("lblNumSelected"));
    bottom->addWidget(lblNumSelected);
    bottom->addSpacing(16);
    auto* sortLabel = new QLabel(QStringLiteral("Sort order:"), this);
    bottom->addWidget(sortLabel);
    icSortOrder = new QComboBox(this);
    icSortOrder->setObjectName(QStringLiteral("icSortOrder"));
    icSortOrder->addItems({QStringLiteral("Selected"), QStringLiteral("Name"), QStringLiteral("Game"),
                           QStringLiteral("Modified Date/Time")});
    sortLabel->setBuddy(icSortOrder);
    bottom->addWidget(icSortOrder);
    bottom->addStretch();
    bbExport = new QPushButton(QStringLiteral("Export"), this);
    bbExport->setObjectName(QStringLiteral("bbExport"));
    bbExport->setEnabled(false);
    bbCancel = new QPushButton(QStringLiteral("Cancel"), this);
    bbCancel->setObjectName(QStringLiteral("bbCancel"));
    bottom->addWidget(bbExport);
    bottom->addWidget(bbCancel);
    layout->addLayout(bottom);

    connect(sgPCs, &QTableView::doubleClicked, this, &TfrmExportPCs::sgPCsDblClick);
    connect(sgPCs->horizontalHeader(), &QHeaderView::sectionClicked, this, &TfrmExportPCs::headerClicked);
    connect(icSortOrder, &QComboBox::currentIndexChanged, this, &TfrmExportPCs::icSortOrderChange);
    connect(bbExport, &QPushButton::clicked, this, &TfrmExportPCs::bbExportClick);
    connect(bbCancel, &QPushButton::clicked, this, &QDialog::reject);
    FormCreate(db);
}

// Clears and refills the grid, so a second call does not add duplicate rows. It also resets the
// sort to Name and the count to zero.
void TfrmExportPCs::FormCreate(const Database& db) {
    {
        // Blocks the combo's signal so that setting it to Name does not sort at once;
        // sortColumn(NameColumn) sorts further down, after the rows are in.
        const QSignalBlocker quiet(icSortOrder);
        icSortOrder->setCurrentIndex(1);
    }
    lblNumSelected->setText(QStringLiteral("0"));
    model->removeRows(0, model->rowCount());
    const ColorScheme& scheme = ColorScheme::current();
    QFont bold = sgPCs->font();
    bold.setBold(true);
    // The query's columns are read by position: 0 Code, 1 Name, 2 GameName, 3 LastModified, 4
    // UseAsTemplate, 5 UseAsRace.
    QSqlQuery rows = db.select(QStringLiteral("SELECT Code, Name, GameName, LastModified, UseAsTemplate, UseAsRace FROM ") +
                               SqlSyntax::quote(db.storedTableName(QStringLiteral("PCinfo"))) +
                               QStringLiteral(" ORDER BY Code"));
    while (rows.next()) {
        // The template flag is tested first, so a row with both flags set shows "T". A row with
        // neither flag shows "P".
        const QString type = rows.value(4).toBool()   ? QStringLiteral("T")
                             : rows.value(5).toBool() ? QStringLiteral("R")
                                                      : QStringLiteral("P");
        QStandardItem* mark = cell(QString());
        mark->setData(rows.value(0), kCodeRole);
        // Replaces the lowercased-empty-text key that cell() set with the number 0. Toggling then
        // sets it to 1, so the mark column sorts unmarked rows against marked ones numerically.
        mark->setData(0, kSortRole);
        mark->setFont(bold);
        QStandardItem* kind = cell(type);
        // Races and templates get the two title colours, and plain characters get the edit-box
        // colours.
        if (type == QStringLiteral("R") || type == QStringLiteral("T")) {
            kind->setBackground(scheme.qColor(type == QStringLiteral("R") ? ColorScheme::TitleBackground1
                                                                          : ColorScheme::TitleBackground2));
            kind->setForeground(scheme.qColor(ColorScheme::TitleText));
        } else {
            kind->setBackground(scheme.qColor(ColorScheme::EditBoxBackground));
            kind->setForeground(scheme.qColor(ColorScheme::EditBoxText));
        }
        // A missing or unreadable date shows as empty text, and its empty sort key puts it first
        // in an ascending sort.
        const QDateTime modified = rows.value(3).toDateTime();
        model->appendRow({mark, kind, cell(rows.value(1).toString()), cell(rows.value(2).toString()),
                          cell(modified.isValid() ? modified.toString(QStringLiteral("yyyy-MM-dd")) : QString())});
    }
    sgPCs->resizeColumnsToContents();
    sortColumn(NameColumn);
    // Makes the first shown row current only when the table is not empty.
    if (proxy->rowCount() > 0)
        sgPCs->setCurrentIndex(proxy->index(0, NameColumn));
    countMarks();
}

// Toggles each selected row once. selectedIndexes gives one index per selected cell, so the set
// collapses them to distinct source rows. Without it, a row would flip once per selected cell, and
// the result would depend on how many of its cells were selected. Rows are mapped to the source
// because the proxy's order differs from the model's. The double-clicked index itself is not used;
// only the selection counts.
void TfrmExportPCs::sgPCsDblClick() {
    QSet<int> sourceRows;
    for (const QModelIndex& index : sgPCs->selectionModel()->selectedIndexes())
        sourceRows.insert(proxy->mapToSource(index).row());
    for (const int row : sourceRows) {
        QStandardItem* mark = model->item(row, MarkColumn);
        // An empty text means the row is unmarked now, so `marked` is its new state.
        const bool marked = mark->text().isEmpty();
        mark->setText(marked ? kMark : QString());
        mark->setData(marked ? 1 : 0, kSortRole);
    }
    countMarks();
}

// Counts the marked rows of the source model. For example, 3 marked rows show "3" and enable
// Export, while 0 disables it.
void TfrmExportPCs::countMarks() {
    int count = 0;
    for (int row = 0; row < model->rowCount(); ++row)
        count += model->item(row, MarkColumn)->text().isEmpty() ? 0 : 1;
    lblNumSelected->setText(QString::number(count));
    bbExport->setEnabled(count > 0);
}

// Sorts the mark column descending, so key 1 (marked) comes before key 0. Every other column sorts
// ascending on its lowercased text.
void TfrmExportPCs::sortColumn(int column) {
    proxy->sort(column, column == MarkColumn ? Qt::DescendingOrder : Qt::AscendingOrder);
}

// The combo's items map by position onto kComboColumns, so index 3 sorts ModifiedColumn. The
// bounds check drops index -1, which a combo with no current item gives.
void TfrmExportPCs::icSortOrderChange() {
    const int index = icSortOrder->currentIndex();
    if (index >= 0 && index < int(std::size(kComboColumns)))
        sortColumn(kComboColumns[index]);
}

// When the clicked column has a combo item, the combo follows with its signal blocked, so the grid
// is not sorted twice. The type column has no item, so the combo keeps its old text while the grid
// sorts by type.
void TfrmExportPCs::headerClicked(int column) {
    for (int i = 0; i < int(std::size(kComboColumns)); ++i)
        if (kComboColumns[i] == column) {
            const QSignalBlocker quiet(icSortOrder);
            icSortOrder->setCurrentIndex(i);
        }
    sortColumn(column);
}

// Space on the grid toggles the marks and is consumed, so the view does not also act on it. Every
// other event goes on to the base class.
bool TfrmExportPCs::eventFilter(QObject* watched, QEvent* event) {
    if (watched == sgPCs && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        sgPCsDblClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Reads the marks through the proxy, so the codes follow the current sort order. Each code is
// written as decimal text from its kCodeRole value.
QStringList TfrmExportPCs::markedCodes() const {
    QStringList codes;
    for (int row = 0; row < proxy->rowCount(); ++row) {
        const QModelIndex index = proxy->index(row, MarkColumn);
        if (!proxy->data(index).toString().isEmpty())
            codes << QString::number(proxy->data(index, kCodeRole).toLongLong());
    }
    return codes;
}

// ExportPCs gives false both when its save dialog is cancelled and when the export fails, so this
// picker closes either way: accepted on success, rejected otherwise.
void TfrmExportPCs::bbExportClick() {
    TfrmExportingPCs writer(db, this);
    const bool done = writer.ExportPCs(markedCodes());
    done ? accept() : reject();
}
