/*
 * Edits possession categories through a cursor of its own on possessioncategories, ordered by type
 * then name, with each row's item type shown as a looked-up name. A name edit and a type combo are
 * bound to the cursor's current row. The grid shows whole rows, read-only, and every post stamps
 * LastModified. Deletes go through the in-use checks listed for possessioncategories.
 */
#include "catalogs/TfrmCategoriesPossessions.h"

#include "catalogs/NamedCodeModel.h"
#include "datastore/CatalogReferences.h"
#include "datastore/TDM1.h"
#include "datastore/sql/Database.h"
#include "datastore/sql/RecordSetModel.h"
#include "datastore/sql/TableCursor.h"
#include "datastore/ui/FieldBinding.h"
#include "shell/ColorScheme.h"

#include <QComboBox>
#include <QDateTime>
#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>

TfrmCategoriesPossessions::TfrmCategoriesPossessions(TDM1& dataModule, CurrentCharacter& character, QWidget* parent)
    : TfrmAttributes(parent), dm(dataModule), currentCharacter(character) {
    setObjectName(QStringLiteral("frmCategoriesPossessions"));
    setWindowTitle(QStringLiteral("Categories of Armors/Weapons/Possessions"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);

    // TypeName is a lookup, the Name of the possessiontypes row whose Code equals Type; it exists
    // only on the cursor, and the grid and header title below use it.
    Table1 = std::make_unique<TableCursor>(dm.dbQIRO(), QStringLiteral("possessioncategories"));
    Table1->addLookupField("TypeName", "Type", "possessiontypes", "Code", "Name");
    Table1->setIndexFieldNames(QStringLiteral("Type;Name"));
    Table1->beforePost = [](RecordSet& row) {
        row.setValue(QStringLiteral("LastModified"), QDateTime::currentDateTime());
    };
    // The cursor must be open before setDataSet and the bindings read it.
    Table1->open();

    auto* layout = new QFormLayout(Panel3);
    dbeName = new QLineEdit(Panel3);
    dbeName->setObjectName(QStringLiteral("dbeName"));
    dblcType = new QComboBox(Panel3);
    dblcType->setObjectName(QStringLiteral("dblcType"));
    layout->addRow(QStringLiteral("Name"), dbeName);
    layout->addRow(QStringLiteral("Type"), dblcType);

    ExplorerButton4 = new QToolButton(Panel1);
    ExplorerButton4->setObjectName(QStringLiteral("ExplorerButton4"));
    ExplorerButton4->setText(QStringLiteral("Exit"));
    ExplorerButton4->setToolTip(QStringLiteral("Exit"));
    Panel1->addWidget(ExplorerButton4);
    connect(ExplorerButton4, &QToolButton::clicked, this, &QDialog::close);

    // Whole rows, chosen before the grid first follows the cursor.
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    // The grid shows the looked-up type name and the category name, in that order.
    setDataSet(Table1.get(), {QStringLiteral("TypeName"), QStringLiteral("Name")});
    gridModel()->setHeaderTitle(QStringLiteral("TypeName"), QStringLiteral("Type"));

    FieldBinding::bind(dbeName, *Table1, QStringLiteral("Name"));
    // The combo offers the possession types by code order and writes the chosen Code into Type.
    FieldBinding::bindLookup(
        dblcType, *Table1, QStringLiteral("Type"),
        NamedCodeModel::read(dm.dbQIRO(), QStringLiteral("SELECT Code, Name FROM possessiontypes ORDER BY Code")));

    // An empty runner is installed at construction; setDeleteChoicesRunner replaces it with the
    // same checks and a new runner.
    setDeleteChoicesRunner({});
    ColorScheme::current().ApplyColorScheme(*this);
}

// The grid leaves Table1 first. The bindings are children of the window, which QObject would
// delete only after Table1, a member, is already gone, so they are deleted here while the cursor
// still exists.
TfrmCategoriesPossessions::~TfrmCategoriesPossessions() {
    setDataSet(nullptr);
    for (FieldBinding* binding : findChildren<FieldBinding*>())
        delete binding;
}

void TfrmCategoriesPossessions::setDeleteChoicesRunner(const DeleteChoicesRunner& runner) {
    setInUseChecks(CatalogReferences::checksOf(QStringLiteral("possessioncategories")),
                   InUseContext{dm, currentCharacter, runner});
}
