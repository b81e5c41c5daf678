/*
 * Shows the advantage, disadvantage, quirk and skill entries of a MAKECHAR data file and imports
 * them into the catalogs. The file named by DataFileName is read once the window is shown, into
 * entries and into the three-column grid, row for row. Importing runs McCatalogImport over entries
 * and brings the data module and the main window up to date through followCatalogs. It then writes
 * the import's report and closes the window with OK, whether or not the import stopped on an
 * error.
 */
#include "exchange/TfrmImportMakecharCatalogs.h"

#include "datastore/TDM1.h"
#include "datastore/platform/Services.h"
#include "datastore/sql/Database.h"
#include "datastore/sql/DatabaseError.h"
#include "exchange/ExchangeFolders.h"
#include "exchange/ForeignText.h"
#include "exchange/GaugeProgress.h"
#include "exchange/ImportReport.h"
#include "shell/ColorScheme.h"
#include "shell/TfrmMain.h"

#include <QCheckBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TfrmImportMakecharCatalogs::TfrmImportMakecharCatalogs(TfrmMain& mainWindow, QWidget* parent)
    : QDialog(parent), main(mainWindow) {
    setObjectName(QStringLiteral("frmImportMakecharCatalogs"));
    setWindowTitle(QStringLiteral("Import from Makechar: Advantages/Disadvantages/Quirks/Skills"));
    auto* layout = new QVBoxLayout(this);
    sgData = new QTableWidget(0, 3, this);
    sgData->setObjectName(QStringLiteral("sgData"));
    sgData->setHorizontalHeaderLabels({QStringLiteral("Type"), QStringLiteral("Category"), QStringLiteral("Details")});
    sgData->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgData->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgData->verticalHeader()->hide();
    sgData->horizontalHeader()->setStretchLastSection(true);
    sgData->setColumnWidth(0, 60);
    sgData->setColumnWidth(1, 180);
    sgData->setMinimumSize(640, 320);
    layout->addWidget(sgData, 1);
    cbAutoReplace = new QCheckBox(QStringLiteral("Automatically replace items with the same name?"), this);
    cbAutoReplace->setObjectName(QStringLiteral("cbAutoReplace"));
    layout->addWidget(cbAutoReplace);
    auto* bottom = new QHBoxLayout;
    lblActivity = new QLabel(this);
    lblActivity->setObjectName(QStringLiteral("lblActivity"));
    bottom->addWidget(lblActivity);
    Gauge1 = new QProgressBar(this);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    Gauge1->hide();
    bottom->addWidget(Gauge1, 1);
    bottom->addStretch();
    bbImport = new QPushButton(QStringLiteral("Import"), this);
    bbImport->setObjectName(QStringLiteral("bbImport"));
    bbImport->setDefault(true);
    bbCancel = new QPushButton(QStringLiteral("Cancel"), this);
    bbCancel->setObjectName(QStringLiteral("bbCancel"));
    bottom->addWidget(bbImport);
    bottom->addWidget(bbCancel);
    layout->addLayout(bottom);
    connect(bbImport, &QPushButton::clicked, this, &TfrmImportMakecharCatalogs::bbImportClick);
    connect(bbCancel, &QPushButton::clicked, this, &QDialog::reject);

    ColorScheme::current().ApplyColorScheme(*this);
}

void TfrmImportMakecharCatalogs::showEvent(QShowEvent* event) {
    // This runs on every show; FormActivate itself keeps a later show from reading the file again.
    QDialog::showEvent(event);
    // Read once the window is up.
    QMetaObject::invokeMethod(this, &TfrmImportMakecharCatalogs::FormActivate, Qt::QueuedConnection);
}

void TfrmImportMakecharCatalogs::FormActivate() {
    // Without a file name there is nothing to read, and a filled grid means the file was read
    // already.
    if (DataFileName.isEmpty() || sgData->rowCount() > 0)
        return;
    lblActivity->setText(QStringLiteral("Analyzing"));
    {
        BusyCursor busy;
        // On a failure the early return skips the clear below, so the second function clears the
        // activity label.
        if (!Services::runShowingErrors([&] { entries = McCatalogImport::LoadDataFile(DataFileName); },
                                        [&] { lblActivity->clear(); }))
            return;
        // Row i shows entries[i]: its kind, its category and its line.
        sgData->setRowCount(int(entries.size()));
        for (int row = 0; row < entries.size(); ++row) {
            sgData->setItem(row, 0, new QTableWidgetItem(entries[row].kind));
            sgData->setItem(row, 1, new QTableWidgetItem(entries[row].category));
            sgData->setItem(row, 2, new QTableWidgetItem(entries[row].line));
        }
    }
    lblActivity->clear();
}

void TfrmImportMakecharCatalogs::bbImportClick() {
    lblActivity->setText(QStringLiteral("Importing"));
    bbImport->setEnabled(false);
    bbCancel->setEnabled(false);
    Gauge1->show();
    // The auto-replace choice is read once, when the import starts.
    McCatalogImport import(main.DataModule().dbQIRO(), DataFileName, cbAutoReplace->isChecked());
    QString failure;
    {
        BusyCursor busy;
        GaugeProgress progress(*Gauge1);
        // Only a database error is caught here; its message is kept and shown after the busy
        // cursor is gone.
        try {
            import.importAll(entries, progress);
        } catch (const DatabaseError& error) {
            failure = error.message();
        }
        // This runs whether or not the import stopped, still inside the busy cursor's scope.
        followCatalogs();
    }
    if (!failure.isEmpty())
        Services::error(failure);
    // The report is written even after a failure, with whatever the import recorded. A folder that
    // cannot be made or a file that cannot be written is shown as an error, and the report is then
    // not opened.
    const QString folder = ExchangeFolders::importFolder();
    const QString report = QDir(folder).filePath(QStringLiteral("Report.txt"));
    QString reason;
    if (!QDir().mkpath(folder))
        Services::error(QStringLiteral("Cannot create the folder \"%1\".").arg(QDir::toNativeSeparators(folder)));
    else if (!ImportReport::writeLines(report, import.report(), &reason))
        Services::error(QStringLiteral("Cannot write \"") + QDir::toNativeSeparators(report) + QStringLiteral("\": ") +
                        reason);
    else
        Services::instance().openDocument(report);
    Gauge1->hide();
    lblActivity->clear();
    // The window closes with OK in every case, including after an error.
    accept();
}

void TfrmImportMakecharCatalogs::followCatalogs() {
    TDM1& dm = main.DataModule();
    // Errors here are shown, not thrown, and the main window refreshes the current character's
    // costs even when this step fails.
    Services::runShowingErrors([&] {
        // The cursors of the four tables are refreshed first, before the rebuilds and reloads that
        // follow.
        dm.dbQIRO().refreshCursors({QStringLiteral("advdisad"), QStringLiteral("skills"),
                                    QStringLiteral("advdisadcategories"), QStringLiteral("skillcategories")});
        dm.RebuildAdvDisadCategoryNames();
        dm.RebuildSkillCategoryNames();
        dm.ResortAdvDisads();
        dm.ResortSkills();
        dm.LoadAdvDisadList();
        dm.LoadSkillList();
    });
    main.RefreshCalculations1Click();
}
