/*
 * Builds the shared layout of a character page in one vertical layout: the top information panel,
 * a toolbar of three auto-raised buttons closed by a stretch, and the listing grid with its popup
 * menu. The listing takes the spare height. The widgets are public members, so derived pages such
 * as TfrmBasicInfo can hide, reuse or rearrange them. The CharacterPage overrides do nothing at
 * this level.
 */
#include "pages/TfrmBaseAbility.h"

#include "shell/TfrmMain.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Each toolbar button carries an object name for lookup by name and its shortcut hint as a tool
// tip; it gets no icon or text here.
QToolButton* toolButton(QWidget* parent, const char* name, const QString& hint) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(hint);
    button->setAutoRaise(true);
    return button;
}

QAction* menuItem(QMenu* menu, const char* name, const QString& caption) {
    // An "&" in the caption marks the menu's accelerator letter.
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

} // namespace

TfrmBaseAbility::TfrmBaseAbility(TfrmMain& mainWindow, QWidget* parent) : CharacterPage(parent), main(mainWindow) {
    setObjectName(QStringLiteral("frmBaseAbility"));

    pnlMainInfo = new QFrame(this);
    pnlMainInfo->setObjectName(QStringLiteral("pnlMainInfo"));

    pnlToolbar = new QFrame(this);
    pnlToolbar->setObjectName(QStringLiteral("pnlToolbar"));
    sbAdd = toolButton(pnlToolbar, "sbAdd", QStringLiteral("Add New (Ins)"));
    sbAddCopy = toolButton(pnlToolbar, "sbAddCopy", QStringLiteral("Add Copy (Ctrl+Ins)"));
    sbDelete = toolButton(pnlToolbar, "sbDelete", QStringLiteral("Delete (Ctrl+Del)"));
    auto* tools = new QHBoxLayout(pnlToolbar);
    tools->setContentsMargins(0, 0, 0, 0);
    tools->addWidget(sbAdd);
    tools->addWidget(sbAddCopy);
    tools->addWidget(sbDelete);
    // TfrmBasicInfo::createToolbar counts on this stretch being the layout's last item and inserts
    // its own controls before it.
    tools->addStretch();

    pnlListing = new QFrame(this);
    pnlListing->setObjectName(QStringLiteral("pnlListing"));
    sgList = new QTableWidget(pnlListing);
    sgList->setObjectName(QStringLiteral("sgList"));
    sgList->verticalHeader()->setDefaultSectionSize(18);
    // With a custom policy the grid emits customContextMenuRequested instead of showing a menu of
    // its own.
    sgList->setContextMenuPolicy(Qt::CustomContextMenu);
    // A right-button press makes the row under it current (the view's own handling), so the popup acts on it.
    auto* listing = new QVBoxLayout(pnlListing);
    listing->setContentsMargins(0, 0, 0, 0);
    listing->addWidget(sgList);

    popupBaseAbility = new QMenu(this);
    popupBaseAbility->setObjectName(QStringLiteral("popupBaseAbility"));
    Buy1 = menuItem(popupBaseAbility, "Buy1", QStringLiteral("&Buy"));
    BuyMany1 = menuItem(popupBaseAbility, "BuyMany1", QStringLiteral("Buy &Many"));
    Copy1 = menuItem(popupBaseAbility, "Copy1", QStringLiteral("&Copy"));
    Delete1 = menuItem(popupBaseAbility, "Delete1", QStringLiteral("&Delete"));
    popupBaseAbility->addSeparator();
    ViewSpecifications1 = menuItem(popupBaseAbility, "ViewSpecifications1", QStringLiteral("&View Specifications"));
    popupBaseAbility->addSeparator();
    Recalculateallcosts1 = menuItem(popupBaseAbility, "Recalculateallcosts1", QStringLiteral("&Recalculate all costs"));
    Recheckallprerequisites1 =
        menuItem(popupBaseAbility, "Recheckallprerequisites1", QStringLiteral("Recheck all &pre-requisites"));
    popupBaseAbility->addSeparator();
    Refreshlist1 = menuItem(popupBaseAbility, "Refreshlist1", QStringLiteral("Refresh &list"));

    // The lambdas capture this and use the page as their context, so they are disconnected when
    // the page is destroyed.
    connect(Recalculateallcosts1, &QAction::triggered, this, [this] { main.ForcesRecalculations(); });
    connect(Recheckallprerequisites1, &QAction::triggered, this,
            [this] { main.RunItem(QStringLiteral("RecheckAllPrerequisites1")); });
    // For a scroll area the requested position is in viewport coordinates, so it is mapped to the
    // screen through the viewport.
    connect(sgList, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { popupBaseAbility->popup(sgList->viewport()->mapToGlobal(at)); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pnlMainInfo);
    layout->addWidget(pnlToolbar);
    // Stretch 1 gives the listing all the spare height; the panel and the toolbar keep their size
    // hints.
    layout->addWidget(pnlListing, 1);
}
