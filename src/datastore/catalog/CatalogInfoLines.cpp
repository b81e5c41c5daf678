/*
 * Builds the text lines shown for a catalog skill, advantage or disadvantage, or possession. The
 * code overloads find the entry in CatalogLists (skills, advantages) or load it through
 * CatalogLookups (possessions), then pass it to the record overload. The record overload appends
 * one labelled line for each field that is not blank, using the helpers below. Category names,
 * source texts and descriptions come from CatalogLookups, not from the entry itself.
 */
#include "datastore/catalog/CatalogInfoLines.h"

#include "datastore/catalog/CatalogLists.h"
#include "datastore/catalog/CatalogLookups.h"
#include "datastore/catalog/PossessionRecord.h"
#include "datastore/text/Clipper.h"
#include "datastore/text/NumberFormat.h"
#include "datastore/text/UDFs.h"

namespace {

// The most lines an entry's information has, so its list is made once.
constexpr qsizetype kMostInfoLines = 12;

// Appends label + text when the text is not blank.
void addUnlessBlank(QStringList& lines, const QString& label, const QString& text) {
    // Blankness is tested with IsTrimmedEmpty, but the text is added untrimmed after its label.
    if (!IsTrimmedEmpty(text))
        lines.append(label + text);
}

void addSources(QStringList& lines, const QString& sourcesText) {
    // The sources text fills the %s, giving the single line "see <sources>".
    if (!IsTrimmedEmpty(sourcesText))
        lines.append(FormatText(QStringLiteral("see %s"), {sourcesText}));
}

// An empty line and the description line, shown as given, when the description is not blank.
void addDescription(QStringList& lines, const QString& description, const QString& shown) {
    if (IsTrimmedEmpty(description))
        return;
    // The empty line sets the description apart from the fields above it.
    lines.append(QString());
    lines.append(QStringLiteral("description: ") + shown);
}

} // namespace

CatalogInfoLines::CatalogInfoLines(const CatalogLists& catalogLists, const CatalogLookups& catalogLookups)
    : lists(catalogLists), lookups(catalogLookups) {}

QStringList CatalogInfoLines::SkillInfoLines(const QString& codeText) const {
    // The code text is trimmed before the lookup, so " 12 " finds the same skill as "12".
    const auto skill = lists.Skills().Find(Trim(codeText));
    return skill ? SkillInfoLines(*skill) : QStringList();
}

QStringList CatalogInfoLines::SkillInfoLines(const TSkill& skill) const {
    QStringList lines;
    lines.reserve(kMostInfoLines);
    // The name line is always added, even when name and type are both blank, which gives " ()".
    lines.append(skill.Name + QStringLiteral(" (") + skill.Type + u')');
    addUnlessBlank(lines, QStringLiteral("category: "), lookups.CategoryName(skill));
    addUnlessBlank(lines, QStringLiteral("defaults: "), skill.Defaults);
    addUnlessBlank(lines, QStringLiteral("pre-requisites: "), skill.PreRequisites);
    addUnlessBlank(lines, QStringLiteral("modifiers: "), skill.Modifiers);
    addUnlessBlank(lines, QStringLiteral("level limit: "), skill.LevelLimit);
    addSources(lines, lookups.SourcesText(skill));
    const QString description = lookups.DescriptionText(skill);
    // A skill shows the trimmed description, while an advantage below shows it as given.
    addDescription(lines, description, Trim(description));
    return lines;
}

QStringList CatalogInfoLines::AdvDisadInfoLines(const QString& codeText) const {
    const auto entry = lists.AdvDisads().Find(Trim(codeText));
    return entry ? AdvDisadInfoLines(*entry) : QStringList();
}

QStringList CatalogInfoLines::AdvDisadInfoLines(const TAdvDisad& entry) const {
    QStringList lines;
    lines.reserve(kMostInfoLines);
    // Unlike a skill's first line, this one is left out when the name is blank.
    addUnlessBlank(lines, QString(), entry.Name);
    addUnlessBlank(lines, QStringLiteral("category: "), lookups.CategoryName(entry));
    addUnlessBlank(lines, QStringLiteral("pre-requisites: "), entry.PreRequisites);
    addUnlessBlank(lines, QStringLiteral("modifiers: "), entry.Modifiers);
    addUnlessBlank(lines, QStringLiteral("reaction modifiers: "), entry.ReactionModifier);
    addUnlessBlank(lines, QStringLiteral("max. level: "), entry.MaxLevel);
    addSources(lines, lookups.SourcesText(entry));
    const QString description = lookups.DescriptionText(entry);
    addDescription(lines, description, description);
    return lines;
}

QStringList CatalogInfoLines::PossessionInfoLines(int code) const {
    PossessionRecord item;
    // For an unknown code, item keeps the values of a default-constructed record, so its lines are
    // still built.
    lookups.LoadPossession(code, item);
    return PossessionInfoLines(item);
}

// This overload is static because it uses only the record, not the lists or the lookups.
QStringList CatalogInfoLines::PossessionInfoLines(const PossessionRecord& item) {
    QStringList lines;
    lines.reserve(kMostInfoLines);
    // Put together directly (a printed supplement gives these lines for every possession): "%s ",
    // "TL: %s    Cost: $%n    Weight: %s lb" and "PD: %d/%d", "DR: %d/%d".
    lines.append(item.Name + u' ');
    addUnlessBlank(lines, QStringLiteral("category: "), item.CategoryName);
    lines.append(QStringLiteral("TL: ") + item.TechLevel + QStringLiteral("    Cost: ") + MoneyText(item.Cost) +
                 QStringLiteral("    Weight: ") + FloatToText(item.Weight) + QStringLiteral(" lb"));
    // A protection line appears when either of its numbers is non-zero, so PD 0/1 shows "PD: 0/1"
    // while 0/0 shows nothing.
    if (item.PD != 0 || item.PDvsImpaling != 0)
        lines.append(QStringLiteral("PD: ") + QString::number(item.PD) + u'/' + QString::number(item.PDvsImpaling));
    if (item.DR != 0 || item.DRvsImpaling != 0)
        lines.append(QStringLiteral("DR: ") + QString::number(item.DR) + u'/' + QString::number(item.DRvsImpaling));
    addUnlessBlank(lines, QStringLiteral("Damage: "), item.DmgType);
    addUnlessBlank(lines, QStringLiteral("MALF: "), item.MALF);
    // SnapShot gets no blank test; it is left out only when it is empty or exactly "0".
    if (!item.SnapShot.isEmpty() && item.SnapShot != QLatin1String("0"))
        lines.append(QStringLiteral("SnapShot: ") + item.SnapShot);
    addUnlessBlank(lines, QStringLiteral("Reach: "), item.Reach);
    addSources(lines, item.SourcesText);
    addUnlessBlank(lines, QStringLiteral("Description: "), item.Description);
    return lines;
}
