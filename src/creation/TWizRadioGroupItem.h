#pragma once

#include <QString>

// One option of a wizard's group: its cost text ("+5", "-10", "50%"), the label the user chooses by, and the result
// text, the phrase it adds to the description ("{same}" for the label, "{nothing}" or "{none}" for none).
struct TWizRadioGroupItem {
    QString CostText;
    QString Label;
    QString ResultText;
};
