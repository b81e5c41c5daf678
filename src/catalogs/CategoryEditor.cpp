/*
 * Builds the shared category editor window and decides at close what must be rebuilt. The
 * constructor lays out the name edit, the Exit button and the grid's style. The derived
 * constructor then calls startEditing, which binds the cursor, installs the in-use checks and
 * starts watching the editing state. Two flags set while the window is open, changed and
 * referencesMoved, choose at close whether the orders are rebuilt and whether the list is
 * reloaded.
 */
#include "catalogs/CategoryEditor.h"

#include "catalogs/DetailRows.h"
#include "catalogs/RecordSetWatcher.h"
#include "datastore/CatalogReferences.h"
#include "datastore/TDM1.h"
#include "datastore/platform/Services.h"
#include "datastore/sql/TableCursor.h"
#include "datastore/ui/FieldBinding.h"
#include "shell/ColorScheme.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>

CategoryEditor::CategoryEditor(TDM1& dataModule, CurrentCharacter& character, TableCursor& categoryTable,
                               QWidget* parent)
    : TfrmAttributes(parent), dm(dataModule), categories(categoryTable), currentCharacter(character) {
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    dbeName = new QLineEdit(Panel3);
    dbeName->setObjectName(QStringLiteral("dbeName"));
    auto* label = new QLabel(QStringLiteral("Name"), Panel3);
    label->setBuddy(dbeName);
    auto* layout = new QHBoxLayout(Panel3);
    layout->addWidget(label);
    layout->addWidget(dbeName, 1);

    ExplorerButton4 = new QToolButton(Panel1);
    ExplorerButton4->setObjectName(QStringLiteral("ExplorerButton4"));
    ExplorerButton4->setText(QStringLiteral("Exit"));
    Panel1->addSeparator();
    Panel1->addWidget(ExplorerButton4);
    connect(ExplorerButton4, &QToolButton::clicked, this, &CategoryEditor::ExplorerButton4Click);

    DBGrid1->setItemDelegate(DetailRows::boldBlue(DBGrid1));
    resize(480, 520);
}

CategoryEditor::~CategoryEditor() = default;

void CategoryEditor::startEditing() {
    FieldBinding::bind(dbeName, categories, QStringLiteral("Name"));
    setDataSet(&categories, {QStringLiteral("Name")});
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    // An empty runner is installed here; a test replaces it by calling setDeleteChoicesRunner
    // again.
    setDeleteChoicesRunner({});
    // Entering or leaving edit or insert mode marks the categories changed (a delete alone does not).
    auto* watcher = new RecordSetWatcher(categories, this);
    connect(watcher, &RecordSetWatcher::editingStateChanged, this, [this] { changed = true; });
    ColorScheme::current().ApplyColorScheme(*this);
    // Cleared last, so any editing-state change signalled during setup does not count.
    changed = false;
}

void CategoryEditor::setDeleteChoicesRunner(const DeleteChoicesRunner& runner) {
    setInUseChecks(CatalogReferences::checksOf(categories.tableName()), InUseContext{dm, currentCharacter, runner});
}

bool CategoryEditor::DBNavigator1BeforeAction(RecordNavigator::Button button) {
    const bool goOn = TfrmAttributes::DBNavigator1BeforeAction(button);
    // The base stopped the navigator's own delete, yet the in-use answer says rows were deleted
    // through "Delete Choices", so references moved.
    if (button == RecordNavigator::Delete && !goOn && lastInUseAnswer() == InUseAnswer::Deleted)
        referencesMoved = true;
    return goOn;
}

void CategoryEditor::FormClose() {
    if (!changed && !referencesMoved)
        return;
    const BusyCursor busy;
    Services::runShowingErrors([&] {
        // Orders are rebuilt before the reload, so the reloaded list carries the new category
        // names and CategorySort.
        if (changed)
            rebuildOrders();
        reloadList();
    });
}
