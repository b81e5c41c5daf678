/*
 * The shared window for importing one character from a foreign text file, shaped by a Setup that
 * supplies its name, caption, file filters, log file name and ini keys. Import remembers the
 * chosen folders, checks the file, loads the synonym table and reads the lines. It feeds each line
 * to ImportLine and then FinishCharacter, and saves the TPC, asking first when errors were logged.
 * Every Log line is kept in logLines and written to a log file that is opened on first use. Only
 * the first kShownLogLines of each import reach rmInfo; the rest are counted, and endImportLog
 * reports them when the import ends.
 */
#include "exchange/TfrmImportCharacterBase.h"

#include "datastore/platform/AppPaths.h"
#include "datastore/platform/Choosers.h"
#include "datastore/platform/IniKey.h"
#include "datastore/platform/PlainSaveChoice.h"
#include "datastore/platform/Services.h"
#include "datastore/text/Clipper.h"
#include "exchange/ForeignText.h"
#include "exchange/ImportLogFile.h"
#include "exchange/ImportReport.h"
#include "model/TPC.h"
#include "shell/ColorScheme.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <new>

namespace {

// Builds a "..." tool button, whose click is connected to the matching browse handler.
QToolButton* browseButton(const QString& objectName, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setText(QStringLiteral("..."));
    button->setToolTip(QStringLiteral("Browse"));
    return button;
}

// A usable start folder: the remembered one when it exists, else the data folder.
QString existingFolder(const QString& folder) {
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : AppPaths::dataFolder();
}

} // namespace

TfrmImportCharacterBase::TfrmImportCharacterBase(TDM1& dataModule, const ModelPreferences& preferences,
                                                 const Setup& windowSetup, QWidget* parent)
    : QDialog(parent), dm(dataModule), modelPreferences(preferences), setup(windowSetup) {
    setObjectName(setup.objectName);
    setWindowTitle(setup.caption);

    auto* layout = new QVBoxLayout(this);
    auto* files = new QGridLayout;
    auto* fileLabel = new QLabel(QStringLiteral("&Filename:"), this);
    rbeFilename = new QLineEdit(this);
    rbeFilename->setObjectName(QStringLiteral("rbeFilename"));
    fileLabel->setBuddy(rbeFilename);
    rbeFilenameButton = browseButton(QStringLiteral("rbeFilenameButton"), this);
    auto* synonymLabel = new QLabel(QStringLiteral("&Synonyms:"), this);
    rbeSynonyms = new QLineEdit(this);
    rbeSynonyms->setObjectName(QStringLiteral("rbeSynonyms"));
    synonymLabel->setBuddy(rbeSynonyms);
    rbeSynonymsButton = browseButton(QStringLiteral("rbeSynonymsButton"), this);
    files->addWidget(fileLabel, 0, 0);
    files->addWidget(rbeFilename, 0, 1);
    files->addWidget(rbeFilenameButton, 0, 2);
    files->addWidget(synonymLabel, 1, 0);
    files->addWidget(rbeSynonyms, 1, 1);
    files->addWidget(rbeSynonymsButton, 1, 2);
    files->setColumnStretch(1, 1);
    layout->addLayout(files);

    auto* infoLabel = new QLabel(QStringLiteral("Information"), this);
    layout->addWidget(infoLabel);
    rmInfo = new QPlainTextEdit(this);
    rmInfo->setObjectName(QStringLiteral("rmInfo"));
    rmInfo->setReadOnly(true);
    rmInfo->setLineWrapMode(QPlainTextEdit::NoWrap);
    rmInfo->setMinimumSize(520, 280);
    infoLabel->setBuddy(rmInfo);
    layout->addWidget(rmInfo, 1);

    auto* buttons = new QHBoxLayout;
    rbbImport = new QPushButton(QStringLiteral("&Import"), this);
    rbbImport->setObjectName(QStringLiteral("rbbImport"));
    rbbImport->setDefault(true);
    rbbSaveInfo = new QPushButton(QStringLiteral("Save Info"), this);
    rbbSaveInfo->setObjectName(QStringLiteral("rbbSaveInfo"));
    bbClose = new QPushButton(QStringLiteral("Close"), this);
    bbClose->setObjectName(QStringLiteral("bbClose"));
    buttons->addStretch();
    buttons->addWidget(rbbImport);
    buttons->addWidget(rbbSaveInfo);
    buttons->addWidget(bbClose);
    layout->addLayout(buttons);

    connect(rbeFilenameButton, &QToolButton::clicked, this, &TfrmImportCharacterBase::rbeFilenameButtonClick);
    connect(rbeSynonymsButton, &QToolButton::clicked, this, &TfrmImportCharacterBase::rbeSynonymsButtonClick);
    connect(rbbImport, &QPushButton::clicked, this, &TfrmImportCharacterBase::rbbImportClick);
    connect(rbbSaveInfo, &QPushButton::clicked, this, &TfrmImportCharacterBase::rbbSaveInfoClick);
    connect(bbClose, &QPushButton::clicked, this, &QDialog::reject);

    // The open dialogs start where the last import found its files.
    const IniFile ini = IniFile::forBasePath(AppPaths::iniBasePath());
    fileFolder = existingFolder(fileFolderKey().read(ini));
    synonymFolder = existingFolder(synonymFolderKey().read(ini));

    ColorScheme::current().ApplyColorScheme(*this);
}

TfrmImportCharacterBase::~TfrmImportCharacterBase() {
    // The log file holds what this window logged once it is gone (the log file writes its last lines itself); a
    // window that logged nothing leaves it empty. A failure here has nobody to tell.
    if (!logFile)
        ImportReport::writeLines(LogFilePath(), logFileLines());
}

// Splits the logged texts into file lines. For example, ["a", "b\nc"] gives ["a", "b", "c"], and
// an empty log gives one empty line rather than none.
QStringList TfrmImportCharacterBase::logFileLines() const {
    // A logged text of several lines is several lines of the file; the list itself is shared, not copied, otherwise.
    const bool multiLine =
        std::any_of(logLines.cbegin(), logLines.cend(), [](const QString& line) { return line.contains(u'\n'); });
    if (!multiLine)
        return logLines.isEmpty() ? QStringList{QString()} : logLines;
    return logLines.join(u'\n').split(u'\n');
}

QString TfrmImportCharacterBase::LogFilePath() const {
    // The log file lives in the data folder, under the name the setup gives.
    return QDir(AppPaths::dataFolder()).filePath(setup.logFileName);
}

// Starts in the remembered folder with the setup's default name. When the edit already holds an
// existing file, it starts at that file instead.
void TfrmImportCharacterBase::rbeFilenameButtonClick() {
    Choosers::FileRequest request;
    request.folder = fileFolder;
    request.fileName = setup.fileName;
    const QFileInfo current(Trim(rbeFilename->text()));
    if (!current.filePath().isEmpty() && current.isFile()) {
        request.folder = current.absolutePath();
        request.fileName = current.fileName();
    }
    request.filters = setup.fileFilters;
    const Choosers::FileChoice choice = Choosers::instance().openFile(request);
    if (!choice.cancelled())
        rbeFilename->setText(QDir::toNativeSeparators(choice.path));
}

void TfrmImportCharacterBase::rbeSynonymsButtonClick() {
    Choosers::FileRequest request;
    request.folder = synonymFolder;
    request.fileName = QStringLiteral("*.SYN");
    request.filters = QStringList{QStringLiteral("Synonym Table (*.SYN *.syn)"), QStringLiteral("All Files (*)")};
    const Choosers::FileChoice choice = Choosers::instance().openFile(request);
    if (!choice.cancelled())
        rbeSynonyms->setText(QDir::toNativeSeparators(choice.path));
}

// Saves every logged line of this window, the hidden ones included, to the chosen text file. It
// shows an error box with the reason when the write fails.
void TfrmImportCharacterBase::rbbSaveInfoClick() {
    Choosers::FileRequest request;
    request.title = QStringLiteral("Save Information");
    request.folder = fileFolder;
    request.filters = QStringList{QStringLiteral("Text Files (*.TXT *.txt)"), QStringLiteral("All Files (*)")};
    request.defaultSuffix = QStringLiteral("TXT");
    const Choosers::FileChoice choice = PlainSaveChoice::choose(request);
    if (choice.cancelled())
        return;
    QString reason;
    if (!ImportReport::writeLines(choice.path, logFileLines(), &reason))
        Services::error(QStringLiteral("Cannot write \"%1\": %2").arg(QDir::toNativeSeparators(choice.path), reason));
}

// Each text goes to logLines and to the log file, which is created on the first call. So a window
// that never logs has no ImportLogFile, and its destructor writes the file itself. Once the
// per-import limit is reached, further lines only raise hiddenInImport. Scrolling to the end keeps
// the newest shown line in view.
void TfrmImportCharacterBase::Log(const QString& text) {
    logLines << text;
    if (!logFile)
        logFile = std::make_unique<ImportLogFile>(LogFilePath());
    logFile->append(text);
    if (shownInImport >= kShownLogLines) {
        ++hiddenInImport;
        return;
    }
    ++shownInImport;
    rmInfo->appendPlainText(text);
    rmInfo->verticalScrollBar()->setValue(rmInfo->verticalScrollBar()->maximum());
}

// Flushes the log file even when nothing was hidden. When lines were hidden, it tells where they
// are, or, if the flush failed, why, pointing to Save Info. logFile->failure() runs only when
// `written` is false, which needs a log file to exist.
void TfrmImportCharacterBase::endImportLog() {
    const bool written = !logFile || logFile->flush();
    if (hiddenInImport == 0)
        return;
    const QString where =
        written ? QStringLiteral("are in the log file \"%1\"").arg(QDir::toNativeSeparators(LogFilePath()))
                : QStringLiteral("could not be written to the log file \"%1\" (%2); Save Info saves them")
                      .arg(QDir::toNativeSeparators(LogFilePath()), logFile->failure());
    rmInfo->appendPlainText(QStringLiteral("... %1 more lines of this import %2.").arg(hiddenInImport).arg(where));
    rmInfo->verticalScrollBar()->setValue(rmInfo->verticalScrollBar()->maximum());
}

// Counts the error before logging it; rbbImportClick reads ErrorCount to decide whether to ask
// before saving.
void TfrmImportCharacterBase::LogError(const QString& text) {
    ++ErrorCount;
    Log(QStringLiteral("** Error: ") + text);
}

IniKey<QString> TfrmImportCharacterBase::fileFolderKey() const {
    return IniKey<QString>(setup.iniSection, setup.fileKey, AppPaths::dataFolder());
}

IniKey<QString> TfrmImportCharacterBase::synonymFolderKey() const {
    return IniKey<QString>(setup.iniSection, setup.synonymKey, AppPaths::dataFolder());
}

// Stores the folder of each entered path, even before the file is checked to exist. An empty field
// leaves its stored folder unchanged.
void TfrmImportCharacterBase::writeFolders() {
    IniFile ini = IniFile::forBasePath(AppPaths::iniBasePath());
    const QString file = Trim(rbeFilename->text());
    if (!file.isEmpty()) {
        fileFolder = QDir::toNativeSeparators(QFileInfo(file).absolutePath());
        fileFolderKey().write(ini, fileFolder);
    }
    const QString synonyms = Trim(rbeSynonyms->text());
    if (!synonyms.isEmpty()) {
        synonymFolder = QDir::toNativeSeparators(QFileInfo(synonyms).absolutePath());
        synonymFolderKey().write(ini, synonymFolder);
    }
}

// Only checks that the file exists. On failure it shows an error box, and the false result ends
// the import.
bool TfrmImportCharacterBase::ReadHeader(const QString& fileName) {
    if (!QFileInfo(fileName).isFile()) {
        Services::error(QStringLiteral("Given file (") + fileName + QStringLiteral(") does not seem to exist."));
        return false;
    }
    return true;
}

QStringList TfrmImportCharacterBase::ReadLines(const QString& fileName) {
    return ForeignText::readLines(fileName);
}

// Does nothing after the last line here.
void TfrmImportCharacterBase::FinishCharacter(TPC&) {}

// Runs Save with any error shown, and returns false when it failed.
bool TfrmImportCharacterBase::savePC(TPC& pc) {
    return Services::runShowingErrors([&] { pc.Save(); });
}

// The order matters: folders are remembered first, the per-import counters reset, then the file
// and synonyms are checked before any line is read. logLines is not reset, so Save Info and the
// log file hold every import this window ran.
void TfrmImportCharacterBase::rbbImportClick() {
    writeFolders();
    shownInImport = 0;
    hiddenInImport = 0;
    // The guard's destructor runs endImportLog on every return path, the early returns and the
    // catch branches included.
    struct LogEnd {
        TfrmImportCharacterBase& window;
        ~LogEnd() { window.endImportLog(); }
    } logEnd{*this};
    const QString fileName = Trim(rbeFilename->text());
    if (!ReadHeader(fileName))
        return;
    if (!Synonyms.LoadSynonyms(rbeSynonyms->text()))
        return;
    // Reset only once the checks pass, so errors count from this import's lines.
    ErrorCount = 0;
    TPC pc(dm, modelPreferences);
    // A blank line separates this import from the previous one in the info box and the log.
    Log(QStringLiteral(" "));
    try {
        BusyCursor busy;
        QStringList lines = ReadLines(fileName);
        // An empty file still gives ImportLine one empty line.
        if (lines.isEmpty())
            lines.append(QString());
        for (const QString& line : lines)
            ImportLine(pc, line);
        FinishCharacter(pc);
    } catch (const ForeignFileError& error) {
        Services::error(error.message());
        return;
    } catch (const std::bad_alloc&) {
        Services::error(QStringLiteral("There is not enough memory to import \"%1\"; nothing was imported.")
                            .arg(QDir::toNativeSeparators(fileName)));
        return;
    }
    pc.SetModified(true);
    // With errors, anything other than Yes in the confirmation leaves the character unsaved. A
    // failed save also ends in "Not imported."
    bool save = ErrorCount == 0;
    if (!save)
        save = Services::instance().messageBox(
                   QStringLiteral("Some errors were found.  Do you want to save this PC anyway or cancel this import?"),
                   Services::MessageKind::Confirmation,
                   Services::Buttons(Services::Button::Yes) | Services::Button::Cancel) == Services::Button::Yes;
    if (save && savePC(pc)) {
        Services::information(QStringLiteral("Imported."));
        return;
    }
    Services::information(QStringLiteral("Not imported."));
}
