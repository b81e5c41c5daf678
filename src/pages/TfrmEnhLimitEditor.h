#pragma once

#include "pages/EnhLimitItems.h"
#include "pages/TfrmPickEnhLimits.h"

#include <QDialog>
#include <QStringList>

class QPushButton;
class QTableWidget;

// The editor of the enhancements and limitations of one grid row: a two-column grid (description, value) of at least
// 99 rows, every cell editable as soon as it is current. "&Add" puts the lines chosen in the picker into the first
// empty rows; "&Delete" removes the current item after asking and moves the rows below it up.
class TfrmEnhLimitEditor : public QDialog {
    Q_OBJECT

public:
    static constexpr int ItemRows = 99;

    // The picker offers these catalog lines.
    explicit TfrmEnhLimitEditor(const QList<TfrmPickEnhLimits::Line>& catalog, QWidget* parent = nullptr);

    // Fills the rows from a memo of lines (one item per line). A memo of more lines than rows gets a row for each, so
    // OK gives every item back.
    void LoadEnhLimits(const QString& memo);
    // The lines of the rows whose description is not blank, in row order.
    QStringList GetEnhLimits();
    // The rows as the grid holds them.
    QList<EnhLimitRow> Rows();

    // Takes the text of an open cell editor first.
    void accept() override;

    void btnAddClick();
    void btnDeleteClick();

    QTableWidget* sgEnhLimits = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnHelp = nullptr;

protected:
    // Shows the picker modally; tests answer it instead.
    virtual int runPicker(TfrmPickEnhLimits& picker);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void commitCell();
    void setRow(int row, const EnhLimitRow& value);
    QString cell(int row, int column) const;

    QList<TfrmPickEnhLimits::Line> catalog;
};
