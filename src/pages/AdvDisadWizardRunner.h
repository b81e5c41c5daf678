#pragma once

#include <QString>
#include <functional>

// How the advantages page reaches the wizard window: the window is shown modally for the wizard script file, with a
// preset wizard name (empty: the user picks any wizard), and answers how it closed.
struct AdvDisadWizardResult {
    bool accepted = false; // closed with OK
    QString wizardName;    // the wizard (catalog advantage) it built
    QString description;   // its description text
    QString costText;      // its cost text, as the user's locale writes numbers
};
using AdvDisadWizardRunner =
    std::function<AdvDisadWizardResult(const QString& wizardFileName, const QString& presetName)>;
