#include "output/PrintSupplement.h"

#include "datastore/AppPaths.h"
#include "datastore/Choosers.h"
#include "datastore/SaveBytes.h"
#include "datastore/Services.h"
#include "datastore/ui/RtfWriter.h"
#include "model/TPC.h"
#include "output/CharacterSheet.h"
#include "output/PrintAdditionalOptions.h"
#include "output/PrintOptions.h"
#include "output/SheetPrinting.h"
#include "output/SupplementContent.h"
#include "output/SupplementDocument.h"
#include "output/SupplementHtml.h"
#include "pages/ClosedTextDocument.h"
#include "shell/TfrmViewText.h"

#include <QDir>
#include <QPrinter>
#include <memory>

namespace {

bool isHtml(int format) {
    return format == PrintSupplement::FullHtml || format == PrintSupplement::SimpleHtml;
}

// The content for the writer of the format, with the missing possessions reported once.
SupplementContent contentFor(TPC& pc, const SheetValues& values, const PrintOptions& options, bool html) {
    SupplementContent content =
        SupplementContent::of(pc, values, options, PrintAdditionalOptions::read(),
                              html ? SupplementContent::Writer::Html : SupplementContent::Writer::RichText);
    const QString missing = CharacterSheet::MissingPossessionsText(content.missingPossessions);
    if (!missing.isEmpty())
        Services::warning(missing);
    return content;
}

std::unique_ptr<QTextDocument> richDocument(const SupplementContent& content, const PrintOptions& options) {
    auto document = std::make_unique<ClosedTextDocument>();
    SupplementDocument::Build(*document, content, options);
    return document;
}

bool saveContent(const SupplementContent& content, const PrintOptions& options, int format, const QString& fileName,
                 QString& error) {
    QByteArray bytes;
    if (isHtml(format)) {
        const QStringList lines = SupplementHtml::Lines(content, options, format == PrintSupplement::SimpleHtml);
        bytes = (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
    } else {
        const auto document = richDocument(content, options);
        if (format == PrintSupplement::Text)
            bytes = document->toPlainText().replace(u'\n', QLatin1String("\r\n")).toUtf8();
        else
            bytes = RtfWriter::write(*document);
    }
    return SaveBytes(fileName, bytes, error);
}

void print(const QTextDocument& document, const PrintOptions& options, const QString& characterName) {
    QPrinter printer(QPrinter::HighResolution);
    if (!SheetPrinting::prepare(printer, options.printerName, characterName))
        return;
    printer.setDocName(QString());
    document.print(&printer);
    if (printer.printerState() == QPrinter::Error)
        Services::error(printer.outputFileName().isEmpty()
                            ? QStringLiteral("The supplement could not be printed on \"%1\".").arg(options.printerName)
                            : QStringLiteral("The supplement could not be written to \"%1\".")
                                  .arg(QDir::toNativeSeparators(printer.outputFileName())));
}

void preview(std::unique_ptr<QTextDocument> document, const PrintOptions& options, QWidget* parent) {
    TfrmViewText viewer(parent);
    viewer.RestoreStateAs(QStringLiteral("ViewPreview"));
    viewer.setWindowTitle(QStringLiteral("Supplement Preview"));
    viewer.showDocument(document.release(), options.diskFileFormat == PrintSupplement::Text);
    viewer.moveCaretToStart();
    viewer.exec();
}

void save(TPC& pc, const SheetValues& values, const PrintOptions& options) {
    const int format = options.diskFileFormat;
    Choosers::FileRequest request;
    request.folder = AppPaths::dataFolder();
    if (format == PrintSupplement::Text) {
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
    request.fileName = SheetPrinting::offeredFileName(pc.Name, request.defaultSuffix);
    const Choosers::FileChoice choice = Choosers::instance().saveFile(request);
    if (choice.cancelled())
        return;
    const SupplementContent content = contentFor(pc, values, options, isHtml(format));
    QString error;
    if (!saveContent(content, options, format, choice.path, error))
        Services::error(QStringLiteral("The supplement could not be saved as \"%1\": %2")
                            .arg(QDir::toNativeSeparators(choice.path), error));
}

} // namespace

bool PrintSupplement::Save(TPC& pc, const SheetValues& values, const PrintOptions& options, int format,
                           const QString& fileName, QString& error) {
    return saveContent(contentFor(pc, values, options, isHtml(format)), options, format, fileName, error);
}

void PrintSupplement::Run(TPC& pc, const SheetValues& values, const PrintOptions& options, int mode, QWidget* parent) {
    if (mode == PrintOptions::SaveMode) {
        save(pc, values, options);
        return;
    }
    auto document = richDocument(contentFor(pc, values, options, false), options);
    if (mode == PrintOptions::PreviewMode)
        preview(std::move(document), options, parent);
    else
        print(*document, options, pc.Name);
}
