#pragma once

#include "catalogs/TfrmAttributes.h"

class QLineEdit;
class QToolButton;
class TDM1;
class TableCursor;

// What the two category editors share: one name edit over the data module's category cursor, a grid of the names
// (bold, blue), "Exit", the in-use check before a delete, and the flag set by any change of the editing state.
// Closing with the flag set rebuilds the category name list and gives every catalog entry its new CategorySort; when
// the flag is set or a delete moved or cleared catalog rows, the catalog's reference list is reloaded as well, so that
// the buy-by-category tree and the category names the lookups keep show the change.
class CategoryEditor : public TfrmAttributes {
    Q_OBJECT
public:
    ~CategoryEditor() override;

    bool categoriesChanged() const { return changed; }
    // How "Delete Choices" runs (the program shows it modally; tests script it).
    void setDeleteChoicesRunner(const DeleteChoicesRunner& runner);
    void ExplorerButton4Click() { close(); }

    QLineEdit* dbeName = nullptr;
    QToolButton* ExplorerButton4 = nullptr;

protected:
    CategoryEditor(TDM1& dataModule, CurrentCharacter& character, TableCursor& categoryTable,
                   QWidget* parent = nullptr);
    // Binds the data set and applies the colour scheme; the derived constructor calls it last.
    void startEditing();

    // RebuildAdvDisadCategoryNames and ResortAdvDisads, or the skill pair.
    virtual void rebuildOrders() = 0;
    // LoadAdvDisadList or LoadSkillList.
    virtual void reloadList() = 0;

    void FormClose() override;
    bool DBNavigator1BeforeAction(RecordNavigator::Button button) override;

    TDM1& dm;
    TableCursor& categories;

private:
    CurrentCharacter& currentCharacter;
    bool changed = false;
    bool referencesMoved = false;
};
