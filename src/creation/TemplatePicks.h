#pragma once

class TPC;
class TemplatePickChoice;

// Shows one pick line's choice to the user: true for OK with the check marks set in the choice, false for Cancel.
// The program's chooser is the dialog TfrmTemplatePickChoice; tests script one.
class TemplatePickChooser {
public:
    virtual ~TemplatePickChooser() = default;
    virtual bool Choose(TemplatePickChoice& choice) = 0;
};

// Offers every pick line of a character just made from a template (its TemplatePicks) and removes what the user
// leaves unchecked. Lines run in order, then the lines that checked nested lists became, in the order they were
// made; the first Cancel ends the run. A line whose count or points is no whole number is reported and passed over.
void ApplyTemplatePicks(TPC& character, TemplatePickChooser& chooser);
