/*
 * Lets the user pick entries from one catalog (AdvDisads, Skills or Possessions). Checked
 * categories and sources filter the items list, and entries move from the items list to the chosen
 * list, whose codes Run returns on OK. Run creates the catalog's subclass, adds the caller's
 * categories and shows the dialog modally. The first show calls Activate, which restores or
 * forgets the remembered check marks according to prevSelectionOption and then fills the items;
 * done saves or forgets those marks on OK. Pick sets of checked names can be saved to and loaded
 * from files, and a file-level flag per catalog records whether it has been activated since start
 * or since ResetFirstUse.
 */
#include "creation/TfrmQuickPick.h"

#include "creation/QuickPickFiles.h"
#include "creation/TfrmQuickPickAdvDisads.h"
#include "creation/TfrmQuickPickPossessions.h"
#include "creation/TfrmQuickPickSkills.h"
#include "datastore/TDM1.h"
#include "datastore/platform/AppPaths.h"
#include "datastore/platform/Choosers.h"
#include "datastore/platform/ErrorLog.h"
#include "datastore/platform/PlainSaveChoice.h"
#include "datastore/platform/Services.h"
#include "datastore/ui/FormPlacement.h"
#include "pages/DialogParts.h"
#include "shell/ColorScheme.h"
#include "shell/TfrmViewText.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace {

// There is one flag per Catalog value, indexed by its integer value and shared by every quick pick
// dialog in the process. A flag stays true until that catalog's dialog is activated, and
// ResetFirstUse sets all of them back to true.
bool firstUse[3] = {true, true, true};

bool& firstUseOf(QuickPickChooser::Catalog catalog) {
    return firstUse[int(catalog)];
}

QListWidget* newList(QWidget* parent, const char* name) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    return list;
}

QListWidget* newCheckList(QWidget* parent, const char* name) {
    QListWidget* list = newList(parent, name);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Both check lists allow extended selection, so F6 or the popup's Toggle Selected can flip
    // several entries at once. Both ask for PopupMenu1 through customContextMenuRequested.
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    return list;
}

void addEntry(QListWidget* list, const QString& text, int code) {
    auto* item = new QListWidgetItem(text, list);
    // The catalog code is kept as item data. ChosenCodes, checkedCodes and the query filter read
    // it back from there.
    item->setData(Qt::UserRole, code);
}

void addCheckEntry(QListWidget* list, const QString& text, int code, bool checked) {
    auto* item = new QListWidgetItem(text, list);
    item->setData(Qt::UserRole, code);
    // Making the entry user-checkable lets a click on its box flip it with no code of this dialog
    // involved.
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void flip(QListWidgetItem* item) {
    // Anything other than Checked, including a partial state, becomes Checked.
    item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

bool byName(const QuickPickChooser::Category& a, const QuickPickChooser::Category& b) {
    return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
}

} // namespace

TfrmQuickPick::TfrmQuickPick(TDM1& dataModule, Catalog pickCatalog, int selectionOption, QWidget* parent)
    : QDialog(parent), dm(dataModule), catalog(pickCatalog), prevSelectionOption(selectionOption) {
    setObjectName(QStringLiteral("frmQuickPick"));
    setWindowTitle(QStringLiteral("Quick Pick"));
    // Resizable and maximisable, but not minimisable.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);

    lbCategories = newCheckList(this, "lbCategories");
    lbSources = newCheckList(this, "lbSources");
    lbItems = newList(this, "lbItems");
    lbChosen = newList(this, "lbChosen");

    // The arrow marks which of the four lists has the focus (see showFocusImages). Each caption
    // gets its own label, hidden at the start.
    const QPixmap marker = style()->standardIcon(QStyle::SP_ArrowRight).pixmap(12, 12);
    const auto caption = [this, &marker](const QString& text, QListWidget* list, QLabel*& image, const char* name) {
        auto* row = new QHBoxLayout;
        image = new QLabel(this);
        image->setObjectName(QString::fromLatin1(name));
        image->setPixmap(marker);
        image->setFixedSize(12, 12);
        image->setVisible(false);
        auto* label = new QLabel(text, this);
        label->setBuddy(list);
        row->addWidget(image);
        row->addWidget(label, 1);
        return row;
    };
    const auto button = [this](const char* name, const QString& text) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(text);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        return b;
    };
    SpeedButton1 = button("SpeedButton1", QStringLiteral("&Refresh (F5)"));
    // The two Toggle All buttons have different mnemonics: SpeedButton2 acts on the categories and
    // SpeedButton4 on the sources.
    SpeedButton2 = button("SpeedButton2", QStringLiteral("&Toggle All"));
    SpeedButton4 = button("SpeedButton4", QStringLiteral("Toggle &All"));
    btnLoad = button("btnLoad", QStringLiteral("&Load"));
    btnSave = button("btnSave", QStringLiteral("&Save"));
    sbDetails = button("sbDetails", QStringLiteral("&View Details (F12)"));
    sbDetails->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("Cancel"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));

    // The popup of both check lists.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Toggle1 = PopupMenu1->addAction(QStringLiteral("&Toggle Selected"));
    Toggle1->setObjectName(QStringLiteral("Toggle1"));
    Toggle1->setShortcut(QKeySequence(Qt::Key_F6));
    // Adding the action to the dialog as well makes F6 work while the popup is closed.
    addAction(Toggle1);
    ToggleAll1 = PopupMenu1->addAction(QStringLiteral("Toggle &All"));
    ToggleAll1->setObjectName(QStringLiteral("ToggleAll1"));
    Refresh2 = PopupMenu1->addAction(QStringLiteral("&Refresh"));
    Refresh2->setObjectName(QStringLiteral("Refresh2"));
    Refresh2->setShortcut(QKeySequence(Qt::Key_F5));

    // The hidden menu: its items are reached by their keys only.
    Action1 = new QMenu(QStringLiteral("&Action"), this);
    Action1->setObjectName(QStringLiteral("Action1"));
    // Action1 is never shown anywhere. addActionItem also adds each of its items to the dialog, so
    // F5 and F12 work anywhere in it.
    Refresh1 = addActionItem("Refresh1", QStringLiteral("&Refresh"), QKeySequence(Qt::Key_F5));
    ViewDetails1 = addActionItem("ViewDetails1", QStringLiteral("&View Details"), QKeySequence(Qt::Key_F12));

    auto* categoryButtons = new QHBoxLayout;
    categoryButtons->addWidget(SpeedButton1);
    categoryButtons->addWidget(SpeedButton2);
    auto* sourceButtons = new QHBoxLayout;
    sourceButtons->addWidget(SpeedButton4);
    sourceButtons->addWidget(btnLoad);
    sourceButtons->addWidget(btnSave);
    auto* checks = new QVBoxLayout;
    checks->addLayout(caption(QStringLiteral("Categories"), lbCategories, imgCategories, "imgCategories"));
    checks->addWidget(lbCategories, 3);
    checks->addLayout(categoryButtons);
    checks->addLayout(caption(QStringLiteral("Sources"), lbSources, imgSources, "imgSources"));
    checks->addWidget(lbSources, 2);
    checks->addLayout(sourceButtons);
    auto* items = new QVBoxLayout;
    items->addLayout(caption(QStringLiteral("Items"), lbItems, imgItems, "imgItems"));
    items->addWidget(lbItems);
    auto* chosen = new QVBoxLayout;
    chosen->addLayout(caption(QStringLiteral("Chosen"), lbChosen, imgChosen, "imgChosen"));
    chosen->addWidget(lbChosen);
    auto* lists = new QHBoxLayout;
    lists->addLayout(checks, 1);
    lists->addLayout(items, 1);
    lists->addLayout(chosen, 1);

    extraBar = new QHBoxLayout;
    extraBar->addWidget(sbDetails);
    auto* bottom = new QHBoxLayout;
    bottom->addLayout(extraBar);
    bottom->addStretch(1);
    bottom->addWidget(BitBtn1);
    bottom->addWidget(BitBtn2);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(bottom);

    connect(SpeedButton1, &QToolButton::clicked, this, &TfrmQuickPick::sbRefreshClick);
    connect(Refresh1, &QAction::triggered, this, &TfrmQuickPick::sbRefreshClick);
    connect(Refresh2, &QAction::triggered, this, &TfrmQuickPick::sbRefreshClick);
    // Toggle All in the popup always acts on the categories, even when the popup was opened on the
    // sources.
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { ToggleAll(lbCategories); });
    connect(ToggleAll1, &QAction::triggered, this, [this] { ToggleAll(lbCategories); });
    connect(SpeedButton4, &QToolButton::clicked, this, [this] { ToggleAll(lbSources); });
    connect(Toggle1, &QAction::triggered, this, &TfrmQuickPick::Toggle1Click);
    connect(btnLoad, &QToolButton::clicked, this, &TfrmQuickPick::btnLoadClick);
    connect(btnSave, &QToolButton::clicked, this, &TfrmQuickPick::btnSaveClick);
    connect(sbDetails, &QToolButton::clicked, this, &TfrmQuickPick::ViewDetails1Click);
    connect(ViewDetails1, &QAction::triggered, this, &TfrmQuickPick::ViewDetails1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmQuickPick::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(lbItems, &QListWidget::itemDoubleClicked, this, [this] { chooseSelected(); });
    // A double click on a category flips its check. Sources have no double-click action.
    connect(lbCategories, &QListWidget::itemDoubleClicked, this, [](QListWidgetItem* item) { flip(item); });
    for (QListWidget* list : {lbCategories, lbSources})
        connect(list, &QWidget::customContextMenuRequested, this, [this, list](const QPoint& at) {
            list->setFocus();
            focusedCheckList = list;
            PopupMenu1->exec(list->viewport()->mapToGlobal(at));
        });
    // The filter handles focus-in selection and the Space and Delete keys of these lists.
    for (QListWidget* list : {lbCategories, lbSources, lbItems, lbChosen})
        list->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // A popup or another window taking the focus leaves the last check list the one meant.
        if (now && now->window() == this)
            focusedCheckList = (now == lbCategories || now == lbSources) ? static_cast<QListWidget*>(now) : nullptr;
        showFocusImages();
    });

    try {
        // Sources are read once, here, sorted by name and all checked. A failure is logged and
        // leaves the sources list empty, so every later query sees no sources.
        QList<QuickPickChooser::Category> sources = QuickPickChooser::categoriesOf(*dm.tblSources, true);
        std::stable_sort(sources.begin(), sources.end(), byName);
        for (const QuickPickChooser::Category& source : sources)
            addCheckEntry(lbSources, source.name, source.code, true);
    } catch (const std::exception& e) {
        LogError(e);
    }
    // The items list is still empty here; Activate fills it on the first show.
    lbItems->setFocus();
}

TfrmQuickPick::~TfrmQuickPick() {
    // Only a dialog whose placement finishCreation restored writes the placement back. A dialog
    // never finished leaves the stored placement untouched.
    if (restored)
        SaveFormPlacement(IniBasePath, this);
}

void TfrmQuickPick::finishCreation() {
    ColorScheme::current().ApplyColorScheme(*this);
    resize(720, 480);
    CentreOnScreen(*this);
    // The 720x480 size and the centring are defaults, which a stored placement then overrides.
    RestoreFormPlacement(IniBasePath, this);
    restored = true;
}

QAction* TfrmQuickPick::addActionItem(const char* name, const QString& text, const QKeySequence& key) {
    // The action lives in the hidden Action1 menu and in the dialog, so its shortcut key triggers
    // it.
    QAction* action = Action1->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(key);
    addAction(action);
    return action;
}

void TfrmQuickPick::addCategories(const QList<QuickPickChooser::Category>& categories) {
    QList<QuickPickChooser::Category> ordered = categories;
    // sortCategories chooses between name order and the caller's order. The stable sort keeps the
    // caller's order among names that are equal without regard to case.
    if (sortCategories)
        std::stable_sort(ordered.begin(), ordered.end(), byName);
    for (const QuickPickChooser::Category& category : ordered)
        addCheckEntry(lbCategories, category.name, category.code, category.checked);
}

QList<int> TfrmQuickPick::ChosenCodes() const {
    QList<int> codes;
    // The codes come in the order chosen, and a code can repeat, because chooseSelected appends
    // without checking.
    for (int row = 0; row < lbChosen->count(); ++row)
        codes.append(lbChosen->item(row)->data(Qt::UserRole).toInt());
    return codes;
}

std::optional<QList<int>> TfrmQuickPick::Run(QWidget& owner, TDM1& dm, const QuickPickChooser::Request& request,
                                             int prevSelectionOption) {
    std::unique_ptr<TfrmQuickPick> dialog;
    switch (request.catalog) {
    case Catalog::AdvDisads:
        dialog = std::make_unique<TfrmQuickPickAdvDisads>(dm, prevSelectionOption, &owner);
        break;
    case Catalog::Skills:
        dialog = std::make_unique<TfrmQuickPickSkills>(dm, prevSelectionOption, &owner);
        break;
    case Catalog::Possessions:
        dialog = std::make_unique<TfrmQuickPickPossessions>(dm, prevSelectionOption, request.techLevel, &owner);
        break;
    }
    // Categories are added after construction and before exec, so Activate on the first show can
    // restore checks over them.
    dialog->addCategories(request.categories);
    if (dialog->exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog->ChosenCodes();
}

void TfrmQuickPick::ResetFirstUse() {
    // The next activation of every catalog counts as its first again, so option 1 forgets the
    // remembered checks once more.
    std::fill(std::begin(firstUse), std::end(firstUse), true);
}

QList<int> TfrmQuickPick::checkedCodes(const QListWidget* list) {
    QList<int> codes;
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->checkState() == Qt::Checked)
            codes.append(list->item(row)->data(Qt::UserRole).toInt());
    return codes;
}

QStringList TfrmQuickPick::checkedNames(const QListWidget* list) {
    QStringList names;
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->checkState() == Qt::Checked)
            names.append(list->item(row)->text());
    return names;
}

void TfrmQuickPick::checkExactly(QListWidget* list, const QStringList& names) {
    for (int row = 0; row < list->count(); ++row)
        list->item(row)->setCheckState(names.contains(list->item(row)->text()) ? Qt::Checked : Qt::Unchecked);
}

void TfrmQuickPick::checkCodes(QListWidget* list, const QList<int>& codes) {
    for (int row = 0; row < list->count(); ++row)
        list->item(row)->setCheckState(codes.contains(list->item(row)->data(Qt::UserRole).toInt()) ? Qt::Checked
                                                                                                    : Qt::Unchecked);
}

QuickPickQuery::Filter TfrmQuickPick::queryFilter() const {
    QuickPickQuery::Filter filter;
    filter.categories = checkedCodes(lbCategories);
    filter.sources = checkedCodes(lbSources);
    // allSources tells the query that every source is checked. For example, 5 checked of 5 gives
    // true and 4 of 5 gives false; with no sources at all, 0 equals 0 and it is true.
    filter.allSources = filter.sources.size() == lbSources->count();
    return filter;
}

void TfrmQuickPick::sbRefreshClick() {
    // The busy cursor lasts until the list is filled, because the guard lives to the end of the
    // method.
    const BusyCursor busy;
    QList<QuickPickQuery::Item> found;
    try {
        found = QuickPickQuery::items(dm.dbQIRO(), catalog, queryFilter());
    } catch (const std::exception& e) {
        // A failed query is logged, and the items list is then cleared rather than left showing
        // the previous results.
        LogError(e);
        found.clear();
    }
    lbItems->clear();
    for (const QuickPickQuery::Item& item : found)
        addEntry(lbItems, item.text, item.code);
}

void TfrmQuickPick::ToggleAll(QListWidget* list) {
    if (list->count() == 0)
        return;
    // The first entry's state decides for the whole list. If it is unchecked, every entry gets
    // checked; otherwise every entry gets unchecked. For example, first unchecked and second
    // checked ends with both checked.
    const bool check = list->item(0)->checkState() != Qt::Checked;
    for (int row = 0; row < list->count(); ++row)
        list->item(row)->setCheckState(check ? Qt::Checked : Qt::Unchecked);
}

void TfrmQuickPick::Toggle1Click() {
    QListWidget* list = focusedCheckList;
    if (!list)
        return;
    // Each selected entry flips on its own state and is then deselected.
    for (QListWidgetItem* item : list->selectedItems()) {
        flip(item);
        item->setSelected(false);
    }
}

void TfrmQuickPick::chooseSelected() {
    const QList<QListWidgetItem*> selected = lbItems->selectedItems();
    if (selected.isEmpty())
        return;
    // Only the first selected item is added, at the end of the chosen list. It stays in the items
    // list, so it can be chosen again.
    addEntry(lbChosen, selected.first()->text(), selected.first()->data(Qt::UserRole).toInt());
}

void TfrmQuickPick::BitBtn1Click() {
    const QList<QListWidgetItem*> selected = lbItems->selectedItems();
    // With nothing chosen but an item selected, the user is asked whether to pick that item.
    // Either answer then closes with OK, and a refusal returns an empty list.
    if (lbChosen->count() == 0 && !selected.isEmpty() &&
        Services::confirm(QStringLiteral("No items picked.  Do you wish to pick \"") + selected.first()->text() +
                          QStringLiteral("\"?")))
        chooseSelected();
    accept();
}

Choosers::FileRequest TfrmQuickPick::pickSetRequest(const QString& title) const {
    Choosers::FileRequest request;
    request.title = title;
    request.folder = QuickPickFiles::pickSetFolder();
    const QString filter = GetFileFilter();
    // The part of GetFileFilter before the first "|" becomes the only filter, and the filter's
    // last three characters become the default suffix.
    request.filters = {filter.section(QLatin1Char('|'), 0, 0)};
    request.defaultSuffix = filter.right(3);
    return request;
}

void TfrmQuickPick::btnSaveClick() {
    const Choosers::FileChoice choice = PlainSaveChoice::choose(pickSetRequest(QStringLiteral("Save Pick Set")));
    if (choice.cancelled())
        return;
    // A pick set stores the checked names of both lists, not their codes, and checkExactly later
    // matches them by name.
    if (!QuickPickFiles::savePickSet(choice.path, {checkedNames(lbCategories), checkedNames(lbSources)}))
        Services::error(QStringLiteral("The pick set could not be saved to \"") +
                        QDir::toNativeSeparators(choice.path) +
                        QStringLiteral("\". Check that the folder exists and can be written, then save again."));
}

void TfrmQuickPick::btnLoadClick() {
    const Choosers::FileChoice choice = Choosers::instance().openFile(pickSetRequest(QStringLiteral("Load Pick Set")));
    if (!choice.cancelled()) {
        const QuickPickFiles::PickSet set = QuickPickFiles::loadPickSet(choice.path);
        checkExactly(lbCategories, set.categories);
        checkExactly(lbSources, set.sources);
    }
    // The items are refreshed even when the load is cancelled.
    sbRefreshClick();
}

void TfrmQuickPick::ViewDetails1Click() {
    const QList<QListWidgetItem*> selected = lbItems->selectedItems();
    if (selected.isEmpty())
        return;
    const int code = selected.first()->data(Qt::UserRole).toInt();
    QString section;
    QStringList lines;
    // Each catalog has its own placement section for the viewer and its own info lines.
    // Possessions are looked up by the integer code, the other two catalogs by its decimal text.
    switch (catalog) {
    case Catalog::AdvDisads:
        section = QStringLiteral("AdvDisadSpecs");
        lines = dm.AdvDisadInfoLines(QString::number(code));
        break;
    case Catalog::Skills:
        section = QStringLiteral("SkillSpecs");
        lines = dm.SkillInfoLines(QString::number(code));
        break;
    case Catalog::Possessions:
        section = QStringLiteral("PossessionSpecs");
        lines = dm.PossessionInfoLines(code);
        break;
    }
    TfrmViewText viewer(this);
    viewer.RestoreStateAs(section);
    viewer.setWindowTitle(QStringLiteral("Specifications"));
    viewer.setLines(lines);
    viewer.moveCaretToStart();
    viewer.exec();
}

void TfrmQuickPick::RestoreRememberedSelections() {
    // When no codes are read, the current checks stay: the caller's for categories and all checked
    // for sources.
    if (const std::optional<QList<int>> codes = QuickPickFiles::readCodes(QuickPickFiles::categoriesFile(catalog)))
        checkCodes(lbCategories, *codes);
    if (const std::optional<QList<int>> codes = QuickPickFiles::readCodes(QuickPickFiles::sourcesFile(catalog)))
        checkCodes(lbSources, *codes);
}

void TfrmQuickPick::SaveRememberedSelections() {
    // Both files are written even when the first write fails, but the log names only the
    // categories file.
    const bool categories =
        QuickPickFiles::writeCodes(QuickPickFiles::categoriesFile(catalog), checkedCodes(lbCategories));
    const bool sources = QuickPickFiles::writeCodes(QuickPickFiles::sourcesFile(catalog), checkedCodes(lbSources));
    if (!categories || !sources)
        LogError(QStringLiteral("The quick pick's selections could not be remembered in ") +
                 QDir::toNativeSeparators(QuickPickFiles::categoriesFile(catalog)));
}

void TfrmQuickPick::Activate() {
    bool& first = firstUseOf(catalog);
    // Option 1 remembers checks only within the session: the first activation of this catalog
    // since start or ResetFirstUse forgets the files, and later activations restore them. Option 2
    // always restores them, and any other value keeps the defaults. In every case the flag is
    // cleared and the items are refreshed with the checks now in force.
    if (prevSelectionOption == 1 && first)
        QuickPickFiles::forget(catalog);
    else if (prevSelectionOption == 1 || prevSelectionOption == 2)
        RestoreRememberedSelections();
    first = false;
    sbRefreshClick();
}

void TfrmQuickPick::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Restored once: coming back from a window the dialog opened keeps the user's check marks.
    if (!activated) {
        activated = true;
        Activate();
    }
}

void TfrmQuickPick::done(int result) {
    // Only OK touches the remembered checks: option 0 forgets them, and options 1 and 2 save the
    // current ones. Cancel leaves the files as they were.
    if (result == QDialog::Accepted) {
        if (prevSelectionOption == 0)
            QuickPickFiles::forget(catalog);
        else if (prevSelectionOption == 1 || prevSelectionOption == 2)
            SaveRememberedSelections();
    }
    QDialog::done(result);
}

bool TfrmQuickPick::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        // Entering the items or the categories selects the first entry when none is.
        auto* list = qobject_cast<QListWidget*>(watched);
        // The sources and chosen lists get no automatic selection when entered.
        if ((list == lbItems || list == lbCategories) && list->count() > 0 && list->selectedItems().isEmpty()) {
            list->setCurrentRow(0);
            list->item(0)->setSelected(true);
        }
    } else if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Space on the items chooses the first selected entry and is consumed, so the list's own
        // Space handling does not run.
        if (watched == lbItems && key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier) {
            chooseSelected();
            return true;
        }
        // Delete removes only the first selected chosen entry; deleting the item takes it out of
        // the list. The key is consumed even when nothing is selected.
        if (watched == lbChosen && key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
            const QList<QListWidgetItem*> selected = lbChosen->selectedItems();
            if (!selected.isEmpty())
                delete selected.first();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmQuickPick::showFocusImages() {
    // This runs on every focus change, so exactly the focused list's marker shows, and none shows
    // when the focus is elsewhere.
    const QWidget* focus = QApplication::focusWidget();
    imgCategories->setVisible(focus == lbCategories);
    imgSources->setVisible(focus == lbSources);
    imgItems->setVisible(focus == lbItems);
    imgChosen->setVisible(focus == lbChosen);
}
