#pragma once

#include <QList>
#include <QString>

class TWizard;

// What a wizard makes of the options chosen: the description joins the phrases of the chosen options; the cost adds
// the whole-number costs into a sum s, multiplies a factor m (100 at first) by every percentage (m := m x p div 100),
// and is (s x m) div 100 plus the wizard's extra cost. Every division truncates toward zero.
class WizardResult {
public:
    // Reads an option's cost text (trimmed): a whole number with an optional sign, or a percentage (a text holding
    // "%", whose number is the text without its last character). False when it is neither.
    static bool readCost(const QString& costText, bool& percent, int& number);

    // The result of a wizard for the chosen options: one option index for each group, in page and group order. A group
    // without options counts nothing. Throws ConversionError naming a cost text that is no whole number, or telling
    // that the cost leaves the range of whole numbers.
    static WizardResult compute(const TWizard& wizard, const QList<int>& chosen);

    QString Description;
    int Cost = 0;
};
