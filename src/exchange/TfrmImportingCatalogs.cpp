/*
 * Lets the user pick a package file, unpacks it with progress shown in this window, then merges it
 * into the open database through PackageMerge. ImportAll is the core: it takes the package handed
 * over by ChooseAndExtract or setPackage, refuses newer or damaged packages while the tables are
 * still open, closes the data module's tables, merges, writes the duplicate and error reports, and
 * calls reopen to bring the tables, lists and current character back in line. A package is held in
 * the member only until ImportAll moves it out, so each package is merged at most once. The asker
 * that settles conflicts is this window's own dialog unless another is set.
 */
#include "exchange/TfrmImportingCatalogs.h"

#include "datastore/TDM1.h"
#include "datastore/platform/Choosers.h"
#include "datastore/platform/Services.h"
#include "datastore/sql/Database.h"
#include "datastore/sql/DatabaseError.h"
#include "datastore/sql/TableCursor.h"
#include "exchange/ExchangeFolders.h"
#include "exchange/ImportReport.h"
#include "exchange/PackageMerge.h"
#include "exchange/PackageReader.h"
#include "exchange/TfrmImportAction.h"
#include "model/TPC.h"
#include "shell/CharacterPage.h"
#include "shell/TfrmMain.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>

namespace {

const QString kCode = QStringLiteral("Code");

// The rows this connection has written so far, all statements counted.
qint64 rowsWritten(const Database& db) {
    // SQLite's total_changes() counts rows inserted, updated or deleted since the connection
    // opened. ImportAll compares a reading taken before the merge with one taken after it to learn
    // whether the merge wrote anything.
    return db.scalar(QStringLiteral("SELECT total_changes()")).toLongLong();
}

const QString kNothingImported = QStringLiteral("\r\n\r\nNothing was imported; the setting is as it was before.");

// The message of a merge that was undone.
QString failureText(const QString& stage, const QString& reason) {
    // For example, the stage "Merging skills" and the reason "disk full" give: The import failed
    // while "Merging skills": disk full, followed by the nothing-imported sentence.
    return QStringLiteral("The import failed while \"") + stage + QStringLiteral("\": ") + reason + kNothingImported;
}

} // namespace

TfrmImportingCatalogs::TfrmImportingCatalogs(TfrmMain& mainWindow, QWidget* parent)
    : PackageProgressWindow(QString(), parent ? parent : &mainWindow), main(mainWindow),
      ownAsker(std::make_unique<ImportActionAsker>(this)), asker(ownAsker.get()) {
    setObjectName(QStringLiteral("frmImportingCatalogs"));
}

TfrmImportingCatalogs::~TfrmImportingCatalogs() = default;

void TfrmImportingCatalogs::setConflictAsker(ConflictAsker* conflictAsker) {
    // A null asker brings back the window's own dialog, so asker never stays null.
    asker = conflictAsker ? conflictAsker : ownAsker.get();
}

void TfrmImportingCatalogs::setPackage(std::unique_ptr<ExtractedPackage> extracted, const QString& packagePath) {
    package = std::move(extracted);
    // Only the file name is kept; it names the package in refusal messages.
    packageName = QFileInfo(packagePath).fileName();
}

QStringList TfrmImportingCatalogs::ExtractedFiles() const {
    return package ? package->extractedFiles() : QStringList();
}

bool TfrmImportingCatalogs::ChooseAndExtract(PackageKind kind, const QString& caption) {
    setWindowTitle(caption);
    Choosers::FileRequest request;
    request.title = QStringLiteral("Choose import file...");
    request.folder = ExchangeFolders::lastImportPath();
    request.fileName = QStringLiteral("*.") + PackageFormat::extension(kind);
    request.filters = PackageFormat::importFilters(kind);
    request.defaultSuffix = PackageFormat::extension(kind);
    const Choosers::FileChoice choice = Choosers::instance().openFile(request);
    if (choice.cancelled())
        return false;
    // The folder is remembered before the read, so it is kept even when the read fails.
    ExchangeFolders::rememberImportPackage(choice.path);

    show();
    setLabel(QStringLiteral("Preparing import..."));
    // The read runs under runShowingErrors with hide() as its failure action; the merge follows
    // only when the read succeeds.
    const bool extracted = Services::runShowingErrors(
        [&] {
            package = PackageReader::extract(choice.path, ExchangeFolders::importFolder(), *this);
            packageName = QFileInfo(choice.path).fileName();
        },
        [this] { hide(); });
    if (!extracted)
        return false;
    return ImportAll();
}

bool TfrmImportingCatalogs::ImportAll() {
    if (!package)
        return false;
    // The package's files go with it, whichever way the import ends.
    std::unique_ptr<ExtractedPackage> files = std::move(package);
    show();

    // A package of a newer program is refused before anything is closed or changed.
    if (PackageFormat::programVersion() < files->packageVersion()) {
        const QString refusal = ImportReport::refusalText(files->versionLine());
        // The unpacked files are removed before the message box opens, as they are on every other
        // way out.
        files.reset();
        hide();
        Services::instance().messageBox(refusal, Services::MessageKind::Error, Services::Button::Ok);
        return false;
    }

    // A package whose table file lacks a column the catalog needs is damaged: refused whole before a table closes.
    QString missing;
    // missingColumn reads the package's table file and may fail; that failure is shown and ends
    // the import before any table closes.
    if (!Services::runShowingErrors([&] { missing = PackageMerge::missingColumn(*files); }, [&] { hide(); }))
        return false;
    if (!missing.isEmpty()) {
        files.reset();
        hide();
        Services::instance().messageBox(QStringLiteral("Cannot import ") +
                                            PackageReader::displayable(packageName.isEmpty() ? QStringLiteral("the package")
                                                                                             : packageName) +
                                            QStringLiteral(": ") + missing + kNothingImported,
                                        Services::MessageKind::Error, Services::Button::Ok);
        return false;
    }

    TDM1& dm = main.DataModule();
    const MainPreferences& preferences = main.Preferences();
    // The current character's code is read while its tables are still open. reopen uses it to find
    // the character's row again and to decide whether to reload it.
    const int currentCode = main.PC().Code;
    Database& live = dm.dbQIRO();
    // The count is taken before CloseTables, so the later comparison covers only what the merge
    // wrote.
    const qint64 writtenBefore = rowsWritten(live);
    dm.CloseTables();

    PackageMerge::Result result;
    QString failure;
    try {
        // Both database errors and any other std::exception become the failure text. The merge's
        // transaction is undone by then, so the tables are simply reopened.
        result = PackageMerge::mergeAll(live, *files, *asker, *this, preferences.ImportConfirmAction);
    } catch (const DatabaseError& error) {
        failure = error.message();
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    // The progress label still names the step that was running. It is saved before setLabel
    // overwrites it, so the failure message can say where the merge stopped.
    const QString stage = lblProgress->text();
    setLabel(QStringLiteral("Cleaning up and refreshing internal tables... Please wait"));
    files.reset();

    if (!failure.isEmpty()) {
        // After a failure nothing changed, so no lists are rebuilt and no character is reloaded;
        // only the tables reopen and the current row is found again.
        reopen(false, {}, currentCode);
        hide();
        Services::instance().messageBox(failureText(stage, failure), Services::MessageKind::Error,
                                        Services::Button::Ok);
        return false;
    }

    // Duplicates always go to a file. Errors go to a file only when ShowImportErrors is set;
    // otherwise only their count is added to the report.
    QString report = ImportReport::text(result.added) + ImportReport::leftOutText(result.leftOut);
    if (!result.duplicates.isEmpty())
        writeAndOpen(QStringLiteral("Duplicates.TXT"), ImportReport::duplicatesLines(result.duplicates));
    if (!result.errors.isEmpty()) {
        if (preferences.ShowImportErrors)
            writeAndOpen(QStringLiteral("Errors.txt"), ImportReport::errorsLines(result.errors));
        else
            report += ImportReport::errorCountText(int(result.errors.size()));
    }

    const bool rowsChanged = rowsWritten(live) != writtenBefore;
    // The tables are reopened and the current character reloaded before the report box opens.
    reopen(rowsChanged, result.replacedCharacters, currentCode);
    Services::instance().messageBox(report, Services::MessageKind::Information, Services::Button::Ok);

    Services::instance().showInformation(QStringLiteral("Wrapping up... Please wait"));
    hide();
    // The merge has committed by this point, so true is returned whether or not this refresh
    // fails; the information box is hidden on both paths.
    if (!Services::runShowingErrors(
            [&] {
                BusyCursor busy;
                if (CharacterPage* basic = main.Page(TfrmMain::BasicInfoPage))
                    basic->ShowPC();
                // The category orders of the catalog rows follow the categories and rows the merge brought.
                if (rowsChanged) {
                    dm.ResortAdvDisads();
                    dm.ResortSkills();
                }
            },
            [&] { Services::instance().hideInformation(); }))
        return true;
    Services::instance().hideInformation();
    return true;
}

void TfrmImportingCatalogs::reopen(bool rowsChanged, const QSet<qint64>& replacedCharacters, int currentCode) {
    TDM1& dm = main.DataModule();
    BusyCursor busy;
    dm.OpenTables();
    // When the tables cannot be opened, nothing below runs, including the reload of a replaced
    // character.
    if (dm.DatabaseOpenFailed)
        return;
    Services::runShowingErrors([&] {
        if (rowsChanged) {
            dm.RebuildAdvDisadCategoryNames();
            dm.RebuildSkillCategoryNames();
            dm.LoadSourceList();
            dm.LoadSkillList();
            dm.LoadAdvDisadList();
            // The source-row cursors stay open while the tables are closed: they read the merged rows now.
            dm.dbQIRO().refreshCursors({QStringLiteral("advdisadsources"), QStringLiteral("possessionsources")});
        }
        // The character is located in the working cursor first; tblPCinfo is moved only when that
        // succeeds and both cursors are open.
        if (dm.workPCinfo && dm.workPCinfo->isOpen() && dm.workPCinfo->locate(kCode, currentCode) && dm.tblPCinfo &&
            dm.tblPCinfo->isOpen())
            dm.tblPCinfo->locate(kCode, currentCode);
    });

    // The rows of the current character were replaced: it is shown as stored now, or a later save would write the
    // old rows back over the import. The user was asked to save before the import began.
    if (currentCode < 0 || !replacedCharacters.contains(currentCode))
        return;
    TPC& pc = main.PC();
    pc.SetModified(false);
    // If loading the stored rows fails, the character is cleared instead of keeping its old rows.
    Services::runShowingErrors([&] { pc.Load(currentCode); }, [&] { pc.Clear(); });
    main.RefreshCalculations1Click();
    // Only the Story and Notes pages are redrawn here; ImportAll redraws the basic-info page
    // during its wrap-up.
    for (const int page : {TfrmMain::StoryPage, TfrmMain::NotesPage})
        if (CharacterPage* shown = main.Page(page))
            shown->ShowPC();
}

void TfrmImportingCatalogs::writeAndOpen(const QString& fileName, const QStringList& lines) {
    const QString folder = ExchangeFolders::importFolder();
    const QString path = QDir(folder).filePath(fileName);
    QString reason;
    // When mkpath fails, writeLines is never called and the reason names the folder. When writing
    // fails, writeLines supplies the reason. Either way the error names the full path in native
    // form.
    if (!QDir().mkpath(folder))
        reason = QStringLiteral("the folder cannot be created");
    else if (ImportReport::writeLines(path, lines, &reason)) {
        Services::instance().openDocument(path);
        return;
    }
    Services::error(QStringLiteral("Cannot write \"") + QDir::toNativeSeparators(path) + QStringLiteral("\": ") +
                    reason);
}
