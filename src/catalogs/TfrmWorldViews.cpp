/*
 * Lays out the World Views window: a menu and toolbar, a list of view names, and a vertical
 * splitter holding an "Available" and a "Not Available" outline of catalog kinds. Only adding
 * names to the list and deleting them act; the outlines and the save, cancel, copy and move
 * controls are built disabled. The window's placement and the splitter's upper height are kept in
 * the ini settings under IniBasePath. They are read in the constructor, applied to the splitter at
 * the first show, and written back in the destructor.
 */
#include "catalogs/TfrmWorldViews.h"

#include "datastore/platform/AppPaths.h"
#include "datastore/platform/Choosers.h"
#include "datastore/platform/IniKey.h"
#include "datastore/ui/FormPlacement.h"
#include "pages/DialogParts.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The height of the upper part of the splitter.
const IniKey<int> kAvailableHeight{QStringLiteral("frmWorldViews"), QStringLiteral("AvailableHeight")};
// The upper height used when the ini settings hold no stored value.
constexpr int kDesignedAvailableHeight = 200;

} // namespace

TfrmWorldViews::TfrmWorldViews(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmWorldViews"));
    setWindowTitle(QStringLiteral("World Views"));

    auto* menuBar = new QMenuBar(this);
    QMenu* action = menuBar->addMenu(QStringLiteral("&Action"));
    action->setObjectName(QStringLiteral("Action1"));
    auto addItem = [&](const char* name, const QString& caption, const QKeySequence& key) {
        QAction* item = action->addAction(caption);
        item->setObjectName(QString::fromLatin1(name));
        item->setShortcut(key);
        return item;
    };
    AddView1 = addItem("AddView1", QStringLiteral("&Add View"), QKeySequence(Qt::Key_Insert));
    DeleteView1 = addItem("DeleteView1", QStringLiteral("&Delete View"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    action->addSeparator();
    Save1 = addItem("Save1", QStringLiteral("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S));
    Cancel1 = addItem("Cancel1", QStringLiteral("&Cancel"), QKeySequence(Qt::Key_F7));
    action->addSeparator();
    Close1 = addItem("Close1", QStringLiteral("Close"), QKeySequence());
    // Views are not stored: saving and cancelling have nothing to act on.
    Save1->setEnabled(false);
    Cancel1->setEnabled(false);
    connect(AddView1, &QAction::triggered, this, &TfrmWorldViews::AddView1Click);
    connect(DeleteView1, &QAction::triggered, this, &TfrmWorldViews::DeleteView1Click);
    connect(Close1, &QAction::triggered, this, &QDialog::accept);

    auto addButton = [this](const char* name, const QString& text, const QString& hint) {
        auto* button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(name));
        button->setText(text);
        button->setToolTip(hint);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        return button;
    };
    sbAdd = addButton("sbAdd", QStringLiteral("Add"), QStringLiteral("Add View (Ins)"));
    sbDelete = addButton("sbDelete", QStringLiteral("Delete"), QStringLiteral("Delete View"));
    sbSave = addButton("sbSave", QStringLiteral("Save"), QStringLiteral("Save"));
    sbCancel = addButton("sbCancel", QStringLiteral("Cancel"), QStringLiteral("Cancel"));
    sbClose = addButton("sbClose", QStringLiteral("Close"), QStringLiteral("Close"));
    // Only sbAdd and sbClose are live on the toolbar. The toolbar's Delete stays disabled, while
    // the menu's Delete View, on Ctrl+Del, does act.
    for (QToolButton* idle : {sbDelete, sbSave, sbCancel})
        idle->setEnabled(false);
    connect(sbAdd, &QToolButton::clicked, this, &TfrmWorldViews::AddView1Click);
    connect(sbClose, &QToolButton::clicked, this, &QDialog::accept);
    auto* toolbar = new QHBoxLayout;
    for (QToolButton* button : {sbAdd, sbDelete, sbSave, sbCancel})
        toolbar->addWidget(button);
    toolbar->addStretch(1);
    toolbar->addWidget(sbClose);

    lbWorldViews = new QListWidget(this);
    lbWorldViews->setObjectName(QStringLiteral("lbWorldViews"));
    splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName(QStringLiteral("splitter"));
    // Neither pane can be dragged down to zero height, in line with the clamp in showEvent that
    // leaves each pane at least one pixel.
    splitter->setChildrenCollapsible(false);
    pnlAvailable = createOutline(QStringLiteral("Available"), "pnlAvailable");
    pnlNotAvailable = createOutline(QStringLiteral("Not Available"), "pnlNotAvailable");
    splitter->addWidget(pnlAvailable);
    splitter->addWidget(pnlNotAvailable);

    auto* parts = new QHBoxLayout;
    parts->addWidget(lbWorldViews, 2);
    parts->addWidget(splitter, 3);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addLayout(toolbar);
    layout->addLayout(parts, 1);

    // Read before the placement, which may show the window.
    availableHeight = kAvailableHeight.read(IniFile::forBasePath(IniBasePath), kDesignedAvailableHeight);
    resize(640, 520);
    CentreOnScreen(*this);
    RestoreFormPlacement(IniBasePath, this);
}

void TfrmWorldViews::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The splitter knows its height once the window is laid out.
    if (!availableHeightApplied) {
        availableHeightApplied = true;
        layout()->activate();
        // The handle's width is taken out so the two sizes fill the splitter, and total is at
        // least 2 so each pane can get one pixel. With a 300-pixel splitter and a 5-pixel handle,
        // total is 295: a stored 200 stays 200 and the lower pane gets 95, while a stored 400 is
        // clamped to 294, leaving 1.
        const int total = std::max(2, splitter->height() - splitter->handleWidth());
        const int available = std::clamp(availableHeight, 1, total - 1);
        splitter->setSizes({available, total - available});
    }
}

int TfrmWorldViews::AvailableHeight() const {
    // Before the first show the splitter has no laid-out sizes, so the value read from the ini is
    // returned unchanged; after it, the upper pane's current height is returned.
    return availableHeightApplied ? splitter->sizes().value(0) : availableHeight;
}

TfrmWorldViews::~TfrmWorldViews() {
    const IniFileUpdate once(IniFile::forBasePath(IniBasePath));
    SaveFormPlacement(IniBasePath, this);
    // Written even when the window was never shown, in which case the height read at construction
    // is stored back as it was.
    kAvailableHeight.write(IniFile::forBasePath(IniBasePath), AvailableHeight());
}

// Builds one splitter pane: a bold heading, a disabled flat outline listing twelve catalog kinds,
// and a disabled row of copy, include (down arrow) and exclude (up arrow) buttons. The pane is
// created as a child of splitter, so splitter must exist before this is called.
QWidget* TfrmWorldViews::createOutline(const QString& heading, const char* name) {
    auto* part = new QWidget(splitter);
    part->setObjectName(QString::fromLatin1(name));
    auto* outline = new QTreeWidget(part);
    outline->setObjectName(QString::fromLatin1(name) + QStringLiteral("Outline"));
    outline->setHeaderHidden(true);
    outline->setRootIsDecorated(false);
    for (const char* entry : {"Adv/Disads", "Adv/Disad Categories", "Skills", "Skill Categories", "Skill Groups",
                              "Enhancements/Limitations", "Possessions", "Possession Categories", "Source Books",
                              "Tech Levels", "Races", "Templates"})
        new QTreeWidgetItem(outline, QStringList{QString::fromLatin1(entry)});
    outline->setEnabled(false);
    auto* buttons = new QHBoxLayout;
    auto* copy = new QPushButton(QStringLiteral("Copy from another view"), part);
    auto* include = new QToolButton(part);
    include->setArrowType(Qt::DownArrow);
    auto* exclude = new QToolButton(part);
    exclude->setArrowType(Qt::UpArrow);
    for (QWidget* idle : std::initializer_list<QWidget*>{copy, include, exclude}) {
        idle->setEnabled(false);
        buttons->addWidget(idle);
    }
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(part);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* title = new QLabel(heading, part);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    layout->addWidget(title);
    layout->addWidget(outline, 1);
    layout->addLayout(buttons);
    return part;
}

void TfrmWorldViews::AddView1Click() {
    QString name;
    // A cancelled prompt adds nothing; an accepted one appends the name to the end of the list as
    // entered.
    if (Choosers::instance().inputText(QStringLiteral("Create World View"), QStringLiteral("Name: "), name))
        lbWorldViews->addItem(name);
}

void TfrmWorldViews::DeleteView1Click() {
    const int row = lbWorldViews->currentRow();
    // The current item must also be selected, so a row that is current but has been deselected,
    // for example by Ctrl+click, is not deleted.
    if (row < 0 || lbWorldViews->currentItem() == nullptr || !lbWorldViews->currentItem()->isSelected())
        return;
    // takeItem removes the item from the list and gives up ownership of it, so it is deleted here.
    delete lbWorldViews->takeItem(row);
    if (lbWorldViews->count() == 0)
        return;
    // The cursor stays at the same position, or moves to the new last row if the last row was
    // removed. For example, deleting row 4 of 5 leaves four rows, and min(4, 3) makes row 3
    // current.
    lbWorldViews->setCurrentRow(std::min(row, lbWorldViews->count() - 1));
}
