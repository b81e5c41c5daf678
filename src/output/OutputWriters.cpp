/*
 * Maps a print-dialog tab to its document writer and to the phrase naming what its buttons
 * produce.
 */
#include "output/OutputWriters.h"

#include "output/PrintOptions.h"

OutputWriters::DocumentWriter OutputWriters::document(int tab) const {
    switch (tab) {
    case PrintOptions::SupplementTab:
        return supplement;
    case PrintOptions::GrimoireTab:
        return grimoire;
    case PrintOptions::MartialArtsTab:
        return martialArts;
    case PrintOptions::WordProcessorTab:
        return wordProcessor;
    // Any other tab, the Standard one included, gets an empty function.
    default:
        return {};
    }
}

QString OutputWriters::outputName(int tab, int mode) {
    switch (tab) {
    case PrintOptions::StandardTab:
        // Only the Standard tab's phrase depends on the mode: preview and save each have their
        // own, and any other mode gives the printing phrase.
        return mode == PrintOptions::PreviewMode ? QStringLiteral("The preview of the character sheet")
               : mode == PrintOptions::SaveMode  ? QStringLiteral("Saving the character sheet as page files")
                                                 : QStringLiteral("Printing the character sheet");
    case PrintOptions::SupplementTab:
        return QStringLiteral("The supplement");
    case PrintOptions::GrimoireTab:
        return QStringLiteral("The grimoire");
    case PrintOptions::MartialArtsTab:
        return QStringLiteral("The martial-arts list");
    // Any tab not listed, the Word Processor tab among them, gets the word-processor phrase.
    default:
        return QStringLiteral("Filling a word-processor document");
    }
}
