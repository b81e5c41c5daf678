/*
 * Shared editor window for a catalog table whose entries carry source-book links: bound fields for
 * the current entry, a grid of its links, an "Add Copy" command and a sort combo. The entry and
 * link cursors belong to the caller, while the source and category cursors are the editor's own. A
 * derived editor adds its fields and calls layDetails, chainTabs and addSortAndExit; startEditing
 * dereferences sortCombo, so addSortAndExit must run before it. Hooks on the cursors tie each
 * stored link to the current entry and mark the editor changed whenever an entry is stored. On
 * close the caller's index is put back and, if anything changed, the list is reloaded.
 */
#include "catalogs/CatalogEntryEditor.h"

#include "catalogs/ChainedHook.h"
#include "catalogs/NamedCodeModel.h"
#include "catalogs/SourceLinkDelegate.h"
#include "catalogs/SourceLinkRows.h"
#include "datastore/CatalogReferences.h"
#include "datastore/TDM1.h"
#include "datastore/platform/AppPaths.h"
#include "datastore/platform/IniKey.h"
#include "datastore/platform/Services.h"
#include "datastore/sql/Database.h"
#include "datastore/sql/DatabaseError.h"
#include "datastore/sql/RecordSetModel.h"
#include "datastore/sql/TableCursor.h"
#include "datastore/ui/FieldBinding.h"
#include "shell/ColorScheme.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

// Inserted by insertSeparator at the cursor of the focused bound line edit or memo.
const QString CatalogEntryEditor::kSeparator = QStringLiteral(" \u00B7 ");

namespace {

// Field names of the entry and link tables used throughout the editor.
const QString kName = QStringLiteral("Name");
const QString kCode = QStringLiteral("Code");
const QString kSourceName = QStringLiteral("SourceName");
const QString kSourceCode = QStringLiteral("SourceCode");
const QString kSourcePage = QStringLiteral("SourcePage");

} // namespace

// Reads name and code pairs of a table through NamedCodeModel; called only from the constructor,
// so the lists show the tables as they stood when the editor opened.
QList<NamedCode> CatalogEntryEditor::namedCodes(const TableCursor& table, const QString& nameField) {
    return NamedCodeModel::read(table, nameField);
}

// entries and links are held by reference, not owned, so they must outlive the editor.
CatalogEntryEditor::CatalogEntryEditor(TDM1& dataModule, CurrentCharacter& character, TableCursor& entryTable,
                                       TableCursor& linkTable, const QString& categoryTable, Catalog kind,
                                       QWidget* parent)
    : TfrmAttributes(parent), dm(dataModule), entries(entryTable), links(linkTable), catalog(std::move(kind)),
      currentCharacter(character) {
    // The editor's own cursors: the source books by name for the link grid, the categories by name for the lookup.
    sources = std::make_unique<TableCursor>(dm.dbQIRO(), QStringLiteral("sources"));
    sources->setIndexName(QStringLiteral("idxName"));
    sources->open();
    // The category table is named by the caller; its names fill the category combo below.
    categories = std::make_unique<TableCursor>(dm.dbQIRO(), categoryTable);
    categories->setIndexName(QStringLiteral("idxName"));
    categories->open();

    dbeName = new QLineEdit(Panel3);
    bindField(dbeName, QStringLiteral("dbeName"), kName);
    dbeModifiers = new QLineEdit(Panel3);
    bindField(dbeModifiers, QStringLiteral("dbeModifiers"), QStringLiteral("Modifiers"));
    dbeReactionModifier = new QLineEdit(Panel3);
    bindField(dbeReactionModifier, QStringLiteral("dbeReactionModifier"), QStringLiteral("ReactionModifier"));
    DBMemo1 = new QPlainTextEdit(Panel3);
    bindField(DBMemo1, QStringLiteral("DBMemo1"), QStringLiteral("Description"));
    dblcCategory = new QComboBox(Panel3);
    dblcCategory->setObjectName(QStringLiteral("dblcCategory"));
    // The category combo shows category names and writes the chosen code into CategoryCode.
    FieldBinding::bindLookup(dblcCategory, entries, QStringLiteral("CategoryCode"), namedCodes(*categories, kName));

    // The source links of the current entry.
    linkBox = new QWidget(Panel3);
    linkBox->setObjectName(QStringLiteral("pnlSources"));
    auto* linkLayout = new QVBoxLayout(linkBox);
    linkLayout->setContentsMargins(0, 0, 0, 0);
    // The link navigator offers only insert, delete, post and cancel; moving through links is done
    // in the grid itself.
    DBNavigator2 = new RecordNavigator(
        {RecordNavigator::Insert, RecordNavigator::Delete, RecordNavigator::Post, RecordNavigator::Cancel}, linkBox);
    DBNavigator2->setObjectName(QStringLiteral("DBNavigator2"));
    DBGrid2 = new QTableView(linkBox);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setSelectionMode(QAbstractItemView::SingleSelection);
    // Editing a cell starts on a double click, the edit key, any typed key, or a click on the
    // selected cell.
    DBGrid2->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    // Rows keep a fixed height of the font height plus 6, e.g. a 13-pixel font gives 19-pixel
    // rows.
    DBGrid2->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    DBGrid2->verticalHeader()->setDefaultSectionSize(DBGrid2->fontMetrics().height() + 6);
    DBGrid2->setStyleSheet(QStringLiteral("QTableView { background: white; }"));
    // Two columns, source name then page; the name column has SourceCode as its lookup key.
    linkModel = std::make_unique<RecordSetModel>(links, QStringList{kSourceName, kSourcePage});
    linkModel->setHeaderTitle(kSourceName, QStringLiteral("Source Name"));
    linkModel->setHeaderTitle(kSourcePage, QStringLiteral("Page"));
    linkModel->setLookupKey(kSourceName, kSourceCode);
    linkDelegate = new SourceLinkDelegate(0, DBGrid2);
    // The delegate offers the source names and codes read once above.
    linkDelegate->setSources(namedCodes(*sources, kName));
    DBGrid2->setItemDelegate(linkDelegate);
    DBGrid2->setModel(linkModel.get());
    // The row helper watches the links on this grid; checkLinks and isInLinkGrid both go through
    // it.
    linkRows = new SourceLinkRows(links, *DBGrid2, this);
    // The name takes the room the page leaves.
    DBGrid2->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // The page column is as wide as the text "Page 0000" in the grid's font.
    DBGrid2->setColumnWidth(1, DBGrid2->fontMetrics().horizontalAdvance(QStringLiteral("Page 0000")));
    linkLayout->addWidget(DBNavigator2);
    linkLayout->addWidget(DBGrid2, 1);
    DBNavigator2->setRecordSet(&links);
    // Returning false cancels the link button's action, so a failed store of the entry shows its
    // error and leaves the links untouched.
    DBNavigator2->setBeforeAction([this](RecordNavigator::Button) {
        // Every link action first stores a pending edit of the entry.
        if (!Services::runShowingErrors([&] { entries.checkBrowseMode(); }))
            return false;
        return true;
    });
    // Each change of the link navigator's buttons refreshes the menu items through Action1Click.
    connect(DBNavigator2, &RecordNavigator::buttonsChanged, this, &CatalogEntryEditor::Action1Click);
    // Focus moves anywhere in the application are watched so that entering and leaving the link
    // grid can be detected.
    connect(qApp, &QApplication::focusChanged, this, &CatalogEntryEditor::linkFocusChanged);

    // A link row about to be stored belongs to the entry: a new entry is stored first so that it has its code.
    linkPosting = std::make_unique<ChainedHook>(links.beforePost, [this](RecordSet& link) {
        // The source check runs before a new entry is stored for the link.
        SourceLinkRows::requireSource(link);
        if (entries.state() == RecordSet::State::Insert)
            entries.post();
        // The link always takes the current entry's code, whatever the row held before.
        link.setValue(catalog.linkField, entries.value(kCode));
    });
    // changed tells FormClose to reload the list; any stored entry, a copy included, sets it.
    entryPosted = std::make_unique<ChainedHook>(entries.afterPost, [this](RecordSet&) { changed = true; });

    // Toolbar: after the navigator, "Add Copy"; the editor adds its own buttons, then the sort combo and "Exit".
    ebAddCopy = new QToolButton(Panel1);
    ebAddCopy->setObjectName(QStringLiteral("ebAddCopy"));
    ebAddCopy->setText(QStringLiteral("Add Copy"));
    Panel1->addWidget(ebAddCopy);
    connect(ebAddCopy, &QToolButton::clicked, this, &CatalogEntryEditor::ebAddCopyClick);

    AddCopy1 = new QAction(QStringLiteral("Add Copy"), this);
    AddCopy1->setObjectName(QStringLiteral("AddCopy1"));
    AddCopy1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
    // The menu item goes right before Delete; adding the action to the window as well keeps
    // Ctrl+Insert working in the window.
    Action1->insertAction(Delete1, AddCopy1);
    addAction(AddCopy1);
    connect(AddCopy1, &QAction::triggered, this, &CatalogEntryEditor::ebAddCopyClick);
}

// linkModel, a member, is destroyed before the base class deletes the grid, a child widget, so the
// grid is given no model first and the navigator stops using the caller's links cursor.
CatalogEntryEditor::~CatalogEntryEditor() {
    DBNavigator2->setRecordSet(nullptr);
    DBGrid2->setModel(nullptr);
}

// Installs the in-use checks for the entry table's name, with the data module, the character and
// the given runner as context.
void CatalogEntryEditor::setDeleteChoicesRunner(const DeleteChoicesRunner& runner) {
    setInUseChecks(CatalogReferences::checksOf(entries.tableName()), InUseContext{dm, currentCharacter, runner});
}

// The buddy lets the label's mnemonic move focus to control; the object name is set only when one
// is given.
QLabel* CatalogEntryEditor::labelFor(const QString& caption, QWidget* control, const QString& name) {
    auto* label = new QLabel(caption, Panel3);
    if (!name.isEmpty())
        label->setObjectName(name);
    label->setBuddy(control);
    return label;
}

void CatalogEntryEditor::bindField(QWidget* control, const QString& objectName, const QString& field) {
    control->setObjectName(objectName);
    FieldBinding::bind(control, entries, field);
}

// Lays Panel3 out as three columns stretched 3:3:2: the derived editor's fields, the description
// memo, and the link grid.
void CatalogEntryEditor::layDetails(QLayout* fields) {
    auto* description = new QVBoxLayout;
    description->addWidget(labelFor(QStringLiteral("Description"), DBMemo1));
    description->addWidget(DBMemo1, 1);
    // The memo and the link grid take the height of the fields, leaving the rest to the grid below.
    DBMemo1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    linkBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    auto* panel = new QHBoxLayout(Panel3);
    panel->addLayout(fields, 3);
    panel->addLayout(description, 3);
    panel->addWidget(linkBox, 2);
}

// Chains tab order in list order, and a listed memo passes Tab on instead of inserting it; e.g.
// [name, memo, category] tabs name, memo, category.
void CatalogEntryEditor::chainTabs(const QList<QWidget*>& controls) {
    for (int i = 0; i < controls.size(); ++i) {
        if (auto* memo = qobject_cast<QPlainTextEdit*>(controls[i]))
            memo->setTabChangesFocus(true);
        if (i > 0)
            QWidget::setTabOrder(controls[i - 1], controls[i]);
    }
}

// Appends the sort label and combo, then Exit, each after a separator; sortByChange takes the
// activated row as index into catalog.sortIndexes, so sortItems and sortIndexes must share one
// order.
void CatalogEntryEditor::addSortAndExit() {
    auto* label = new QLabel(QStringLiteral("Sort by:"), Panel1);
    label->setObjectName(QStringLiteral("lblSortBy"));
    sortCombo = new QComboBox(Panel1);
    sortCombo->setObjectName(catalog.sortComboName);
    sortCombo->addItems(catalog.sortItems);
    label->setBuddy(sortCombo);
    Panel1->addSeparator();
    Panel1->addWidget(label);
    Panel1->addWidget(sortCombo);
    connect(sortCombo, &QComboBox::activated, this, &CatalogEntryEditor::sortByChange);

    ExplorerButton4 = new QToolButton(Panel1);
    ExplorerButton4->setObjectName(QStringLiteral("ExplorerButton4"));
    ExplorerButton4->setText(QStringLiteral("Exit"));
    Panel1->addSeparator();
    Panel1->addWidget(ExplorerButton4);
    connect(ExplorerButton4, &QToolButton::clicked, this, &CatalogEntryEditor::ExplorerButton4Click);
}

// LastName under the catalog's own ini section: FormClose writes the current name, startEditing
// reads it back.
IniKey<QString> CatalogEntryEditor::lastNameKey() const {
    return IniKey<QString>(catalog.iniSection, QStringLiteral("LastName"));
}

// Binds the grid to the entries and installs the in-use checks with an empty runner, then saves
// the caller's index, since the entries cursor is the caller's and is re-sorted by name here.
void CatalogEntryEditor::startEditing(const QStringList& gridColumns) {
    setDataSet(&entries, gridColumns);
    setDeleteChoicesRunner({});
    // Both are kept; FormClose restores the index name when it is not empty, otherwise the field
    // list.
    borrowedIndexName = entries.indexName();
    borrowedIndexFields = entries.indexFieldNames();
    const QString last = lastNameKey().read(IniFile::forBasePath(IniBasePath));
    Services::runShowingErrors([&] {
        entries.setIndexFieldNames(kName);
        // An empty stored name, or one no longer found, starts at the first entry.
        if (last.isEmpty() || !entries.findKey({last}))
            entries.first();
    });
    // The order is by name already.
    sortCombo->setCurrentIndex(1);
    dbeName->setFocus(Qt::OtherFocusReason);
    ColorScheme::current().ApplyColorScheme(*this);
    // Reset for each session, so only stores made while editing force the reload at close.
    changed = false;
}

// Writes an empty name when the cursor is closed or empty, so the next session starts at the first
// entry.
void CatalogEntryEditor::FormClose() {
    lastNameKey().write(IniFile::forBasePath(IniBasePath),
                        entries.isOpen() && !entries.isEmpty() ? entries.asString(kName) : QString());
    Services::runShowingErrors([&] {
        if (!borrowedIndexName.isEmpty())
            entries.setIndexName(borrowedIndexName);
        else
            entries.setIndexFieldNames(borrowedIndexFields);
    });
    // Only when an entry was stored or a delete went through is the list reloaded.
    if (!changed)
        return;
    const BusyCursor busy;
    Services::runShowingErrors([&] { reloadList(); });
}

// A delete marks the editor changed when the base lets it go on, and also when the base stops it
// but the last in-use answer is Deleted.
bool CatalogEntryEditor::DBNavigator1BeforeAction(RecordNavigator::Button button) {
    const bool goOn = TfrmAttributes::DBNavigator1BeforeAction(button);
    if (button == RecordNavigator::Delete && (goOn || lastInUseAnswer() == InUseAnswer::Deleted))
        changed = true;
    return goOn;
}

// The new entry and each link are posted one after another; a database error is shown and ends the
// copy at that step, leaving earlier steps stored.
void CatalogEntryEditor::ebAddCopyClick() {
    try {
        // Pending edits are stored first and the values read before append moves the cursor to the
        // new row.
        entries.checkBrowseMode();
        if (entries.isEmpty())
            return;
        QVariantList values;
        for (const QString& field : catalog.copiedFields)
            values << (entries.isNull(field) ? QVariant() : entries.value(field));
        // The links' own pending edit is stored before their rows are read.
        links.checkBrowseMode();
        const int sourceCode = links.fieldIndex(kSourceCode);
        const int sourcePage = links.fieldIndex(kSourcePage);
        QList<std::pair<QVariant, QVariant>> copiedLinks;
        // A link without a source is no link: it is not copied.
        for (int row = 0; row < links.recordCount(); ++row)
            if (!links.valueAt(row, sourceCode).isNull())
                copiedLinks.append({links.valueAt(row, sourceCode), links.valueAt(row, sourcePage)});

        // The copy is stored before its links so that it has a code for them.
        entries.append();
        for (int i = 0; i < catalog.copiedFields.size(); ++i)
            entries.setValue(catalog.copiedFields[i], values[i]);
        // Set after the copied fields, so it overrides any copied Name.
        entries.setValue(kName, QStringLiteral("<enter name>"));
        entries.post();
        const QVariant code = entries.value(kCode);
        for (const auto& [source, page] : copiedLinks) {
            links.append();
            links.setValue(catalog.linkField, code);
            links.setValue(kSourceCode, source);
            links.setValue(kSourcePage, page);
            // Each post also runs the beforePost hook, which checks the source and sets the link
            // field to the entry's code again.
            links.post();
        }
    } catch (const DatabaseError& e) {
        Services::error(e.message());
    }
    // Focus goes to the name so the placeholder can be typed over, also after an error.
    dbeName->setFocus(Qt::OtherFocusReason);
}

// Rows without an index are ignored, e.g. with three items and two indexes the third does nothing.
void CatalogEntryEditor::sortByChange(int item) {
    if (item < 0 || item >= catalog.sortIndexes.size())
        return;
    Services::runShowingErrors([&] { entries.setIndexName(catalog.sortIndexes[item]); });
}

// Works only for a focused line edit or memo that is bound to a field; the entry is put into edit
// mode, the separator inserted at the cursor, and the control's whole text written to the field.
void CatalogEntryEditor::insertSeparator() {
    QWidget* focused = QApplication::focusWidget();
    FieldBinding* binding = FieldBinding::of(focused);
    auto* edit = qobject_cast<QLineEdit*>(focused);
    auto* memo = qobject_cast<QPlainTextEdit*>(focused);
    if (!binding || (!edit && !memo))
        return;
    Services::runShowingErrors([&] {
        if (!entries.isEditing())
            entries.edit();
        QString text;
        if (edit) {
            edit->insert(kSeparator);
            text = edit->text();
        } else {
            memo->insertPlainText(kSeparator);
            text = memo->toPlainText();
        }
        entries.setValue(binding->fieldName(), text);
    });
}

// After the base sets the menu items, any item whose matching link-navigator button is shown and
// enabled is switched on too, so an item is on when either navigator allows it.
void CatalogEntryEditor::Action1Click() {
    TfrmAttributes::Action1Click();
    // DBNavigator2 is null until the constructor creates it.
    if (!DBNavigator2)
        return;
    const QList<std::pair<QAction*, RecordNavigator::Button>> items = {
        {First1, RecordNavigator::First}, {Previous1, RecordNavigator::Prior}, {Next1, RecordNavigator::Next},
        {Last1, RecordNavigator::Last},   {Add1, RecordNavigator::Insert},     {Delete1, RecordNavigator::Delete},
        {Save1, RecordNavigator::Post},   {Cancel1, RecordNavigator::Cancel}};
    for (const auto& [action, button] : items)
        if (DBNavigator2->isShown(button) && DBNavigator2->isButtonEnabled(button))
            action->setEnabled(true);
}

// After the base saves, a pending link row is settled as well.
void CatalogEntryEditor::Save1Click() {
    TfrmAttributes::Save1Click();
    checkLinks();
}

// Links are checked only when the base allows the close, and a false from either keeps the window
// open.
bool CatalogEntryEditor::FormCloseQuery() {
    return TfrmAttributes::FormCloseQuery() && checkLinks();
}

// The result of leaving a pending link row; false keeps the row as it is.
bool CatalogEntryEditor::checkLinks() {
    return linkRows->leavePendingRow();
}

bool CatalogEntryEditor::isInLinkGrid(const QWidget* widget) const {
    return linkRows->isInGrid(widget);
}

// Focus moving to nothing, or into another window outside the link grid, is ignored; crossing into
// the grid calls DBGrid2Enter, crossing out calls DBGrid2Exit, and moves that stay on one side do
// nothing.
void CatalogEntryEditor::linkFocusChanged(QWidget* old, QWidget* now) {
    if (!now || (now->window() != this && !isInLinkGrid(now)))
        return;
    const bool wasIn = isInLinkGrid(old);
    const bool isIn = isInLinkGrid(now);
    if (isIn && !wasIn)
        DBGrid2Enter();
    else if (wasIn && !isIn)
        DBGrid2Exit();
}

// Stores a pending entry edit before the links are worked on; false when that store fails.
bool CatalogEntryEditor::DBGrid2Enter() {
    if (!entries.isEditing())
        return true;
    if (!Services::runShowingErrors([&] { entries.post(); }))
        return false;
    // The current cell moves to column 0 of its row, or row 0 when none is current (row -1 gives
    // max(0, -1) = 0).
    if (catalog.enterLinksAtFirstColumn && linkModel->rowCount() > 0)
        DBGrid2->setCurrentIndex(linkModel->index(std::max(0, DBGrid2->currentIndex().row()), 0));
    return true;
}

// Leaving the grid settles a pending link row, its result unused.
void CatalogEntryEditor::DBGrid2Exit() {
    checkLinks();
}
