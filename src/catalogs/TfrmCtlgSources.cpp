/*
 * Edits the source books on the data module's shared sources cursor, so the constructor saves the
 * cursor's index before switching to name order, and FormClose cancels any unposted change,
 * restores that index and reloads the source list. Delete checks come from CatalogReferences for
 * the sources table and carry the data module, the current character and a Delete Choices runner.
 * The constructor installs an empty runner, and setDeleteChoicesRunner rebuilds the checks with
 * another. The destructor runs FormClose when the form was never closed.
 */
#include "catalogs/TfrmCtlgSources.h"

#include "catalogs/DetailRows.h"
#include "datastore/CatalogReferences.h"
#include "datastore/TDM1.h"
#include "datastore/platform/Services.h"
#include "datastore/sql/RecordSetModel.h"
#include "datastore/sql/TableCursor.h"
#include "datastore/ui/FieldBinding.h"
#include "shell/ColorScheme.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>

TfrmCtlgSources::TfrmCtlgSources(TDM1& dataModule, CurrentCharacter& character, QWidget* parent)
    : TfrmAttributes(parent), dm(dataModule), sources(*dataModule.tblSources), currentCharacter(character) {
    setObjectName(QStringLiteral("frmCtlgSources"));
    setWindowTitle(QStringLiteral("Catalog of available Sources"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);

    dbeName = new QLineEdit(Panel3);
    dbeName->setObjectName(QStringLiteral("dbeName"));
    auto* details = new QGridLayout(Panel3);
    DetailRows::add(*details, QStringLiteral("Name"), dbeName, QStringLiteral("Label1"));

    ExplorerButton4 = new QToolButton(Panel1);
    ExplorerButton4->setObjectName(QStringLiteral("ExplorerButton4"));
    ExplorerButton4->setText(QStringLiteral("Exit"));
    Panel1->addWidget(ExplorerButton4);
    connect(ExplorerButton4, &QToolButton::clicked, this, &TfrmCtlgSources::ExplorerButton4Click);

    // The cursor is shared and may already be open elsewhere; it is opened only when needed and is
    // not closed here.
    if (!sources.isOpen())
        sources.open();
    // Both the index name and the field list are saved before the order changes, because either
    // may be the one in use.
    keptIndexName = sources.indexName();
    keptIndexFields = sources.indexFieldNames();
    sources.setIndexFieldNames(QStringLiteral("Name"));
    FieldBinding::bind(dbeName, sources, QStringLiteral("Name"));
    setDataSet(&sources, {QStringLiteral("Name")});
    DBGrid1->setItemDelegate(DetailRows::boldBlue(DBGrid1));
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    // Starts with an empty runner; a later call with a real runner replaces the whole set of
    // checks.
    setDeleteChoicesRunner({});
    ColorScheme::current().ApplyColorScheme(*this);
}

TfrmCtlgSources::~TfrmCtlgSources() {
    // An editor destroyed without closing still gives its things back.
    if (!hasClosed())
        FormClose();
}

void TfrmCtlgSources::setDeleteChoicesRunner(const DeleteChoicesRunner& runner) {
    setInUseChecks(CatalogReferences::checksOf(sources.tableName()), InUseContext{dm, currentCharacter, runner});
}

void TfrmCtlgSources::FormClose() {
    Services::runShowingErrors([&] {
        // Drops an unposted edit before the order changes back.
        sources.cancel();
        // A named index is restored by name. For example, empty name with fields "Code" restores
        // the field list "Code"; when both are empty, the empty name is set.
        if (!keptIndexName.isEmpty() || keptIndexFields.isEmpty())
            sources.setIndexName(keptIndexName);
        else
            sources.setIndexFieldNames(keptIndexFields);
    });
    // Names may have changed anywhere in the table, so the list is read again after every visit.
    dm.LoadSourceList();
}
