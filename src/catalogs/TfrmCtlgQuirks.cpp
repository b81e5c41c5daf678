/*
 * Builds the quirk catalog on two cursors of its own over the QIRO database and binds the name,
 * category and description controls and a toolbar code edit to the quirks cursor, which also feeds
 * the inherited grid. The categories cursor opens before the quirks cursor, whose CategoryName
 * lookup reads from that table. The constructor makes the quirk named in the ini file current
 * again, and FormClose writes the current name back. The destructor runs FormClose if the form
 * never closed, then detaches the grid and deletes every field binding while both cursors still
 * exist.
 */
#include "catalogs/TfrmCtlgQuirks.h"

#include "catalogs/DetailRows.h"
#include "datastore/TDM1.h"
#include "datastore/platform/AppPaths.h"
#include "datastore/platform/IniKey.h"
#include "datastore/platform/Services.h"
#include "datastore/sql/DatabaseError.h"
#include "datastore/sql/RecordSetModel.h"
#include "datastore/sql/TableCursor.h"
#include "datastore/ui/FieldBinding.h"
#include "shell/ColorScheme.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QToolBar>

namespace {
// The name of the quirk shown last.
const IniKey<QString> kLastName{QStringLiteral("QuirksCtlg"), QStringLiteral("LastName")};
} // namespace

TfrmCtlgQuirks::TfrmCtlgQuirks(TDM1& dataModule, QWidget* parent) : TfrmAttributes(parent) {
    setObjectName(QStringLiteral("frmCtlgQuirks"));
    setWindowTitle(QStringLiteral("Catalog of Quirks"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);

    // Both cursors are owned here, so the data module's own cursors keep their position and order.
    Database& db = dataModule.dbQIRO();
    tblQuirkCategories = std::make_unique<TableCursor>(db, QStringLiteral("quirkcategories"));
    tblQuirkCategories->setIndexFieldNames(QStringLiteral("Code"));
    tblQuirkCategories->open();
    tblQuirks = std::make_unique<TableCursor>(db, QStringLiteral("quirks"));
    // tagNAME orders by name, and findKey below searches on that index with a name.
    tblQuirks->setIndexName(QStringLiteral("tagNAME"));
    // CategoryName is filled from quirkcategories by matching CategoryCode to Code, which gives
    // the grid a readable category column.
    tblQuirks->addLookupField(QStringLiteral("CategoryName"), QStringLiteral("CategoryCode"),
                              QStringLiteral("quirkcategories"), QStringLiteral("Code"), QStringLiteral("Name"));
    tblQuirks->open();

    dbeName = new QLineEdit(Panel3);
    dbeName->setObjectName(QStringLiteral("dbeName"));
    dblcCategoryName = new QComboBox(Panel3);
    dblcCategoryName->setObjectName(QStringLiteral("dblcCategoryName"));
    DBMemo1 = new QPlainTextEdit(Panel3);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setTabChangesFocus(true);
    auto* details = new QGridLayout(Panel3);
    DetailRows::add(*details, QStringLiteral("Name"), dbeName);
    DetailRows::add(*details, QStringLiteral("CategoryName"), dblcCategoryName);
    DetailRows::add(*details, QStringLiteral("Description"), DBMemo1);

    lblCategoryCode = new QLabel(QStringLiteral("CategoryCode"), RzToolbar1);
    lblCategoryCode->setObjectName(QStringLiteral("lblCategoryCode"));
    dbeCategoryCode = new QLineEdit(RzToolbar1);
    dbeCategoryCode->setObjectName(QStringLiteral("dbeCategoryCode"));
    dbeCategoryCode->setMaximumWidth(80);
    lblCategoryCode->setBuddy(dbeCategoryCode);
    RzToolbar1->addSeparator();
    RzToolbar1->addWidget(lblCategoryCode);
    RzToolbar1->addWidget(dbeCategoryCode);

    // The combo, the memo and the toolbar edit below all write into the same quirks cursor; the
    // combo and the code edit both show CategoryCode.
    FieldBinding::bind(dbeName, *tblQuirks, QStringLiteral("Name"));
    FieldBinding::bindLookup(dblcCategoryName, *tblQuirks, QStringLiteral("CategoryCode"),
                             DetailRows::namesByName(db, QStringLiteral("quirkcategories")));
    FieldBinding::bind(DBMemo1, *tblQuirks, QStringLiteral("Description"));
    FieldBinding::bind(dbeCategoryCode, *tblQuirks, QStringLiteral("CategoryCode"));
    // The grid shows Name as column 0 and CategoryName as column 1, so the width set below applies
    // to Name.
    setDataSet(tblQuirks.get(), {QStringLiteral("Name"), QStringLiteral("CategoryName")});
    gridModel()->setHeaderTitle(QStringLiteral("CategoryName"), QStringLiteral("Category"));
    DBGrid1->setColumnWidth(0, 320);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    // Caps the memo at six text lines so the grid keeps most of the height.
    DBMemo1->setMaximumHeight(DBMemo1->fontMetrics().lineSpacing() * 6);
    resize(680, 560);

    // An empty result means nothing was stored, and the first row is then used.
    const QString lastName = kLastName.read(IniFile::forBasePath(IniBasePath));
    // An empty name skips the search; a name no longer in the table falls back to the first quirk,
    // so some row is always current after opening.
    if (lastName.isEmpty() || !tblQuirks->findKey({lastName}))
        tblQuirks->first();
    ColorScheme::current().ApplyColorScheme(*this);
}

TfrmCtlgQuirks::~TfrmCtlgQuirks() {
    // Covers a form destroyed without a close, so the last name is still stored.
    if (!hasClosed())
        FormClose();
    // The grid, the navigator and the bound controls leave the cursors before they go.
    setDataSet(nullptr);
    // The bindings point at the cursors, which as unique_ptr members are destroyed right after
    // this body and before the QObject base deletes its children; deleting the bindings here keeps
    // any binding from outliving its cursor.
    for (QObject* child : Panel3->findChildren<FieldBinding*>())
        delete child;
    for (QObject* child : RzToolbar1->findChildren<FieldBinding*>())
        delete child;
}

void TfrmCtlgQuirks::FormClose() {
    // Only an open cursor has a current row to name; otherwise the stored name is left as it was.
    if (tblQuirks->isOpen())
        kLastName.write(IniFile::forBasePath(IniBasePath), tblQuirks->asString(QStringLiteral("Name")));
}
