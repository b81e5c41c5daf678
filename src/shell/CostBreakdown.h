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

    // Computes every derived value once, so that each appends its explanation lines while the character annotates:
    // encumbrance, move, speed, dodge, swim, fatigue, will, perception (when asked), hit points, parry, block (when
    // asked), the three damages, the four senses and the user values.
    static void AnnotateDerivedValues(TPC& pc, bool perception, bool block);
};
