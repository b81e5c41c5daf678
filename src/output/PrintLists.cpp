/*
 * Builds a DocumentOutput for the grimoire or martial arts list and runs it at once in the
 * requested mode. The run uses that tab's file format and the printer from the options. The list
 * type passed as template argument supplies both the rich document and the HTML lines.
 */
#include "output/PrintLists.h"

#include "model/TPC.h"
#include "output/DocumentOutput.h"
#include "output/GrimoireList.h"
#include "output/MartialArtsList.h"
#include "output/PrintOptions.h"
#include "pages/ResourceFreeTextDocument.h"

namespace {

template <typename List>
DocumentOutput listOutput(TPC& pc, const PrintOptions& options, const QString& caption) {
    DocumentOutput output;
    output.characterName = pc.Name;
    output.previewCaption = caption;
    // Both lambdas hold pc and options by reference, so the output must run while those objects
    // live. Each public function below runs it in the same statement that builds it.
    output.richDocument = [&pc, &options]() -> std::unique_ptr<QTextDocument> {
        auto document = std::make_unique<ResourceFreeTextDocument>();
        List::Build(*document, pc, options);
        return document;
    };
    output.htmlLines = [&pc, &options](bool simple) { return List::HtmlLines(pc, options, simple); };
    return output;
}

} // namespace

void PrintGrimoire(TPC& pc, const PrintOptions& options, int mode, QWidget* parent) {
    listOutput<GrimoireList>(pc, options, QStringLiteral("Grimoire Preview"))
        .Run(mode, options.grimoireOutputFileFormat, options.printerName, parent);
}

void PrintMartialArts(TPC& pc, const PrintOptions& options, int mode, QWidget* parent) {
    listOutput<MartialArtsList>(pc, options, QStringLiteral("Martial Arts Preview"))
        .Run(mode, options.martialArtsOutputFileFormat, options.printerName, parent);
}
