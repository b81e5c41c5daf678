// The point summary from raw costs: the section texts, their colours, the total as the sections are shown, and the
// available points.
#include "model/PointSummary.h"
#include "CaseTable.h"
#include "PinnedLocale.h"

#include <gtest/gtest.h>

namespace {

// The section costs (ST, DX, IQ, HT, skills, advantages, disadvantages, quirks) and the point total.
struct Costs {
    SectionCosts sections;
    qint32 pointTotal;
};

struct SummaryCase {
    const char* locale;
    Costs costs;
    QString attributes, skills, advantages, total, available;
};

PointSummary summaryOf(const Costs& c) {
    return PointSummary::FromCosts(c.sections, c.pointTotal);
}

TEST(PointSummary, SectionTextsTotalAndAvailablePoints) {
    const SummaryCase cases[] = {
        // Attribute costs add up; a skills total keeps its decimals.
        {"en_US", {{10, -10, 20, 0, 2.5f, 0, 0, 0}, 100}, "20", "2.5", "0", "22.5", "77.5"},
        // Each section counts, the negative ones giving points back.
        {"en_US", {{5, 5, 5, 5, 12.5f, 15, -20, -5}, 100}, "20", "12.5", "15", "22.5", "77.5"},
        {"en_US", {{0, 0, 0, 0, 0, -15, 0, 0}, 100}, "0", "0", "-15", "-15", "115"},
        // A skills total is shown with three decimals cut, and counted as shown.
        {"en_US", {{0, 0, 0, 0, 3.3333f, 0, 0, 0}, 100}, "0", "3.333", "0", "3.333", "96.667"},
        // The available points are not cut below what they are: 100 - 0.1 shows 99.9, not 99.899.
        {"en_US", {{0, 0, 0, 0, 0.1f, 0, 0, 0}, 100}, "0", "0.1", "0", "0.1", "99.9"},
        // Half-point attribute costs in general number text.
        {"en_US", {{7.5f, 0, 0, 0, 0, 0, 0, 0}, 10}, "7.5", "0", "0", "7.5", "2.5"},
        // Under a comma locale the texts carry its separator and still read back.
        {"de_DE", {{7.5f, 0, 0, 0, 12.5f, 15, -20, -5}, 100}, "7,5", "12,5", "15", "10", "90"},
        {"de_DE", {{0, 0, 0, 0, 3.3333f, 0, 0, 0}, 100}, "0", "3,333", "0", "3,333", "96,667"},
    };
    forEachCase(cases, [](const SummaryCase& c) {
        const PinnedLocale locale(QString::fromLatin1(c.locale));
        const PointSummary s = summaryOf(c.costs);
        EXPECT_EQ(s.Attributes, c.attributes);
        EXPECT_EQ(s.Skills, c.skills);
        EXPECT_EQ(s.Advantages, c.advantages);
        EXPECT_EQ(s.Total, c.total);
        EXPECT_EQ(s.AvailPoints, c.available);
    });
}

TEST(PointSummary, EachAttributeAndWholeNumberSectionHasItsOwnText) {
    const PinnedLocale locale(QStringLiteral("en_US"));
    const PointSummary s = PointSummary::FromCosts({10, -10, 20, 2.5f, 0, 15, -20, -5}, 100);
    EXPECT_EQ(s.ST, "10");
    EXPECT_EQ(s.DX, "-10");
    EXPECT_EQ(s.IQ, "20");
    EXPECT_EQ(s.HT, "2.5");
    EXPECT_EQ(s.Attributes, "22.5");
    EXPECT_EQ(s.Disadvantages, "-20");
    EXPECT_EQ(s.Quirks, "-5");
    EXPECT_FLOAT_EQ(s.TotalValue, 12.5f);
    EXPECT_FLOAT_EQ(s.AvailableValue, 87.5f);
}

TEST(PointSummary, SectionsThatGiveBackPointsAreGreenAllOthersRed) {
    const TextCase<quint32> cases[] = {
        {"20", 0x0000FF}, {"0", 0x0000FF}, {"2.5", 0x0000FF}, {"-15", 0x008000}, {"-0.5", 0x008000},
    };
    forEachCase(cases, [](const TextCase<quint32>& c) { EXPECT_EQ(PointSummary::SectionColor(c.text), c.expected); });
}

} // namespace
