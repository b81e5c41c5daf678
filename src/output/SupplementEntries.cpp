/*
 * Builds the item texts that the supplement writers list for a character's advantages and skills,
 * and answers which entries count as super or as maneuvers. Each item text starts from
 * displayName, which either trims the list's display name or, when errorNames is set and the
 * catalog lacks the entry, gives an error marker with the code. The super tests read the catalog
 * entry's category code and keep one result per code in the mutable hashes, so each category name
 * is looked up and upper-cased once per object. With combine set, the super and maneuver tests all
 * return false. The static helpers use no object state.
 */
#include "output/SupplementEntries.h"

#include "datastore/TDM1.h"
#include "datastore/catalog/PossessionRecord.h"
#include "datastore/catalog/TAdvDisad.h"
#include "datastore/catalog/TSkill.h"
#include "datastore/text/Clipper.h"
#include "datastore/text/UDFs.h"
#include "model/TPC.h"
#include "model/TPCAdvDisads.h"
#include "model/TPCSkills.h"
#include "model/TPossession.h"

namespace {

// " (item, item)" when the entry has more than one enhancement or limitation line, or one that is not blank.
QString enhLimitText(const TAbility& entry) {
    // Two or more lines are joined even when some are blank: {"Fast", ""} gives " (Fast, )"; a
    // single blank line gives nothing.
    const QStringList& items = entry.EnhancementsLimitations;
    if (items.size() > 1 || (items.size() == 1 && !Trim(items.first()).isEmpty()))
        return QStringLiteral(" (") + items.join(QStringLiteral(", ")) + QLatin1Char(')');
    return {};
}

bool superCategory(const QString& categoryName) {
    // Matches "SUPER" anywhere in the name, in any case.
    return categoryName.toUpper().contains(QLatin1String("SUPER"));
}

} // namespace

SupplementEntries::SupplementEntries(TPC& character, bool combineCategories, bool showSkillAttribute, bool errors)
    : pc(character), combine(combineCategories), showAttribute(showSkillAttribute), errorNames(errors) {}

QString SupplementEntries::displayName(bool skill, int index) const {
    const TAbility* entry = skill ? pc.Skills.Items(index) : pc.AdvDisads.Items(index);
    // Whether the entry is known comes from the catalog lookup, not from the list entry itself.
    const bool known = skill ? pc.Skills.CatalogSkill(index) != nullptr : pc.AdvDisads.CatalogAdvDisad(index) != nullptr;
    if (errorNames && !known)
        return QStringLiteral("<<error: ") + entry->Code + QStringLiteral(">>");
    return Trim(skill ? pc.Skills.DisplayName(index) : pc.AdvDisads.DisplayName(index));
}

QString SupplementEntries::AdvDisadItemText(int index) const {
    const TAbility& entry = *pc.AdvDisads.Items(index);
    QString text = displayName(false, index);
    // A level of 0 or below adds nothing; level 2 gives "Name+2".
    if (entry.Level > 0)
        text += QLatin1Char('+') + QString::number(entry.Level);
    const QString description = Trim(entry.Description);
    if (!description.isEmpty())
        text += QStringLiteral(" / ") + description;
    return text + enhLimitText(entry);
}

QString SupplementEntries::SkillItemText(int index, QString& modifier) const {
    const TAbility& entry = *pc.Skills.Items(index);
    QString text = displayName(true, index);
    // Room for what follows the name, so the text is not moved for each piece.
    text.reserve(text.size() + entry.Description.size() + 48);
    // Traced: name "Karate", super level 2, description "kicks", level 14 gives
    // "Karate(+2)(kicks)-14". The super part is never added when combine is set, since
    // IsSuperSkill is then false.
    if (IsSuperSkill(index) && entry.SuperPowerLevel > 0)
        text += QStringLiteral("(+") + QString::number(entry.SuperPowerLevel) + QLatin1Char(')');
    const QString description = Trim(entry.Description);
    if (!description.isEmpty())
        text += QLatin1Char('(') + description + QLatin1Char(')');
    text += QLatin1Char('-') + QString::number(entry.Level);
    // The attribute level text needs the catalog skill; without one nothing follows the level.
    if (showAttribute)
        if (const auto skill = pc.Skills.CatalogSkill(index))
            text += pc.SkillLevelText(entry, *skill, true);
    // Assigned on every call, so an empty result replaces whatever the caller's string held.
    modifier = enhLimitText(entry);
    return text;
}

bool SupplementEntries::IsSuperAdvantage(int index) const {
    if (combine)
        return false;
    const TAdvDisad* catalog = pc.AdvDisads.CatalogAdvDisadEntry(index);
    if (!catalog)
        return false;
    // insert returns an iterator to the stored value, so *known reads the result whether it was
    // cached or just worked out.
    auto known = superAdvantageCategories.constFind(catalog->CategoryCode);
    if (known == superAdvantageCategories.cend())
        known = superAdvantageCategories.insert(catalog->CategoryCode,
                                                superCategory(pc.DataModule().CategoryName(*catalog)));
    return *known;
}

bool SupplementEntries::IsSuperSkill(int index) const {
    if (combine)
        return false;
    const TSkill* catalog = pc.Skills.CatalogSkillEntry(index);
    if (!catalog)
        return false;
    auto known = superSkillCategories.constFind(catalog->CategoryCode);
    if (known == superSkillCategories.cend())
        known = superSkillCategories.insert(catalog->CategoryCode, superCategory(pc.DataModule().CategoryName(*catalog)));
    return *known;
}

bool SupplementEntries::IsManeuverSkill(int index) const {
    if (combine)
        return false;
    const auto catalog = pc.Skills.CatalogSkill(index);
    if (!catalog)
        return false;
    const QString type = catalog->Type.toUpper();
    // Compared after upper-casing, so "a" counts; anything longer than one letter does not.
    return type == QLatin1String("A") || type == QLatin1String("H");
}

QString SupplementEntries::JoinSlash(const QString& a, const QString& b) {
    const QString second = Trim(b);
    // (" Sword ", " ") gives "Sword"; ("Sword", "Broad") gives "Sword/Broad".
    return second.isEmpty() ? Trim(a) : Trim(a) + QLatin1Char('/') + second;
}

double SupplementEntries::PossessionWeight(const TPossession& possession, const PossessionRecord& catalog) {
    // Quantity 3 with a custom weight of 2.5 gives 7.5; with the flag off the catalog weight is
    // used even when a custom weight is stored.
    return possession.Quantity * (possession.UsesCustomWeight ? possession.CustomWeightPerItem : catalog.Weight);
}

QString SupplementEntries::PluralSuffix(double cost) {
    // 1, -1 and everything between them, such as 0 or 0.5, give no suffix; 1.5 or -2 give "s".
    return cost > 1 || cost < -1 ? QStringLiteral("s") : QString();
}

QString SupplementEntries::WithPoints(const QString& text, float cost) {
    // With a cost of 1 the suffix is empty, so the text ends in " point)".
    return text + QStringLiteral(" (") + FloatToText(cost) + QStringLiteral(" point") + PluralSuffix(cost) +
           QLatin1Char(')');
}
