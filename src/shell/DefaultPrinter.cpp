/*
 * Decides where a print job goes: the default printer when Choosers names one, otherwise a PDF
 * file chosen in a save dialog and checked for writing before the printer is pointed at it; finish
 * reports a printer error afterwards, naming the file or the printer.
 */
#include "shell/DefaultPrinter.h"

#include "datastore/platform/Choosers.h"
#include "datastore/platform/PlainSaveChoice.h"
#include "datastore/platform/Services.h"

#include <QFile>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

QString notWritten(const QString& fileName, const QString& reason) {
    return QStringLiteral("The file \"%1\" could not be written: %2").arg(fileName, reason);
}

} // namespace

bool DefaultPrinter::prepare(QPrinter& printer, const QString& documentName) {
    printer.setDocName(documentName);
    const QString printerName = Choosers::instance().defaultPrinterName();
    if (!printerName.isEmpty()) {
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(printerName);
        return true;
    }

    Choosers::FileRequest request;
    request.title = QStringLiteral("Print To PDF File");
    // A name is offered as the file's name; separators in it would name folders instead.
    QString offered = documentName;
    offered.replace(u'/', u'_').replace(u'\\', u'_');
    // An empty document name offers no file name rather than a bare ".pdf".
    request.fileName = offered.isEmpty() ? QString() : offered + QStringLiteral(".pdf");
    request.filters = {QStringLiteral("PDF File (*.PDF *.pdf)")};
    request.defaultSuffix = QStringLiteral("pdf");
    const Choosers::FileChoice choice = PlainSaveChoice::choose(request);
    if (choice.cancelled())
        return false;
    // The PDF engine tells nobody when it cannot open its file: the file is tried first.
    QFile probe(choice.path);
    // Opening for appending leaves an existing file's contents alone; a file the probe itself
    // created is removed again.
    const bool existed = probe.exists();
    if (!probe.open(QIODevice::WriteOnly | QIODevice::Append)) {
        Services::error(notWritten(choice.path, probe.errorString()));
        return false;
    }
    probe.close();
    if (!existed)
        probe.remove();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(choice.path);
    return true;
}

bool DefaultPrinter::finish(const QPrinter& printer) {
    if (printer.printerState() != QPrinter::Error)
        return true;
    // A PDF job is named by its file, a native job by its printer.
    const QString target = printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
    Services::error(QStringLiteral("Printing to \"%1\" failed.").arg(target));
    return false;
}
