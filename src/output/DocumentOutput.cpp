#include "output/DocumentOutput.h"

#include "datastore/AppPaths.h"
#include "datastore/Choosers.h"
#include "datastore/SaveBytes.h"
#include "datastore/Services.h"
#include "datastore/ui/RtfWriter.h"
#include "output/HtmlPage.h"
#include "output/PrintOptions.h"
#include "output/SheetPrinting.h"
#include "shell/TfrmViewText.h"

#include <QDir>
#include <QPrinter>
#include <QTextDocument>

namespace {

bool isHtml(int format) {
    return format == DocumentOutput::FullHtml || format == DocumentOutput::SimpleHtml;
}

} // namespace

bool DocumentOutput::Save(int format, const QString& fileName, QString& error) const {
    if (isHtml(format))
        return htmlPage ? SaveBytes(fileName, htmlPage(format == SimpleHtml), error)
                        : SaveHtmlLines(htmlLines(format == SimpleHtml), fileName, error);
    const auto document = richDocument();
    const QByteArray bytes = format == Text ? document->toPlainText().replace(u'\n', QLatin1String("\r\n")).toUtf8()
                                            : RtfWriter::write(*document);
    return SaveBytes(fileName, bytes, error);
}

void DocumentOutput::Run(int mode, int format, const QString& printerName, QWidget* parent) const {
    if (mode == PrintOptions::SaveMode) {
        Choosers::FileRequest request;
        request.folder = AppPaths::dataFolder();
        if (format == Text) {
            request.title = QStringLiteral("Save Text As...");
            request.defaultSuffix = QStringLiteral("TXT");
            request.filters = {QStringLiteral("Text Files (*.TXT *.txt)"), QStringLiteral("All Files (*)")};
        } else if (isHtml(format)) {
            request.title = QStringLiteral("Save HTML As...");
            request.defaultSuffix = QStringLiteral("HTML");
            request.filters = {QStringLiteral("HTML Files (*.HTML *.html)"), QStringLiteral("All Files (*)")};
        } else {
            request.title = QStringLiteral("Save RTF Document As...");
            request.defaultSuffix = QStringLiteral("RTF");
            request.filters = {QStringLiteral("RTF Documents (*.RTF *.rtf)"), QStringLiteral("All Files (*)")};
        }
        request.fileName = SheetPrinting::offeredFileName(characterName, request.defaultSuffix);
        const Choosers::FileChoice choice = Choosers::instance().saveFile(request);
        if (choice.cancelled())
            return;
        QString error;
        if (!Save(format, choice.path, error))
            Services::error(QStringLiteral("The document could not be saved as \"%1\": %2")
                                .arg(QDir::toNativeSeparators(choice.path), error));
        return;
    }
    std::unique_ptr<QTextDocument> document = richDocument();
    if (mode == PrintOptions::PreviewMode) {
        TfrmViewText viewer(parent);
        viewer.RestoreStateAs(QStringLiteral("ViewPreview"));
        viewer.setWindowTitle(previewCaption);
        viewer.showDocument(document.release(), format == Text);
        viewer.moveCaretToStart();
        viewer.exec();
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    if (!SheetPrinting::prepare(printer, printerName, characterName))
        return;
    printer.setDocName(QString());
    document->print(&printer);
    if (printer.printerState() == QPrinter::Error)
        Services::error(printer.outputFileName().isEmpty()
                            ? QStringLiteral("The document could not be printed on \"%1\".").arg(printerName)
                            : QStringLiteral("The document could not be written to \"%1\".")
                                  .arg(QDir::toNativeSeparators(printer.outputFileName())));
}
