/*
 * Builds the shared two-half list page. The left half browses a catalog: view radio buttons, a
 * combo of categories or sources, and the available list filled by SQL. The right half is an
 * in-memory MemTable of the character's entries, shown in a ListPageGrid through ListPageModel,
 * with an optional frozen first column. buildPage must run first and finishCreation after it,
 * because finishCreation restores the header layout and the order and ends LoadingRows. Rows
 * posted by the grid are queued by Code in afterPost and handed to rowPosted once the grid's
 * commit has returned. postPendingEdit forces that work before any action that reads or rebuilds
 * the table.
 */
#include "pages/TfrmListPage.h"

#include "datastore/TDM1.h"
#include "datastore/platform/AppPaths.h"
#include "datastore/platform/IniKey.h"
#include "datastore/platform/Services.h"
#include "datastore/sql/Database.h"
#include "datastore/sql/MemTable.h"
#include "datastore/sql/TableCursor.h"
#include "datastore/ui/GridLayoutFlag.h"
#include "model/MemoLines.h"
#include "model/TPC.h"
#include "pages/AvailableItemsList.h"
#include "pages/ListPageDelegate.h"
#include "pages/ListPageGrid.h"
#include "pages/ListPageModel.h"
#include "pages/ListPageRules.h"
#include "pages/QuickPickChooser.h"
#include "pages/TfrmBuyItems.h"
#include "pages/TfrmEnhLimitEditor.h"
#include "shell/ColorScheme.h"
#include "shell/TfrmMain.h"
#include "shell/TfrmViewText.h"
#include "shell/ToolbarButtons.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSplitter>
#include <QSqlQuery>
#include <QStyle>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <stdexcept>

namespace {

// The grid's column layout (its header's state, Base64) in the grid's section, and the page's order under the page's
// name in "Sort".
const IniKey<QString> KeyLayout{QString(), QStringLiteral("Layout")};
const IniKey<QString> SortOfPage{QStringLiteral("Sort"), QString()};
// The field of the user's own order. Together with the design's name field it is one of the only
// two orders TitleClick accepts.
const QString CustomSortField = QStringLiteral("CustomSortValue");

// The page toolbar's heights and the widths of its buttons, with and without captions.
constexpr int labelledRowHeight = 40;
constexpr int plainRowHeight = 25;
constexpr int labelledButtonHeight = 39;
constexpr int plainButtonSize = 25;
constexpr int labelledButtonWidth = 36;
// The left half's share of the page at first.
constexpr int availableWidth = 224;

} // namespace

TfrmListPage::TfrmListPage(TfrmMain& mainWindow, int tab, QWidget* parent)
    : CharacterPage(parent), main(mainWindow), pc(mainWindow.PC()), dm(mainWindow.DataModule()), tabIndex(tab) {
    // Dialogs run through runModal so that the modal run can be replaced. By default it is exec().
    runModal = [](QDialog& dialog) { return dialog.exec(); };
}

TfrmListPage::~TfrmListPage() {
    // The application-wide focus signal is cut first, so it cannot reach this page while its grids
    // are being deleted.
    disconnect(focusConnection);
    // The layout is saved while the grid and the table still exist, because saveLayout reads both.
    saveLayout();
    // The views are deleted before the model they show, and the model before the table it wraps.
    delete dbgFrozenColumn;
    delete dbgCurrentItems;
    delete dsInMemItems;
    delete tblInMemItems;
}

void TfrmListPage::addEnhLimitsColumn(Design& d) {
    d.calcFields = {QStringLiteral("EnhLimSTR")};
    // The calculated column shows the row's EnhancementsLimitations memo as
    // ListPageRules::EnhLimSTR renders it, worked out again from the row.
    d.calculate = [](const RecordSet& row, QVariantHash& values) {
        values.insert(QStringLiteral("EnhLimSTR"),
                      ListPageRules::EnhLimSTR(row.asString(QStringLiteral("EnhancementsLimitations"))));
    };
}

void TfrmListPage::addCostAndEnhLimitEditors() {
    // The cast holds because buildRightHalf sets a ListPageDelegate on the grid, so this must run
    // after buildPage.
    auto* delegate = static_cast<ListPageDelegate*>(dbgCurrentItems->itemDelegate());
    delegate->addNullableNumberField(QStringLiteral("CustomCost"));
    // The dialog field opens the editor and returns the calculated text, which the cell then
    // shows. After Cancel the memo, and so the text, is unchanged.
    delegate->addDialogField(QStringLiteral("EnhLimSTR"), QStringLiteral("cbodlgEnhLimits"), [this](const QModelIndex&) {
        EditEnhLimits();
        return tblInMemItems->asString(QStringLiteral("EnhLimSTR"));
    });
}

QToolButton* TfrmListPage::addQuickPickButton(const QString& quickPickHint) {
    auto* quickPick = addToolButton(QStringLiteral("sbQuickPick"), quickPickHint, QStringLiteral("Buy Many"),
                                    QStyle::SP_FileDialogListView);
    // The button is disabled when no quick-pick chooser is available. Here it is set only once, at
    // creation.
    quickPick->setEnabled(QuickPickChooser::available());
    connect(quickPick, &QToolButton::clicked, this, [this] { QuickPick(); });
    return quickPick;
}

std::optional<QList<int>> TfrmListPage::runQuickPick(QuickPickChooser::Catalog catalog,
                                                     const QList<QuickPickChooser::Category>& categories,
                                                     int techLevel) {
    const QuickPickChooser::Runner& run = QuickPickChooser::runner();
    // Without a runner there is no chooser, and the nullopt result lets callers tell this apart
    // from an empty choice.
    if (!run)
        return std::nullopt;
    // Pending grid edits reach the character before the chooser is shown.
    postPendingEdit();
    QuickPickChooser::Request request;
    request.catalog = catalog;
    request.categories = categories;
    // Each category starts checked or unchecked as the AutoQPSelect preference says, whatever the
    // caller passed.
    for (QuickPickChooser::Category& category : request.categories)
        category.checked = main.Preferences().AutoQPSelect;
    request.techLevel = techLevel;
    return run(*this, request);
}

std::optional<QList<int>> TfrmListPage::chooseFromTree(CategoryTreeModel& tree, TfrmBuyItems*& form) {
    postPendingEdit();
    // The dialog is made once for each caller-held pointer, parented to this page, and then
    // reused. Reset clears the checks left by the previous run.
    if (!form)
        form = new TfrmBuyItems(tree, this);
    form->Reset();
    if (runModal(*form) != QDialog::Accepted)
        return std::nullopt;
    return form->CheckedCodes();
}

void TfrmListPage::addBuyManyButtons(const QString& quickPickHint, QToolButton*& quickPick, QToolButton*& byCategory) {
    quickPick = addQuickPickButton(quickPickHint);
    byCategory = addToolButton(QStringLiteral("tbBuyManyByCategory"), QStringLiteral("Buy Many (by Categories) (F10)"),
                               QStringLiteral("By Cat."), QStyle::SP_FileDialogDetailedView);
    connect(byCategory, &QToolButton::clicked, this, [this] { BuyByCategory(); });
}

void TfrmListPage::buildPage(const Design& pageDesign) {
    design = pageDesign;
    setObjectName(design.formName);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    layout->addWidget(splitter);

    auto* left = new QWidget(splitter);
    left->setObjectName(QStringLiteral("pnlAvailable"));
    auto* right = new QWidget(splitter);
    right->setObjectName(QStringLiteral("pnlCurrentItems"));
    splitter->addWidget(left);
    splitter->addWidget(right);
    // The stretch factors share any extra width about 1:2, and the first sizes give the same
    // split: 224 and 448 pixels.
    splitter->setStretchFactor(0, 33);
    splitter->setStretchFactor(1, 67);
    splitter->setSizes({availableWidth, availableWidth * 2});

    // The table, with its hooks, before anything shows it.
    LoadingRows = true;
    tblInMemItems = new MemTable(design.fields);
    // A new record carries Row -1 until LoadRowFromPC gives it an entry index, and afterPost
    // ignores such rows.
    tblInMemItems->onNewRecord = [](RecordSet& table) { table.setValue(QStringLiteral("Row"), -1); };
    tblInMemItems->beforePost = [this](RecordSet&) { beforePost(); };
    tblInMemItems->afterPost = [this](RecordSet&) { afterPost(); };
    if (!design.calcFields.isEmpty())
        tblInMemItems->setCalcFields(design.calcFields, design.calculate);

    buildLeftHalf(left);
    buildRightHalf(right);
}

void TfrmListPage::buildLeftHalf(QWidget* parent) {
    auto* layout = new QVBoxLayout(parent);
    layout->setContentsMargins(2, 2, 2, 2);
    if (!design.availableLabel.isEmpty()) {
        lblAvailItems = new QLabel(design.availableLabel, parent);
        lblAvailItems->setObjectName(QStringLiteral("lblAvailItems"));
        layout->addWidget(lblAvailItems);
    }

    radgrpView = new QGroupBox(QStringLiteral(" View "), parent);
    radgrpView->setObjectName(QStringLiteral("radgrpView"));
    auto* views = new QHBoxLayout(radgrpView);
    auto* group = new QButtonGroup(radgrpView);
    rbAlphabetical = new QRadioButton(QStringLiteral("Alphabetical"), radgrpView);
    rbByCategory = new QRadioButton(QStringLiteral("By Category"), radgrpView);
    rbBySource = new QRadioButton(QStringLiteral("By Source"), radgrpView);
    rbAlphabetical->setObjectName(QStringLiteral("rbAlphabetical"));
    rbByCategory->setObjectName(QStringLiteral("rbByCategory"));
    rbBySource->setObjectName(QStringLiteral("rbBySource"));
    // The button ids are the view constants, so the group and viewIndex agree on which view is
    // which.
    group->addButton(rbAlphabetical, Alphabetical);
    group->addButton(rbByCategory, ByCategory);
    group->addButton(rbBySource, BySource);
    for (QRadioButton* button : {rbAlphabetical, rbByCategory, rbBySource})
        views->addWidget(button);
    rbByCategory->setChecked(true);
    // A change of view refills the combo without keeping a code, so the first category or source
    // is chosen.
    connect(group, &QButtonGroup::idClicked, this, [this] { FillViewDetailCombo(); });
    layout->addWidget(radgrpView);

    cboViewDetail = new QComboBox(parent);
    cboViewDetail->setObjectName(QStringLiteral("cboViewDetail"));
    // activated fires only on the user's choice, not when FillViewDetailCombo sets the index; that
    // method calls cboViewDetailChange itself.
    connect(cboViewDetail, &QComboBox::activated, this, [this] { cboViewDetailChange(); });
    layout->addWidget(cboViewDetail);

    lbAvailData = new AvailableItemsList(parent);
    lbAvailData->setObjectName(QStringLiteral("lbAvailData"));
    // A buy request from the list runs the same Buy as the toolbar button.
    lbAvailData->buy = [this] { Buy(); };
    // The colours are read from the current scheme at each call, so a new scheme shows without
    // wiring anything again.
    lbAvailData->colors = [](AvailableItemsList::LineColor role) {
        using R = AvailableItemsList::LineColor;
        const ColorScheme& scheme = ColorScheme::current();
        switch (role) {
        case R::NormalText:
            return scheme.qColor(ColorScheme::AvailableItemsNormalText);
        case R::ShadedBackground:
            return scheme.qColor(ColorScheme::AvailableItemsShadedBackground);
        case R::NormalExtraInfo1:
            return scheme.qColor(ColorScheme::AvailableItemsNormalExtraInfo1);
        case R::BrightExtraInfo1:
            return scheme.qColor(ColorScheme::AvailableItemsBrightExtraInfo1);
        case R::NormalExtraInfo2:
            return scheme.qColor(ColorScheme::AvailableItemsNormalExtraInfo2);
        case R::BrightExtraInfo2:
            return scheme.qColor(ColorScheme::AvailableItemsBrightExtraInfo2);
        }
        // Fallback for a role outside the switch.
        return scheme.qColor(ColorScheme::AvailableItemsNormalText);
    };
    layout->addWidget(lbAvailData, 1);

    auto* buttons = new QHBoxLayout;
    btnViewDataDetails = new QPushButton(QStringLiteral("View Details"), parent);
    btnViewDataDetails->setObjectName(QStringLiteral("btnViewDataDetails"));
    btnRefreshData = new QPushButton(QStringLiteral("&Refresh"), parent);
    btnRefreshData->setObjectName(QStringLiteral("btnRefreshData"));
    connect(btnViewDataDetails, &QPushButton::clicked, this, [this] { btnViewDataDetailsClick(); });
    // Refresh reloads the available list for the combo's current choice without reading the
    // combo's items again.
    connect(btnRefreshData, &QPushButton::clicked, this, [this] { cboViewDetailChange(); });
    buttons->addWidget(btnViewDataDetails);
    buttons->addWidget(btnRefreshData);
    layout->addLayout(buttons);
}

void TfrmListPage::buildRightHalf(QWidget* parent) {
    auto* layout = new QVBoxLayout(parent);
    layout->setContentsMargins(2, 2, 2, 2);
    lblCurrentItems = new QLabel(design.currentLabel, parent);
    lblCurrentItems->setObjectName(QStringLiteral("lblCurrentItems"));
    layout->addWidget(lblCurrentItems);

    pnlToolbar = new QFrame(parent);
    pnlToolbar->setObjectName(QStringLiteral("pnlToolbar"));
    auto* tools = new QHBoxLayout(pnlToolbar);
    tools->setContentsMargins(0, 0, 0, 0);
    tools->setSpacing(1);
    // A trailing stretch. Every tool widget is inserted just before it (at count() - 1), so the
    // widgets keep their insertion order on the left.
    tools->addStretch();
    layout->addWidget(pnlToolbar);
    sbAdd = addToolButton(QStringLiteral("sbAdd"), design.buyHint, QStringLiteral("Buy"), QStyle::SP_DialogApplyButton);
    sbAddCopy = addToolButton(QStringLiteral("sbAddCopy"), QStringLiteral("Add Copy (Ctrl+Ins)"), QStringLiteral("Copy"),
                              QStyle::SP_FileDialogNewFolder);
    sbDelete = addToolButton(QStringLiteral("sbDelete"), QStringLiteral("Remove (Ctrl+Del)"), QStringLiteral("Remove"),
                             QStyle::SP_TrashIcon);
    connect(sbAdd, &QToolButton::clicked, this, [this] { Buy(); });
    connect(sbAddCopy, &QToolButton::clicked, this, [this] { AddCopy(); });
    connect(sbDelete, &QToolButton::clicked, this, [this] { Remove(); });
    addToolbarSpacer();

    auto* grids = new QHBoxLayout;
    grids->setSpacing(0);
    // The model's columns are the design's fields in design order, collected by a lambda that runs
    // at once.
    dsInMemItems = new ListPageModel(*tblInMemItems, [this] {
        QStringList names;
        for (const Column& column : design.columns)
            names << column.field;
        return names;
    }());
    for (const Column& column : design.columns)
        dsInMemItems->setHeaderTitle(column.field, column.title);
    dsInMemItems->setReadOnlyColumns(design.readOnlyFields);
    dsInMemItems->setDialogColumns(design.dialogFields);
    dsInMemItems->setColorSource([](ListPageModel::CellColor role) {
        using R = ListPageModel::CellColor;
        const ColorScheme& scheme = ColorScheme::current();
        switch (role) {
        case R::NormalText:
            return scheme.qColor(ColorScheme::CurrentItemsNormalText);
        case R::NormalBackground:
            return scheme.qColor(ColorScheme::CurrentItemsNormalBackground);
        case R::ShadedBackground:
            return scheme.qColor(ColorScheme::CurrentItemsShadedBackground);
        case R::ReadOnlyText:
            return scheme.qColor(ColorScheme::CurrentItemsReadOnlyText);
        case R::ReadOnlyBackground:
            return scheme.qColor(ColorScheme::CurrentItemsReadOnlyBackground);
        }
        return scheme.qColor(ColorScheme::CurrentItemsNormalText);
    });

    dbgCurrentItems = new ListPageGrid(parent);
    dbgCurrentItems->setObjectName(QStringLiteral("dbgCurrentItems"));
    // The titles are measured when the grid is laid out; with the title row hidden, taking the model does not
    // measure them as well.
    dbgCurrentItems->horizontalHeader()->hide();
    dbgCurrentItems->setModel(dsInMemItems);
    dbgCurrentItems->horizontalHeader()->show();
    dbgCurrentItems->setSelectionBehavior(QAbstractItemView::SelectItems);
    dbgCurrentItems->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgCurrentItems->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                     QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    dbgCurrentItems->setTabKeyNavigation(true);
    dbgCurrentItems->setSortingEnabled(false);
    dbgCurrentItems->horizontalHeader()->setSectionsClickable(true);
    dbgCurrentItems->horizontalHeader()->setSectionsMovable(true);
    dbgCurrentItems->horizontalHeader()->setHighlightSections(false);
    dbgCurrentItems->verticalHeader()->setDefaultSectionSize(dbgCurrentItems->fontMetrics().height() + 6);
    // Each column as wide as its characters, and at least as wide as its (bold) title.
    const int charWidth = dbgCurrentItems->fontMetrics().averageCharWidth();
    QFont titleFont = dbgCurrentItems->horizontalHeader()->font();
    titleFont.setBold(true);
    const QFontMetrics titleMetrics(titleFont);
    {
        // Told of each new width, the grid would lay itself out again at the next chance; it is laid out anyway when
        // it is first shown.
        const QSignalBlocker quiet(dbgCurrentItems->horizontalHeader());
        for (int i = 0; i < design.columns.size(); ++i)
            dbgCurrentItems->setColumnWidth(i, std::max(design.columns[i].width * charWidth + 8,
                                                        titleMetrics.horizontalAdvance(design.columns[i].title) + 16));
    }
    auto* delegate = new ListPageDelegate(dbgCurrentItems);
    dbgCurrentItems->setItemDelegate(delegate);
    // A title click asks for an order by that column's field, and TitleClick ignores every field
    // but the name and the custom sort.
    connect(dbgCurrentItems->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { TitleClick(dsInMemItems->fieldName(section)); });
    // currentColumn keeps the last valid column, so showTableRow can go back to it after the index
    // has been cleared.
    connect(dbgCurrentItems->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                if (current.isValid())
                    currentColumn = current.column();
                // Only a change of row is passed on; moving between the columns of one row does
                // not touch the table's position.
                if (current.row() != previous.row())
                    currentRowChanged(current.row(), previous.row());
            });
    // A drop is accepted only when the list can read a catalog code from its data.
    dbgCurrentItems->acceptsDrop = [this](const QMimeData* data) {
        int code = 0;
        return lbAvailData->codeOfDrag(data, code);
    };
    dbgCurrentItems->dropped = [this](const QMimeData* data) {
        int code = 0;
        // Errors from buying are shown instead of leaving the drop handler.
        if (lbAvailData->codeOfDrag(data, code))
            Services::runShowingErrors<std::exception>([&] { BuyCatalogItem(code); });
    };

    // The frozen first column: a second view of the same rows left of the grid, scrolled with it. It stays hidden
    // until the first column is first frozen, and only then joins the grid's model (see wireFrozenColumn).
    dbgFrozenColumn = new ListPageGrid(parent);
    dbgFrozenColumn->setObjectName(QStringLiteral("dbgFrozenColumn"));
    dbgFrozenColumn->hide();

    grids->addWidget(dbgFrozenColumn);
    grids->addWidget(dbgCurrentItems, 1);
    layout->addLayout(grids, 1);

    // Watches focus changes across the whole application. Moving from either grid, or an editor
    // inside one, to anywhere outside both ends the row's edit through gridFocusLeft; moving
    // between the two grids does not.
    focusConnection = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        const auto inGrid = [this](QWidget* widget) {
            return widget && (dbgCurrentItems->isAncestorOf(widget) || widget == dbgCurrentItems ||
                              dbgFrozenColumn->isAncestorOf(widget) || widget == dbgFrozenColumn);
        };
        if (inGrid(old) && !inGrid(now))
            gridFocusLeft();
    });
}

void TfrmListPage::finishCreation() {
    chkFreezeFirstCol = new QCheckBox(QStringLiteral("Freeze First Column"), pnlToolbar);
    chkFreezeFirstCol->setObjectName(QStringLiteral("chkFreezeFirstCol"));
    connect(chkFreezeFirstCol, &QCheckBox::toggled, this, [this] { chkFreezeFirstColClick(); });
    // Inserted before the trailing stretch, and so after every tool widget added so far.
    static_cast<QHBoxLayout*>(pnlToolbar->layout())->insertWidget(pnlToolbar->layout()->count() - 1,
                                                                   chkFreezeFirstCol);

    const IniFile ini = IniFile::forBasePath(IniBasePath);
    // The header state is restored only when the layout was marked saved. An empty stored value
    // keeps the widths set in buildRightHalf.
    if (IsGridLayoutSaved(IniBasePath, this)) {
        const QByteArray state =
            QByteArray::fromBase64(KeyLayout.in(design.gridSection).read(ini).toLatin1());
        if (!state.isEmpty())
            dbgCurrentItems->horizontalHeader()->restoreState(state);
    }

    ColorScheme::current().ApplyColorScheme(*this);
    // Fills the combo and the available list once the colours are in place.
    FillViewDetailCombo();

    // Only the name column and "Sort" can order the table; any other stored value gives the name order.
    QString sort = SortOfPage.named(design.formName).read(ini, design.nameField);
    // Example: a stored "customsortvalue" becomes CustomSortField, and a stored "Cost" falls back
    // to the name field.
    if (sort.compare(CustomSortField, Qt::CaseInsensitive) == 0)
        sort = CustomSortField;
    else
        sort = design.nameField;
    tblInMemItems->setIndexFieldNames(sort);
    // TitleClick runs while LoadingRows is still true, so setting the order here does not mark the
    // character modified.
    TitleClick(sort);
    // Construction is over: from here on, posts and row changes act on the character.
    LoadingRows = false;
}

void TfrmListPage::saveLayout() {
    // Without a grid, buildRightHalf never ran and there is nothing to save.
    if (!dbgCurrentItems)
        return;
    // The first column is shown again so that the stored layout does not hide it.
    if (chkFreezeFirstCol && chkFreezeFirstCol->isChecked()) {
        dbgCurrentItems->setColumnHidden(0, false);
        dbgCurrentItems->setColumnWidth(0, dbgFrozenColumn->columnWidth(0));
    }
    IniFile ini = IniFile::forBasePath(IniBasePath);
    {
        // All three writes fall within one IniFileUpdate, which ends at the closing brace.
        IniFileUpdate once(ini);
        KeyLayout.in(design.gridSection)
            .write(ini, QString::fromLatin1(dbgCurrentItems->horizontalHeader()->saveState().toBase64()));
        // The current order field is stored, and finishCreation reads it back next time.
        SortOfPage.named(design.formName).write(ini, tblInMemItems->indexFieldNames());
        MarkGridLayoutSaved(IniBasePath, this);
    }
}

QToolButton* TfrmListPage::addToolButton(const QString& name, const QString& hint, const QString& caption, int icon) {
    auto* button = new QToolButton(pnlToolbar);
    button->setObjectName(name);
    button->setToolTip(hint);
    // The int is turned back into a QStyle::StandardPixmap, so callers pass QStyle values.
    button->setIcon(style()->standardIcon(QStyle::StandardPixmap(icon)));
    button->setAutoRaise(true);
    // NoFocus means a click does not take the focus from the grid or its open editor.
    button->setFocusPolicy(Qt::NoFocus);
    auto* layout = static_cast<QHBoxLayout*>(pnlToolbar->layout());
    layout->insertWidget(layout->count() - 1, button);
    toolButtons << button;
    captions.insert(button, caption);
    // "Buy Many" buttons get a minimum width of 42 when captions show.
    if (caption == QStringLiteral("Buy Many"))
        buttonWidths.insert(button, 42);
    return button;
}

void TfrmListPage::addToolbarWidget(QWidget* widget) {
    auto* layout = static_cast<QHBoxLayout*>(pnlToolbar->layout());
    layout->insertWidget(layout->count() - 1, widget);
}

void TfrmListPage::addToolbarSpacer() {
    auto* spacer = new QFrame(pnlToolbar);
    // The spacers are named spacer1, spacer2 and so on, in order of creation.
    spacer->setObjectName(QStringLiteral("spacer%1").arg(spacers.size() + 1));
    spacer->setFixedWidth(8);
    auto* layout = static_cast<QHBoxLayout*>(pnlToolbar->layout());
    layout->insertWidget(layout->count() - 1, spacer);
    spacers << spacer;
}

void TfrmListPage::ApplyToolbarStyle(bool showLabels, bool flat) {
    for (QToolButton* button : toolButtons) {
        button->setText(showLabels ? captions.value(button) : QString());
        button->setToolButtonStyle(showLabels ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
        button->setAutoRaise(flat);
    }
    // The design sizes are the least; every caption shows whole, however wide the font makes it.
    const int height = FitToolbarButtons(toolButtons, showLabels,
                                         showLabels ? QSize(labelledButtonWidth, labelledButtonHeight)
                                                    : QSize(plainButtonSize, plainButtonSize));
    for (QToolButton* button : toolButtons)
        if (showLabels && buttonWidths.contains(button))
            button->setMinimumWidth(std::max(button->minimumWidth(), buttonWidths.value(button)));
    for (QFrame* spacer : spacers) {
        spacer->setFixedHeight(height);
        spacer->setFrameShape(flat ? QFrame::VLine : QFrame::NoFrame);
        spacer->setFrameShadow(QFrame::Sunken);
    }
    // Example: with captions and a fitted height of 39 the panel is max(40, 40) = 40; without
    // captions and 25 it is max(25, 26) = 26.
    pnlToolbar->setFixedHeight(std::max(showLabels ? labelledRowHeight : plainRowHeight, height + 1));
}

bool TfrmListPage::isShownTab() const {
    // False while the main window has no tab control.
    return main.TabControl1 && main.TabControl1->currentIndex() == tabIndex;
}

// When neither Alphabetical nor By Source is checked, By Category is taken.
int TfrmListPage::viewIndex() const {
    if (rbAlphabetical->isChecked())
        return Alphabetical;
    return rbBySource->isChecked() ? BySource : ByCategory;
}

// ---- Available list

void TfrmListPage::CatalogsChanged() {
    // The chosen category or source is kept across a catalog change when it is still listed.
    FillViewDetailCombo(cboViewDetail->currentData());
}

void TfrmListPage::FillViewDetailCombo() {
    FillViewDetailCombo(QVariant());
}

void TfrmListPage::FillViewDetailCombo(const QVariant& chosenCode) {
    cboViewDetail->clear();
    const int view = viewIndex();
    // The list is told the view before any lines arrive.
    lbAvailData->viewIndex = view;
    if (view == Alphabetical) {
        cboViewDetail->hide();
        // Alphabetical needs no combo; the list is filled from the whole catalog.
        cboViewDetailChange();
        return;
    }
    cboViewDetail->show();
    // After a failed start there is no catalog to list (the window closes at once).
    if (dm.DatabaseOpenFailed)
        return FillAvailableList();
    Services::runShowingErrors<std::exception>([&] {
        QSqlQuery rows = dm.dbQIRO().select(
            (view == ByCategory ? categoryNamesSql() : QStringLiteral("SELECT Code, Name FROM sources")) +
            QStringLiteral(" ORDER BY 1"));
        QList<QPair<QString, int>> items;
        while (rows.next())
            items.append({rows.value(1).toString(), rows.value(0).toInt()});
        // Case-insensitive by name; stable, so equal names keep their code order.
        std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
            return a.first.compare(b.first, Qt::CaseInsensitive) < 0;
        });
        for (const auto& item : items)
            cboViewDetail->addItem(item.first, item.second);
    });
    if (cboViewDetail->count() > 0)
        cboViewDetail->setCurrentIndex(std::max(0, chosenCode.isValid() ? cboViewDetail->findData(chosenCode) : 0));
    // Runs even when the combo is empty. FillAvailableList then finds no current index and lists
    // nothing.
    cboViewDetailChange();
}

QString TfrmListPage::categoryNamesSql() const {
    // A design may give its own category query; otherwise code and name come from its category
    // table.
    return design.catalog.categoryNames.isEmpty()
               ? QStringLiteral("SELECT Code, Name FROM ") + design.catalog.categoryTable
               : design.catalog.categoryNames;
}

void TfrmListPage::cboViewDetailChange() {
    FillAvailableList();
}

void TfrmListPage::FillAvailableList() {
    const int view = viewIndex();
    lbAvailData->viewIndex = view;
    QList<AvailableItemsList::Line> lines;
    Services::runShowingErrors<std::exception>([&] {
        if (dm.DatabaseOpenFailed)
            return;
        const Catalog& catalog = design.catalog;
        // The columns are 0 code, 1 name, 2 category and 3 detail, and the loop below reads them
        // by these positions.
        const QString select = QStringLiteral("SELECT Code, Name, ") + catalog.categoryField + QStringLiteral(", ") +
                               catalog.detailField + QStringLiteral(" FROM ") + catalog.table;
        QSqlQuery rows;
        if (view == Alphabetical) {
            rows = dm.dbQIRO().select(select);
        } else {
            // A view without categories or sources shows nothing.
            if (cboViewDetail->currentIndex() < 0)
                return;
            const int code = cboViewDetail->currentData().toInt();
            if (view == ByCategory)
                rows = dm.dbQIRO().select(select + QStringLiteral(" WHERE ") + catalog.categoryField +
                                              QStringLiteral(" = ?"),
                                          {code});
            else
                rows = dm.dbQIRO().select(select + QStringLiteral(" WHERE Code IN (SELECT ") +
                                              catalog.sourceLinkField + QStringLiteral(" FROM ") +
                                              catalog.sourceLinkTable + QStringLiteral(" WHERE SourceCode = ?)"),
                                          {code});
        }
        QHash<int, QString> categories;
        // Outside By Category each line shows its category's name, so all the names are read once
        // into a hash.
        if (view != ByCategory) {
            QSqlQuery names = dm.dbQIRO().select(categoryNamesSql());
            while (names.next())
                categories.insert(names.value(0).toInt(), names.value(1).toString());
        }
        while (rows.next()) {
            QString line = rows.value(1).toString() + QLatin1Char('\t') +
                           (design.availableDetail ? design.availableDetail(rows) : rows.value(3).toString());
            if (view != ByCategory) {
                const auto category = categories.constFind(rows.value(2).toInt());
                line += QLatin1Char('\t') + (category == categories.cend()
                                                 ? QStringLiteral(" ")
                                                 : QStringLiteral("(") + category->toUpper() + QStringLiteral(")"));
            }
            lines.append({line, rows.value(0).toInt()});
        }
    });
    // Set even after an error or an early return, so a failed query leaves the list empty.
    lbAvailData->setLines(lines);
}

void TfrmListPage::btnViewDataDetailsClick() {
    int code = 0;
    if (lbAvailData->selectedCode(code))
        showSpecifications(catalogInfoLines(code));
}

void TfrmListPage::showSpecifications(const QStringList& lines) {
    TfrmViewText viewer(this);
    // The viewer's saved state is kept under the design's section.
    viewer.RestoreStateAs(design.specsSection);
    viewer.setWindowTitle(QStringLiteral("Specifications"));
    viewer.setLines(lines);
    viewer.moveCaretToStart();
    runModal(viewer);
}

void TfrmListPage::AddCopy() {
    postPendingEdit();
    // Nothing is copied without a current entry.
    if (ListCount() == 0 || CurrentRow() < 0)
        return;
    // recNo is 1-based. The same position is tried again after the refresh, which reloads or
    // rebuilds the rows, but only while it is still within the table.
    const int remembered = tblInMemItems->recNo();
    copyCurrentRow();
    pc.SetModified(true);
    // RefreshPage(true) recalculates the costs and then reloads the table.
    RefreshPage(true);
    if (remembered <= tblInMemItems->recordCount())
        tblInMemItems->setRecNo(remembered);
    showTableRow();
}

void TfrmListPage::Remove() {
    postPendingEdit();
    const int index = CurrentRow();
    if (ListCount() == 0 || index < 0)
        return;
    // The index is the entry's position in the character's list (Row), not the grid row, because
    // the grid may be in another order.
    deleteEntry(index);
    pc.SetModified(true);
    RefreshPage(true);
}

void TfrmListPage::ViewSpecifications() {
    postPendingEdit();
    const int index = CurrentRow();
    if (ListCount() == 0 || index < 0)
        return;
    showSpecifications(entryInfoLines(index));
}

void TfrmListPage::Buy() {
    int code = 0;
    if (lbAvailData->selectedCode(code))
        Services::runShowingErrors<std::exception>([&] { BuyCatalogItem(code); });
}

// ---- Loading the table

void TfrmListPage::RefreshPage(bool recalculate) {
    // An edit still open in the grid is handed over first; a refresh started by that very work does not wait for it.
    if (!runningPosts)
        postPendingEdit();
    Services::runShowingErrors<std::exception>([&] {
        if (recalculate)
            this->recalculate();
    });
    // The reload runs even when the recalculation reported an error.
    LoadPCToInMem();
}

void TfrmListPage::LoadPCToInMem() {
    {
        const QScopedValueRollback loading(LoadingRows, true);
        if (tableShowsList()) {
            // Every row already stands for its entry: each is loaded again in place, so the grid keeps its rows.
            // A row whose new name or sort value moves it is passed over where it lands (its entry is marked done).
            const int rowField = tblInMemItems->fieldIndex(QStringLiteral("Row"));
            // done is indexed by entry index. tableShowsList has just shown that every Row is a
            // distinct index below the record count, so every index is in range.
            std::vector<bool> done(size_t(tblInMemItems->recordCount()), false);
            Services::runShowingErrors<std::exception>([&] {
                for (int row = 0; row < tblInMemItems->recordCount(); ++row) {
                    const int index = tblInMemItems->valueAt(row, rowField).toInt();
                    // A walk started again from the top meets entries already loaded, and this
                    // check loads each only once.
                    if (done[size_t(index)])
                        continue;
                    done[size_t(index)] = true;
                    tblInMemItems->setRecNo(row + 1);
                    tblInMemItems->edit();
                    LoadRowFromPC(index);
                    if (tblInMemItems->recNo() != row + 1)
                        row = -1; // the order changed: walk again from the top
                }
            });
        } else {
            // The grid takes the rebuilt rows at once.
            dsInMemItems->beginBulkChange();
            tblInMemItems->emptyTable();
            Services::runShowingErrors<std::exception>([&] {
                for (int i = 0; i < ListCount(); ++i)
                    AppendPCRow(i);
            });
            dsInMemItems->endBulkChange();
        }
        // The table ends on its first record, and showTableRow moves the grid there.
        tblInMemItems->first();
    }
    showTableRow();
}

bool TfrmListPage::tableShowsList() const {
    const int count = ListCount();
    // A record in edit, a count that differs from the list, or an empty list means a full rebuild.
    if (tblInMemItems->isEditing() || tblInMemItems->recordCount() != count || count == 0)
        return false;
    const int rowField = tblInMemItems->fieldIndex(QStringLiteral("Row"));
    std::vector<bool> seen(size_t(count), false);
    for (int row = 0; row < count; ++row) {
        const int index = tblInMemItems->valueAt(row, rowField).toInt();
        // An out-of-range or repeated Row, or a row for which rowShowsEntry is false, also means a
        // full rebuild.
        if (index < 0 || index >= count || seen[size_t(index)] || !rowShowsEntry(row, index))
            return false;
        seen[size_t(index)] = true;
    }
    return true;
}

void TfrmListPage::AppendPCRow(int index) {
    tblInMemItems->append();
    LoadRowFromPC(index);
}

void TfrmListPage::LoadRowFromPC(int index) {
    // The flag stays raised across the post, so afterPost ignores this load.
    const QScopedValueRollback loading(LoadingRows, true);
    if (!tblInMemItems->isEditing())
        tblInMemItems->edit();
    loadRowFields(index);
    tblInMemItems->setValue(QStringLiteral("Row"), index);
    tblInMemItems->post();
}

bool TfrmListPage::locateRow(int index) {
    // findRow gives a 0-based row, while recNo is 1-based.
    const int row = tblInMemItems->findRow({QStringLiteral("Row")}, {index});
    if (row < 0)
        return false;
    tblInMemItems->setRecNo(row + 1);
    return true;
}

bool TfrmListPage::GoToRow(int index) {
    postPendingEdit();
    if (!locateRow(index))
        return false;
    showTableRow();
    return true;
}

void TfrmListPage::showTableRow() {
    {
        const QScopedValueRollback loading(LoadingRows, true);
        // The grid keeps its current column, or takes the remembered one when it has no current
        // index.
        const int column = dbgCurrentItems->currentIndex().isValid() ? dbgCurrentItems->currentIndex().column()
                                                                      : currentColumn;
        // With LoadingRows raised, the currentChanged handler does not move the table back.
        dbgCurrentItems->setCurrentIndex(tblInMemItems->isEmpty()
                                             ? QModelIndex()
                                             : dsInMemItems->index(tblInMemItems->recNo() - 1, column));
    }
    // showStatus runs after the flag is lowered; inside the scope it would return at once.
    showStatus();
}

int TfrmListPage::CurrentRow() const {
    if (tblInMemItems->isEmpty())
        return -1;
    // The entry's index in the character's list; -1 for a new record that has not been loaded yet.
    return tblInMemItems->asInt(QStringLiteral("Row"));
}

// ---- Posting

void TfrmListPage::beforePost() {
    // Only for tables that have both fields: UsesCustomCost follows CustomCost as ListPageRules
    // decides.
    if (tblInMemItems->hasField(QStringLiteral("UsesCustomCost")) && tblInMemItems->hasField(QStringLiteral("CustomCost")))
        tblInMemItems->setValue(QStringLiteral("UsesCustomCost"),
                                ListPageRules::UsesCustomCost(tblInMemItems->value(QStringLiteral("CustomCost"))));
    beforeRowPost();
}

void TfrmListPage::recalculate() {
    // The entries are costed before the main window recalculates, so the summary sees their new
    // costs.
    costEntries();
    main.RecalculateSummary();
}

void TfrmListPage::costAdvDisadsAndQuirks() {
    qint32 advantages = 0;
    qint32 disadvantages = 0;
    qint32 quirks = 0;
    pc.AdvDisadQuirkCosts(advantages, disadvantages, quirks);
}

void TfrmListPage::reportErrors(const std::function<void()>& work) {
    // Any std::exception from the work is shown instead of being passed on.
    Services::runShowingErrors<std::exception>(work);
}

void TfrmListPage::afterPost() {
    // Posts made while loading, and rows without an entry (Row -1), are not the user's edits.
    if (LoadingRows || tblInMemItems->asInt(QStringLiteral("Row")) == -1)
        return;
    // The work runs once the grid's own commit has returned: it reloads rows, which would destroy the committing
    // editor.
    const int code = tblInMemItems->asInt(QStringLiteral("Code"));
    // Codes are queued rather than record numbers, because rows move when they reload or change
    // order. Each code is queued once.
    if (!postedCodes.contains(code))
        postedCodes << code;
    // One zero-delay timer serves any number of posts in a turn. None is started while
    // runPostedRows runs, because its loop picks up codes added meanwhile.
    if (!postQueued && !runningPosts) {
        postQueued = true;
        QTimer::singleShot(0, this, [this] {
            postQueued = false;
            runPostedRows();
        });
    }
}

void TfrmListPage::runPostedRows() {
    // Because of this guard, a post made during the work only adds its code, and the running loop
    // takes it.
    if (runningPosts || postedCodes.isEmpty())
        return;
    const QScopedValueRollback running(runningPosts, true);
    // A spin editor stepping the row stays open for the next step, although the work reloads rows.
    const bool reopenEditor = dbgCurrentItems->isEditing();
    // The entry of the row the user is on (the one moved to, or the edited one itself): the grid stays on it, so
    // that whatever the user does next acts on that row.
    const int userEntry = CurrentRow();
    backToEntry = -1;
    while (!postedCodes.isEmpty()) {
        const int code = postedCodes.takeFirst();
        const int row = tblInMemItems->findRow({QStringLiteral("Code")}, {code});
        if (row < 0)
            continue; // the table was rebuilt since: the row shows its entry as the list holds it
        tblInMemItems->setRecNo(row + 1);
        const int index = tblInMemItems->asInt(QStringLiteral("Row"));
        Services::runShowingErrors<std::exception>([&] { rowPosted(index); });
        // Anything rowPosted left open in the table is dropped, so the next code starts in browse
        // mode.
        if (tblInMemItems->isEditing())
            tblInMemItems->cancel();
    }
    // rowPosted may name an entry through returnToEntry; otherwise the user's own entry is shown
    // again.
    const int shownEntry = backToEntry >= 0 ? backToEntry : userEntry;
    if (shownEntry >= 0)
        locateRow(shownEntry);
    showTableRow();
    if (reopenEditor && !dbgCurrentItems->isEditing() && dbgCurrentItems->currentIndex().isValid())
        dbgCurrentItems->edit(dbgCurrentItems->currentIndex());
}

void TfrmListPage::returnToEntry(int index) {
    backToEntry = index;
}

void TfrmListPage::postPendingEdit() {
    // Both views' editors commit, then the table posts its open record (checkBrowseMode). That
    // post may queue work through afterPost, which runs here rather than on the timer.
    dbgCurrentItems->commitOpenEditor();
    dbgFrozenColumn->commitOpenEditor();
    Services::runShowingErrors<std::exception>([&] { tblInMemItems->checkBrowseMode(); });
    runPostedRows();
}

void TfrmListPage::CommitPendingEdit() {
    postPendingEdit();
}

void TfrmListPage::gridFocusLeft() {
    // After the editor has handed its text over as it closes.
    QTimer::singleShot(0, this, [this] {
        // Skipped when an editor is open again, for example after the focus moved into a new
        // editor of a grid.
        if (!dbgCurrentItems->isEditing() && !dbgFrozenColumn->isEditing())
            Services::runShowingErrors<std::exception>([&] { tblInMemItems->checkBrowseMode(); });
    });
}

void TfrmListPage::currentRowChanged(int row, int previousRow) {
    // Moves made while loading neither post nor change the table's position.
    if (LoadingRows)
        return;
    if (row != previousRow) {
        // Leaving a row posts its pending edit before the table moves to the new row.
        Services::runShowingErrors<std::exception>([&] { tblInMemItems->checkBrowseMode(); });
        // Grid row r is table record r + 1.
        if (row >= 0 && row < tblInMemItems->recordCount() && tblInMemItems->recNo() != row + 1)
            tblInMemItems->setRecNo(row + 1);
    }
    showStatus();
}

void TfrmListPage::showStatus() {
    if (LoadingRows || !isShownTab())
        return;
    if (ListCount() == 0 || tblInMemItems->isEmpty())
        main.rzspStatus->clear();
    else
        main.rzspStatus->setText(statusText(tblInMemItems->asInt(QStringLiteral("Row"))));
}

// ---- Sorting

void TfrmListPage::TitleClick(const QString& fieldName) {
    QString order;
    // Only the name field and CustomSortValue set an order. A click on any other title does
    // nothing, not even posting the pending edit.
    if (fieldName.compare(design.nameField, Qt::CaseInsensitive) == 0)
        order = design.nameField;
    else if (fieldName.compare(CustomSortField, Qt::CaseInsensitive) == 0)
        order = CustomSortField;
    else
        return;
    postPendingEdit();
    tblInMemItems->setIndexFieldNames(order);
    dsInMemItems->refreshLook();
    showTableRow();
    // A change of order by the user marks the character modified; the one set during construction
    // does not.
    if (!LoadingRows)
        pc.SetModified(true);
}

void TfrmListPage::wireFrozenColumn() {
    // Wired once, on the first freeze; later toggles only hide and show the view.
    if (frozenColumnWired)
        return;
    frozenColumnWired = true;
    auto* delegate = static_cast<ListPageDelegate*>(dbgCurrentItems->itemDelegate());
    dbgFrozenColumn->horizontalHeader()->setSectionsClickable(true);
    dbgFrozenColumn->horizontalHeader()->setHighlightSections(false);
    dbgFrozenColumn->verticalHeader()->setDefaultSectionSize(dbgCurrentItems->verticalHeader()->defaultSectionSize());
    dbgFrozenColumn->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    dbgFrozenColumn->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    dbgFrozenColumn->setModel(dsInMemItems);
    // Sharing the selection model keeps a single current cell across both views.
    dbgFrozenColumn->setSelectionModel(dbgCurrentItems->selectionModel());
    dbgFrozenColumn->setItemDelegate(delegate);
    dbgFrozenColumn->setSelectionBehavior(QAbstractItemView::SelectItems);
    dbgFrozenColumn->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgFrozenColumn->setEditTriggers(dbgCurrentItems->editTriggers());
    connect(dbgFrozenColumn->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { TitleClick(dsInMemItems->fieldName(section)); });
    // Each scroll bar drives the other. setValue emits nothing when the value is unchanged, so the
    // pair settles after one round.
    connect(dbgFrozenColumn->verticalScrollBar(), &QScrollBar::valueChanged, dbgCurrentItems->verticalScrollBar(),
            &QScrollBar::setValue);
    connect(dbgCurrentItems->verticalScrollBar(), &QScrollBar::valueChanged, dbgFrozenColumn->verticalScrollBar(),
            &QScrollBar::setValue);
    // A resize of the frozen column fits the view's fixed width to it again.
    connect(dbgFrozenColumn->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { syncFrozenColumn(); });
    dbgFrozenColumn->verticalScrollBar()->setValue(dbgCurrentItems->verticalScrollBar()->value());
}

void TfrmListPage::chkFreezeFirstColClick() {
    const bool frozen = chkFreezeFirstCol->isChecked();
    if (frozen) {
        wireFrozenColumn();
        // The second view shows the first column as wide as the grid showed it; the grid then hides its own.
        for (int column = 0; column < dsInMemItems->columnCount(); ++column)
            dbgFrozenColumn->setColumnHidden(column, column != 0);
        dbgFrozenColumn->setColumnWidth(0, dbgCurrentItems->horizontalHeader()->sectionSize(0));
        dbgCurrentItems->setColumnHidden(0, true);
    } else {
        dbgCurrentItems->setColumnHidden(0, false);
        dbgCurrentItems->setColumnWidth(0, dbgFrozenColumn->columnWidth(0));
    }
    dbgFrozenColumn->setVisible(frozen);
    // While frozen, only the frozen view's row header shows, at the far left.
    dbgCurrentItems->verticalHeader()->setVisible(!frozen);
    syncFrozenColumn();
}

void TfrmListPage::syncFrozenColumn() {
    if (!chkFreezeFirstCol || !chkFreezeFirstCol->isChecked())
        return;
    dbgFrozenColumn->verticalHeader()->setDefaultSectionSize(dbgCurrentItems->verticalHeader()->defaultSectionSize());
    // The width is the column, plus the row header, plus a frame width on each side.
    dbgFrozenColumn->setFixedWidth(dbgFrozenColumn->columnWidth(0) + dbgFrozenColumn->verticalHeader()->sizeHint().width() +
                                   2 * dbgFrozenColumn->frameWidth());
}

// ---- The save's reorder, and the custom sort

void TfrmListPage::RebuildPCListFromGrid() {
    postPendingEdit();
    // order[r] is the entry index shown at table row r, and reorderEntries puts the character's
    // list into that order.
    std::vector<int> order;
    for (int row = 0; row < tblInMemItems->recordCount(); ++row)
        order.push_back(tblInMemItems->valueAt(row, tblInMemItems->fieldIndex(QStringLiteral("Row"))).toInt());
    // A table that does not show the whole list (never loaded, say) leaves the list as it is.
    if (!reorderEntries(order))
        return;
    // LoadingRows is raised, so these posts queue no rowPosted work.
    const QScopedValueRollback loading(LoadingRows, true);
    const int rowField = tblInMemItems->fieldIndex(QStringLiteral("Row"));
    const int current = tblInMemItems->recNo();
    // Painting is off while the rows are rewritten one by one.
    dbgCurrentItems->setUpdatesEnabled(false);
    for (int row = 0; row < tblInMemItems->recordCount(); ++row) {
        // After the reorder, row r holds entry r, so only rows whose Row differs are rewritten.
        // Example: Rows 2, 0, 1 are all rewritten, to 0, 1, 2.
        if (tblInMemItems->valueAt(row, rowField).toInt() == row)
            continue;
        tblInMemItems->setRecNo(row + 1);
        tblInMemItems->edit();
        tblInMemItems->setValue(QStringLiteral("Row"), row);
        tblInMemItems->post();
    }
    if (current > 0)
        tblInMemItems->setRecNo(current);
    dbgCurrentItems->setUpdatesEnabled(true);
}

QList<CharacterPage::CustomSortPair> TfrmListPage::CustomSortPairs() {
    postPendingEdit();
    QList<CustomSortPair> pairs;
    const int rowField = tblInMemItems->fieldIndex(QStringLiteral("Row"));
    const int sortField = tblInMemItems->fieldIndex(CustomSortField);
    for (int row = 0; row < tblInMemItems->recordCount(); ++row)
        pairs.append({tblInMemItems->valueAt(row, rowField).toInt(), tblInMemItems->valueAt(row, sortField).toInt()});
    return pairs;
}

void TfrmListPage::SetCustomSortValues(const QList<CustomSortPair>& pairs) {
    postPendingEdit();
    const int current = CurrentRow();
    Services::runShowingErrors<std::exception>([&] {
        for (const CustomSortPair& pair : pairs) {
            // An entry with no row is passed over.
            if (!locateRow(pair.row))
                continue;
            tblInMemItems->edit();
            tblInMemItems->setValue(CustomSortField, pair.sortValue);
            // With LoadingRows false each post queues rowPosted work through afterPost, and the
            // runPostedRows call below runs it at once.
            tblInMemItems->post();
        }
    });
    // The queued work runs first, then the entry that was current before is found again.
    runPostedRows();
    if (current >= 0)
        locateRow(current);
    showTableRow();
}

bool TfrmListPage::EditEnhLimits() {
    if (tblInMemItems->isEmpty())
        return false;
    QList<TfrmPickEnhLimits::Line> catalog;
    // When the catalog table is not open, the picker gets no lines.
    if (dm.tblEnhancementsLimitations && dm.tblEnhancementsLimitations->isOpen())
        catalog = TfrmPickEnhLimits::CatalogLines(*dm.tblEnhancementsLimitations);
    TfrmEnhLimitEditor editor(catalog, this);
    // The editor starts from the current record's memo.
    editor.LoadEnhLimits(tblInMemItems->asString(QStringLiteral("EnhancementsLimitations")));
    if (runModal(editor) != QDialog::Accepted)
        return false;
    if (!tblInMemItems->isEditing())
        tblInMemItems->edit();
    tblInMemItems->setValue(QStringLiteral("EnhancementsLimitations"), MemoText(editor.GetEnhLimits()));
    return true;
}
