/*
 * Check first tests every prerequisite group of a catalog entry without changing anything, and it
 * stops as soon as one group holds. Otherwise it marks the entry checked and picks the group to
 * fulfil: the only one, or the one the user chooses. It then runs the same item tests again with
 * fulfil set, which adds or raises skills and advantages, sets attributes chosen from pick items
 * and queues warnings. Each item is routed by its prefix to the entry, attribute or pick tests.
 * All of these share the kind and entryName set by Check, which the warnings quote, and the
 * warnings are shown together at the end.
 */
#include "model/PreRequisites.h"

#include "datastore/TDM1.h"
#include "datastore/platform/Services.h"
#include "datastore/text/Clipper.h"
#include "datastore/text/NumberFormat.h"
#include "model/PreRequisiteText.h"
#include "model/StripTL.h"
#include "model/TPC.h"

#include <stdexcept>

namespace {

// These are the levels assumed when the text gives none: a skill item needs 12, an advantage item
// 1, and an unreadable attribute value asks for 12. A "[SKILL:name@x]" item whose level is not an
// integer needs 10.
constexpr int kDefaultSkillLevel = 12;
constexpr int kDefaultAdvDisadLevel = 1;
constexpr int kDefaultAttribute = 12;
constexpr int kUnreadableSkillItemLevel = 10;
// The levels a character's entry can hold, and the values of its attributes.
constexpr int kLowestLevel = -32768;
constexpr int kHighestLevel = 32767;
constexpr int kLowestAttribute = 1;
constexpr int kHighestAttribute = 99;
// The most warnings one message lists.
constexpr int kMostWarningsShown = 20;

// This falls back both when no "@" was given and when its text is not an integer, so "Swimming"
// and "Swimming@x" give the same level.
int levelOr(const PreRequisiteText::NameAndLevel& parts, int fallback) {
    return parts.levelRead ? parts.level : fallback;
}

} // namespace

// A candidate is one way to meet a pick item. Its text is shown in the choice list, its name is
// looked up in the catalog or names the attribute, and its level is the level or value asked for.
struct PreRequisites::Candidate {
    enum class Type { Skill, AdvDisad, Attribute };
    Type type = Type::Skill;
    QString text; // as offered to the user
    QString name; // catalog name, or the attribute
    int level = 0;
};

PreRequisites::PreRequisites(TPC& character) : pc(character), dm(character.DataModule()) {}

void PreRequisites::Check(TAbility& entry, int entryKind) {
    if (entry.IgnorePreRequisites || entry.PreReqsChecked)
        return;
    // The kind is validated only after the early return, so an ignored or already checked entry
    // never throws, whatever its kind.
    if (entryKind != kSkill && entryKind != kAdvDisad)
        throw std::invalid_argument("Unknown ability type in TAbilities.CheckPreReq.  Contact company.");
    kind = entryKind;

    // The catalog entry's prerequisite text, split when the catalog list loaded.
    static const PreRequisiteGroups none;
    const PreRequisiteGroups* parts = &none;
    // This keeps a share of the catalog entry alive for as long as parts points into its split
    // text.
    std::shared_ptr<const void> holder;
    entryName.clear();
    if (kind == kSkill) {
        if (const auto skill = dm.GetSkill(Trim(entry.Code))) {
            parts = &skill->PreRequisiteParts();
            entryName = skill->Name;
            holder = skill;
        }
    } else if (const auto advDisad = dm.GetAdvDisad(Trim(entry.Code))) {
        parts = &advDisad->PreRequisiteParts();
        entryName = advDisad->Name;
        holder = advDisad;
    }

    const QStringList& groups = parts->groups;
    // An unknown catalog code leaves the empty set, so such an entry counts as held. This first
    // pass has fulfil off, so it changes nothing and queues no warnings.
    bool held = groups.isEmpty();
    for (const QStringList& items : parts->items)
        if (groupHolds(items, false)) {
            held = true;
            break;
        }
    // The entry is marked before fulfilment, so it is not checked again even when the fulfilment
    // below leaves items unmet.
    entry.PreReqsChecked = true;
    if (held)
        return;
    warnings.clear();
    if (groups.size() == 1) {
        groupHolds(parts->items.first(), true);
    } else {
        // An index outside the groups fulfils nothing.
        const int chosen = Services::instance().chooseGroup(entryName, groups);
        if (chosen >= 0 && chosen < groups.size())
            groupHolds(parts->items[chosen], true);
    }
    showWarnings();
}

void PreRequisites::showWarnings() {
    if (warnings.isEmpty())
        return;
    // One message per check, of at most a screenful of lines.
    QStringList shown = warnings.mid(0, kMostWarningsShown);
    // Example: 23 warnings show the first 20 and the line "... and 3 more.", joined with CRLF.
    if (warnings.size() > kMostWarningsShown)
        shown << FormatText(QStringLiteral("... and %d more."), {int(warnings.size() - kMostWarningsShown)});
    warnings.clear();
    Services::warning(shown.join(QStringLiteral("\r\n")));
}

// Example: an item asking for level 40000 is noted as a warning and false is returned, so the
// entry is neither added nor raised.
bool PreRequisites::levelStorable(const QString& name, int level) {
    if (level >= kLowestLevel && level <= kHighestLevel)
        return true;
    warnings << FormatText(QStringLiteral("%s [%s] has a bad pre-requisite text: the level %d asked of [%s] is "
                                          "outside %d to %d, so it was not applied."),
                           QVariantList{kindName(), entryName, level, name, kLowestLevel, kHighestLevel});
    return false;
}

QString PreRequisites::kindName() const {
    return kind == kSkill ? QStringLiteral("Skill") : QStringLiteral("Adv./Disad.");
}

bool PreRequisites::groupHolds(const QStringList& items, bool fulfil) {
    bool holds = true;
    for (const QString& item : items)
        holds = itemHolds(item, fulfil) && holds;
    return holds;
}

// Items are routed by their upper-cased prefix: "[PICK:" goes to pickHolds, "[AD:name@n]" needs an
// advantage at n (1 when the level is absent or unreadable), and "[SKILL:name@n]" needs a skill.
// An item such as "st@13" needs ST at 13, and anything else names an entry of the checked entry's
// own kind.
bool PreRequisites::itemHolds(const QString& item, bool fulfil) {
    const QString upper = item.toUpper();
    if (upper.startsWith(QStringLiteral("[PICK:")))
        return pickHolds(item, fulfil);
    const auto bracketed = [&item](int prefixLength) {
        QString body = item.mid(prefixLength);
        if (body.endsWith(u']'))
            body.chop(1);
        return PreRequisiteText::SplitLevel(body);
    };
    if (upper.startsWith(QStringLiteral("[AD:"))) {
        const auto parts = bracketed(4);
        return entryHolds(false, parts.name, levelOr(parts, kDefaultAdvDisadLevel), false, fulfil);
    }
    if (upper.startsWith(QStringLiteral("[SKILL:"))) {
        const auto parts = bracketed(7);
        // Without "@", any level holds and a missing skill is added at 12, while
        // "[SKILL:Swimming@14]" needs 14.
        const int level = parts.hasLevel ? levelOr(parts, kUnreadableSkillItemLevel) : kDefaultSkillLevel;
        return entryHolds(true, parts.name, level, !parts.hasLevel, fulfil);
    }
    const QString attributeName = PreRequisiteText::AttributePrefix(item, true);
    if (!attributeName.isEmpty()) {
        bool ok = false;
        int value = Trim(item.mid(3)).toInt(&ok);
        // An unreadable value, as in "ST@x", asks for 12.
        return attributeHolds(attributeName, ok ? value : kDefaultAttribute, fulfil);
    }
    const auto parts = PreRequisiteText::SplitLevel(item);
    const bool skill = kind == kSkill;
    return entryHolds(skill, parts.name, levelOr(parts, skill ? kDefaultSkillLevel : kDefaultAdvDisadLevel), false,
                      fulfil);
}

// The name is trimmed, upper-cased and passed through StripTL; a blank result gives -1. An
// advantage that is not found as given is tried again with "/TL" appended.
int PreRequisites::catalogCode(bool skill, const QString& name) const {
    const QString wanted = StripTL(Trim(name).toUpper());
    if (wanted.isEmpty())
        return -1;
    if (skill)
        return dm.FindSkillCode(wanted, false);
    const int code = dm.FindAdvDisadCode(wanted, false);
    return code >= 0 ? code : dm.FindAdvDisadCode(wanted + QStringLiteral("/TL"), false);
}

// An unknown name fails without a warning and is never added. A missing entry is added at the
// asked level for a skill or a multi-level advantage, and at 0 for any other advantage. False is
// still returned after an addition, and also when a present entry is raised: for example, a skill
// at 11 asked for at 14 is set to 14 and counts as unmet for this pass. A present single-level
// advantage holds at any level.
bool PreRequisites::entryHolds(bool skill, const QString& name, int level, bool anyLevel, bool fulfil) {
    const int code = catalogCode(skill, name);
    if (code < 0)
        return false;
    const QString codeText = QString::number(code);
    bool levelled = true;
    if (!skill) {
        const auto advDisad = dm.GetAdvDisad(codeText);
        levelled = advDisad && advDisad->MultiLevel;
    }
    TAbilities& list = skill ? static_cast<TAbilities&>(pc.Skills) : static_cast<TAbilities&>(pc.AdvDisads);
    const int index = list.IndexOfCode(codeText);
    if (index < 0) {
        const int addedLevel = skill || levelled ? level : 0;
        if (fulfil && levelStorable(name, addedLevel)) {
            const int added = list.Add({.code = codeText, .level = addedLevel});
            if (skill)
                pc.SetMinimumSkillLevel(added);
        }
        return false;
    }
    TAbility* entry = list.Items(index);
    if (anyLevel || !levelled || entry->Level >= level)
        return true;
    if (fulfil && levelStorable(name, level))
        entry->Level = level;
    return false;
}

// Only the exact upper-case names map to the character's fields. Any other name gives null, which
// the tests treat as unmet and fulfilCandidate ignores.
qint16* PreRequisites::attribute(const QString& name) const {
    if (name == QLatin1String("ST"))
        return &pc.ST;
    if (name == QLatin1String("DX"))
        return &pc.DX;
    if (name == QLatin1String("IQ"))
        return &pc.IQ;
    if (name == QLatin1String("HT"))
        return &pc.HT;
    return nullptr;
}

// Example: ST 9 asked for at 12 fails. With fulfil set, this only queues a warning quoting 12 and
// 9, and ST stays at 9.
bool PreRequisites::attributeHolds(const QString& attributeName, int value, bool fulfil) {
    const qint16* current = attribute(attributeName);
    if (!current || *current >= value)
        return current != nullptr;
    if (fulfil)
        warnings << FormatText(QStringLiteral("%s [%s] requires that your %s be at least %d.\r\n"
                                              "%s is currently only at %d"),
                               QVariantList{kindName(), entryName, attributeName, value, attributeName, int(*current)});
    return false;
}

// Prefixes here are matched as written, not upper-cased. "SG:" and "SC:" give every skill of the
// named group or category at level 12. "ADG:name@3" gives every advantage of the group at 3 and
// adds "@3" to each shown text; without an "@" the level is 0 and no suffix is added. "AD:" and
// "SKILL:" give one entry whose shown text keeps its "@level". An attribute piece asks for its
// value, or 0 when unreadable.
QList<PreRequisites::Candidate> PreRequisites::candidatesOf(const QString& piece) const {
    using Type = Candidate::Type;
    QList<Candidate> candidates;
    const auto members = [&candidates](const QList<NamedCode>& list, Type type, int level, const QString& suffix) {
        for (const NamedCode& member : list)
            candidates.append({type, member.name + suffix, member.name, level});
    };
    if (piece.startsWith(QStringLiteral("SG:"))) {
        members(dm.GetSkillGroupSkills(Trim(piece.mid(3))), Type::Skill, kDefaultSkillLevel, QString());
    } else if (piece.startsWith(QStringLiteral("ADG:"))) {
        const auto parts = PreRequisiteText::SplitLevel(piece.mid(4));
        const int level = levelOr(parts, 0);
        members(dm.GetAdvDisadGroupItems(parts.name), Type::AdvDisad, level,
                parts.hasLevel ? QStringLiteral("@") + QString::number(level) : QString());
    } else if (piece.startsWith(QStringLiteral("SC:"))) {
        members(dm.GetSkillsInCategory(Trim(piece.mid(3))), Type::Skill, kDefaultSkillLevel, QString());
    } else if (piece.startsWith(QStringLiteral("AD:"))) {
        const auto parts = PreRequisiteText::SplitLevel(piece.mid(3));
        candidates.append({Type::AdvDisad, Trim(piece.mid(3)), parts.name, levelOr(parts, 0)});
    } else if (piece.startsWith(QStringLiteral("SKILL:"))) {
        const auto parts = PreRequisiteText::SplitLevel(piece.mid(6));
        candidates.append({Type::Skill, Trim(piece.mid(6)), parts.name, levelOr(parts, kDefaultSkillLevel)});
    } else if (const QString attributeName = PreRequisiteText::AttributePrefix(piece, false);
               !attributeName.isEmpty()) {
        bool ok = false;
        const int value = Trim(piece.mid(3)).toInt(&ok);
        candidates.append({Type::Attribute, piece, attributeName, ok ? value : 0});
    } else {
        const auto parts = PreRequisiteText::SplitLevel(piece);
        const bool skill = kind == kSkill;
        candidates.append(
            {skill ? Type::Skill : Type::AdvDisad, piece, parts.name, levelOr(parts, skill ? kDefaultSkillLevel : 0)});
    }
    return candidates;
}

bool PreRequisites::candidateMet(const Candidate& candidate) const {
    if (candidate.type == Candidate::Type::Attribute) {
        const qint16* current = attribute(candidate.name);
        return current && *current >= candidate.level;
    }
    // A dry check of the entry rules changes nothing.
    return const_cast<PreRequisites*>(this)->entryHolds(candidate.type == Candidate::Type::Skill, candidate.name,
                                                        candidate.level, false, false);
}

// Unlike attributeHolds, this sets a chosen attribute directly, but only to a value from 1 to 99.
// For example, "ST@120" queues a warning and leaves ST unchanged.
void PreRequisites::fulfilCandidate(const Candidate& candidate) {
    if (candidate.type == Candidate::Type::Attribute) {
        qint16* current = attribute(candidate.name);
        if (!current)
            return;
        if (candidate.level >= kLowestAttribute && candidate.level <= kHighestAttribute) {
            *current = qint16(candidate.level);
            return;
        }
        warnings << FormatText(
            QStringLiteral("%s [%s] has a bad pre-requisite text: the value %d asked of %s is "
                           "outside %d to %d, so it was not applied."),
            QVariantList{kindName(), entryName, candidate.level, candidate.name, kLowestAttribute, kHighestAttribute});
        return;
    }
    entryHolds(candidate.type == Candidate::Type::Skill, candidate.name, candidate.level, false, true);
}

// The candidates already met, counted across all pieces, are compared with the count before
// "FROM:". Example: with "[PICK:2 FROM:SKILL:Swimming · SKILL:Climbing@14 · ST@12]" and only
// Swimming held, 1 of 2 is met, so the other two are offered and the user is asked for 1 more. A
// text without "FROM:" or with an unreadable count fails with no message.
bool PreRequisites::pickHolds(const QString& item, bool fulfil) {
    QString countText;
    QStringList pieces;
    if (!PreRequisiteText::SplitPick(item, countText, pieces))
        return false;
    bool ok = false;
    const int needed = countText.toInt(&ok);
    if (!ok)
        return false;

    int met = 0;
    QList<Candidate> open;
    for (const QString& piece : pieces)
        for (const Candidate& candidate : candidatesOf(piece)) {
            if (candidateMet(candidate))
                ++met;
            else
                open.append(candidate);
        }
    if (met >= needed)
        return true;
    if (!fulfil)
        return false;

    // Offered in the order skills, advantages, attributes; a skill that is the entry itself is not offered.
    QStringList texts;
    QList<Candidate> offered;
    for (const auto type : {Candidate::Type::Skill, Candidate::Type::AdvDisad, Candidate::Type::Attribute})
        for (const Candidate& candidate : open) {
            if (candidate.type != type)
                continue;
            if (type == Candidate::Type::Skill) {
                if (candidate.text.compare(entryName, Qt::CaseInsensitive) == 0)
                    continue;
                texts << QStringLiteral("Add skill ") + candidate.text;
            } else if (type == Candidate::Type::AdvDisad) {
                texts << QStringLiteral("Add adv./disadv. ") + candidate.text;
            } else {
                texts << QStringLiteral("Raise attribute ") + candidate.name + QStringLiteral(" at ") +
                             QString::number(candidate.level);
            }
            offered << candidate;
        }
    // When no open candidate could be offered, the user is only shown the item text.
    if (texts.isEmpty()) {
        Services::information(QStringLiteral("This pre-requisite must be matched: ") + item);
        return false;
    }
    // Each chosen index points into offered, which matches texts one to one, and indexes outside
    // it are ignored. The item still counts as unmet for this pass.
    for (const int chosen : Services::instance().chooseItems(entryName, texts, needed - met))
        if (chosen >= 0 && chosen < offered.size())
            fulfilCandidate(offered[chosen]);
    return false;
}
