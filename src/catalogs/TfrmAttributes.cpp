/*
 * Builds the shared catalog editor dialog and keeps its grid, navigator, menu and record set in
 * step. setDataSet swaps in a RecordSetModel over the record set. followCurrentRow moves the grid
 * to the record set's current row and gridRowChosen moves the record set to the row the user
 * picks, with movingGrid keeping each from re-entering the other. Action1Click re-enables the menu
 * from the navigator's buttons when they change or the menu opens. Closing runs through done,
 * which commits open cell editors, posts a pending edit, refreshes other cursors on the same table
 * and calls FormClose once.
 */
#include "catalogs/TfrmAttributes.h"

#include "catalogs/CatalogMenu.h"

#include "datastore/platform/AppPaths.h"
#include "datastore/platform/Services.h"
#include "datastore/sql/Database.h"
#include "datastore/sql/DatabaseError.h"
#include "datastore/sql/RecordSet.h"
#include "datastore/sql/RecordSetModel.h"
#include "datastore/sql/TableCursor.h"
#include "datastore/text/ConversionError.h"
#include "datastore/ui/FieldBinding.h"
#include "datastore/ui/FormPlacement.h"

#include <QApplication>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Scoped stop of a widget's painting, restored on every way out.
class UpdatesOff {
public:
    explicit UpdatesOff(QList<QWidget*> widgets) : stopped(std::move(widgets)) {
        for (QWidget* w : stopped)
            w->setUpdatesEnabled(false);
    }
    // Updates are turned back on whatever their state was before construction.
    ~UpdatesOff() {
        for (QWidget* w : stopped)
            w->setUpdatesEnabled(true);
    }
    // Not copyable: each copy's destructor would turn painting back on, the first one too early.
    UpdatesOff(const UpdatesOff&) = delete;
    UpdatesOff& operator=(const UpdatesOff&) = delete;

private:
    QList<QWidget*> stopped;
};

} // namespace

TfrmAttributes::TfrmAttributes(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAttributes"));
    setWindowTitle(QStringLiteral(" "));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    QFont arial(QStringLiteral("Arial"));
    setFont(arial);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    createMenu();
    // As the layout's menu bar it sits above the toolbars and takes no stretch.
    layout->setMenuBar(MainMenu1);

    Panel1 = new QToolBar(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    DBNavigator1 = new RecordNavigator(RecordNavigator::editingButtons(), Panel1);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    Panel1->addWidget(DBNavigator1);
    layout->addWidget(Panel1);

    RzToolbar1 = new QToolBar(this);
    RzToolbar1->setObjectName(QStringLiteral("RzToolbar1"));
    RzLabel1 = new QLabel(QStringLiteral("Quick Search: "), RzToolbar1);
    RzLabel1->setObjectName(QStringLiteral("RzLabel1"));
    edQuickSearch = new QLineEdit(RzToolbar1);
    edQuickSearch->setObjectName(QStringLiteral("edQuickSearch"));
    edQuickSearch->setMaximumWidth(240);
    RzLabel1->setBuddy(edQuickSearch);
    RzToolbar1->addWidget(RzLabel1);
    RzToolbar1->addWidget(edQuickSearch);
    layout->addWidget(RzToolbar1);

    Panel3 = new QFrame(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    layout->addWidget(Panel3);

    Panel4 = new QFrame(this);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    auto* gridLayout = new QVBoxLayout(Panel4);
    gridLayout->setContentsMargins(2, 2, 2, 2);
    DBGrid1 = new QTableView(Panel4);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // Typing in a cell starts editing it, as do a double-click and the platform's edit key.
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    // Tab moves between cells instead of leaving the grid.
    DBGrid1->setTabKeyNavigation(true);
    DBGrid1->setStyleSheet(QStringLiteral("QTableView { background: white; }"));
    DBGrid1->horizontalHeader()->setFont(arial);
    DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Fixed row heights: sizing rows to their contents would read every row.
    DBGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows are the font's height plus 6 pixels: with a 16-pixel font each row is 22 high.
    DBGrid1->verticalHeader()->setDefaultSectionSize(DBGrid1->fontMetrics().height() + 6);
    gridLayout->addWidget(DBGrid1);
    // Stretch 1 gives the grid panel all the spare height.
    layout->addWidget(Panel4, 1);

    // The navigator asks before every action; false from the hook cancels it.
    DBNavigator1->setBeforeAction([this](RecordNavigator::Button b) { return DBNavigator1BeforeAction(b); });
    connect(DBNavigator1, &RecordNavigator::buttonsChanged, this, &TfrmAttributes::Action1Click);
    connect(edQuickSearch, &QLineEdit::textChanged, this, &TfrmAttributes::edQuickSearchChange);
    edQuickSearch->setText(QString());

    resize(640, 480);
    // Installed on the application, so the filter also sees events meant for other windows, such
    // as popups; the destructor removes it.
    qApp->installEventFilter(this);
    // Sets the menu's first state from the navigator, which has no record set yet.
    Action1Click();
}

TfrmAttributes::~TfrmAttributes() {
    // Removed first, so no event reaches a form that is being destroyed.
    qApp->removeEventFilter(this);
    SaveFormPlacement(IniBasePath, this);
    // The model and the navigator leave the record set before it may go.
    DBNavigator1->setRecordSet(nullptr);
    DBGrid1->setModel(nullptr);
}

void TfrmAttributes::createMenu() {
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    Action1 = MainMenu1->addMenu(QStringLiteral("&Action"));
    Action1->setObjectName(QStringLiteral("Action1"));
    auto item = [this](const char* name, const QString& caption, const QKeySequence& shortcut,
                       void (TfrmAttributes::*handler)()) {
        QAction* a = CatalogMenu::addItem(*this, *Action1, name, caption, shortcut);
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    auto separator = [this](const char* name) { return CatalogMenu::addSeparator(*Action1, name); };
    First1 =
        item("First1", QStringLiteral("&First"), QKeySequence(Qt::ALT | Qt::Key_PageUp), &TfrmAttributes::First1Click);
    Previous1 = item("Previous1", QStringLiteral("&Previous"), QKeySequence(Qt::ALT | Qt::Key_Up),
                     &TfrmAttributes::Previous1Click);
    Next1 = item("Next1", QStringLiteral("&Next"), QKeySequence(Qt::ALT | Qt::Key_Down), &TfrmAttributes::Next1Click);
    Last1 =
        item("Last1", QStringLiteral("&Last"), QKeySequence(Qt::ALT | Qt::Key_PageDown), &TfrmAttributes::Last1Click);
    QuickSearch1 = item("QuickSearch1", QStringLiteral("&Quick Search"), QKeySequence(Qt::CTRL | Qt::Key_G),
                        &TfrmAttributes::QuickSearch1Click);
    N1 = separator("N1");
    Add1 = item("Add1", QStringLiteral("&Add"), QKeySequence(Qt::Key_Insert), &TfrmAttributes::Add1Click);
    Delete1 = item("Delete1", QStringLiteral("&Delete"), QKeySequence(Qt::CTRL | Qt::Key_Delete),
                   &TfrmAttributes::Delete1Click);
    NSpecial3 = separator("NSpecial3");
    Clearitem1 = item("Clearitem1", QStringLiteral("Clear item"), QKeySequence(Qt::CTRL | Qt::Key_Space),
                      &TfrmAttributes::Clearitem1Click);
    N2 = separator("N2");
    Save1 = item("Save1", QStringLiteral("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S), &TfrmAttributes::Save1Click);
    Cancel1 = item("Cancel1", QStringLiteral("&Cancel"), QKeySequence(Qt::Key_F7), &TfrmAttributes::Cancel1Click);
    N3_Base = separator("N3_Base");
    CloseBase1 = item("CloseBase1", QStringLiteral("Close"), QKeySequence(), &TfrmAttributes::CloseBase1Click);
    // Also refreshed each time the menu opens, so its items match the navigator at that moment.
    connect(Action1, &QMenu::aboutToShow, this, &TfrmAttributes::Action1Click);
}

void TfrmAttributes::setDataSet(RecordSet* recordSet, const QStringList& columns) {
    // The navigator and view let go first, so neither keeps a pointer into the model that reset
    // destroys.
    DBNavigator1->setRecordSet(nullptr);
    DBGrid1->setModel(nullptr);
    model.reset();
    dataSource = recordSet;
    if (dataSource) {
        model = std::make_unique<RecordSetModel>(*dataSource, columns);
        DBGrid1->setModel(model.get());
        // Record set moves, whether from the navigator or the search, reach the grid through
        // currentRecordMoved.
        connect(model.get(), &RecordSetModel::currentRecordMoved, this, &TfrmAttributes::followCurrentRow);
        // setModel gives the view a new selection model, so this connection is made again for each
        // model.
        connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this](const QModelIndex& current) { gridRowChosen(current.row()); });
        // Puts the grid on the record set's current row at once.
        followCurrentRow(model->currentModelRow());
    }
    DBNavigator1->setRecordSet(dataSource);
    Action1Click();
}

void TfrmAttributes::setInUseChecks(const QList<TCheckTableInfo>& checks, const InUseContext& context) {
    inUseChecks = checks;
    inUseContext.emplace(context);
}

void TfrmAttributes::followCurrentRow(int row) {
    // The guard stops re-entry: setting the grid's index below fires currentRowChanged, which
    // reaches gridRowChosen.
    if (movingGrid || !model)
        return;
    movingGrid = true;
    // Keeps the current column; with no current index (column -1) it uses column 0.
    const int column = std::max(0, DBGrid1->currentIndex().column());
    const QModelIndex target = model->index(row, column);
    if (target.isValid() && DBGrid1->currentIndex() != target) {
        RecordSetModel::Following following(*model);
        DBGrid1->setCurrentIndex(target);
        DBGrid1->scrollTo(target);
    }
    movingGrid = false;
}

void TfrmAttributes::gridRowChosen(int row) {
    // Ignored while the grid is following the record set, while the model changes rows, for no
    // row, or when the row is already current.
    if (movingGrid || !model || !dataSource || row < 0 || row == model->currentModelRow() || model->changingRows())
        return;
    movingGrid = true;
    if (!Services::runShowingErrors(
            [&] {
                // Leaving the row being inserted or edited posts it, as moving the record set does.
                if (row < dataSource->recordCount())
                    dataSource->setRecNo(row + 1);
            },
            [&] { movingGrid = false; })) {
        // Queued, so the grid is put back on the record set's row only after the view's own row
        // change has finished.
        QMetaObject::invokeMethod(
            this, [this] { followCurrentRow(model ? model->currentModelRow() : -1); }, Qt::QueuedConnection);
        return;
    }
    movingGrid = false;
    followCurrentRow(model->currentModelRow());
}

void TfrmAttributes::Action1Click() {
    const QList<std::pair<QAction*, RecordNavigator::Button>> items = {
        {First1, RecordNavigator::First}, {Previous1, RecordNavigator::Prior}, {Next1, RecordNavigator::Next},
        {Last1, RecordNavigator::Last},   {Add1, RecordNavigator::Insert},     {Delete1, RecordNavigator::Delete},
        {Save1, RecordNavigator::Post},   {Cancel1, RecordNavigator::Cancel}};
    CatalogMenu::enableByNavigator(*DBNavigator1, items);
}

void TfrmAttributes::QuickSearch1Click() {
    edQuickSearch->setFocus(Qt::ShortcutFocusReason);
}

void TfrmAttributes::edQuickSearchChange(const QString& text) {
    // Blank text, a missing record set or a closed one does nothing.
    if (text.trimmed().isEmpty() || !dataSource || !dataSource->isOpen())
        return;
    const int field = dataSource->leadingOrderField();
    // A negative or out-of-range field index means there is no order to search.
    if (field < 0 || field >= dataSource->fields().size())
        return;
    QVariant key = text;
    const FieldKind kind = dataSource->fields()[field].kind;
    // Booleans are a number kind but are searched as text. In a number order "12" is sought as
    // 12.0, while "12a" is passed over.
    if (isNumberKind(kind) && kind != FieldKind::Boolean) {
        // A number order is searched by numbers only: other text is passed over while it is typed.
        bool ok = false;
        const double number = text.trimmed().toDouble(&ok);
        if (!ok)
            return;
        key = number;
    }
    // A conversion failure is caught inside the block, so it never reaches runShowingErrors.
    Services::runShowingErrors<DatabaseError>([&] {
        try {
            dataSource->findNearest({key});
        } catch (const ConversionError&) {
            // Text the order's field cannot hold finds nothing.
        }
    });
}

void TfrmAttributes::Clearitem1Click() {
    FieldBinding* binding = FieldBinding::of(QApplication::focusWidget());
    // With no bound control in focus, nothing is cleared.
    if (!binding)
        return;
    Services::runShowingErrors([&] { binding->clear(); });
}

bool TfrmAttributes::FormCloseQuery() {
    if (!dataSource || !dataSource->isEditing())
        return true;
    try {
        dataSource->post();
    } catch (const DatabaseError& e) {
        CatalogMenu::reportRefusedClose(e.message());
        return false;
    } catch (const std::exception& e) {
        Services::error(QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

void TfrmAttributes::done(int result) {
    // A cell still being edited is part of what the close stores.
    CatalogMenu::commitOpenCellEditors(*this);
    if (!FormCloseQuery())
        return;
    // Runs on every close that passes the check, FormClose only on the first, since done may be
    // reached more than once.
    refreshOtherCursors();
    if (!closeDone) {
        closeDone = true;
        FormClose();
    }
    QDialog::done(result);
}

void TfrmAttributes::refreshOtherCursors() {
    auto* cursor = dynamic_cast<TableCursor*>(dataSource);
    // Only a table cursor has a table name and a database to refresh through.
    if (!cursor || !cursor->isOpen())
        return;
    Services::runShowingErrors([&] { cursor->database().refreshCursors({cursor->tableName()}, cursor); });
}

bool TfrmAttributes::DBNavigator1BeforeAction(RecordNavigator::Button button) {
    // Every action passes except a Delete with in-use checks and their context set.
    if (button != RecordNavigator::Delete || inUseChecks.isEmpty() || !inUseContext)
        return true;
    auto* table = dynamic_cast<TableCursor*>(dataSource);
    // A row being inserted is only dropped; a pending edit goes with the delete.
    if (!table || table->state() == RecordSet::State::Insert)
        return true;
    // After the cancel, Code is read from the stored record, not from an unsaved edit.
    table->cancel();
    InUseAnswer answer = InUseAnswer::Cancelled;
    {
        // The grid and detail panel stop painting while the check runs, and paint again when the
        // block ends, even if it throws.
        const UpdatesOff paused({DBGrid1, Panel3});
        answer = CheckInUseBeforeDelete(table->asInt(QStringLiteral("Code")), inUseChecks, *table,
                                        QStringLiteral("Name"), *inUseContext);
    }
    lastAnswer = answer;
    // The answer is kept for lastInUseAnswer whatever it is; only GoOn lets the delete go on.
    return answer == InUseAnswer::GoOn;
}

bool TfrmAttributes::eventFilter(QObject* watched, QEvent* event) {
    // Save is passed as a call to the virtual Save1Click, so an editor that overrides it also gets
    // the save keys.
    if (CatalogMenu::filter(*this, watched, event, *Action1, *DBNavigator1, [this] { Save1Click(); }))
        return true;
    return QDialog::eventFilter(watched, event);
}

void TfrmAttributes::setVisible(bool visible) {
    // Placed before it is first shown, so that it appears where it belongs; whatever visibility was stored, an editor
    // that is opened is shown.
    if (visible && !created) {
        // The flag keeps FormCreate to the first showing, so later showings keep the user's
        // position.
        created = true;
        FormCreate();
    }
    QDialog::setVisible(visible);
}

void TfrmAttributes::FormCreate() {
    // With no screen yet, only the stored placement applies.
    if (const QScreen* screen = this->screen())
        CentreFrame(this, screen->geometry());
    RestoreFormPlacement(IniBasePath, this);
}
