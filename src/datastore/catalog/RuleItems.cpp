/*
 * Splits catalog rule texts at "|" into trimmed items, and prerequisite texts into brace groups
 * and their items. SplitRuleItems also upper-cases each item once and finds its four skill markers
 * with markerOf, so later readers test the markers without searching the text again.
 */
#include "datastore/catalog/RuleItems.h"

#include "datastore/text/Clipper.h"
#include "datastore/text/UDFs.h"

namespace {

// The marker at its first occurrence in the upper-cased item; not found without its closing "]".
RuleMarker markerOf(const QString& upperItem, const QString& marker) {
    RuleMarker found;
    const qsizetype p = upperItem.indexOf(marker);
    if (p < 0)
        return found;
    // open is the first position after the marker. For "[SPELLS]" and "[EIDETICAFFECTEDSKILLS]"
    // the marker already ends in "]", so close is that bracket itself and nothing inside is read.
    const qsizetype open = p + marker.size();
    const bool named = !marker.endsWith(u']');
    const qsizetype close = named ? upperItem.indexOf(u']', open) : open - 1;
    if (close < 0)
        return found;
    found.found = true;
    if (named)
        found.inside = AllTrim(upperItem.mid(open, close - open));
    // Example: "+2 [SG: MELEE ] VS FOES" finds the marker at 3, reads " MELEE " between it and "]"
    // and keeps "MELEE", with rest "VS FOES".
    found.rest = Trim(upperItem.mid(close + 1));
    return found;
}

} // namespace

QStringList SplitRuleTexts(const QString& text) {
    QStringList items;
    return SplitTextTrim(text, QStringLiteral("|"), items);
}

RuleItems SplitRuleItems(const QString& text) {
    RuleItems items;
    const QStringList texts = SplitRuleTexts(text);
    items.reserve(texts.size());
    for (const QString& item : texts) {
        // Markers stay at their defaults (not found, empty texts) until markerOf fills them below.
        RuleItem compiled{item, item.toUpper(), {}, {}, {}, {}};
        compiled.category = markerOf(compiled.upper, QStringLiteral("[SC:"));
        compiled.category.inside = compiled.category.inside.toUpper();
        compiled.group = markerOf(compiled.upper, QStringLiteral("[SG:"));
        compiled.spells = markerOf(compiled.upper, QStringLiteral("[SPELLS]"));
        compiled.eidetic = markerOf(compiled.upper, QStringLiteral("[EIDETICAFFECTEDSKILLS]"));
        items.append(std::move(compiled));
    }
    return items;
}

QStringList SplitPreRequisiteGroups(const QString& text) {
    const QString trimmed = Trim(text);
    if (trimmed.isEmpty())
        return {};
    // Example: "{A|B}{C}" splits into "{A|B" and "C}", and the loop strips one outer brace from
    // each, giving "A|B" and "C".
    QStringList groups = trimmed.split(QStringLiteral("}{"));
    for (QString& group : groups) {
        if (group.startsWith(u'{'))
            group.remove(0, 1);
        if (group.endsWith(u'}'))
            group.chop(1);
    }
    return groups;
}

QStringList SplitPreRequisiteItems(const QString& group) {
    QStringList items;
    for (const QString& item : group.split(u'|')) {
        const QString trimmed = Trim(item);
        if (!trimmed.isEmpty())
            items << trimmed;
    }
    return items;
}

PreRequisiteGroups SplitPreRequisites(const QString& text) {
    PreRequisiteGroups split;
    split.groups = SplitPreRequisiteGroups(text);
    for (const QString& group : std::as_const(split.groups))
        split.items << SplitPreRequisiteItems(group);
    return split;
}
