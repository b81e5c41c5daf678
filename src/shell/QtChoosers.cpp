/*
 * Implements the Choosers interface with Qt's modal dialogs. Each dialog is parented to the active
 * window, and each is skipped with a cancel answer when choicesSuppressed reports a message log.
 * The file choices share two helpers: prepare applies the title, folder, name, filters and default
 * suffix, and runFileDialog runs the dialog and returns the first selected path plus the index of
 * the chosen filter. chooseFont builds its own dialog around an embedded font dialog so that a
 * colour can be picked beside it. filterSuffix keeps a save dialog's suffix in step with the
 * filter the user selects.
 */
#include "shell/QtChoosers.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFont>
#include <QFontDialog>
#include <QFontInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

// Whole-program test runs answer every choice with Cancel instead of waiting on a modal window.
bool choicesSuppressed() {
    // Any non-empty value counts, whatever file it names; QtServices reads the same variable for
    // its message log.
    return !qEnvironmentVariableIsEmpty("QIRO_MESSAGE_LOG");
}

QWidget* dialogParent() {
    // May be null when no window of the program is active, in which case the dialogs open without
    // a parent.
    return QApplication::activeWindow();
}

// A file dialog set up from the request; the caller runs it.
void prepare(QFileDialog& dialog, const Choosers::FileRequest& request) {
    dialog.setWindowTitle(request.title);
    if (!request.folder.isEmpty())
        dialog.setDirectory(request.folder);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    if (!request.filters.isEmpty()) {
        dialog.setNameFilters(request.filters);
        // An index out of range, such as -1, leaves the filter selection to the dialog.
        if (request.filterIndex >= 0 && request.filterIndex < request.filters.size())
            dialog.selectNameFilter(request.filters.at(request.filterIndex));
    }
    dialog.setDefaultSuffix(request.defaultSuffix);
    // A name typed without a suffix takes the suffix of the filter chosen ("report" under "Text File (*.TXT *.txt)"
    // becomes report.txt), so that the file's name says what the program writes into it.
    if (!request.defaultSuffix.isEmpty())
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, request](const QString& filter) {
            // The lambda copies the request because the slot runs long after prepare has returned.
            // The connection uses the dialog as its context object, so it ends when the dialog is
            // destroyed.
            dialog.setDefaultSuffix(QtChoosers::filterSuffix(filter, request.defaultSuffix));
        });
}

Choosers::FileChoice runFileDialog(const Choosers::FileRequest& request, QFileDialog::AcceptMode mode,
                                   QFileDialog::FileMode fileMode) {
    if (choicesSuppressed())
        return {};
    QFileDialog dialog(dialogParent());
    prepare(dialog, request);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(fileMode);
    // Cancel, or an accept with nothing selected, returns an empty FileChoice.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    // indexOf gives -1 when the chosen filter is not in the request's list (when no filters were
    // given, for example), and max turns that into 0.
    return {QDir::toNativeSeparators(dialog.selectedFiles().constFirst()),
            std::max(0, int(request.filters.indexOf(dialog.selectedNameFilter())))};
}

} // namespace

QString QtChoosers::filterSuffix(const QString& filter, const QString& fallback) {
    // Captures the letters and digits after each "*." in the filter. It is static so the pattern
    // is compiled once.
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([A-Za-z0-9]+)"));
    QString suffix;
    // For "Text File (*.TXT *.txt)", TXT is taken first because nothing is held yet; then txt,
    // being all lower case, replaces it and ends the loop. For "Image (*.png *.PNG)", png is taken
    // and the loop ends at once.
    for (auto it = pattern.globalMatch(filter); it.hasNext();) {
        const QString found = it.next().captured(1);
        if (suffix.isEmpty() || found == found.toLower())
            suffix = found;
        if (found == found.toLower())
            break;
    }
    // A filter with no "*.ext" pattern, such as "All Files (*)", yields the fallback.
    return suffix.isEmpty() ? fallback : suffix;
}

Choosers::FileChoice QtChoosers::openFile(const FileRequest& request) {
    return runFileDialog(request, QFileDialog::AcceptOpen, QFileDialog::ExistingFile);
}

QStringList QtChoosers::openFiles(const FileRequest& request) {
    if (choicesSuppressed())
        return {};
    QFileDialog dialog(dialogParent());
    prepare(dialog, request);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // Unlike runFileDialog, the paths are returned as the dialog gives them, without conversion to
    // native separators.
    return dialog.selectedFiles();
}

Choosers::FileChoice QtChoosers::saveFile(const FileRequest& request) {
    return runFileDialog(request, QFileDialog::AcceptSave, QFileDialog::AnyFile);
}

QString QtChoosers::folder(const QString& title, const QString& startFolder) {
    if (choicesSuppressed())
        return {};
    // The Qt call returns an empty string on cancel, which is the same answer a suppressed choice
    // gives.
    return QFileDialog::getExistingDirectory(dialogParent(), title, startFolder);
}

bool QtChoosers::chooseColor(unsigned int& color) {
    if (choicesSuppressed())
        return false;
    // color holds an ARGB value. An invalid QColor means the dialog was cancelled, and color is
    // then left unchanged.
    const QColor chosen = QColorDialog::getColor(QColor::fromRgba(color), dialogParent());
    if (!chosen.isValid())
        return false;
    color = chosen.rgba();
    return true;
}

// Qt's font dialog has no colour: the font choice shows it embedded, without its own buttons, beside a colour button
// that opens the colour dialog, and one OK and Cancel for both.
bool QtChoosers::chooseFont(Font& font) {
    if (choicesSuppressed())
        return false;
    QFont shown(font.family, font.pointSize);
    shown.setBold(font.bold);
    shown.setItalic(font.italic);
    shown.setUnderline(font.underline);
    shown.setStrikeOut(font.strikeOut);
    // The dialog lists installed faces only: a family such as "Arial" is shown as the face that stands in for it,
    // and kept as it was when the user leaves that face chosen.
    const QString standIn = QFontInfo(shown).family();
    shown.setFamily(standIn);

    QDialog dialog(dialogParent());
    dialog.setObjectName(QStringLiteral("FontChooser"));
    dialog.setWindowTitle(QStringLiteral("Font"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* fontDialog = new QFontDialog(shown, &dialog);
    fontDialog->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    // Qt::Widget turns the font dialog from a window of its own into a child widget laid out
    // inside the outer dialog.
    fontDialog->setWindowFlags(Qt::Widget);
    fontDialog->setCurrentFont(shown);
    layout->addWidget(fontDialog);

    QColor color = QColor::fromRgba(font.color);
    auto* row = new QHBoxLayout;
    auto* colorButton = new QPushButton(QStringLiteral("&Color..."), &dialog);
    colorButton->setObjectName(QStringLiteral("btnFontColor"));
    auto* swatch = new QFrame(&dialog);
    swatch->setFrameShape(QFrame::Box);
    swatch->setFixedSize(40, 20);
    swatch->setAutoFillBackground(true);
    // Captures color by reference, so the swatch always shows the local value that the colour
    // button's slot updates before calling it.
    auto showColor = [swatch, &color] {
        QPalette palette = swatch->palette();
        palette.setColor(QPalette::Window, color);
        swatch->setPalette(palette);
    };
    showColor();
    // The slot and the copied showColor both refer to dialog and color, which stay alive because
    // dialog.exec() returns only after every click has been handled.
    QObject::connect(colorButton, &QPushButton::clicked, &dialog, [&dialog, &color, showColor] {
        const QColor chosen = QColorDialog::getColor(color, &dialog);
        if (chosen.isValid()) {
            color = chosen;
            showColor();
        }
    });
    row->addWidget(colorButton);
    row->addWidget(swatch);
    row->addStretch(1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    row->addWidget(buttons);
    layout->addLayout(row);
    // Cancelling leaves font untouched, including any colour picked in the meantime.
    if (dialog.exec() != QDialog::Accepted)
        return false;

    const QFont chosen = fontDialog->currentFont();
    if (chosen.family() != standIn)
        font.family = chosen.family();
    // A font sized in pixels reports a pointSize of -1; the previous size is kept in that case.
    font.pointSize = chosen.pointSize() > 0 ? chosen.pointSize() : font.pointSize;
    font.bold = chosen.bold();
    font.italic = chosen.italic();
    font.underline = chosen.underline();
    font.strikeOut = chosen.strikeOut();
    // Stored as ARGB, the same form chooseColor writes.
    font.color = color.rgba();
    return true;
}

bool QtChoosers::inputText(const QString& caption, const QString& prompt, QString& value) {
    if (choicesSuppressed())
        return false;
    bool accepted = false;
    // accepted tells OK with an empty text apart from Cancel. value seeds the field and changes
    // only on OK.
    const QString text = QInputDialog::getText(dialogParent(), caption, prompt, QLineEdit::Normal, value, &accepted);
    if (!accepted)
        return false;
    value = text;
    return true;
}

QStringList QtChoosers::printerNames() {
    // Neither printer query checks choicesSuppressed, so both answer normally during logged runs.
    return QPrinterInfo::availablePrinterNames();
}

QString QtChoosers::defaultPrinterName() {
    return QPrinterInfo::defaultPrinterName();
}
