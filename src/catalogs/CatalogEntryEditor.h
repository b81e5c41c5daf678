#pragma once

#include "catalogs/TfrmAttributes.h"
#include "datastore/catalog/NamedCode.h"
#include "datastore/platform/IniKey.h"

#include <QStringList>
#include <memory>

class ChainedHook;
class QComboBox;
class QLayout;
class QPlainTextEdit;
class QLineEdit;
class QToolButton;
class SourceLinkDelegate;
class SourceLinkRows;
class TDM1;
class TableCursor;

// What the advantage and skill catalog editors share on the base form: the source links of the current entry in a
// second grid (DBGrid2, on the data module's detail cursor, with its navigator DBNavigator2), the category lookup,
// "Add Copy", the sort combo, the pick-list separator command, the last entry remembered in the configuration file,
// the order of the data module's cursor borrowed while open and given back at close, and the catalog-changed flag
// that makes the close reload the catalog's reference list.
class CatalogEntryEditor : public TfrmAttributes {
    Q_OBJECT
public:
    // The pick-list separator written into rule texts: blank, middle dot, blank.
    static const QString kSeparator;

    ~CatalogEntryEditor() override;

    // Set by a posted change of an entry and by a delete that passed the in-use check.
    bool catalogChanged() const { return changed; }
    // How "Delete Choices" runs (the program shows it modally; tests script it).
    void setDeleteChoicesRunner(const DeleteChoicesRunner& runner);

    // Posts a pending edit, then adds "<enter name>" with the copied fields and the source links of the current
    // entry, and focuses the name edit.
    void ebAddCopyClick();
    // The sort combo: "<none>" orders by code, the other items by their index.
    void sortByChange(int item);
    // Replaces the selection of the focused bound edit or memo with the separator, editing the entry.
    void insertSeparator();
    // The base enabling; an item is also enabled while the link navigator's matching button is.
    void Action1Click() override;
    // Posts the entry, then stores or drops a pending link row as leaving it does.
    void Save1Click() override;
    // Posts a pending edit of the entry, then stores or drops a pending link row; false when either fails.
    bool FormCloseQuery() override;
    void ExplorerButton4Click() { close(); }

    QLineEdit* dbeName = nullptr;
    QComboBox* dblcCategory = nullptr;
    QLineEdit* dbeModifiers = nullptr;
    QLineEdit* dbeReactionModifier = nullptr;
    QPlainTextEdit* DBMemo1 = nullptr;
    QTableView* DBGrid2 = nullptr;
    RecordNavigator* DBNavigator2 = nullptr;
    QToolButton* ebAddCopy = nullptr;
    QAction* AddCopy1 = nullptr;
    QComboBox* sortCombo = nullptr;
    QToolButton* ExplorerButton4 = nullptr;

protected:
    struct Catalog {
        QString iniSection;       // where LastName is kept
        QString linkField;        // the links' field holding the entry's code
        QStringList copiedFields; // what Add Copy copies
        QString sortComboName;
        QStringList sortItems;                // "<none>" first, "Name" second
        QStringList sortIndexes;              // the index of each item ("" the primary index)
        bool enterLinksAtFirstColumn = false; // entering the link grid puts it on its first column
    };

    CatalogEntryEditor(TDM1& dataModule, CurrentCharacter& character, TableCursor& entryTable, TableCursor& linkTable,
                       const QString& categoryTable, Catalog catalog, QWidget* parent = nullptr);

    // Every row of a cursor as name and code, in the cursor's order, read without moving it.
    static QList<NamedCode> namedCodes(const TableCursor& table, const QString& nameField);
    // The label of a detail control, tied to it for its access key.
    QLabel* labelFor(const QString& caption, QWidget* control, const QString& name = {});
    // Names a detail control and binds it to a field of the entries.
    void bindField(QWidget* control, const QString& objectName, const QString& field);
    // Lays out the detail panel: the editor's own fields, then the description and the source links beside them,
    // both as high as the fields.
    void layDetails(QLayout* fields);
    // Tab moves through the controls in this order (memos pass Tab on as well).
    static void chainTabs(const QList<QWidget*>& controls);
    // Adds "Sort by:" with its combo and "Exit" to the toolbar (after the editor's own buttons).
    void addSortAndExit();
    // Binds DataSource1, borrows the cursor's order (by name while open), goes to the remembered entry, applies the
    // colour scheme; the derived constructor calls it last.
    void startEditing(const QStringList& gridColumns);

    // Reloads the catalog's reference list (with its buy-by-category tree).
    virtual void reloadList() = 0;

    void FormClose() override;
    bool DBNavigator1BeforeAction(RecordNavigator::Button button) override;

    TDM1& dm;
    TableCursor& entries;
    TableCursor& links;

private:
    // The name of the entry shown last, in the catalog's section.
    IniKey<QString> lastNameKey() const;
    void linkFocusChanged(QWidget* old, QWidget* now);
    bool DBGrid2Enter();
    void DBGrid2Exit();
    bool checkLinks();
    bool isInLinkGrid(const QWidget* widget) const;

    Catalog catalog;
    CurrentCharacter& currentCharacter;
    std::unique_ptr<TableCursor> sources;
    std::unique_ptr<TableCursor> categories;
    std::unique_ptr<RecordSetModel> linkModel;
    SourceLinkDelegate* linkDelegate = nullptr;
    SourceLinkRows* linkRows = nullptr;
    QWidget* linkBox = nullptr;
    std::unique_ptr<ChainedHook> entryPosted;
    std::unique_ptr<ChainedHook> linkPosting;
    QString borrowedIndexName;
    QString borrowedIndexFields;
    bool changed = false;
};
