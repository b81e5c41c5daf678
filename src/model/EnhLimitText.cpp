/*
 * Reads and stores an entry's enhancement and limitation lines, which are kept as one "|"-joined
 * text, and sums their percentages.
 */
#include "model/EnhLimitText.h"

#include "datastore/text/Clipper.h"
#include "datastore/text/NumberReading.h"
#include "datastore/text/UDFs.h"

double EnhLimitPercent(const QString& item) {
    const qsizetype open = item.indexOf(u'{');
    if (open < 0)
        return 0;
    const QString rest = item.mid(open + 1);
    // The number ends at the first "%" after "{", else at "}": "Name {50%}" gives 50. No "{", no
    // end or an unreadable number gives 0.
    qsizetype end = rest.indexOf(u'%');
    if (end < 0)
        end = rest.indexOf(u'}');
    if (end < 0)
        return 0;
    double value = 0;
    if (!ReadFloat(rest.left(end).trimmed(), QStringLiteral("."), value))
        return 0;
    return value;
}

double EnhLimitTotalPercent(const QStringList& lines) {
    double total = 0;
    for (const QString& line : lines)
        total += EnhLimitPercent(line);
    return total;
}

QStringList EnhLimitLines(const QString& storedText) {
    QStringList lines;
    return SplitText(storedText, QStringLiteral("|"), lines);
}

QString EnhLimitStoredText(const QStringList& lines) {
    return JoinText(lines, QStringLiteral("|"));
}

bool HasEnhLimitItems(const QStringList& lines) {
    // A single blank line counts as no items.
    return lines.size() > 1 || (lines.size() == 1 && !Trim(lines.constFirst()).isEmpty());
}
