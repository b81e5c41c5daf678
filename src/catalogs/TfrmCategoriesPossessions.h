#pragma once

#include "catalogs/TfrmAttributes.h"

#include <memory>

class CurrentCharacter;
class QComboBox;
class QLineEdit;
class QToolButton;
class TDM1;
class TableCursor;

// "Categories of Armors/Weapons/Possessions": the possession categories, each of one item type, on a cursor of its
// own (Table1, ordered by type and name). The grid selects whole rows and is not edited; a delete first runs the
// in-use check on this editor's current row.
class TfrmCategoriesPossessions : public TfrmAttributes {
    Q_OBJECT
public:
    TfrmCategoriesPossessions(TDM1& dataModule, CurrentCharacter& character, QWidget* parent = nullptr);
    ~TfrmCategoriesPossessions() override;

    // How "Delete Choices" runs (the program shows it modally; tests script it).
    void setDeleteChoicesRunner(const DeleteChoicesRunner& runner);

    TableCursor& table() const { return *Table1; }

    QLineEdit* dbeName = nullptr;
    QComboBox* dblcType = nullptr;
    QToolButton* ExplorerButton4 = nullptr;

private:
    TDM1& dm;
    CurrentCharacter& currentCharacter;
    std::unique_ptr<TableCursor> Table1;
};
