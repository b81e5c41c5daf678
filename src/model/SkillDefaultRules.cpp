/*
 * Works out skill defaults for a character. BestDefault scores each default item of a skill, keeps
 * the highest and records the winning items in the entry's CurrentDefault. SkillDefaultOrder later
 * reads those texts to order skills by dependency. Skill-to-skill defaults read other entries'
 * CostLevel, the level paid for that the cost run stores, so results follow how far that run has
 * settled.
 */
#include "model/SkillDefaultRules.h"

#include "datastore/TDM1.h"
#include "datastore/text/Clipper.h"
#include "datastore/text/NumberReading.h"
#include "datastore/text/UDFs.h"
#include "model/Annotation.h"
#include "model/IntegerClamp.h"
#include "model/StripTL.h"
#include "model/TPC.h"

#include <QSet>
#include <algorithm>

namespace {

const QString kAnd = QStringLiteral(" and ");

// The name without a trailing "/TL" in any letter case.
QString withoutTL(const QString& name) {
    return name.toUpper().endsWith(u"/TL") ? name.chopped(3) : name;
}

// Compares ignoring letter case and a trailing /TL on either side, so "Guns/TL" matches "guns".
bool sameSkillName(const QString& a, const QString& b) {
    return withoutTL(a).compare(withoutTL(b), Qt::CaseInsensitive) == 0;
}

// The integer after position p of the item, when it is an integer text.
bool integerAfter(const QString& item, qsizetype p, int& value) {
    const QString rest = item.mid(p + 1);
    return IsIntegerText(rest) && ReadInteger(rest, value);
}

bool signFollowedByDigit(const QString& item, qsizetype p) {
    // Guards against indexOf's -1 and against a sign at the very end of the item.
    return p >= 0 && p + 1 < item.size() && item.at(p + 1).isDigit();
}

QList<int> memberCodes(const QList<NamedCode>& members) {
    QList<int> codes;
    for (const NamedCode& member : members)
        if (!member.name.isEmpty())
            codes << member.code;
    return codes;
}

} // namespace

int SkillDefaultRules::BestDefault(int index, bool maneuver, const TSkill& catalogSkill) {
    TAbility* entry = pc.Skills.Items(index);
    if (!entry)
        return 0;
    // Cleared first so every early return names no default; SkillDefaultOrder lists skills with a
    // blank CurrentDefault first.
    entry->CurrentDefault.clear();
    const ModelPreferences& preferences = pc.Preferences();
    const bool switchOn = maneuver ? preferences.CheckManeuverDefaults : preferences.CheckDefaults;
    if (IsBlank(catalogSkill.Defaults) || entry->IgnoreDefaults || !switchOn)
        return 0;

    QStringList items = catalogSkill.DefaultItems();
    if (!IsBlank(entry->CustomDefault))
        items << Trim(entry->CustomDefault);

    // Starting at 0, only items worth more than 0 replace the default, and an item worth exactly 0
    // is joined to it as a tie.
    long long best = 0;
    for (const QString& item : std::as_const(items)) {
        // An empty item names nothing.
        if (item.isEmpty())
            continue;
        QString name;
        int offset = 0;
        SplitTrailingModifier(item, name, offset);

        long long value = 0;
        // Attribute names match only exactly and in upper case; an attribute counts at most 20, so
        // ST 25 with an offset of -5 gives 15.
        if (name == u"DX" || name == u"IQ" || name == u"HT" || name == u"ST") {
            const int attribute = name == u"DX" ? pc.DX : name == u"IQ" ? pc.IQ : name == u"HT" ? pc.HT : pc.ST;
            value = std::min(attribute, 20);
        } else if (name.startsWith(u"[SG:") || name.startsWith(u"[SC:")) {
            // "[SG:Swords]" becomes "Swords": the four prefix characters are dropped, the rest
            // trimmed and the closing bracket removed.
            QString group = Trim(name.mid(4));
            if (group.endsWith(u']'))
                group.chop(1);
            const TDM1& dm = pc.DataModule();
            value = bestMemberLevel(index, memberCodes(name.startsWith(u"[SG:") ? dm.GetSkillGroupSkills(group)
                                                                                : dm.GetSkillsInCategory(group)));
        } else {
            value = skillDefaultValue(index, catalogSkill, name);
        }

        // Equal candidates are joined with " and ", and higher ones replace the text; items "DX-5"
        // and "IQ-5" both worth 7 leave "DX-5 and IQ-5".
        const long long candidate = value + offset;
        if (candidate == best) {
            entry->CurrentDefault = entry->CurrentDefault.isEmpty() ? item : entry->CurrentDefault + kAnd + item;
        } else if (candidate > best) {
            best = candidate;
            entry->CurrentDefault = item;
        }
    }
    AddAnnotationFormat(pc, QStringLiteral("  >best default level is %d for default [%s]"),
                        {best, entry->CurrentDefault});
    return ClampToInt(best);
}

int SkillDefaultRules::bestMemberLevel(int index, const QList<int>& codes) const {
    // found makes the first member's level the starting best even when it is negative; with no
    // member on the character the result is 0.
    bool found = false;
    int best = 0;
    for (int code : codes) {
        const int member = pc.Skills.IndexOfCatalogCode(code);
        // The skill being costed is skipped so it cannot default to itself through its own group.
        if (member < 0 || member == index)
            continue;
        const int level = pc.Skills.Items(member)->CostLevel;
        best = found ? std::max(best, level) : level;
        found = true;
    }
    return best;
}

int SkillDefaultRules::skillDefaultValue(int index, const TSkill& catalogSkill, const QString& name) {
    if (name.isEmpty())
        return 0;
    // The character's skill of that name (also with "/TL") at the highest level paid for, the first on ties.
    QList<int> named;
    // Gathers every character entry whose code matches a catalog skill named either plainly or
    // with "/TL".
    for (const QString& catalogName : {name, QString(name + QStringLiteral("/TL"))})
        for (const int code : pc.DataModule().SkillCodesNamed(catalogName))
            named << pc.Skills.IndicesOfCode(QString::number(code));
    // Sorting, together with the strict comparison below, makes the lowest index win among equal
    // levels; entries at level 0 or below are never chosen.
    std::sort(named.begin(), named.end());
    int other = -1;
    for (const int i : std::as_const(named)) {
        const int level = pc.Skills.Items(i)->CostLevel;
        if (level > 0 && (other < 0 || level > pc.Skills.Items(other)->CostLevel))
            other = i;
    }
    if (other < 0 || other == index)
        return 0;
    const TAbility& otherEntry = *pc.Skills.Items(other);
    // Another entry of this very skill (another specialisation) gives its level.
    if (sameSkillName(name, catalogSkill.Name))
        return otherEntry.CostLevel;

    const auto otherSkill = pc.Skills.CatalogSkill(other);
    const QString ownName = withoutTL(catalogSkill.Name);
    // The other skill does not default to this one (its Defaults text lacks this name without
    // /TL), so its full level paid for is taken.
    if (ownName.isEmpty() || !otherSkill->Defaults.contains(ownName))
        return otherEntry.CostLevel;

    // The two skills default to each other: only the one that gains more from the other takes it as its default
    // (the earlier one in the list on a tie), so they never lift each other.
    AddAnnotationFormat(pc, QStringLiteral("  >double default found with [%s]"), {otherSkill->Name});
    const QString ownItem = DefaultItemNaming(catalogSkill.Defaults, otherSkill->Name);
    const QString otherItem = DefaultItemNaming(otherSkill->Defaults, catalogSkill.Name);
    if (ownItem.isEmpty() || otherItem.isEmpty())
        return 0;
    // Example: own item "Sword-4" on the other's level 14 gives 10, and the other's item
    // "Broadsword-2" on own level 11 gives 9. Since 10 > 9, the other's full level 14 is returned.
    const int fromOther = ApplyDefaultItem(ownItem, otherEntry.CostLevel);
    const int fromThis = ApplyDefaultItem(otherItem, pc.Skills.Items(index)->CostLevel);
    if (fromOther > fromThis || (fromOther == fromThis && index < other))
        return otherEntry.CostLevel;
    return 0;
}

QString SkillDefaultRules::DefaultItemNaming(const QString& defaults, const QString& skillName) {
    const QString name = Trim(skillName);
    if (name.isEmpty())
        return QString();
    // The search is case-sensitive, and "Guns" is searched after "Guns/TL" fails. For example,
    // "Broadsword-2|DX-5" with "Broadsword" gives "Broadsword-2".
    qsizetype p = defaults.indexOf(name);
    if (p < 0 && name.size() > 3)
        p = defaults.indexOf(name.chopped(3));
    if (p < 0)
        return QString();
    const qsizetype end = defaults.indexOf(u'|', p);
    return Trim(end < 0 ? defaults.mid(p) : defaults.mid(p, end - p));
}

int SkillDefaultRules::ApplyDefaultItem(const QString& item, int level) {
    int offset = 0;
    // Minus is tried first, so a digit after the first '-' hides any '+'; "Sword-4" on level 14
    // gives 10. "Sword-4a" leaves the level unchanged, since "4a" is not an integer text.
    const qsizetype minus = item.indexOf(u'-');
    if (signFollowedByDigit(item, minus))
        return integerAfter(item, minus, offset) ? ClampToInt(static_cast<long long>(level) - offset) : level;
    const qsizetype plus = item.indexOf(u'+');
    if (signFollowedByDigit(item, plus))
        return integerAfter(item, plus, offset) ? ClampToInt(static_cast<long long>(level) + offset) : level;
    return level;
}

bool SkillDefaultRules::isAttributeDefault(const QString& currentDefault) {
    // Tied items joined by " and " count only when every part does, splitting recursively at the
    // first " and ".
    if (const qsizetype p = currentDefault.indexOf(kAnd); p >= 0)
        return isAttributeDefault(currentDefault.left(p)) && isAttributeDefault(currentDefault.mid(p + kAnd.size()));
    static const QSet<QString> kAttributeStarts = {QStringLiteral("ST+"), QStringLiteral("ST-"), QStringLiteral("DX+"),
                                                   QStringLiteral("DX-"), QStringLiteral("IQ+"), QStringLiteral("IQ-"),
                                                   QStringLiteral("HT+"), QStringLiteral("HT-"), QStringLiteral("ST"),
                                                   QStringLiteral("DX"),  QStringLiteral("IQ"),  QStringLiteral("HT")};
    // Only the first three characters, upper-cased, are checked: "dx-5" and "IQ" pass, while "DX5"
    // and "Sword-4" do not.
    return kAttributeStarts.contains(currentDefault.left(3).toUpper());
}

void SkillDefaultRules::SkillDefaultOrder(QList<int>& order, int startIndex) const {
    order.clear();
    const int count = pc.Skills.Count();
    QList<bool> listed(count, false);
    const auto add = [&](int index) {
        order << index;
        listed[index] = true;
    };

    // With -1 the roots are skills with no default, then those defaulting only to attributes. A
    // valid start index is the single root, and any other value leaves order empty.
    if (startIndex == -1) {
        for (int i = 0; i < count; ++i)
            if (IsBlank(pc.Skills.Items(i)->CurrentDefault))
                add(i);
        for (int i = 0; i < count && order.size() < count; ++i)
            if (!listed[i] && isAttributeDefault(pc.Skills.Items(i)->CurrentDefault))
                add(i);
    } else if (startIndex >= 0 && startIndex < count) {
        add(startIndex);
    } else {
        return;
    }

    // The names by which a listed skill is found in another's CurrentDefault: its catalog name without "/TL" and
    // the user's name of the entry; never an empty one.
    const auto namesOf = [this](int index) {
        QStringList names;
        if (const auto skill = pc.Skills.CatalogSkill(index); skill && !skill->Name.isEmpty())
            names << StripTL(skill->Name.toUpper());
        if (const QString& customName = pc.Skills.Items(index)->CustomName; !customName.isEmpty())
            names << customName.toUpper();
        names.removeAll(QString());
        return names;
    };

    // With at most ten passes, a skill reachable only through a longer chain of defaults stays
    // out. A skill may join in the same pass as one listed before it, but a lower index waits for
    // the next pass.
    for (int pass = 0; pass < 10 && order.size() < count; ++pass) {
        const int before = int(order.size());
        for (int i = 0; i < count; ++i) {
            if (listed[i])
                continue;
            const QString currentDefault = pc.Skills.Items(i)->CurrentDefault.toUpper();
            // This is a substring match on the upper-cased CurrentDefault: any listed name it
            // contains counts.
            const bool dependsOnListed = std::any_of(order.cbegin(), order.cend(), [&](int other) {
                const QStringList names = namesOf(other);
                return std::any_of(names.cbegin(), names.cend(),
                                   [&](const QString& name) { return currentDefault.contains(name); });
            });
            if (dependsOnListed)
                add(i);
        }
        if (order.size() == before)
            break;
    }
}
