/*
 * Edits the advantage, disadvantage and quirk catalog on top of CatalogEntryEditor, which receives
 * the data module's tblAdvDisad and tblAdvDisadSources, the advdisadcategories table and a Catalog
 * of fields and sort orders. The window adds level limits, prerequisites and two stacked cost
 * pages, simple or complex, chosen by the row's UseComplexCosts. A RecordSetWatcher on the entries
 * cursor re-chooses the page whenever the row moves or is edited, and it follows MultiLevel for
 * the cost-per-level edit. The Groups button and menu item rewrite the entry's rows in
 * advdisadgroupsitems.
 */
#include "catalogs/TfrmCtlgAdvDisad.h"

#include "catalogs/RecordSetWatcher.h"
#include "datastore/TDM1.h"
#include "datastore/platform/Services.h"
#include "datastore/sql/Database.h"
#include "datastore/sql/DatabaseError.h"
#include "datastore/sql/RecordSetModel.h"
#include "datastore/sql/TableCursor.h"
#include "datastore/sql/Transaction.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>

namespace {

// Field names used in several places below, spelled once.
const QString kMultiLevel = QStringLiteral("MultiLevel");
const QString kUseComplexCosts = QStringLiteral("UseComplexCosts");

} // namespace

TfrmCtlgAdvDisad::TfrmCtlgAdvDisad(TDM1& dataModule, CurrentCharacter& character, QWidget* parent)
    : CatalogEntryEditor(
          dataModule, character, *dataModule.tblAdvDisad, *dataModule.tblAdvDisadSources,
          QStringLiteral("advdisadcategories"),
          Catalog{
              QStringLiteral("AdvDisadCtlg"),
              QStringLiteral("AdvDisadCode"),
              {QStringLiteral("CategoryCode"), QStringLiteral("InitCost"), kMultiLevel, QStringLiteral("CostPerLevel"),
               QStringLiteral("SupportEnhancementsLimits"), QStringLiteral("Modifiers"), QStringLiteral("MinLevel"),
               QStringLiteral("MaxLevel"), kUseComplexCosts, QStringLiteral("ComplexCosts")},
              QStringLiteral("ComboBox1"),
              {QStringLiteral("<none>"), QStringLiteral("Name"), QStringLiteral("Category"), QStringLiteral("Cost")},
              {QString(), QStringLiteral("idxName"), QStringLiteral("idxCategorySortName"),
               QStringLiteral("idxInitCost")},
              true},
          parent) {
    setObjectName(QStringLiteral("frmCtlgAdvDisad"));
    setWindowTitle(QStringLiteral("Catalog of available Advantages/Disadvantages/Quirks"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // Details and menu come before the toolbar additions, the watcher and startEditing, so every
    // control and action these refer to already exists.
    buildDetails();
    buildMenu();

    // Toolbar: after "Add Copy", the complex-cost box and the groups button.
    RzDBCheckBox1 = new QCheckBox(QStringLiteral("&Complex cost"), Panel1);
    // The box is bound to UseComplexCosts; the page switch reads the stored field through
    // RzDBCheckBox1Click, not the box's own state.
    bindField(RzDBCheckBox1, QStringLiteral("RzDBCheckBox1"), kUseComplexCosts);
    Panel1->addWidget(RzDBCheckBox1);
    connect(RzDBCheckBox1, &QCheckBox::clicked, this, &TfrmCtlgAdvDisad::RzDBCheckBox1Click);
    sbGroups = new QToolButton(Panel1);
    sbGroups->setObjectName(QStringLiteral("sbGroups"));
    sbGroups->setText(QStringLiteral("Groups"));
    Panel1->addWidget(sbGroups);
    connect(sbGroups, &QToolButton::clicked, this, &TfrmCtlgAdvDisad::sbGroupsClick);
    addSortAndExit();

    // Parented to the window, so the watcher and its two connections end with it.
    auto* watcher = new RecordSetWatcher(entries, this);
    connect(watcher, &RecordSetWatcher::moved, this, [this] {
        // On a move the new row's MultiLevel becomes the reference value, so DataSource1DataChange
        // later reacts only to edits that change it on this row. A closed cursor gives a null
        // reference.
        shownMultiLevel = entries.isOpen() ? entries.value(kMultiLevel) : QVariant();
        RzDBCheckBox1Click();
    });
    connect(watcher, &RecordSetWatcher::rowEdited, this, [this] {
        DataSource1DataChange();
        RzDBCheckBox1Click();
    });

    // The grid's columns in this order. LastModified is shown but made read-only below, since
    // beforePost-style stamping is not done by hand here.
    startEditing({QStringLiteral("Name"), QStringLiteral("CategoryName"), QStringLiteral("InitCost"), kMultiLevel,
                  QStringLiteral("CostPerLevel"), QStringLiteral("MinLevel"), QStringLiteral("MaxLevel"),
                  QStringLiteral("Modifiers"), QStringLiteral("LastModified")});
    gridModel()->setHeaderTitle(QStringLiteral("CostPerLevel"), QStringLiteral("Cost/Level"));
    gridModel()->setHeaderTitle(QStringLiteral("MinLevel"), QStringLiteral("Min lvl"));
    gridModel()->setHeaderTitle(QStringLiteral("MaxLevel"), QStringLiteral("Max lvl"));
    gridModel()->setReadOnly({QStringLiteral("LastModified")});
    // The reference starts as the first row's MultiLevel. The simple page is set first, then
    // RzDBCheckBox1Click swaps in the complex page if the row asks for it.
    shownMultiLevel = entries.value(kMultiLevel);
    Notebook1->setCurrentWidget(SimpleCost);
    RzDBCheckBox1Click();
    resize(1000, 720);
}

void TfrmCtlgAdvDisad::buildDetails() {
    dbeMinLvl = new QLineEdit(Panel3);
    bindField(dbeMinLvl, QStringLiteral("dbeMinLvl"), QStringLiteral("MinLevel"));
    dbeMaxLvl = new QLineEdit(Panel3);
    bindField(dbeMaxLvl, QStringLiteral("dbeMaxLvl"), QStringLiteral("MaxLevel"));
    dbePreRequisite = new QLineEdit(Panel3);
    bindField(dbePreRequisite, QStringLiteral("dbePreRequisite"), QStringLiteral("PreRequisites"));
    // The doubled ampersand shows one literal "&", because a single one would mark a mnemonic in a
    // Qt label.
    DBCheckBox1 = new QCheckBox(QStringLiteral("Allow Enh./Limits && "), Panel3);
    bindField(DBCheckBox1, QStringLiteral("DBCheckBox1"), QStringLiteral("SupportEnhancementsLimits"));

    // The cost pages.
    Notebook1 = new QStackedWidget(Panel3);
    Notebook1->setObjectName(QStringLiteral("Notebook1"));
    SimpleCost = new QWidget(Notebook1);
    SimpleCost->setObjectName(QStringLiteral("SimpleCost"));
    dbeInitCost = new QLineEdit(SimpleCost);
    bindField(dbeInitCost, QStringLiteral("dbeInitCost"), QStringLiteral("InitCost"));
    dbeCostPerLevel = new QLineEdit(SimpleCost);
    bindField(dbeCostPerLevel, QStringLiteral("dbeCostPerLevel"), QStringLiteral("CostPerLevel"));
    dbcbMultiLevel = new QCheckBox(QStringLiteral("MultiLevel"), SimpleCost);
    bindField(dbcbMultiLevel, QStringLiteral("dbcbMultiLevel"), kMultiLevel);
    auto* simple = new QGridLayout(SimpleCost);
    simple->setContentsMargins(0, 0, 0, 0);
    auto* initLabel = new QLabel(QStringLiteral("InitCost"), SimpleCost);
    initLabel->setBuddy(dbeInitCost);
    lblCostPerLevel = new QLabel(QStringLiteral("CostPerLevel"), SimpleCost);
    lblCostPerLevel->setObjectName(QStringLiteral("lblCostPerLevel"));
    lblCostPerLevel->setBuddy(dbeCostPerLevel);
    simple->addWidget(initLabel, 0, 0);
    simple->addWidget(dbeInitCost, 1, 0);
    simple->addWidget(lblCostPerLevel, 0, 1);
    simple->addWidget(dbeCostPerLevel, 1, 1);
    simple->addWidget(dbcbMultiLevel, 1, 2);
    // The empty stretch row keeps the simple page's edits at its top.
    simple->setRowStretch(2, 1);
    ComplexCost = new QWidget(Notebook1);
    ComplexCost->setObjectName(QStringLiteral("ComplexCost"));
    dbmComplexCost = new QPlainTextEdit(ComplexCost);
    bindField(dbmComplexCost, QStringLiteral("dbmComplexCost"), QStringLiteral("ComplexCosts"));
    auto* complex = new QVBoxLayout(ComplexCost);
    complex->setContentsMargins(0, 0, 0, 0);
    auto* complexLabel = new QLabel(QStringLiteral("Complex Cost"), ComplexCost);
    complexLabel->setBuddy(dbmComplexCost);
    complex->addWidget(complexLabel);
    complex->addWidget(dbmComplexCost, 1);
    // The complex cost memo is held to three text lines plus 12 pixels, so both pages take about
    // the same height.
    dbmComplexCost->setFixedHeight(dbmComplexCost->fontMetrics().lineSpacing() * 3 + 12);
    Notebook1->addWidget(SimpleCost);
    Notebook1->addWidget(ComplexCost);

    // Four columns: labels in 0 and 2, edits in 1 and 3. Only 1 and 3 stretch, and full-width
    // edits span columns 1 to 3.
    auto* details = new QGridLayout;
    details->addWidget(labelFor(QStringLiteral("Name"), dbeName), 0, 0);
    details->addWidget(dbeName, 0, 1, 1, 3);
    details->addWidget(labelFor(QStringLiteral("Category"), dblcCategory), 1, 0);
    details->addWidget(dblcCategory, 1, 1, 1, 3);
    details->addWidget(labelFor(QStringLiteral("Min lvl"), dbeMinLvl), 2, 0);
    details->addWidget(dbeMinLvl, 2, 1);
    details->addWidget(labelFor(QStringLiteral("Max lvl"), dbeMaxLvl), 2, 2);
    details->addWidget(dbeMaxLvl, 2, 3);
    details->addWidget(labelFor(QStringLiteral("Reaction Modifier"), dbeReactionModifier), 3, 0);
    details->addWidget(dbeReactionModifier, 3, 1, 1, 3);
    details->addWidget(labelFor(QStringLiteral("Pre-requisite"), dbePreRequisite), 4, 0);
    details->addWidget(dbePreRequisite, 4, 1, 1, 3);
    details->addWidget(labelFor(QStringLiteral("Modifiers"), dbeModifiers), 5, 0);
    details->addWidget(dbeModifiers, 5, 1, 1, 3);
    details->addWidget(DBCheckBox1, 6, 1, 1, 3);
    details->addWidget(Notebook1, 7, 0, 1, 4);
    details->setColumnStretch(1, 1);
    details->setColumnStretch(3, 1);

    layDetails(details);
    // Tab order runs through the details, both cost pages, the description memo and the link grid,
    // and ends at the main grid.
    chainTabs({dbeName, dblcCategory, dbeMinLvl, dbeMaxLvl, dbeReactionModifier, dbePreRequisite, dbeModifiers,
               DBCheckBox1, dbeInitCost, dbeCostPerLevel, dbcbMultiLevel, dbmComplexCost, DBMemo1, DBGrid2, DBGrid1});
}

void TfrmCtlgAdvDisad::buildMenu() {
    N4 = new QAction(this);
    N4->setSeparator(true);
    N4->setObjectName(QStringLiteral("N4"));
    Groups1 = new QAction(QStringLiteral("&Groups"), this);
    Groups1->setObjectName(QStringLiteral("Groups1"));
    InsertSpecialSeparatorCharacter1 = new QAction(QStringLiteral("Insert Special Separator"), this);
    InsertSpecialSeparatorCharacter1->setObjectName(QStringLiteral("InsertSpecialSeparatorCharacter1"));
    InsertSpecialSeparatorCharacter1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    // The separator, Groups and the separator-insert item go into the Action menu ahead of
    // N3_Base.
    Action1->insertActions(N3_Base, {N4, Groups1, InsertSpecialSeparatorCharacter1});
    // Added to the window as well, so Ctrl+D works while the window is active and the menu is
    // closed.
    addAction(InsertSpecialSeparatorCharacter1);
    connect(Groups1, &QAction::triggered, this, &TfrmCtlgAdvDisad::sbGroupsClick);
    connect(InsertSpecialSeparatorCharacter1, &QAction::triggered, this,
            &TfrmCtlgAdvDisad::InsertSpecialSeparatorCharacter1Click);
}

void TfrmCtlgAdvDisad::RzDBCheckBox1Click() {
    // A closed cursor counts as not complex, so the simple page shows.
    const bool complex = entries.isOpen() && entries.asBool(kUseComplexCosts);
    Notebook1->setCurrentWidget(complex ? ComplexCost : SimpleCost);
}

// Only a change from the recorded MultiLevel acts. For example, a row recorded as false that is
// edited to true enables the cost-per-level edit and its label; editing any other field leaves
// them alone.
void TfrmCtlgAdvDisad::DataSource1DataChange() {
    const QVariant now = entries.value(kMultiLevel);
    if (now == shownMultiLevel)
        return;
    shownMultiLevel = now;
    const bool multiLevel = now.toBool();
    dbeCostPerLevel->setEnabled(multiLevel);
    lblCostPerLevel->setEnabled(multiLevel);
}

void TfrmCtlgAdvDisad::sbGroupsClick() {
    // Posts any pending edit first, so a new entry is stored and has a Code before its groups are
    // read. A failed post shows the error and stops here.
    if (!Services::runShowingErrors([&] { entries.checkBrowseMode(); }))
        return;
    if (entries.isEmpty())
        return;
    // Read after the post, so a newly inserted entry gives its stored code.
    const int code = entries.asInt(QStringLiteral("Code"));
    Services::runShowingErrors<DatabaseError>([&] {
        Database& db = dm.dbQIRO();
        TableCursor groups(db, QStringLiteral("advdisadgroups"));
        // Groups are offered in idxDescription order, each named by its Description.
        groups.setIndexName(QStringLiteral("idxDescription"));
        groups.open();
        TableCursor members(db, QStringLiteral("advdisadgroupsitems"));
        members.setIndexName(QStringLiteral("idxAdvDisadCode"));
        members.open();
        // The range limits members to the rows of this entry, so the delete loop and recordCount
        // below only touch them.
        members.setRange({code}, {code});
        QSet<int> ticked;
        const int groupField = members.fieldIndex(QStringLiteral("GroupCode"));
        // The group codes the entry belongs to now, which are ticked when the dialog opens.
        for (int row = 0; row < members.recordCount(); ++row)
            ticked.insert(members.valueAt(row, groupField).toInt());

        TfrmSelectGroups dialog(this);
        dialog.setGroups(namedCodes(groups, QStringLiteral("Description")), ticked);
        // A set selectGroups hook runs the dialog in place of exec, and its result counts as OK or
        // Cancel.
        const bool accepted = selectGroups ? selectGroups(dialog) : dialog.exec() == QDialog::Accepted;
        // Cancel leaves the lambda and changes nothing.
        if (!accepted)
            return;
        const QList<int> chosen = dialog.tickedCodes();
        {
            Transaction transaction(db);
            // Rewrites the memberships rather than diffing them. For example, an entry in groups 2
            // and 5 whose user ticks 5 and 7 loses both rows and gains two new ones, for 5 and for
            // 7.
            while (!members.isEmpty()) {
                members.first();
                members.deleteRecord();
            }
            for (int group : chosen) {
                members.append();
                members.setValue(QStringLiteral("GroupCode"), group);
                members.setValue(QStringLiteral("AdvDisadCode"), code);
                members.post();
            }
            // The commit comes only after every delete and append has posted.
            transaction.commit();
        }
        // Other cursors on advdisadgroupsitems are asked to reread, with members passed as the
        // cursor that made the change.
        db.refreshCursors({members.tableName()}, &members);
    });
}

void TfrmCtlgAdvDisad::reloadList() {
    dm.LoadAdvDisadList();
}
