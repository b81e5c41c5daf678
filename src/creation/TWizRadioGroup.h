#pragma once

#include "creation/TWizRadioGroupItem.h"
#include "creation/WizardParts.h"

#include <QString>

// A group of a wizard page: the user chooses exactly one of its options.
class TWizRadioGroup {
public:
    explicit TWizRadioGroup(const QString& caption = QString()) : Caption(caption) {}

    int AddItem(const QString& costText, const QString& label, const QString& resultText) {
        return items.add({costText, label, resultText});
    }
    // The option at that index; nullptr outside the list.
    const TWizRadioGroupItem* Items(int index) const { return items.at(index); }
    int Count() const { return items.count(); }

    QString Caption;

private:
    WizardParts<TWizRadioGroupItem> items;
};
