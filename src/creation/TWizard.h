#pragma once

#include "creation/TWizPage.h"
#include "creation/WizardParts.h"

#include <QString>

// One wizard of the script: the title it is listed by, the catalog name of the advantage, disadvantage or quirk it
// makes, a cost added to every result, and its pages of option groups.
class TWizard {
public:
    explicit TWizard(const QString& title = QString()) : Title(title) {}

    int AddPage(const QString& caption) { return pages.add(TWizPage(caption)); }
    // The page at that index; nullptr outside the list.
    TWizPage* Pages(int index) { return pages.at(index); }
    const TWizPage* Pages(int index) const { return pages.at(index); }
    int Count() const { return pages.count(); }

    QString Title;
    QString Name;
    int ExtraCost = 0;

private:
    WizardParts<TWizPage> pages;
};
