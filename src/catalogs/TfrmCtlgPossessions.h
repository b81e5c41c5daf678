#pragma once

#include "catalogs/TfrmAttributes.h"
#include "datastore/sql/RecordSetListener.h"

#include <QHash>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

class CurrentCharacter;
class FieldBinding;
class NamedCodeModel;
class QComboBox;
class QPlainTextEdit;
class QRadioButton;
class QToolButton;
class SourceLinkRows;
class TDM1;
class TableCursor;
class TfrmBodyParts;

// "Catalog of available Armors/Weapons/Possessions": the possessions of the current setting (armour, weapons,
// shields, other equipment) with their source links, on cursors of its own, so the data module's possession cursors
// stay where they are. Field groups not used by the row's item type are hidden while the preference asks for it;
// "Quick Add" starts a row of a given type; "Add Copy" copies a row with its links; "..." picks an armour's covered
// locations on the body picture. The code of the row shown is kept in [PossessionCtlg] LastCode.
class TfrmCtlgPossessions : public TfrmAttributes, private RecordSetListener {
    Q_OBJECT
public:
    // The MAKECHAR equipment import window, given the editor and the chosen data file; set by the program.
    using ImportWindow = std::function<void(TfrmCtlgPossessions& editor, const QString& dataFile)>;
    static void setImportWindow(ImportWindow window);

    // The possessions grid's fields in their designed order.
    static const QStringList& gridColumns();
    // The grid's fields in the order " &Weapon" (false) or "A&rmor" (true) sets.
    static QStringList columnOrder(bool armor);

    // autoHideItems: the main window's preference AutoHidePossessionItems.
    TfrmCtlgPossessions(TDM1& dataModule, CurrentCharacter& character, bool autoHideItems, QWidget* parent = nullptr);
    ~TfrmCtlgPossessions() override;

    // How "Delete Choices" runs (the program shows it modally; tests script it).
    void setDeleteChoicesRunner(const DeleteChoicesRunner& runner);
    // Shows the body picture and answers whether the user chose OK (the default shows it modally; tests script it).
    using BodyPartsRunner = std::function<bool(TfrmBodyParts&)>;
    void setBodyPartsRunner(BodyPartsRunner runner) { runBodyParts = std::move(runner); }

    TableCursor& tblPossessions() const { return *possessions; }
    TableCursor& tblPossessionSources() const { return *links; }
    TableCursor& tblPossessionCategories() const { return *categories; }

    // Shows every hideable field group, then, unless showAll, hides those the row's item type does not use. Nothing
    // happens while the preference is off.
    void UpdateFieldVisibility(bool showAll = false);
    // Posts a pending edit, starts a row of the item type and focuses the name edit.
    void QuickAdd(int itemType);
    // Posts a pending edit, then adds an unnamed row with the copied fields and the source links of the current row.
    void ebAddCopyClick();
    // The body picture for the row's Covers; OK writes the ticked locations.
    void btnCoversClick();
    // Chooses a MAKECHAR data file and hands it to the import window.
    void sbImportMCClick();
    void cbOrderChange(int item);
    void ChangeColumnOrder();
    // Posts the entry, then a pending link row.
    void Save1Click() override;
    // The base enabling; an item is also enabled while the link navigator's matching button is.
    void Action1Click() override;
    // The visible hideable groups' captions, in their layout order.
    QStringList visibleGroups() const;

    QLineEdit* dbeName = nullptr;
    QComboBox* dblcItemType = nullptr;
    QComboBox* dblcCategory = nullptr;
    QComboBox* icTechLevel = nullptr;
    QComboBox* dblcRelatedSkill = nullptr;
    QComboBox* dblcThrowingSkill = nullptr;
    QLineEdit* dbeCovers = nullptr;
    QToolButton* btnCovers = nullptr;
    QPlainTextEdit* DBMemo1 = nullptr;
    QTableView* DBGrid2 = nullptr;
    RecordNavigator* DBNavigator2 = nullptr;
    QRadioButton* rbWeapon = nullptr;
    QRadioButton* rbArmor = nullptr;
    QToolButton* ebAddCopy = nullptr;
    QToolButton* sbImportMC = nullptr;
    QComboBox* cbOrder = nullptr;
    QToolButton* sbClose = nullptr;
    QAction* AddCopy1 = nullptr;
    QAction* ImportfromMAKECHAR1 = nullptr;
    QMenu* Special1 = nullptr;
    QAction* QuickAddArmor1 = nullptr;
    QAction* QuickAddWeapon1 = nullptr;
    QAction* QuickAddShield1 = nullptr;
    QAction* QuickAddOtherEquipment1 = nullptr;

protected:
    bool DBNavigator1BeforeAction(RecordNavigator::Button button) override;
    void showEvent(QShowEvent* event) override;
    // The "&Special" shortcuts beat the focused control (Ctrl+A is not the edit's select-all here).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openCursors();
    void createDetails();
    void createToolbarAndMenus();
    void bindControls();
    void goToLastCode();
    // Writes LastCode; the data module's cursors read the links again.
    void FormClose() override;
    // Posts a pending edit of the possession, then stores or drops a pending link row; false when either fails.
    bool FormCloseQuery() override;
    // Follows the current row: the categories of its item type, the field groups, the TL line.
    void followRow();
    void readCategories();
    void showTechLevel();
    void icTechLevelChange(int index);
    void linkFocusChanged(QWidget* old, QWidget* now);
    // Stores or drops a pending link row as leaving it does; false when storing fails.
    bool postLink();

    void aboutToReset() override {}
    void resetDone() override { followRow(); }
    void aboutToInsert(int) override {}
    void insertDone() override {}
    void aboutToRemove(int) override {}
    void removeDone() override {}
    void rowChanged(int) override { followRow(); }
    void stateChanged() override { followRow(); }
    void currentRowMoved(int) override { followRow(); }

    TDM1& dm;
    CurrentCharacter& currentCharacter;
    bool autoHide;
    std::unique_ptr<TableCursor> possessions;
    std::unique_ptr<TableCursor> links;
    std::unique_ptr<TableCursor> categories;
    std::unique_ptr<TableCursor> sources;
    std::unique_ptr<RecordSetModel> linkModel;
    SourceLinkRows* linkRows = nullptr;
    NamedCodeModel* skillNames = nullptr;
    FieldBinding* categoryBinding = nullptr;
    QHash<QString, QWidget*> groups; // caption -> group frame
    QStringList groupOrder;
    BodyPartsRunner runBodyParts;
    QVariant shownItemType;
    bool typeShown = false;
    bool following = false;
};
