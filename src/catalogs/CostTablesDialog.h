#pragma once

#include <QDialog>

class CostTableGrid;
class QHBoxLayout;
class QPushButton;

// What the two cost-table windows share: grids side by side, each under its caption, and the buttons OK, "&Reset"
// (shown disabled: a read-only table has nothing to reset) and Cancel, both of which close the window.
class CostTablesDialog : public QDialog {
    Q_OBJECT
public:
    QPushButton* bbOk = nullptr;
    QPushButton* bbReset = nullptr;
    QPushButton* bbCancel = nullptr;

protected:
    CostTablesDialog(const QString& objectName, const QString& caption, QWidget* parent);

    // A grid under its caption, right of the grids added before.
    CostTableGrid* addGrid(const QString& caption, const QString& objectName, int rows, int columns);
    // Fits the grids to their cells, centres the window and applies the colour scheme; the derived constructor calls
    // it last.
    void finish();

private:
    QHBoxLayout* grids = nullptr;
};
