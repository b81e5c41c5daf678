#pragma once

#include <QString>
#include <QStringList>

class TPC;

// The annotated cost breakdown of a character: every cost again with its explanation lines, the derived values with
// theirs, and the point summary.
class CostBreakdown {
public:
    // The summary's section texts, as the summary shows them.
    struct SummaryTexts {
        QString Attributes, Advantages, Disadvantages, Quirks, Skills;
    };

    // Recalculates the character with annotation on (the cached skill cost dropped first) and returns its breakdown
    // lines: the cost blocks, "Various" with the derived values and user values, and "Summary" with the five texts
    // and their total. The character's Annotate is false afterwards, also when the recalculation fails.
    static QStringList Lines(TPC& pc, const SummaryTexts& summary);
};
