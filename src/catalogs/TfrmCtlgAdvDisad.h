#pragma once

#include "catalogs/CatalogEntryEditor.h"
#include "catalogs/TfrmSelectGroups.h"

class QCheckBox;
class QPlainTextEdit;
class QStackedWidget;

// "Catalog of available Advantages/Disadvantages/Quirks": the advantage catalog on the data module's tblAdvDisad,
// with the cost pages (a simple initial cost and cost per level, or a complex cost list), the groups an entry belongs
// to, and everything CatalogEntryEditor shares with the skill catalog.
class TfrmCtlgAdvDisad : public CatalogEntryEditor {
    Q_OBJECT
public:
    TfrmCtlgAdvDisad(TDM1& dataModule, CurrentCharacter& character, QWidget* parent = nullptr);

    // "&Groups" and sbGroups: posts a pending edit (a new entry gets its code), shows "Select/Deselect Groups" with
    // the entry's groups ticked, and on OK replaces the entry's group memberships by the ticked groups in one
    // transaction.
    void sbGroupsClick();
    // How "Select/Deselect Groups" runs (modal unless set).
    void setSelectGroupsRunner(SelectGroupsRunner runner) { selectGroups = std::move(runner); }
    void InsertSpecialSeparatorCharacter1Click() { insertSeparator(); }
    // Shows the cost page of the current entry's UseComplexCosts.
    void RzDBCheckBox1Click();

    QLineEdit* dbeMinLvl = nullptr;
    QLineEdit* dbeMaxLvl = nullptr;
    QLineEdit* dbePreRequisite = nullptr;
    QCheckBox* DBCheckBox1 = nullptr;
    QStackedWidget* Notebook1 = nullptr;
    QWidget* SimpleCost = nullptr;
    QWidget* ComplexCost = nullptr;
    QLineEdit* dbeInitCost = nullptr;
    QLineEdit* dbeCostPerLevel = nullptr;
    QLabel* lblCostPerLevel = nullptr;
    QCheckBox* dbcbMultiLevel = nullptr;
    QPlainTextEdit* dbmComplexCost = nullptr;
    QCheckBox* RzDBCheckBox1 = nullptr;
    QToolButton* sbGroups = nullptr;
    QAction* N4 = nullptr;
    QAction* Groups1 = nullptr;
    QAction* InsertSpecialSeparatorCharacter1 = nullptr;

protected:
    void reloadList() override;

private:
    void buildDetails();
    void buildMenu();
    // MultiLevel changed on the row: the cost per level follows it.
    void DataSource1DataChange();

    SelectGroupsRunner selectGroups;
    QVariant shownMultiLevel;
};
