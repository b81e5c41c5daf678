/*
 * Offers the pick lines of a character made from a template to a chooser, one line at a time. Each
 * line the user confirms changes the character before the next line is read, so later lines see
 * the entries that earlier lines left.
 */
#include "creation/TemplatePicks.h"

#include "creation/TemplatePickChoice.h"
#include "creation/TemplatePickLine.h"
#include "datastore/platform/Services.h"
#include "model/TPC.h"

void ApplyTemplatePicks(TPC& character, TemplatePickChooser& chooser) {
    // When every line is blank the chooser is never called.
    if (character.TemplatePicks.join(QString()).trimmed().isEmpty())
        return;
    // A copy, so the lines that nested lists add never go back into the character's own
    // TemplatePicks.
    QStringList work = character.TemplatePicks;
    // The list grows while it is processed: each checked nested list adds its line at the end.
    for (int i = 0; i < work.size(); ++i) {
        TemplatePickLine line;
        QString problem;
        switch (TemplatePickLine::Read(work.at(i), line, problem)) {
        case TemplatePickLine::ReadResult::Skipped:
            continue;
        case TemplatePickLine::ReadResult::Reported:
            Services::warning(problem);
            continue;
        case TemplatePickLine::ReadResult::Read:
            break;
        }
        TemplatePickChoice choice(character, line);
        // Cancel stops the run, but the removals already applied for earlier lines stay.
        if (!chooser.Choose(choice))
            return;
        work += choice.Apply();
    }
}
