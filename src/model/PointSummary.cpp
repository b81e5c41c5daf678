#include "model/PointSummary.h"

#include "datastore/text/NumberFormat.h"
#include "datastore/text/UDFs.h"
#include "model/TPC.h"

quint32 PointSummary::SectionColor(const QString& sectionText) {
    return sectionText.contains(u'-') ? GivesBackColor : CostsColor;
}

PointSummary PointSummary::FromCosts(const SectionCosts& c, qint32 pointTotal) {
    PointSummary s;
    s.ST = FloatToStrGeneral(c.st);
    s.DX = FloatToStrGeneral(c.dx);
    s.IQ = FloatToStrGeneral(c.iq);
    s.HT = FloatToStrGeneral(c.ht);
    // Added in double precision, kept in single precision as every cost.
    const float attributes = float(double(c.st) + double(c.ht) + double(c.iq) + double(c.dx));
    s.Attributes = FloatToStrGeneral(attributes);
    s.Advantages = QString::number(c.advantages);
    s.Disadvantages = QString::number(c.disadvantages);
    s.Quirks = QString::number(c.quirks);
    s.Skills = FloatToText(c.skills);

    // Each section counts as it is shown; the texts are this function's own, so they always read back.
    s.TotalValue = float(TextToFloat(s.Attributes) + double(c.advantages) + double(c.disadvantages) + double(c.quirks) +
                         TextToFloat(s.Skills));
    s.Total = FloatToText(s.TotalValue);
    // Single precision here too: the display cuts decimals instead of rounding, so the double nearest to
    // 100 - 0.1f (99.8999999985) would show as 99.899.
    s.AvailableValue = float(double(pointTotal) - double(s.TotalValue));
    s.AvailPoints = FloatToText(s.AvailableValue);
    return s;
}

PointSummary PointSummary::Of(TPC& pc) {
    return FromCosts(SectionCosts::Of(pc), pc.PointTotal);
}
