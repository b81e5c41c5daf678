/*
 * Carries out a page target's calls on a QPrinter. One QPainter is begun on the printer for the
 * whole job, and newPage advances the printer. end closes the painter only after a successful
 * begin. errorText words the failure by whether the printer writes a PDF file and whether a new
 * page or the start failed.
 */
#include "output/PrinterPageTarget.h"

#include <QDir>
#include <QPrinter>

PrinterPageTarget::PrinterPageTarget(QPrinter& printer) : printer(printer) {}

bool PrinterPageTarget::begin() {
    begun = jobPainter.begin(&printer);
    return begun;
}

QSize PrinterPageTarget::deviceSize() const {
    return {printer.width(), printer.height()};
}

bool PrinterPageTarget::newPage() {
    // Keeps the outcome of the last newPage so errorText can choose between the page message and
    // the start message.
    failedPage = !printer.newPage();
    return !failedPage;
}

void PrinterPageTarget::end() {
    if (begun)
        jobPainter.end();
    begun = false;
}

QString PrinterPageTarget::errorText() const {
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        const QString file = QDir::toNativeSeparators(printer.outputFileName());
        return failedPage ? QStringLiteral("Could not add a page to the PDF file \"%1\".").arg(file)
                          : QStringLiteral("Could not write the PDF file \"%1\".  Check that its folder exists and "
                                           "that you may write there.")
                                .arg(file);
    }
    return failedPage ? QStringLiteral("The printer \"%1\" refused a new page.").arg(printer.printerName())
                      : QStringLiteral("Could not start printing on the printer \"%1\".  Check that it is ready.")
                            .arg(printer.printerName());
}
