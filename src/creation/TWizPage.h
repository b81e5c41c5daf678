#pragma once

#include "creation/TWizRadioGroup.h"
#include "creation/WizardParts.h"

#include <QString>

// One page of a wizard: its groups, shown one below the other.
class TWizPage {
public:
    explicit TWizPage(const QString& caption = QString()) : Caption(caption) {}

    int AddGroup(const QString& caption) { return groups.add(TWizRadioGroup(caption)); }
    // The group at that index; nullptr outside the list.
    TWizRadioGroup* Groups(int index) { return groups.at(index); }
    const TWizRadioGroup* Groups(int index) const { return groups.at(index); }
    int Count() const { return groups.count(); }

    QString Caption;

private:
    WizardParts<TWizRadioGroup> groups;
};
