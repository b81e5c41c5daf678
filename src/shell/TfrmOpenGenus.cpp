/*
 * Builds the explorer dialog in code and ties its parts together. Checkable actions, shared by the
 * menu and the toolbar, switch the view style and filter the kinds. A stacked pair of views over
 * one GenusListModel shows the rows. The constructor must build the model, then the actions, the
 * views and the layout, then read the saved settings, then Fill and apply the stored sort, since
 * each step uses what the earlier ones built. An event filter on both views turns a double click
 * or Enter into choose, which records the code and accepts. Settings are written back on
 * destruction, except the sort column, which each header click stores at once.
 */
#include "shell/TfrmOpenGenus.h"

#include "datastore/platform/AppPaths.h"
#include "datastore/platform/IniKey.h"
#include "datastore/ui/FormPlacement.h"
#include "model/GenusRows.h"
#include "shell/GenusListModel.h"

#include <QAction>
#include <QActionGroup>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// The section "CRTExplorer": the view style, the kinds shown, each column's width and the sort column.
const QString kSection = QStringLiteral("CRTExplorer");
// Each is saved from its style action's checked state; the exclusive group keeps one of the four
// actions checked.
const IniKey<bool> ViewLargeIcons{kSection, QStringLiteral("ViewLargeIcons"), false};
const IniKey<bool> ViewSmallIcons{kSection, QStringLiteral("ViewSmallIcons"), false};
const IniKey<bool> ViewList{kSection, QStringLiteral("ViewList"), false};
const IniKey<bool> ViewDetails{kSection, QStringLiteral("ViewDetails"), true};
const IniKey<bool> ShowCharacters{kSection, QStringLiteral("ShowCharacters"), true};
const IniKey<bool> ShowRaces{kSection, QStringLiteral("ShowRaces"), true};
const IniKey<bool> ShowTemplates{kSection, QStringLiteral("ShowTemplates"), true};
// One key pattern for all columns: numbered(column) picks the column's key, and readConfiguration
// passes the design width as its default.
const IniKey<int> ColumnWidth{kSection, QStringLiteral("Col%1Width")};
// Written on each header click rather than in writeConfiguration, and applied by the constructor
// after Fill.
const IniKey<int> SortColumn{kSection, QStringLiteral("SortBy"), 0};
// The widths of the columns Name, Game, Author, Points and Code at design; Code is hidden.
constexpr int kDesignWidths[] = {200, 200, 200, 60, 0};

} // namespace

TfrmOpenGenus::TfrmOpenGenus(const Database& setting, QWidget* parent) : QDialog(parent), db(setting) {
    setObjectName(QStringLiteral("frmOpenGenus"));
    setWindowTitle(QStringLiteral("Character/Race/Template Explorer"));
    setSizeGripEnabled(true);
    // The model must exist before createViews, which hands it to both views.
    model = new GenusListModel(this);
    createActions();
    createViews();

    // No margins or spacing, so the bars and the views sit edge to edge; the views take all extra
    // height (stretch 1).
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("MainMenu1"));
    QMenu* file = menuBar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("File1"));
    file->addAction(Close1);
    QMenu* view = menuBar->addMenu(QStringLiteral("&View"));
    view->setObjectName(QStringLiteral("View1"));
    view->addActions({LargeIcons1, SmallIcons1, List1, Details1});
    view->addSeparator();
    view->addActions({Characters1, Races1, Templates1});
    layout->setMenuBar(menuBar);
    layout->addWidget(tbExplorer);
    layout->addWidget(lvGenus, 1);
    auto* statusBar = new QStatusBar(this);
    statusBar->setObjectName(QStringLiteral("StatusBar1"));
    statusBar->setSizeGripEnabled(false);
    spStatus = new QLabel(statusBar);
    spStatus->setObjectName(QStringLiteral("spStatus"));
    statusBar->addWidget(spStatus, 1);
    layout->addWidget(statusBar);

    // Centres the default size on the primary screen's free area before the stored placement is
    // restored: for an area of 1920x1040 at the origin the centre is (959, 519), so the window
    // goes to (579, 309).
    resize(760, 420);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    RestoreFormPlacement(IniBasePath, this);
    // Must follow createViews, since it sizes header sections and switches the stacked page;
    // setChecked emits no triggered, so Fill is called explicitly next.
    readConfiguration();
    Fill();
    // Applied after Fill so the freshly set rows are the ones reordered.
    model->sortBy(SortColumn.read(IniFile::forBasePath(IniBasePath)));
}

TfrmOpenGenus::~TfrmOpenGenus() {
    const IniFileUpdate once(IniFile::forBasePath(IniBasePath));
    writeConfiguration();
    SaveFormPlacement(IniBasePath, this);
}

void TfrmOpenGenus::createActions() {
    auto makeAction = [this](const char* name, const QString& text, bool checkable) {
        auto* action = new QAction(text, this);
        action->setObjectName(QString::fromLatin1(name));
        action->setCheckable(checkable);
        return action;
    };
    LargeIcons1 = makeAction("LargeIcons1", QStringLiteral("&Large Icons"), true);
    SmallIcons1 = makeAction("SmallIcons1", QStringLiteral("&Small Icons"), true);
    List1 = makeAction("List1", QStringLiteral("List"), true);
    Details1 = makeAction("Details1", QStringLiteral("&Details"), true);
    styleGroup = new QActionGroup(this);
    styleGroup->setExclusive(true);
    // Both arrays must stay in the enum's order, because setViewStyle indexes its own action array
    // by the enum value.
    const ViewStyle styles[] = {LargeIcons, SmallIcons, List, Details};
    QAction* styleActions[] = {LargeIcons1, SmallIcons1, List1, Details1};
    for (int i = 0; i < 4; ++i) {
        styleGroup->addAction(styleActions[i]);
        // triggered fires only on user action, not on setChecked, so setViewStyle checking an
        // action does not call itself again.
        connect(styleActions[i], &QAction::triggered, this, [this, style = styles[i]] { setViewStyle(style); });
    }
    Details1->setChecked(true);

    Characters1 = makeAction("Characters1", QStringLiteral("&Characters"), true);
    Races1 = makeAction("Races1", QStringLiteral("&Races"), true);
    Templates1 = makeAction("Templates1", QStringLiteral("&Templates"), true);
    for (QAction* kind : {Characters1, Races1, Templates1}) {
        kind->setChecked(true);
        // Toggling a kind reloads the rows from the database at once with the new filter.
        connect(kind, &QAction::triggered, this, &TfrmOpenGenus::Fill);
    }
    Close1 = makeAction("Close1", QStringLiteral("&Close"), false);
    connect(Close1, &QAction::triggered, this, &QDialog::reject);

    tbExplorer = new QToolBar(this);
    tbExplorer->setObjectName(QStringLiteral("tbExplorer"));
    tbExplorer->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The toolbar holds the same action objects as the menu, so their checked states never differ.
    tbExplorer->addActions({LargeIcons1, SmallIcons1, List1, Details1});
    tbExplorer->addSeparator();
    tbExplorer->addActions({Characters1, Races1, Templates1});
    tbExplorer->addSeparator();
    tbExplorer->addAction(Close1);
}

void TfrmOpenGenus::createViews() {
    // Page 0 is the list view for the icon and list styles, page 1 the tree for details;
    // setViewStyle picks between them.
    lvGenus = new QStackedWidget(this);
    lvGenus->setObjectName(QStringLiteral("lvGenus"));

    lvIcons = new QListView(lvGenus);
    lvIcons->setObjectName(QStringLiteral("lvIcons"));
    lvIcons->setModel(model);
    lvIcons->setModelColumn(GenusListModel::NameColumn);
    lvIcons->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvIcons->setSelectionMode(QAbstractItemView::SingleSelection);
    lvIcons->setResizeMode(QListView::Adjust);
    lvIcons->setMovement(QListView::Static);
    lvGenus->addWidget(lvIcons);

    lvDetails = new QTreeView(lvGenus);
    lvDetails->setObjectName(QStringLiteral("lvDetails"));
    lvDetails->setModel(model);
    // Both views share the model and one selection.
    lvDetails->setSelectionModel(lvIcons->selectionModel());
    lvDetails->setRootIsDecorated(false);
    lvDetails->setItemsExpandable(false);
    lvDetails->setUniformRowHeights(true);
    lvDetails->setAllColumnsShowFocus(true);
    lvDetails->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvDetails->setSelectionMode(QAbstractItemView::SingleSelection);
    // Header clicks sort through the model (columnClicked), not through the view's own sorting.
    lvDetails->setSortingEnabled(false);
    QHeaderView* header = lvDetails->header();
    // A minimum of 0 lets the Code column keep its design width of 0, which hides it.
    header->setMinimumSectionSize(0);
    header->setStretchLastSection(false);
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(false);
    // kDesignWidths must hold an entry for every model column.
    for (int column = 0; column < GenusListModel::ColumnCount; ++column)
        header->resizeSection(column, kDesignWidths[column]);
    connect(header, &QHeaderView::sectionClicked, this, &TfrmOpenGenus::columnClicked);
    lvGenus->addWidget(lvDetails);

    for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(lvIcons), static_cast<QAbstractItemView*>(lvDetails)}) {
        // Mouse events arrive at the viewport and key events at the view, so the filter goes on
        // both.
        view->viewport()->installEventFilter(this);
        view->installEventFilter(this);
    }
    connect(lvIcons->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { currentChanged(current); });
}

void TfrmOpenGenus::readConfiguration() {
    const IniFile ini = IniFile::forBasePath(IniBasePath);
    const bool large = ViewLargeIcons.read(ini);
    const bool small = ViewSmallIcons.read(ini);
    const bool list = ViewList.read(ini);
    const bool details = ViewDetails.read(ini);
    // setChecked does not emit triggered, so these do not reload the rows here.
    Characters1->setChecked(ShowCharacters.read(ini));
    Races1->setChecked(ShowRaces.read(ini));
    Templates1->setChecked(ShowTemplates.read(ini));
    QHeaderView* header = lvDetails->header();
    for (int column = 0; column < GenusListModel::ColumnCount; ++column) {
        const int width = ColumnWidth.numbered(column).read(ini, kDesignWidths[column]);
        // A stored negative width is clamped to 0, which hides the column; a stored 120 for column
        // 0 replaces its design width of 200.
        header->resizeSection(column, std::max(0, width));
    }
    // The first style that is on wins; details when none is.
    setViewStyle(large ? LargeIcons : small ? SmallIcons : list ? List : details ? Details : Details);
}

void TfrmOpenGenus::writeConfiguration() {
    IniFile ini = IniFile::forBasePath(IniBasePath);
    IniFileUpdate update(ini);
    ViewLargeIcons.write(ini, LargeIcons1->isChecked());
    ViewSmallIcons.write(ini, SmallIcons1->isChecked());
    ViewList.write(ini, List1->isChecked());
    ViewDetails.write(ini, Details1->isChecked());
    ShowCharacters.write(ini, Characters1->isChecked());
    ShowRaces.write(ini, Races1->isChecked());
    ShowTemplates.write(ini, Templates1->isChecked());
    for (int column = 0; column < GenusListModel::ColumnCount; ++column)
        ColumnWidth.numbered(column).write(ini, lvDetails->header()->sectionSize(column));
}

void TfrmOpenGenus::Fill() {
    model->setRows(GenusRows::Select(db, Characters1->isChecked(), Races1->isChecked(), Templates1->isChecked()));
    // The current item may be gone after the reload, so its name is cleared.
    spStatus->clear();
}

void TfrmOpenGenus::SortBy(int column) {
    model->sortBy(column);
}

QAbstractItemView* TfrmOpenGenus::CurrentView() const {
    return viewStyle == Details ? static_cast<QAbstractItemView*>(lvDetails) : static_cast<QAbstractItemView*>(lvIcons);
}

void TfrmOpenGenus::setViewStyle(ViewStyle style) {
    viewStyle = style;
    QAction* actions[] = {LargeIcons1, SmallIcons1, List1, Details1};
    // Checks the matching action so menu and toolbar follow a style set from the settings; the
    // exclusive group unchecks the rest.
    actions[style]->setChecked(true);
    switch (style) {
    case LargeIcons:
        lvIcons->setViewMode(QListView::IconMode);
        lvIcons->setIconSize(QSize(32, 32));
        lvIcons->setGridSize(QSize(96, 64));
        lvIcons->setFlow(QListView::LeftToRight);
        lvIcons->setWrapping(true);
        lvIcons->setWordWrap(true);
        break;
    case SmallIcons:
        lvIcons->setViewMode(QListView::IconMode);
        lvIcons->setIconSize(QSize(16, 16));
        // An empty size returns the grid to automatic, undoing the 96x64 grid of large icons.
        lvIcons->setGridSize(QSize());
        lvIcons->setFlow(QListView::LeftToRight);
        lvIcons->setWrapping(true);
        lvIcons->setWordWrap(false);
        break;
    case List:
        lvIcons->setViewMode(QListView::ListMode);
        lvIcons->setIconSize(QSize(16, 16));
        lvIcons->setGridSize(QSize());
        lvIcons->setFlow(QListView::TopToBottom);
        lvIcons->setWrapping(true);
        lvIcons->setWordWrap(false);
        break;
    case Details:
        break;
    }
    lvGenus->setCurrentWidget(CurrentView());
}

void TfrmOpenGenus::columnClicked(int column) {
    model->sortBy(column);
    // Stored at once rather than on destruction; the constructor reads it back after Fill.
    SortColumn.write(IniFile::forBasePath(IniBasePath), column);
}

void TfrmOpenGenus::choose(const QModelIndex& index) {
    // An invalid index (a click on empty space, or Enter with no current item) gives -1, and the
    // dialog is still accepted.
    chosenCode = index.isValid() ? model->row(index.row()).code : -1;
    accept();
}

void TfrmOpenGenus::currentChanged(const QModelIndex& current) {
    spStatus->setText(current.isValid() ? model->row(current.row()).name : QString());
}

bool TfrmOpenGenus::eventFilter(QObject* watched, QEvent* event) {
    // Only the view on show acts; events on the hidden one get the default handling.
    QAbstractItemView* view = CurrentView();
    if (event->type() == QEvent::MouseButtonDblClick && watched == view->viewport()) {
        // A double click on an item chooses it; on empty space it closes with no item chosen.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // position() is relative to the viewport, the space indexAt expects.
        choose(view->indexAt(mouse->position().toPoint()));
        return true;
    }
    if (event->type() == QEvent::KeyRelease && watched == view) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // The current index may be invalid when nothing has been made current, which gives -1.
            choose(view->currentIndex());
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress && watched == view) {
        // Enter acts on its release; its press must not reach the dialog's default button.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}
