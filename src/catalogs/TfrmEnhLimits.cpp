/*
 * Builds the enhancements/limitations catalog form on top of TfrmAttributes. The detail panel
 * holds the name, the percentage with a "%" label beside it, a source lookup and a page, each
 * bound to a field of the data module's table. The toolbar and the menu gain "Add Copy" and
 * "Exit". ebAddCopyClick posts any pending edit, then starts a new row that carries over the
 * current row's source code and page.
 */
#include "catalogs/TfrmEnhLimits.h"

#include "catalogs/CatalogMenu.h"
#include "catalogs/DetailRows.h"
#include "datastore/TDM1.h"
#include "datastore/platform/Services.h"
#include "datastore/sql/TableCursor.h"
#include "datastore/ui/FieldBinding.h"
#include "shell/ColorScheme.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

TfrmEnhLimits::TfrmEnhLimits(TDM1& dataModule, QWidget* parent)
    : TfrmAttributes(parent), table(*dataModule.tblEnhancementsLimitations) {
    setObjectName(QStringLiteral("frmEnhLimits"));
    setWindowTitle(QStringLiteral("Catalog of available Enhancements/Limitations"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    // Sets the object name and returns the widget as a plain QWidget*, which is why each call
    // below is cast back to its own type.
    auto named = [](QWidget* w, const char* name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };
    dbeName = static_cast<QLineEdit*>(named(new QLineEdit(Panel3), "dbeName"));
    dbePercentage = static_cast<QLineEdit*>(named(new QLineEdit(Panel3), "dbePercentage"));
    dblcSourceName = static_cast<QComboBox*>(named(new QComboBox(Panel3), "dblcSourceName"));
    dbeSourcePage = static_cast<QLineEdit*>(named(new QLineEdit(Panel3), "dbeSourcePage"));
    lblPercent = new QLabel(QStringLiteral("%"), Panel3);
    lblPercent->setObjectName(QStringLiteral("lblPercent"));
    dbePercentage->setMaximumWidth(80);
    dbeSourcePage->setMaximumWidth(80);

    auto* details = new QGridLayout(Panel3);
    DetailRows::add(*details, QStringLiteral("Name"), dbeName);
    // The percentage with its "%" after it.
    auto* percentage = new QWidget(Panel3);
    auto* percentageRow = new QHBoxLayout(percentage);
    percentageRow->setContentsMargins(0, 0, 0, 0);
    // The edit and the "%" label are reparented into the wrapper widget so that the grid row holds
    // both as one cell.
    dbePercentage->setParent(percentage);
    lblPercent->setParent(percentage);
    percentageRow->addWidget(dbePercentage);
    percentageRow->addWidget(lblPercent);
    percentageRow->addStretch(1);
    // The row's label is pointed at the edit rather than at the wrapper widget, so its mnemonic
    // moves focus straight into the percentage field.
    DetailRows::add(*details, QStringLiteral("Cost Adj."), percentage)->setBuddy(dbePercentage);
    DetailRows::add(*details, QStringLiteral("SourceName"), dblcSourceName);
    DetailRows::add(*details, QStringLiteral("Page"), dbeSourcePage);

    ebAddCopy = new QToolButton(Panel1);
    ebAddCopy->setObjectName(QStringLiteral("ebAddCopy"));
    ebAddCopy->setText(QStringLiteral("Add Copy"));
    Panel1->addWidget(ebAddCopy);
    ExplorerButton4 = new QToolButton(Panel1);
    ExplorerButton4->setObjectName(QStringLiteral("ExplorerButton4"));
    ExplorerButton4->setText(QStringLiteral("Exit"));
    Panel1->addWidget(ExplorerButton4);
    connect(ebAddCopy, &QToolButton::clicked, this, &TfrmEnhLimits::ebAddCopyClick);
    connect(ExplorerButton4, &QToolButton::clicked, this, &TfrmEnhLimits::ExplorerButton4Click);

    // "Add Copy" follows "Add" in the menu.
    AddCopy1 = CatalogMenu::addItem(*this, *Action1, "AddCopy1", QStringLiteral("Add Copy"),
                                    QKeySequence(Qt::CTRL | Qt::Key_Insert), Delete1);
    connect(AddCopy1, &QAction::triggered, this, &TfrmEnhLimits::ebAddCopyClick);

    // The table is opened before binding, since the bindings and setDataSet work on the open
    // cursor.
    if (!table.isOpen())
        table.open();
    FieldBinding::bind(dbeName, table, QStringLiteral("Name"));
    FieldBinding::bind(dbePercentage, table, QStringLiteral("Percentage"));
    // The lookup shows names from the "sources" table while storing the chosen source's code in
    // SourceCode.
    FieldBinding::bindLookup(dblcSourceName, table, QStringLiteral("SourceCode"),
                             DetailRows::namesByName(dataModule.dbQIRO(), QStringLiteral("sources")));
    FieldBinding::bind(dbeSourcePage, table, QStringLiteral("SourcePage"));
    setDataSet(&table);
    // The color scheme is applied last, so it reaches every widget created above.
    ColorScheme::current().ApplyColorScheme(*this);
}

void TfrmEnhLimits::ebAddCopyClick() {
    // When any step throws, runShowingErrors returns false and focus is left where it was.
    if (!Services::runShowingErrors([&] {
            table.checkBrowseMode();
            // The values are read before insert() because the insert moves the cursor to the new
            // row; an empty table yields empty strings.
            const QString sourceCode = table.isEmpty() ? QString() : table.asString(QStringLiteral("SourceCode"));
            const QString sourcePage = table.isEmpty() ? QString() : table.asString(QStringLiteral("SourcePage"));
            table.insert();
            // An empty value stays empty (null) rather than becoming 0.
            auto assign = [this](const char* field, const QString& text) {
                if (!text.isEmpty())
                    table.setValue(QString::fromLatin1(field), text.toInt());
            };
            assign("SourceCode", sourceCode);
            // Example: a current row with source "12" and an empty page gives a new row with
            // SourceCode 12 and SourcePage left null.
            assign("SourcePage", sourcePage);
        }))
        return;
    dbeName->setFocus(Qt::OtherFocusReason);
}
