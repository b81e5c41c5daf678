/*
 * Prints, previews or saves a character's supplement by building a DocumentOutput and handing it
 * the request. The output's two callbacks build the content only when asked: rich text into a
 * ResourceFreeTextDocument, or HTML as UTF-8 bytes. Each callback goes through contentFor, which
 * reads the additional options from QIRO.INI and warns about possessions missing from the catalog.
 */
#include "output/PrintSupplement.h"

#include "datastore/platform/Services.h"
#include "model/TPC.h"
#include "output/CharacterSheet.h"
#include "output/DocumentOutput.h"
#include "output/HtmlText.h"
#include "output/PrintAdditionalOptions.h"
#include "output/PrintOptions.h"
#include "output/SupplementContent.h"
#include "output/SupplementDocument.h"
#include "output/SupplementHtml.h"
#include "pages/ResourceFreeTextDocument.h"

namespace {

// The content for the writer, with the missing possessions reported once.
SupplementContent contentFor(TPC& pc, const SheetValues& values, const PrintOptions& options, bool html) {
    // The writer kind tells SupplementContent whether the text is meant for HTML or rich text.
    SupplementContent content =
        SupplementContent::of(pc, values, options, PrintAdditionalOptions::read(),
                              html ? SupplementContent::Writer::Html : SupplementContent::Writer::RichText);
    const QString missing = CharacterSheet::MissingPossessionsText(content.missingPossessions);
    // The warning shows only when the missing-possessions text is not empty.
    if (!missing.isEmpty())
        Services::warning(missing);
    return content;
}

DocumentOutput outputOf(TPC& pc, const SheetValues& values, const PrintOptions& options) {
    DocumentOutput output;
    output.characterName = pc.Name;
    output.previewCaption = QStringLiteral("Supplement Preview");
    // The callbacks capture pc, values and options by reference. The DocumentOutput must therefore
    // be used while the caller's arguments live, as Save and Run do within the same call.
    output.richDocument = [&pc, &values, &options]() -> std::unique_ptr<QTextDocument> {
        auto document = std::make_unique<ResourceFreeTextDocument>();
        SupplementDocument::Build(*document, contentFor(pc, values, options, false), options);
        return document;
    };
    // simple chooses simple or full HTML when SupplementHtml builds the page.
    output.htmlPage = [&pc, &values, &options](bool simple) {
        return SupplementHtml::Text(contentFor(pc, values, options, true), options, simple).utf8();
    };
    return output;
}

} // namespace

bool PrintSupplement::Save(TPC& pc, const SheetValues& values, const PrintOptions& options, int format,
                           const QString& fileName, QString& error) {
    return outputOf(pc, values, options).Save(format, fileName, error);
}

void PrintSupplement::Run(TPC& pc, const SheetValues& values, const PrintOptions& options, int mode, QWidget* parent) {
    // Saving from Run uses the Supplement tab's diskFileFormat, and printing uses the printer
    // chosen in the dialog.
    outputOf(pc, values, options).Run(mode, options.diskFileFormat, options.printerName, parent);
}
