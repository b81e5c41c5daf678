#pragma once

#include "catalogs/TfrmAttributes.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;
class TDM1;
class TableCursor;

// The enhancements and limitations: name, cost adjustment in per cent, source book and page over the data module's
// cursor, whose every field the grid shows; "Add Copy" starts a new row with the source and page of the current one.
// A delete asks only "Delete record?".
class TfrmEnhLimits : public TfrmAttributes {
    Q_OBJECT
public:
    explicit TfrmEnhLimits(TDM1& dataModule, QWidget* parent = nullptr);

    // Posts a pending edit, inserts a row holding only the source code and page of the current row (left in insert
    // state) and focuses the name edit.
    void ebAddCopyClick();
    void ExplorerButton4Click() { close(); }

    QLineEdit* dbeName = nullptr;
    QLineEdit* dbePercentage = nullptr;
    QLabel* lblPercent = nullptr;
    QComboBox* dblcSourceName = nullptr;
    QLineEdit* dbeSourcePage = nullptr;
    QToolButton* ebAddCopy = nullptr;
    QAction* AddCopy1 = nullptr;
    QToolButton* ExplorerButton4 = nullptr;

private:
    TableCursor& table;
};
