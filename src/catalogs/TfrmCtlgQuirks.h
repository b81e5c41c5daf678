#pragma once

#include "catalogs/TfrmAttributes.h"

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TDM1;
class TableCursor;

// The quirk catalog on cursors of its own: the quirks ordered by name without case (tagNAME) with their category
// name, and the quirk categories. The quick-search bar also shows the category code of the current quirk. The quirk
// that was current at the last close (section QuirksCtlg, key LastName) is current again at the next opening; the
// first quirk when it is gone. A delete asks only "Delete record?".
class TfrmCtlgQuirks : public TfrmAttributes {
    Q_OBJECT
public:
    explicit TfrmCtlgQuirks(TDM1& dataModule, QWidget* parent = nullptr);
    ~TfrmCtlgQuirks() override;

    TableCursor& quirks() const { return *tblQuirks; }

    QLineEdit* dbeName = nullptr;
    QComboBox* dblcCategoryName = nullptr;
    QPlainTextEdit* DBMemo1 = nullptr;
    QLabel* lblCategoryCode = nullptr;
    QLineEdit* dbeCategoryCode = nullptr;

protected:
    void FormClose() override;

private:
    std::unique_ptr<TableCursor> tblQuirkCategories;
    std::unique_ptr<TableCursor> tblQuirks;
};
