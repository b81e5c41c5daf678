#pragma once

#include "creation/TWizard.h"
#include "creation/WizardParts.h"

#include <QString>

// The wizards of one script, in the script's order.
class TWizards {
public:
    int Add(const QString& title) { return wizards.add(TWizard(title)); }
    // The wizard at that index; nullptr outside the list.
    TWizard* Items(int index) { return wizards.at(index); }
    const TWizard* Items(int index) const { return wizards.at(index); }
    int Count() const { return wizards.count(); }
    void Clear() { wizards.clear(); }

private:
    WizardParts<TWizard> wizards;
};
