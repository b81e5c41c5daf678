#pragma once

#include "model/SectionCosts.h"

#include <QString>
#include <QtGlobal>

class TPC;

// The points a character has spent, per section and in total, and the points still available, as the texts the
// summary window, the basic page and the main window show. The total is the sum of the section texts as shown, so a
// section shown as "3.333" adds 3.333.
struct PointSummary {
    // The colours of a section's text, as 0x00BBGGRR values: a section that gives points back (its text holds a
    // "-") is green, any other red.
    static constexpr quint32 GivesBackColor = 0x008000;
    static constexpr quint32 CostsColor = 0x0000FF;
    static quint32 SectionColor(const QString& sectionText);

    // The summary of the section costs against the character's point total.
    static PointSummary FromCosts(const SectionCosts& costs, qint32 pointTotal);
    // The summary of the character's current costs.
    static PointSummary Of(TPC& pc);

    // Each attribute's cost, in the general number text.
    QString ST, DX, IQ, HT;
    // The five sections: attributes (ST + HT + IQ + DX, general number text), skills (display text), advantages,
    // disadvantages and quirks (whole numbers).
    QString Attributes, Advantages, Disadvantages, Quirks, Skills;
    // The sum of the five sections, and the point total minus that sum, in display text.
    QString Total, AvailPoints;
    float TotalValue = 0;
    float AvailableValue = 0;
};
