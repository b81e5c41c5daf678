/*
 * A dialog that edits a catalog's groups and their member entries through two cursors. The group
 * cursor is bound to the Description field and the quick-jump combo. The member cursor is shown in
 * a grid whose single column looks up entry names by code. Two RecordNavigators drive the cursors;
 * the Action menu and its shortcuts press the one chosen by catalog.menuOnMembers and are enabled
 * to match it. ChangeWatch listeners raise a shared changed flag, and closing first posts pending
 * edits, refusing to close if that fails, then asks the data module to drop catalog rows when
 * anything changed.
 */
#include "catalogs/GroupEditor.h"

#include "catalogs/CatalogMenu.h"
#include "catalogs/DetailRows.h"
#include "catalogs/SourceLinkDelegate.h"
#include "datastore/TDM1.h"
#include "datastore/platform/Services.h"
#include "datastore/sql/Database.h"
#include "datastore/sql/DatabaseError.h"
#include "datastore/sql/RecordSetListener.h"
#include "datastore/sql/RecordSetModel.h"
#include "datastore/sql/TableCursor.h"
#include "datastore/ui/FieldBinding.h"
#include "pages/DialogParts.h"
#include "shell/ColorScheme.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

// Marks the editor changed whenever rows of a record set are stored, removed or edited.
class GroupEditor::ChangeWatch : public RecordSetListener {
public:
    // Registers at construction and unregisters in the destructor, so a watch must be destroyed
    // before its record set; copying is deleted so no second unregister can happen.
    ChangeWatch(RecordSet& watched, bool& flag) : set(watched), changed(flag) { set.addListener(this); }
    ~ChangeWatch() override { set.removeListener(this); }
    ChangeWatch(const ChangeWatch&) = delete;
    ChangeWatch& operator=(const ChangeWatch&) = delete;

private:
    void aboutToReset() override {}
    void resetDone() override {}
    void aboutToInsert(int) override {}
    // Only completed inserts, removals and row edits raise the flag; nothing here clears it.
    void insertDone() override { changed = true; }
    void aboutToRemove(int) override {}
    void removeDone() override { changed = true; }
    void rowChanged(int) override { changed = true; }

    RecordSet& set;
    // Refers to the editor's changed member, shared by both watches.
    bool& changed;
};

GroupEditor::GroupEditor(TDM1& dataModule, std::unique_ptr<Cursors> shown, Catalog catalog, QWidget* parent)
    : QDialog(parent), dm(dataModule), cursors(std::move(shown)), groupTable(cursors->groups()),
      memberTable(cursors->members()), catalog(std::move(catalog)) {
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // Both navigators get the same button set.
    const QList<RecordNavigator::Button> buttons = {
        RecordNavigator::First, RecordNavigator::Prior,  RecordNavigator::Next,
        RecordNavigator::Last,  RecordNavigator::Insert, RecordNavigator::Delete,
        RecordNavigator::Edit,  RecordNavigator::Post,   RecordNavigator::Cancel};

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    sbClose = new QToolButton(ToolBar1);
    sbClose->setObjectName(QStringLiteral("sbClose"));
    sbClose->setText(QStringLiteral("Exit"));
    ToolBar1->addWidget(sbClose);
    DBNavigator2 = new RecordNavigator(buttons, ToolBar1);
    DBNavigator2->setObjectName(QStringLiteral("DBNavigator2"));
    ToolBar1->addWidget(DBNavigator2);
    lblQuickJump = new QLabel(QStringLiteral("Quick Jump:"), ToolBar1);
    lblQuickJump->setObjectName(QStringLiteral("lblQuickJump"));
    icQuickJump = new QComboBox(ToolBar1);
    icQuickJump->setObjectName(QStringLiteral("icQuickJump"));
    icQuickJump->setEditable(true);
    icQuickJump->setInsertPolicy(QComboBox::NoInsert);
    icQuickJump->setMinimumContentsLength(20);
    lblQuickJump->setBuddy(icQuickJump);
    ToolBar1->addSeparator();
    ToolBar1->addWidget(lblQuickJump);
    ToolBar1->addWidget(icQuickJump);

    createMenu();
    layout->setMenuBar(MainMenu1);
    layout->addWidget(ToolBar1);

    auto* groupPanel = new QWidget(this);
    groupPanel->setObjectName(QStringLiteral("Panel2"));
    auto* groupFields = new QGridLayout(groupPanel);
    dbeDescription = new QLineEdit(groupPanel);
    dbeDescription->setObjectName(QStringLiteral("dbeDescription"));
    DetailRows::add(*groupFields, QStringLiteral("Name"), dbeDescription);
    layout->addWidget(groupPanel);

    auto* memberBar = new QToolBar(this);
    memberBar->setObjectName(QStringLiteral("Panel1"));
    lblContains = new QLabel(this->catalog.containsText, memberBar);
    lblContains->setObjectName(QStringLiteral("lblContains"));
    sbQuickPick = new QToolButton(memberBar);
    sbQuickPick->setObjectName(QStringLiteral("sbQuickPick"));
    sbQuickPick->setText(QStringLiteral("Pick"));
    DBNavigator1 = new RecordNavigator(buttons, memberBar);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    memberBar->addWidget(lblContains);
    memberBar->addSeparator();
    memberBar->addWidget(sbQuickPick);
    memberBar->addWidget(DBNavigator1);
    layout->addWidget(memberBar);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    DBGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows have a fixed height of the font height plus 6 pixels.
    DBGrid1->verticalHeader()->setDefaultSectionSize(DBGrid1->fontMetrics().height() + 6);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(DBGrid1, 1);

    // Menu commands act on the member navigator when menuOnMembers is set, otherwise on the group
    // navigator.
    menuNav = this->catalog.menuOnMembers ? DBNavigator1 : DBNavigator2;

    // The data.
    FieldBinding::bind(dbeDescription, groupTable, QStringLiteral("Description"));
    DBNavigator2->setRecordSet(&groupTable);
    DBNavigator1->setRecordSet(&memberTable);
    // The member grid shows only memberNameField, with memberCodeField as its lookup key, so the
    // names shown come from the stored codes.
    memberModel = std::make_unique<RecordSetModel>(memberTable, QStringList{this->catalog.memberNameField});
    memberModel->setHeaderTitle(this->catalog.memberNameField, this->catalog.memberNameTitle);
    memberModel->setLookupKey(this->catalog.memberNameField, this->catalog.memberCodeField);
    DBGrid1->setModel(memberModel.get());
    auto* names = new SourceLinkDelegate(0, DBGrid1);
    // The delegate's choices are every row of catalog.entryTable, ordered by name.
    names->setSources(DetailRows::namesByName(dm.dbQIRO(), this->catalog.entryTable));
    DBGrid1->setItemDelegate(names);
    // The grid follows the member cursor: a move of the cursor sets the grid's current index to
    // that row, inside a RecordSetModel::Following scope on the model.
    connect(memberModel.get(), &RecordSetModel::currentRecordMoved, this, [this](int row) {
        const QModelIndex target = memberModel->index(row, 0);
        if (target.isValid() && DBGrid1->currentIndex() != target) {
            RecordSetModel::Following following(*memberModel);
            DBGrid1->setCurrentIndex(target);
        }
    });
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& at) {
        // Ignores invalid rows, rows beyond the record count, changes made while the model changes
        // its rows, and the row the cursor already holds. That last check ends the loop started
        // when the cursor itself moved.
        if (at.row() < 0 || memberModel->changingRows() || at.row() == memberModel->currentModelRow() ||
            at.row() >= memberTable.recordCount())
            return;
        // setRecNo counts from 1, so grid row 0 is record 1; an error is shown, not thrown.
        Services::runShowingErrors([&] { memberTable.setRecNo(at.row() + 1); });
    });

    // The combo lists group Descriptions through its own model on the group cursor.
    jumpModel = std::make_unique<RecordSetModel>(groupTable, QStringList{QStringLiteral("Description")});
    icQuickJump->setModel(jumpModel.get());
    icQuickJump->completer()->setCompletionMode(QCompleter::InlineCompletion);
    icQuickJump->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    connect(icQuickJump, &QComboBox::activated, this, &GroupEditor::icQuickJumpChange);
    // When the group cursor moves by other means, followGroup updates the combo.
    connect(jumpModel.get(), &RecordSetModel::currentRecordMoved, this, &GroupEditor::followGroup);

    // Both watches raise the same changed flag.
    groupWatch = std::make_unique<ChangeWatch>(groupTable, changed);
    memberWatch = std::make_unique<ChangeWatch>(memberTable, changed);

    connect(sbClose, &QToolButton::clicked, this, &GroupEditor::sbCloseClick);
    connect(sbQuickPick, &QToolButton::clicked, this, &GroupEditor::sbQuickPickClick);
    // The menu's enabling is recomputed whenever the chosen navigator's buttons change.
    connect(menuNav, &RecordNavigator::buttonsChanged, this, &GroupEditor::Action1Click);
    sbQuickPick->setEnabled(QuickPickChooser::available());

    resize(720, 520);
    // Installed on the whole application so every event passes CatalogMenu::filter; it is removed
    // in the destructor.
    qApp->installEventFilter(this);
    // Sets the first enabling of the menu items and the combo's first selection.
    Action1Click();
    followGroup();
}

GroupEditor::~GroupEditor() {
    // The filter is removed first, so no event reaches an editor that is being torn down.
    qApp->removeEventFilter(this);
    // Everything that watches the cursors leaves them before they may go.
    groupWatch.reset();
    memberWatch.reset();
    DBNavigator1->setRecordSet(nullptr);
    DBNavigator2->setRecordSet(nullptr);
    DBGrid1->setModel(nullptr);
    // The FieldBinding children are found by type and deleted here, before the models and cursors
    // go.
    for (FieldBinding* binding : findChildren<FieldBinding*>())
        delete binding;
    memberModel.reset();
    jumpModel.reset();
}

void GroupEditor::createMenu() {
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    Action1 = MainMenu1->addMenu(QStringLiteral("&Action"));
    Action1->setObjectName(QStringLiteral("Action1"));
    // Adds a menu item and connects its handler only when one is given; Groups1 and AddCopy1 pass
    // nullptr.
    auto item = [this](const char* name, const QString& caption, const QKeySequence& shortcut,
                       void (GroupEditor::*handler)()) {
        QAction* a = CatalogMenu::addItem(*this, *Action1, name, caption, shortcut);
        if (handler)
            connect(a, &QAction::triggered, this, handler);
        return a;
    };
    auto separator = [this](const char* name) { return CatalogMenu::addSeparator(*Action1, name); };
    First1 =
        item("First1", QStringLiteral("&First"), QKeySequence(Qt::CTRL | Qt::Key_PageUp), &GroupEditor::First1Click);
    Previous1 =
        item("Previous1", QStringLiteral("&Previous"), QKeySequence(Qt::Key_PageUp), &GroupEditor::Previous1Click);
    Next1 = item("Next1", QStringLiteral("&Next"), QKeySequence(Qt::Key_PageDown), &GroupEditor::Next1Click);
    Last1 = item("Last1", QStringLiteral("&Last"), QKeySequence(Qt::CTRL | Qt::Key_PageDown), &GroupEditor::Last1Click);
    N1 = separator("N1");
    // "Groups..." and "Add Copy" have no action in either editor; the skill-group editor hides them.
    Groups1 = item("Groups1", QStringLiteral("Groups..."), QKeySequence(Qt::CTRL | Qt::Key_G), nullptr);
    NSpecial1 = separator("NSpecial1");
    Add1 = item("Add1", QStringLiteral("&Add"), QKeySequence(Qt::Key_Insert), &GroupEditor::Add1Click);
    AddCopy1 = item("AddCopy1", QStringLiteral("Add Copy"), QKeySequence(Qt::CTRL | Qt::Key_Insert), nullptr);
    Delete1 =
        item("Delete1", QStringLiteral("&Delete"), QKeySequence(Qt::CTRL | Qt::Key_Delete), &GroupEditor::Delete1Click);
    N2 = separator("N2");
    Save1 = item("Save1", QStringLiteral("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S), &GroupEditor::Save1Click);
    Cancel1 = item("Cancel1", QStringLiteral("&Cancel"), QKeySequence(Qt::Key_F7), &GroupEditor::Cancel1Click);
    N3 = separator("N3");
    Close1 = item("Close1", QStringLiteral("Close"), QKeySequence(), &GroupEditor::Close1Click);
    const bool shown = catalog.menuOnMembers;
    // These three items are shown and enabled only with menuOnMembers; otherwise they are hidden
    // and disabled, so their shortcuts cannot trigger.
    for (QAction* a : {Groups1, NSpecial1, AddCopy1}) {
        a->setVisible(shown);
        a->setEnabled(shown);
    }
    // The items' enabling is refreshed each time before the menu opens.
    connect(Action1, &QMenu::aboutToShow, this, &GroupEditor::Action1Click);
}

void GroupEditor::First1Click() {
    // Each menu handler presses the chosen navigator's button, just as a click on it would.
    menuNav->press(RecordNavigator::First);
}
void GroupEditor::Previous1Click() {
    menuNav->press(RecordNavigator::Prior);
}
void GroupEditor::Next1Click() {
    menuNav->press(RecordNavigator::Next);
}
void GroupEditor::Last1Click() {
    menuNav->press(RecordNavigator::Last);
}
void GroupEditor::Add1Click() {
    menuNav->press(RecordNavigator::Insert);
}
void GroupEditor::Delete1Click() {
    menuNav->press(RecordNavigator::Delete);
}
void GroupEditor::Save1Click() {
    menuNav->press(RecordNavigator::Post);
}
void GroupEditor::Cancel1Click() {
    menuNav->press(RecordNavigator::Cancel);
}

void GroupEditor::Action1Click() {
    // Pairs each menu item with the navigator button whose state it copies.
    const QList<std::pair<QAction*, RecordNavigator::Button>> items = {
        {First1, RecordNavigator::First}, {Previous1, RecordNavigator::Prior}, {Next1, RecordNavigator::Next},
        {Last1, RecordNavigator::Last},   {Add1, RecordNavigator::Insert},     {Delete1, RecordNavigator::Delete},
        {Save1, RecordNavigator::Post},   {Cancel1, RecordNavigator::Cancel}};
    CatalogMenu::enableByNavigator(*menuNav, items);
}

void GroupEditor::icQuickJumpChange(int row) {
    // Combo row n is group record n + 1; out-of-range rows, such as -1, are ignored.
    if (row < 0 || row >= groupTable.recordCount())
        return;
    Services::runShowingErrors([&] { groupTable.setRecNo(row + 1); });
    // Resyncs the combo with the cursor, including when the move failed.
    followGroup();
}

void GroupEditor::followGroup() {
    // Blocks the combo's signals so setting the index emits none of them.
    const QSignalBlocker quiet(icQuickJump);
    const int row = jumpModel->currentModelRow();
    if (row != icQuickJump->currentIndex())
        icQuickJump->setCurrentIndex(row);
}

void GroupEditor::sbQuickPickClick() {
    const QuickPickChooser::Runner& run = QuickPickChooser::runner();
    // Returns silently when no quick-pick runner is registered.
    if (!run)
        return;
    // Pending member and group edits are posted first; a failure is shown and the pick abandoned.
    if (!Services::runShowingErrors([&] {
            memberTable.checkBrowseMode();
            // Members need a stored group to belong to.
            groupTable.checkBrowseMode();
        }))
        return;
    // An empty group table has no group to add members to.
    if (groupTable.isEmpty())
        return;
    // Read without moving the data module's cursor.
    QuickPickChooser::Request request;
    request.catalog = catalog.pickCatalog;
    request.categories = QuickPickChooser::categoriesOf(*catalog.categories, true);
    const std::optional<QList<int>> chosen = run(*this, request);
    // An empty optional means the picker was cancelled; an empty list appends nothing.
    if (!chosen)
        return;
    Services::runShowingErrors(
        [&] {
            // Each chosen code becomes a new member row, appended and posted in turn. On an error
            // the pending append is cancelled, while rows already posted remain.
            for (int code : *chosen) {
                memberTable.append();
                memberTable.setValue(catalog.memberCodeField, code);
                memberTable.post();
            }
        },
        [&] { memberTable.cancel(); });
}

bool GroupEditor::postPending() {
    // Members are posted before the group; a DatabaseError is reported and closing refused, while
    // other exceptions pass through.
    try {
        memberTable.checkBrowseMode();
        groupTable.checkBrowseMode();
    } catch (const DatabaseError& e) {
        CatalogMenu::reportRefusedClose(e.message());
        return false;
    }
    return true;
}

void GroupEditor::done(int result) {
    // A failed post keeps the dialog open, whichever button closed it.
    if (!postPending())
        return;
    // closeDone makes FormClose run only once, even if done is called again.
    if (!closeDone) {
        closeDone = true;
        FormClose();
    }
    QDialog::done(result);
}

void GroupEditor::FormClose() {
    // Asks the data module to DropCatalogRows only when a watch saw a change.
    if (changed)
        dm.DropCatalogRows();
}

void GroupEditor::setVisible(bool visible) {
    // Centred only the first time it is shown; later shows keep the position it had.
    if (visible && !created) {
        created = true;
        CentreOnScreen(*this);
    }
    QDialog::setVisible(visible);
}

bool GroupEditor::eventFilter(QObject* watched, QEvent* event) {
    // CatalogMenu::filter gets the first look at every application event, with the Action menu and
    // the chosen navigator; when it takes an event, the dialog's own filter is skipped.
    if (CatalogMenu::filter(*this, watched, event, *Action1, *menuNav))
        return true;
    return QDialog::eventFilter(watched, event);
}
