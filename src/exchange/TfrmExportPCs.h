#pragma once

#include <QDialog>

class Database;
class QComboBox;
class QLabel;
class QPushButton;
class QSortFilterProxyModel;
class QStandardItemModel;
class QTableView;

// "Export PCs": the stored characters, races and templates, of which the user marks those to put into a character
// package (double click or Space over the selected rows).
class TfrmExportPCs : public QDialog {
    Q_OBJECT
public:
    // The grid's columns.
    enum Column { MarkColumn, TypeColumn, NameColumn, GameColumn, ModifiedColumn, ColumnCount };
    static const QString kMark; // the mark of a marked row

    explicit TfrmExportPCs(Database& db, QWidget* parent = nullptr);

    // Fills the grid from the table of characters, sorted by name, the first row current.
    void FormCreate(const Database& db);
    // Toggles the mark of every selected row.
    void sgPCsDblClick();
    // Sorts the column the combo names.
    void icSortOrderChange();
    // Sorts a column: text ascending without case, the mark column marked rows first.
    void sortColumn(int column);
    // The codes of the marked rows in grid order, as decimal texts.
    QStringList markedCodes() const;
    // Exports the marked rows and closes the picker.
    void bbExportClick();

    QTableView* sgPCs = nullptr;
    QLabel* lblNumSelected = nullptr;
    QComboBox* icSortOrder = nullptr;
    QPushButton* bbExport = nullptr;
    QPushButton* bbCancel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void headerClicked(int column);
    void countMarks();

    QStandardItemModel* model = nullptr;
    QSortFilterProxyModel* proxy = nullptr;
    Database& db;
};
