#pragma once

#include "pages/QuickPickChooser.h"

#include "datastore/sql/TableDef.h"
#include "shell/CharacterPage.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantHash>
#include <functional>
#include <memory>
#include <vector>

class AvailableItemsList;
class CategoryTreeModel;
class TfrmBuyItems;
class ListPageDelegate;
class ListPageGrid;
class ListPageModel;
class MemTable;
class QCheckBox;
class QComboBox;
class QDialog;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSqlQuery;
class QSplitter;
class QTableView;
class QToolButton;
class RecordSet;
class TDM1;
class TfrmMain;
class TPC;

// The design the four list pages share (skills, advantages, quirks, possessions). The left half lists the catalog's
// entries (alphabetical, by category or by source); the right half shows the character's list in an editable grid
// over an in-memory table, one row per list entry, whose field `Row` holds the entry's index. The page never edits the
// list while the user types: a row is posted when the current row changes, when the grid loses the focus and at each
// spin step, and after the post (once the grid's own commit has returned) the row is written back to its entry and
// costed again. A save first puts the list's entries into the grid's order, so the stored order is the user's sort.
//
// A page gives its table's fields, its grid columns, its catalog tables, how a row is loaded from an entry and written
// back, what a post does afterwards, how an entry is bought, and its texts.
class TfrmListPage : public CharacterPage {
    Q_OBJECT

public:
    // The views of the available list.
    enum View { Alphabetical, ByCategory, BySource };

    ~TfrmListPage() override;

    // With the flag the character's costs are computed first; then the table is rebuilt from the list.
    void RefreshPage(bool recalculate) override;
    void ShowPC() override {}
    void Buy() override;
    // Buy Many: the page's quick pick (see quickPickSource), then buyAll with the codes chosen.
    void QuickPick() override;
    // Buy Many by Categories: the page's tree of the catalog (see buyTree), then buyAll with the codes checked.
    void BuyByCategory() override;
    // Adds a copy of the current row's entry, then shows the list again on the same row.
    void AddCopy() override;
    void Remove() override;
    void ViewSpecifications() override;
    void CommitPendingEdit() override;
    void ApplyToolbarStyle(bool showLabels, bool flat) override;
    // Fills the category or source combo again, keeping the chosen entry while it is still there, and the list.
    void CatalogsChanged() override;
    QList<CustomSortPair> CustomSortPairs() override;
    void SetCustomSortValues(const QList<CustomSortPair>& pairs) override;

    void LoadPCToInMem();
    void AppendPCRow(int index);
    // Copies entry `index` into the current row (which is being inserted or edited) and posts it.
    void LoadRowFromPC(int index);
    void FillViewDetailCombo();
    // As FillViewDetailCombo, choosing the entry of that code when the combo has one (else the first).
    void FillViewDetailCombo(const QVariant& chosenCode);
    void cboViewDetailChange();
    void FillAvailableList();
    // Puts the character's entries into the table's order (the save's callback).
    void RebuildPCListFromGrid();
    // A click on a column title: the name column and "Sort" order the table (a new stored order); others do nothing.
    void TitleClick(const QString& fieldName);
    void btnViewDataDetailsClick();
    void chkFreezeFirstColClick();

    // The entry index of the current row; -1 without rows.
    int CurrentRow() const;
    // Moves the grid and the table to the row of entry `index`; false when no row shows it.
    bool GoToRow(int index);
    // Opens the enhancement/limitation editor on the current row's EnhancementsLimitations; true after OK.
    bool EditEnhLimits();

    // Shows a dialog modally; tests answer it instead.
    std::function<int(QDialog&)> runModal;

    // True while the page itself fills or rewrites rows: such posts are not written back.
    bool LoadingRows = false;

    QSplitter* splitter = nullptr;
    // The catalog side's label; only on the pages that have one.
    QLabel* lblAvailItems = nullptr;
    QGroupBox* radgrpView = nullptr;
    QRadioButton* rbAlphabetical = nullptr;
    QRadioButton* rbByCategory = nullptr;
    QRadioButton* rbBySource = nullptr;
    QComboBox* cboViewDetail = nullptr;
    AvailableItemsList* lbAvailData = nullptr;
    QPushButton* btnViewDataDetails = nullptr;
    QPushButton* btnRefreshData = nullptr;
    QLabel* lblCurrentItems = nullptr;
    QFrame* pnlToolbar = nullptr;
    QToolButton* sbAdd = nullptr;
    QToolButton* sbAddCopy = nullptr;
    QToolButton* sbDelete = nullptr;
    QCheckBox* chkFreezeFirstCol = nullptr;
    ListPageGrid* dbgCurrentItems = nullptr;
    // The first column while it is frozen: a second view on the same model and selection.
    ListPageGrid* dbgFrozenColumn = nullptr;
    MemTable* tblInMemItems = nullptr;
    ListPageModel* dsInMemItems = nullptr;

protected:
    // A grid column: its field, width in characters and title.
    struct Column {
        QString field;
        int width = 10;
        QString title;
    };
    // The catalog tables of the available list.
    struct Catalog {
        QString table;           // "skills"
        QString detailField;     // shown after the name ("Type"); may name several columns
        QString categoryTable;   // "skillcategories"
        QString sourceLinkTable; // "skillsources"
        QString sourceLinkField; // "SkillCode"
        QString categoryField = QStringLiteral("CategoryCode"); // the catalog's category column
        // A select of each category's Code and shown name; empty: Code and Name of categoryTable.
        QString categoryNames;
    };
    // The page's design.
    struct Design {
        QString formName;      // "frmPageSkills": the object name, the key of [Sort] and [GridFlag]
        QString gridSection;   // "SkillPageGrid"
        QString availableLabel; // over the catalog side ("Available Quirks"); none when empty
        QString currentLabel;   // over the character's grid: "Current Skills"
        QString nameField;     // "SkillName"
        QList<FieldDef> fields;
        // The calculated fields and what fills them.
        QStringList calcFields;
        std::function<void(const RecordSet&, QVariantHash&)> calculate;
        QList<Column> columns;
        QStringList readOnlyFields;
        QStringList dialogFields;
        Catalog catalog;
        QString buyHint;       // "Buy Selected Skill (Ins)"
        QString specsSection;  // "SkillSpecs"
        // The detail text of an available line from the catalog row (its detail columns from the fourth value on);
        // without it the first detail column's text.
        std::function<QString(const QSqlQuery&)> availableDetail;
        // Enter in a cell and OK in the enhancement/limitation editor post the row at once, so that its cost and the
        // summary follow without leaving the row.
        bool postsEachEdit = false;
    };

    TfrmListPage(TfrmMain& mainWindow, int tabIndex, QWidget* parent = nullptr);
    // Builds the page from its design (called by the page's constructor, which then adds its own buttons and editors
    // and calls finishCreation).
    void buildPage(const Design& design);
    // The enhancement/limitation column of the advantage and skill pages: EnhLimSTR calculated from the entry's
    // lines (set on the design before buildPage), and in the grid the nullable custom cost and the editor behind
    // the column's button (after buildPage).
    static void addEnhLimitsColumn(Design& design);
    void addCostAndEnhLimitEditors();
    // "Buy Many" (quick pick, disabled on these pages for now) and "By Cat." (buy by category) in the toolbar.
    void addBuyManyButtons(const QString& quickPickHint, QToolButton*& quickPick, QToolButton*& byCategory);
    // "Buy Many" (quick pick) alone, enabled while a quick-pick chooser is installed.
    QToolButton* addQuickPickButton(const QString& quickPickHint);
    // Restores the grid's layout and sort; run last by the page's constructor.
    void finishCreation();

    // A toolbar button after the others, with its hint and its caption when labels are on.
    QToolButton* addToolButton(const QString& name, const QString& hint, const QString& caption, int icon);
    void setCaption(QToolButton* button, const QString& caption) { captions.insert(button, caption); }
    void addToolbarSpacer();
    // A widget of the page's own in the toolbar, after the others.
    void addToolbarWidget(QWidget* widget);

    // What each page says.
    virtual int ListCount() const = 0;
    // Sets the fields of the current (inserted or edited) row from entry `index`, all but `Row`.
    virtual void loadRowFields(int index) = 0;
    virtual void SaveInMemDataToPC(int index) = 0;
    virtual void BuyCatalogItem(int code) = 0;
    // The work after an ordinary post of the row of entry `index` (the table is on that row, browsing).
    virtual void rowPosted(int index) = 0;
    // Computes the costs of the page's list.
    virtual void costEntries() = 0;
    // Costs the page's list and brings the point summary up to date with it: run after every change of the list and
    // by the recalculating refresh.
    void recalculate();
    // The costs of the advantages, disadvantages and quirks, which are costed together.
    void costAdvDisadsAndQuirks();
    // Puts the list's entries into this order of their indexes; false when it is no order of the whole list.
    virtual bool reorderEntries(const std::vector<int>& order) = 0;
    // Whether the table row (in the current order) was loaded from an entry of the same catalog code as entry `index`.
    virtual bool rowShowsEntry(int row, int index) const = 0;
    // The status line of the row of entry `index`.
    virtual QString statusText(int index) const = 0;
    // The detail lines of a catalog entry (View Details).
    virtual QStringList catalogInfoLines(int code) const = 0;
    // Appends the copy of the current row's entry (the list is not empty).
    virtual void copyCurrentRow() = 0;
    virtual void deleteEntry(int index) = 0;
    // The detail lines of the entry (View Details).
    virtual QStringList entryInfoLines(int index) const = 0;
    // The page's own changes to the current row just before each post (also while the page loads rows).
    virtual void beforeRowPost() {}
    // What the page's quick pick offers.
    struct QuickPickSource {
        QuickPickChooser::Catalog catalog = QuickPickChooser::Catalog::Skills;
        QList<QuickPickChooser::Category> categories;
        int techLevel = 0;
    };
    // The page's quick pick; nothing when the page has none.
    virtual std::optional<QuickPickSource> quickPickSource() { return std::nullopt; }
    // The page's tree of the catalog by category; none when the page has none, or its catalog is not loaded yet.
    virtual CategoryTreeModel* buyTree() { return nullptr; }
    // Buys the catalog entries of the codes, in order (QuickPick, BuyByCategory).
    virtual void buyAll(const QList<int>& codes) = 0;

    // Shows lines in the text viewer under the page's placement section, caption "Specifications".
    void showSpecifications(const QStringList& lines);
    // Posts a pending edit of the grid and runs the work of every post made so far.
    void postPendingEdit();
    // Hands the pending edit to the character and runs the installed quick pick of the catalog with the categories
    // given (checked when the preference AutoQPSelect is on): the chosen codes in order after OK, nothing after
    // Cancel or while no quick pick is installed.
    std::optional<QList<int>> runQuickPick(QuickPickChooser::Catalog catalog,
                                           const QList<QuickPickChooser::Category>& categories, int techLevel = 0);
    // Hands the pending edit to the character and shows the page's buy-by-category window over the tree (made on
    // first use): the checked codes after OK, nothing after Cancel.
    std::optional<QList<int>> chooseFromTree(CategoryTreeModel& tree);
    // Runs the work of the posts made so far; the grid then stays on the row the user is on.
    void runPostedRows();
    // Called by a post's work: once the posts are done the grid goes back to entry `index` instead.
    void returnToEntry(int index);
    // Moves the table to the row of entry `index` (without touching the grid); false when no row shows it.
    bool locateRow(int index);
    // Makes the grid's current row the table's.
    void showTableRow();
    // Whether the page's tab is the one shown.
    bool isShownTab() const;

    TfrmMain& main;
    TPC& pc;
    TDM1& dm;
    const int tabIndex;
    Design design;

private:
    void buildLeftHalf(QWidget* parent);
    void buildRightHalf(QWidget* parent);
    void beforePost();
    void afterPost();
    void currentRowChanged(int row, int previousRow);
    void gridFocusLeft();
    // Posts the current row when it is being edited; the message of a refused post is shown.
    void postRow();
    // Whether the table has one row for each entry of the list, each showing an entry of the same catalog code.
    bool tableShowsList() const;
    // The status line of the current row, while the page's tab is shown.
    void showStatus();
    void syncFrozenColumn();
    // Gives the frozen column the grid's model, selection, editors and scrolling (on the first freeze).
    void wireFrozenColumn();
    int viewIndex() const;
    // The select of the categories' codes and shown names.
    QString categoryNamesSql() const;
    // The field of each grid column, by column number.
    QStringList gridFields() const;
    void saveLayout();

    QMetaObject::Connection focusConnection;
    QList<int> postedCodes;
    int currentColumn = 0;
    // The entry a post's work asked the grid to go back to; -1: none.
    int backToEntry = -1;
    bool runningPosts = false;
    bool postQueued = false;
    bool frozenColumnWired = false;
    QList<QToolButton*> toolButtons;
    QList<QFrame*> spacers;
    QHash<QToolButton*, QString> captions;
    QHash<QToolButton*, int> buttonWidths;
    // The buy-by-category window, made on first use.
    TfrmBuyItems* buyForm = nullptr;
};
