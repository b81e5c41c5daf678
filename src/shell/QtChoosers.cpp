#include "shell/QtChoosers.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFont>
#include <QFontDialog>
#include <QInputDialog>
#include <QPrinterInfo>
#include <QRegularExpression>

namespace {

// Whole-program test runs answer every choice with Cancel instead of waiting on a modal window.
bool choicesSuppressed() {
    return !qEnvironmentVariableIsEmpty("QIRO_MESSAGE_LOG");
}

QWidget* dialogParent() {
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
        if (request.filterIndex >= 0 && request.filterIndex < request.filters.size())
            dialog.selectNameFilter(request.filters.at(request.filterIndex));
    }
    dialog.setDefaultSuffix(request.defaultSuffix);
    // A name typed without a suffix takes the suffix of the filter chosen ("report" under "Text File (*.TXT *.txt)"
    // becomes report.txt), so that the file's name says what the program writes into it.
    if (!request.defaultSuffix.isEmpty())
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, request](const QString& filter) {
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
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return {QDir::toNativeSeparators(dialog.selectedFiles().constFirst()),
            std::max(0, int(request.filters.indexOf(dialog.selectedNameFilter())))};
}

} // namespace

QString QtChoosers::filterSuffix(const QString& filter, const QString& fallback) {
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([A-Za-z0-9]+)"));
    QString suffix;
    for (auto it = pattern.globalMatch(filter); it.hasNext();) {
        const QString found = it.next().captured(1);
        if (suffix.isEmpty() || found == found.toLower())
            suffix = found;
        if (found == found.toLower())
            break;
    }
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
    return dialog.selectedFiles();
}

Choosers::FileChoice QtChoosers::saveFile(const FileRequest& request) {
    return runFileDialog(request, QFileDialog::AcceptSave, QFileDialog::AnyFile);
}

QString QtChoosers::folder(const QString& title, const QString& startFolder) {
    if (choicesSuppressed())
        return {};
    return QFileDialog::getExistingDirectory(dialogParent(), title, startFolder);
}

bool QtChoosers::chooseColor(unsigned int& color) {
    if (choicesSuppressed())
        return false;
    const QColor chosen = QColorDialog::getColor(QColor::fromRgba(color), dialogParent());
    if (!chosen.isValid())
        return false;
    color = chosen.rgba();
    return true;
}

bool QtChoosers::chooseFont(Font& font) {
    if (choicesSuppressed())
        return false;
    QFont shown(font.family, font.pointSize);
    shown.setBold(font.bold);
    shown.setItalic(font.italic);
    shown.setUnderline(font.underline);
    shown.setStrikeOut(font.strikeOut);
    bool accepted = false;
    const QFont chosen = QFontDialog::getFont(&accepted, shown, dialogParent());
    if (!accepted)
        return false;
    font.family = chosen.family();
    font.pointSize = chosen.pointSize() > 0 ? chosen.pointSize() : font.pointSize;
    font.bold = chosen.bold();
    font.italic = chosen.italic();
    font.underline = chosen.underline();
    font.strikeOut = chosen.strikeOut();
    return true;
}

bool QtChoosers::inputText(const QString& caption, const QString& prompt, QString& value) {
    if (choicesSuppressed())
        return false;
    bool accepted = false;
    const QString text = QInputDialog::getText(dialogParent(), caption, prompt, QLineEdit::Normal, value, &accepted);
    if (!accepted)
        return false;
    value = text;
    return true;
}

QStringList QtChoosers::printerNames() {
    return QPrinterInfo::availablePrinterNames();
}

QString QtChoosers::defaultPrinterName() {
    return QPrinterInfo::defaultPrinterName();
}
