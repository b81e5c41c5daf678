/*
 * Shows which characters, templates and races a character package holds, then imports them. Once
 * the window is first shown, readPackage extracts ImportFileName into the import folder, with the
 * window passed to PackageReader as its progress, driving Gauge1. listCharacters then reads the
 * names and players from the package's character table into the grid and enables Import.
 * bbImportClick hands the package on to TfrmImportingCatalogs, which does the import. Each step is
 * traced to IMPORT.DEBUG in the data folder.
 */
#include "exchange/TfrmImportPCs.h"

#include "datastore/platform/AppPaths.h"
#include "datastore/platform/Choosers.h"
#include "datastore/platform/Services.h"
#include "datastore/sql/Database.h"
#include "datastore/sql/DatabaseError.h"
#include "datastore/sql/SqlSyntax.h"
#include "exchange/ExchangeFolders.h"
#include "exchange/PackageReader.h"
#include "exchange/TfrmImportingCatalogs.h"
#include "shell/ColorScheme.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// This is the table whose rows are listed, and also the name used in the message when the package
// lacks it.
const QString kCharacterTable = QStringLiteral("PCinfo");

// Wraps a text in double quotes, for trace lines only.
QString quoted(const QString& text) {
    return u'"' + text + u'"';
}

} // namespace

TfrmImportPCs::TfrmImportPCs(TfrmMain& mainWindow, QWidget* parent) : QDialog(parent), main(mainWindow) {
    setObjectName(QStringLiteral("frmImportPCs"));
    setWindowTitle(QStringLiteral("Import PCs"));
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("The following PCs/Templates/Races will be imported"), this);
    heading->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(heading);

    sgPCs = new QTableWidget(0, 2, this);
    sgPCs->setObjectName(QStringLiteral("sgPCs"));
    sgPCs->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Player/Source")});
    sgPCs->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgPCs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgPCs->verticalHeader()->hide();
    sgPCs->horizontalHeader()->setStretchLastSection(true);
    sgPCs->setColumnWidth(0, 220);
    sgPCs->setMinimumSize(440, 220);
    layout->addWidget(sgPCs);

    auto* countRow = new QHBoxLayout;
    countRow->addWidget(new QLabel(QStringLiteral("Total to be imported:"), this));
    lblNumToImport = new QLabel(QStringLiteral("0"), this);
    lblNumToImport->setObjectName(QStringLiteral("lblNumToImport"));
    countRow->addWidget(lblNumToImport);
    countRow->addStretch();
    layout->addLayout(countRow);

    auto* progressRow = new QHBoxLayout;
    lblAnalyzing = new QLabel(QStringLiteral("Analyzing import file:"), this);
    lblAnalyzing->setObjectName(QStringLiteral("lblAnalyzing"));
    Gauge1 = new QProgressBar(this);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    progressRow->addWidget(lblAnalyzing);
    progressRow->addWidget(Gauge1, 1);
    layout->addLayout(progressRow);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    bbImport = new QPushButton(QStringLiteral("Import"), this);
    bbImport->setObjectName(QStringLiteral("bbImport"));
    // The button stays off until listCharacters finds a first row with a name.
    bbImport->setEnabled(false);
    bbImport->setDefault(true);
    bbCancel = new QPushButton(QStringLiteral("Cancel"), this);
    bbCancel->setObjectName(QStringLiteral("bbCancel"));
    buttons->addWidget(bbImport);
    buttons->addWidget(bbCancel);
    layout->addLayout(buttons);
    connect(bbImport, &QPushButton::clicked, this, &TfrmImportPCs::bbImportClick);
    connect(bbCancel, &QPushButton::clicked, this, &QDialog::reject);

    ColorScheme::current().ApplyColorScheme(*this);
}

TfrmImportPCs::~TfrmImportPCs() = default;

QString TfrmImportPCs::ChooseImportFile() {
    Choosers::FileRequest request;
    request.title = QStringLiteral("Choose import file...");
    request.folder = ExchangeFolders::lastImportPath();
    request.fileName = QStringLiteral("*.") + PackageFormat::extension(PackageKind::Character);
    request.filters = PackageFormat::importFilters(PackageKind::Character);
    request.defaultSuffix = PackageFormat::extension(PackageKind::Character);
    const Choosers::FileChoice choice = Choosers::instance().openFile(request);
    // A cancelled choice gives an empty string, and the window then reads nothing.
    return choice.cancelled() ? QString() : choice.path;
}

void TfrmImportPCs::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // firstTime is cleared only when there is a file to read, so the package is read on the first
    // show that has one and never again.
    if (!firstTime || ImportFileName.isEmpty())
        return;
    firstTime = false;
    // Read once the window is up, so that it paints its progress meanwhile.
    QMetaObject::invokeMethod(this, &TfrmImportPCs::readPackage, Qt::QueuedConnection);
}

void TfrmImportPCs::readPackage() {
    const QString importDir = ExchangeFolders::importFolder();
    DebugTrace(QStringLiteral("FormActive firstTime"));
    DebugTrace(QStringLiteral("importDir = "));
    // This is called before extraction, so it happens even when extraction fails.
    ExchangeFolders::rememberImportPackage(ImportFileName);
    DebugTrace(QStringLiteral("ForceDirectories(") + quoted(importDir) + QStringLiteral(")"));
    DebugTrace(QStringLiteral("ZipMaster 1"));
    DebugTrace(QStringLiteral("importFilename=") + quoted(ImportFileName));
    DebugTrace(QStringLiteral("importDir=") + quoted(importDir));
    DebugTrace(QStringLiteral("ZipFilename assigned"));
    DebugTrace(QStringLiteral("ExtrBaseDir assigned"));
    DebugTrace(QStringLiteral("Gauge 1"));
    // Lets the window paint its label and gauge before the extraction blocks the event loop.
    QApplication::processEvents();
    DebugTrace(QStringLiteral("ProcessMessages"));
    DebugTrace(QStringLiteral("Start Extract"));
    // On failure the error is shown and the window closes as cancelled.
    if (!Services::runShowingErrors([&] { package = PackageReader::extract(ImportFileName, importDir, *this); })) {
        reject();
        return;
    }
    DebugTrace(QStringLiteral("ZipMaster endofBatch"));
    listCharacters();
}

void TfrmImportPCs::listCharacters() {
    DebugTrace(QStringLiteral("About to Table1.Open"));
    QList<QStringList> rows;
    QString failure;
    // An empty path means the package carries no file for the table. The message then names the
    // package's file name as displayable gives it, followed by "it holds no PCinfo" and the table
    // file suffix.
    const QString path = package->tableFilePath(kCharacterTable);
    if (path.isEmpty()) {
        failure = QStringLiteral("Cannot import ") + PackageReader::displayable(QFileInfo(ImportFileName).fileName()) +
                  QStringLiteral(": it holds no ") + kCharacterTable + PackageFormat::kTableFileSuffix +
                  QStringLiteral(".");
    } else {
        try {
            // The file is opened read-only. A database error while opening or reading ends up in
            // failure, and any rows read before it are not shown.
            Database file(path, Database::OpenMode::ReadOnly);
            QSqlQuery query = file.select(QStringLiteral("SELECT \"Name\", \"PlayerName\" FROM ") +
                                          SqlSyntax::quote(kCharacterTable) + QStringLiteral(" ORDER BY rowid"));
            DebugTrace(QStringLiteral("while not Table1.eof"));
            while (query.next())
                rows.append({query.value(0).toString(), query.value(1).toString()});
        } catch (const DatabaseError& error) {
            failure = error.message();
        }
    }
    DebugTrace(QStringLiteral("Table1 Close"));
    DebugTrace(QStringLiteral("Table1 Close After"));
    if (!failure.isEmpty()) {
        // After a failure the grid stays empty and Import stays disabled, so the user can only
        // cancel.
        Services::instance().messageBox(failure, Services::MessageKind::Error, Services::Button::Ok);
        return;
    }

    sgPCs->setRowCount(int(rows.size()));
    for (int row = 0; row < rows.size(); ++row)
        for (int column = 0; column < 2; ++column)
            sgPCs->setItem(row, column, new QTableWidgetItem(rows[row][column]));
    // Import is enabled only when the first row has a name. An empty first name leaves the label,
    // the gauge and a count of 0 as they were.
    if (!rows.isEmpty() && !rows.first().first().isEmpty()) {
        bbImport->setEnabled(true);
        lblAnalyzing->hide();
        Gauge1->hide();
        lblNumToImport->setText(QString::number(rows.size()));
    }
}

void TfrmImportPCs::bbImportClick() {
    // There is no package before reading has succeeded, and the package is also moved away below,
    // so a second click does nothing.
    if (!package)
        return;
    TfrmImportingCatalogs importer(main, this);
    importer.setWindowTitle(QStringLiteral("Importing PCs/Templates/Races..."));
    importer.setConflictAsker(asker);
    // Ownership of the package passes to the importer here.
    importer.setPackage(std::move(package), ImportFileName);
    importer.ImportAll();
    accept();
}

void TfrmImportPCs::DebugTrace(const QString& line) {
    // Every line is also kept in memory, whether or not the file could be written.
    trace << line;
    // The file holds the whole trace after each line, as if written again, but only the new line is written: a
    // package of many entries costs one short write per line, and a program that dies mid-import leaves every
    // line traced so far. The trace is a help in finding faults, not a result: a failed write stops it silently.
    if (!traceFile.isOpen()) {
        if (traceFailed)
            return;
        // The file is opened on the first line and truncated, so each window's trace replaces the
        // previous one's. It is unbuffered, so each write goes out at once.
        traceFile.setFileName(AppPaths::dataFolder() + QStringLiteral("IMPORT.DEBUG"));
        if (!traceFile.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
            traceFailed = true;
            return;
        }
    }
    const QByteArray bytes = (line + QStringLiteral("\r\n")).toUtf8();
    // A short write closes the file and sets traceFailed, so each later call returns at the open
    // check without writing.
    if (traceFile.write(bytes) != bytes.size()) {
        traceFile.close();
        traceFailed = true;
    }
}

// Label texts from the extraction are ignored.
void TfrmImportPCs::setLabel(const QString&) {}

void TfrmImportPCs::setMaximum(int maximum) {
    // A negative maximum is taken as 0, so -1 gives the range 0 to 0; the value starts again at 0.
    Gauge1->setRange(0, std::max(maximum, 0));
    Gauge1->setValue(0);
}

void TfrmImportPCs::step() {
    DebugTrace(QStringLiteral("ZipMaster 1 Progress 1"));
    // The value is capped at the maximum: with a maximum of 3, a fourth step leaves it at 3.
    if (Gauge1->value() < Gauge1->maximum())
        Gauge1->setValue(Gauge1->value() + 1);
    // Keeps the window painting and responding while extraction runs.
    QApplication::processEvents();
}

void TfrmImportPCs::fileExtracted(const QString& name) {
    // The file is only traced here; the grid is filled after extraction, from the character table.
    DebugTrace(QStringLiteral("ZipMaster NewFile begin (filename = ") + quoted(name) + QStringLiteral(")"));
    DebugTrace(QStringLiteral("ZipMaster NewFile end"));
}
