#pragma once

#include "output/SheetCounters.h"

#include <QString>
#include <functional>

struct PrintOptions;

// The writers the print dialog dispatches to, by tab and button. A writer takes the options as values, never the
// dialog. An entry left empty is a writer this version does not have yet: its button is disabled and the dispatch
// tells the user so.
struct OutputWriters {
    // A document writer runs with the output mode: 0 print, 1 preview, 2 save.
    using DocumentWriter = std::function<void(const PrintOptions& options, int mode)>;

    // Standard tab, all three buttons: the page writers of the front and the back side (printed, previewed and saved
    // as page files by the dialog).
    SheetPageWriter frontPage;
    SheetPageWriter backPage;
    // Called before the first and after the last page of every run of a side (either may be empty): the writers take
    // the values shown in the windows then, and report once what they met.
    std::function<void()> sheetRunStarts;
    std::function<void()> sheetRunEnded;
    // Supplement, Grimoire and Martial Arts tabs: one writer each for all three buttons.
    DocumentWriter supplement;
    DocumentWriter grimoire;
    DocumentWriter martialArts;
    // Word Processor tab: one routine for all three buttons.
    DocumentWriter wordProcessor;

    // The writer behind a tab's buttons (one for Print, Preview and Save); empty when there is none yet. The Standard
    // tab runs the page writers and gives none here.
    DocumentWriter document(int tab) const;
    // What a tab's button produces, for the message when its writer is missing ("The page preview").
    static QString outputName(int tab, int mode);
};
