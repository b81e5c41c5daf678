/*
 * Sets up a QPrinter, either for a named printer or for a PDF file whose paper size follows the
 * locale, and prints one sheet side through SheetPrintJob. print asks for a PDF path only when no
 * printer is named, and a cancelled choice ends quietly with false. paperSize and pageFilePixels
 * report that paper, the second in pixels at 96 dpi, with the same setup.
 */
#include "output/SheetPrinting.h"

#include "datastore/platform/AppPaths.h"
#include "datastore/platform/PlainSaveChoice.h"
#include "datastore/platform/Services.h"
#include "datastore/text/UDFs.h"
#include "output/PrintOptions.h"
#include "output/PrinterPageTarget.h"
#include "output/SheetPrintJob.h"

#include <QLocale>
#include <QPrinter>

void SheetPrinting::setUp(QPrinter& printer, const QString& printerName, const QString& pdfPath) {
    // A named printer keeps native output and the page setup its driver reports.
    if (!printerName.isEmpty()) {
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(printerName);
        return;
    }
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(pdfPageSize()));
    printer.setOutputFileName(pdfPath);
}

QPageSize::PageSizeId SheetPrinting::pdfPageSize() {
    // Letter paper for the US imperial measurement system, A4 everywhere else.
    return QLocale().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter : QPageSize::A4;
}

QPageSize SheetPrinting::paperSize(const QString& printerName) {
    if (printerName.isEmpty())
        return QPageSize(pdfPageSize());
    // A printer is set up only to ask for its page size. No output file is needed because nothing
    // is printed.
    QPrinter printer(QPrinter::HighResolution);
    setUp(printer, printerName, QString());
    return printer.pageLayout().pageSize();
}

QSize SheetPrinting::pageFilePixels(const QString& printerName) {
    // A4 at 96 dpi, for example, comes to about 794 × 1123 pixels.
    return paperSize(printerName).sizePixels(96);
}

QString SheetPrinting::pdfFileName(const QString& characterName) {
    return offeredFileName(characterName, QStringLiteral("pdf"));
}

QString SheetPrinting::offeredFileName(const QString& characterName, const QString& suffix) {
    // A name without a usable letter would give a hidden ".pdf".
    const QString base = NameToFileName(characterName).trimmed();
    // A name that reduces to nothing gives "Character.pdf".
    return (base.isEmpty() ? QStringLiteral("Character") : base) + QLatin1Char('.') + suffix;
}

bool SheetPrinting::prepare(QPrinter& printer, const QString& printerName, const QString& characterName) {
    QString pdfPath;
    if (printerName.isEmpty()) {
        Choosers::FileRequest request;
        request.title = QStringLiteral("Print to PDF File");
        request.folder = AppPaths::dataFolder();
        request.fileName = pdfFileName(characterName);
        request.filters = {QStringLiteral("PDF Files (*.pdf)")};
        request.defaultSuffix = QStringLiteral("pdf");
        // An empty path means the user cancelled, so no printer is set up.
        pdfPath = PlainSaveChoice::choose(request).path;
        if (pdfPath.isEmpty())
            return false;
    }
    setUp(printer, printerName, pdfPath);
    return true;
}

bool SheetPrinting::print(const QString& printerName, const QString& characterName, const SheetPageWriter& writer,
                          const PrintOptions& options) {
    QPrinter printer(QPrinter::HighResolution);
    if (!prepare(printer, printerName, characterName))
        return false;
    PrinterPageTarget target(printer);
    const SheetPrintJob::Result result =
        SheetPrintJob::run(target, writer, QSize(options.xPageWidth, options.xPageHeight), options);
    // A failure is shown here before false is returned. A cancelled PDF choice returns false
    // without a message.
    if (!result.ok())
        Services::error(result.error);
    return result.ok();
}
