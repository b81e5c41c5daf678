/*
 * Turns a DocumentOutput's builders into a saved file, a preview window or a printed job. Save
 * picks the builder by format: the two HTML formats use htmlPage when it is set and htmlLines
 * otherwise, while the rich and plain formats both start from richDocument and write either its
 * text or its RTF. Run asks for the file name before saving, hands the built document to the text
 * viewer for a preview, or prepares a high-resolution printer and lays the document out in its
 * pages before printing. Every file goes through WriteFileAtomically, and failures go to
 * Services::error with the path in native separators.
 */
#include "output/DocumentOutput.h"

#include "datastore/platform/AppPaths.h"
#include "datastore/platform/PlainSaveChoice.h"
#include "datastore/platform/Services.h"
#include "datastore/platform/WriteFileAtomically.h"
#include "datastore/ui/RtfWriter.h"
#include "output/HtmlPage.h"
#include "output/PrintOptions.h"
#include "output/SheetPrinting.h"
#include "shell/TfrmViewText.h"

#include <QDir>
#include <QPrinter>
#include <QTextDocument>
#include <QTextFrame>

namespace {

bool isHtml(int format) {
    return format == DocumentOutput::FullHtml || format == DocumentOutput::SimpleHtml;
}

// QTextDocument::print lays a document without pages out anew on the printer, where its lengths in pixels (paragraph
// indents, tab stops) are taken as printer dots: at 1200 dpi a 10 point indent would print as 0.8 point. Laid out in
// pages of the printer's printable area in document units (96 to the inch) instead, it prints as the preview and the
// rich-text file show it, scaled as a whole, with margins of 2 cm inside that area.
void paginateFor(QTextDocument& document, const QPrinter& printer) {
    constexpr double unitsPerInch = 96;
    // Two centimetres in document units: 2 / 2.54 inches times 96, about 75.6.
    constexpr double marginUnits = 2 / 2.54 * unitsPerInch;
    QTextFrameFormat frame = document.rootFrame()->frameFormat();
    frame.setMargin(marginUnits);
    document.rootFrame()->setFrameFormat(frame);
    // The printable area in inches times 96: an area of 8 by 10.5 inches gives pages of 768 by
    // 1008 units, and the 75.6-unit frame margin is taken inside them.
    document.setPageSize(printer.pageLayout().paintRect(QPageLayout::Inch).size() * unitsPerInch);
}

} // namespace

bool DocumentOutput::Save(int format, const QString& fileName, QString& error) const {
    // SimpleHtml passes true to whichever builder is used and FullHtml passes false.
    if (isHtml(format))
        return htmlPage ? WriteFileAtomically(fileName, htmlPage(format == SimpleHtml), error)
                        : SaveHtmlLines(htmlLines(format == SimpleHtml), fileName, error);
    const auto document = richDocument();
    // Plain text has every newline replaced by CR LF before UTF-8 encoding, so "a\nb" is saved as
    // a, CR, LF, b; any other format that is not HTML is written as RTF.
    const QByteArray bytes = format == Text ? document->toPlainText().replace(u'\n', QLatin1String("\r\n")).toUtf8()
                                            : RtfWriter::write(*document);
    return WriteFileAtomically(fileName, bytes, error);
}

void DocumentOutput::Run(int mode, int format, const QString& printerName, QWidget* parent) const {
    // Saving asks for the file first; a cancelled dialog leaves without writing anything or
    // reporting anything.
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
        const Choosers::FileChoice choice = PlainSaveChoice::choose(request);
        if (choice.cancelled())
            return;
        QString error;
        // When Save returns false, its reason is in error and is shown after the native path.
        if (!Save(format, choice.path, error))
            Services::error(QStringLiteral("The document could not be saved as \"%1\": %2")
                                .arg(QDir::toNativeSeparators(choice.path), error));
        return;
    }
    // Only preview and print build the document here; saving builds it inside Save, so
    // richDocument runs once per call either way.
    std::unique_ptr<QTextDocument> document = richDocument();
    if (mode == PrintOptions::PreviewMode) {
        TfrmViewText viewer(parent);
        viewer.RestoreStateAs(QStringLiteral("ViewPreview"));
        viewer.setWindowTitle(previewCaption);
        // After release the unique_ptr no longer deletes the document when Run returns; the viewer
        // gets the raw pointer, and the Text format asks it for plain text.
        viewer.showDocument(document.release(), format == Text);
        viewer.moveCaretToStart();
        viewer.exec();
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    // A false from prepare ends the print here, and this method shows no message for it.
    if (!SheetPrinting::prepare(printer, printerName, characterName))
        return;
    printer.setDocName(QString());
    // This comes after prepare so that the page size is read from the printer as prepare left it.
    paginateFor(*document, printer);
    document->print(&printer);
    // An error state is reported by where the output went: the printer's name when no output file
    // was set, and the file's path otherwise.
    if (printer.printerState() == QPrinter::Error)
        Services::error(printer.outputFileName().isEmpty()
                            ? QStringLiteral("The document could not be printed on \"%1\".").arg(printerName)
                            : QStringLiteral("The document could not be written to \"%1\".")
                                  .arg(QDir::toNativeSeparators(printer.outputFileName())));
}
