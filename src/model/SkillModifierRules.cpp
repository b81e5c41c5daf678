#include "model/SkillModifierRules.h"

#include "datastore/TDM1.h"
#include "datastore/text/Clipper.h"
#include "datastore/text/ConversionError.h"
#include "datastore/text/NumberReading.h"
#include "datastore/text/UDFs.h"
#include "model/Annotation.h"
#include "model/IntegerClamp.h"
#include "model/LevelBonusExpression.h"
#include "model/ModifierGivers.h"
#include "model/SkillCostAdjustment.h"
#include "model/TPC.h"

#include <cmath>
#include <cstdlib>

namespace {

// Items that are no level modifiers: E:, T:, D: and super-power level costs LC:.
bool isOtherItem(const QString& item) {
    if (item.size() < 2 || (item.at(1) != u':' && item.at(0) != u'L'))
        return false;
    return item.startsWith(u"E:") || item.startsWith(u"T:") || item.startsWith(u"D:") || item.startsWith(u"LC:");
}

// Whether the occurrence of a name at p in the item is the name as a whole word and not the name part of a marker
// ("[SC:Name]"): the character before it is no ":" and the one after it no letter.
bool countsAsName(const QString& item, qsizetype p, qsizetype length) {
    if (p < 0)
        return false;
    if (p > 0 && item.at(p - 1) == u':')
        return false;
    const qsizetype after = p + length;
    return after >= item.size() || !item.at(after).isLetter();
}

// The first occurrence of a text; an empty text occurs nowhere.
qsizetype firstOccurrence(const QString& item, const QString& text) {
    return text.isEmpty() ? -1 : item.indexOf(text);
}

// A "." number text, or false when it does not read.
bool readDotNumber(const QString& text, double& value) {
    try {
        value = DotTextToFloat(text);
        return true;
    } catch (const ConversionError&) {
        return false;
    }
}

} // namespace

int SkillModifierRules::SkillModifierLevel(int index, int level, SkillCostAdjustment& adjustment) {
    const TAbility* entry = pc.Skills.Items(index);
    if (!entry || entry->IgnoreModifiers || !pc.Preferences().CheckModifiers)
        return level;
    const auto skill = pc.Skills.CatalogSkill(index);
    if (!skill)
        return level;
    category.reset();

    // Entries without modifiers give nothing; most catalog entries have none.
    const bool tl = skill->Name.endsWith(u"/TL", Qt::CaseInsensitive);
    const Target target{*skill, tl, tl ? skill->Name.chopped(3) : QString()};
    static const QString kAdvDisad = QStringLiteral("adv/disad");
    static const QString kSkill = QStringLiteral("skill");
    long long bonus = 0;
    // Only the entries with modifier items give anything: those held while every skill is costed, else looked for.
    ModifierGivers looked;
    ModifierGivers& givers = pc.HeldModifierGivers() ? *pc.HeldModifierGivers() : looked;
    // Copies of the positions (shared, not copied), so nothing looked at meanwhile can move them.
    const QList<ModifierGiver<TAdvDisad>> advDisadGivers = givers.AdvDisads(pc);
    const QList<ModifierGiver<TSkill>> skillGivers = givers.Skills(pc);
    for (const auto& [i, giver] : advDisadGivers)
        bonus += giverBonus({giver->ModifierRuleItems(), kAdvDisad, giver->Name, pc.AdvDisads.Items(i)->Level},
                            target, adjustment);
    for (const auto& [i, giver] : skillGivers)
        bonus += giverBonus({giver->ModifierRuleItems(), kSkill, giver->Name, pc.Skills.Items(i)->Level}, target,
                            adjustment);
    long long paid = level;
    if (bonus > 0)
        paid -= bonus;

    if (!IsBlank(skill->Modifiers)) {
        const long long ownBonus = ownLevelItems(*skill, QStringLiteral("BONUS("));
        if (ownBonus != 0)
            AddAnnotationFormat(pc, QStringLiteral("  > *** affected by level bonus! (%d) *** "), {ownBonus});
        paid -= ownBonus;
        const long long ownPenalty = ownLevelItems(*skill, QStringLiteral("PENALTY("));
        if (ownPenalty != 0)
            AddAnnotationFormat(pc, QStringLiteral("  > *** affected by level penalty! (%d) *** "), {-ownPenalty});
        paid += ownPenalty;
    }
    return ClampToInt(paid);
}

long long SkillModifierRules::giverBonus(const Giver& giver, const Target& target, SkillCostAdjustment& adjustment) {
    const TSkill& skill = target.skill;
    long long best = 0;
    for (const RuleItem& ruleItem : giver.items) {
        const QString& item = ruleItem.text;
        if (item.isEmpty() || isOtherItem(item))
            continue;

        // The target: the skill by its name (a "/TL" name also without it), else a marker that covers the skill.
        QString rest;
        QString kindWord;
        qsizetype nameLength = skill.Name.size();
        qsizetype p = firstOccurrence(item, skill.Name);
        if (p < 0 && target.hasTL) {
            nameLength -= 3;
            p = firstOccurrence(item, target.nameWithoutTL);
        }
        if (!countsAsName(item, p, nameLength))
            p = -1;
        if (p >= 0) {
            rest = Trim(item.mid(p + nameLength));
        } else if (!targetedByMarker(ruleItem, skill, rest, kindWord)) {
            continue;
        }

        // A cost divisor: the skill costs (100 div divisor) / 100 of its price, nothing below a divisor of 1.
        if (rest.left(6).compare(u"{cost}", Qt::CaseInsensitive) == 0) {
            const QString afterCost = Trim(rest.mid(6));
            int divisor = 1;
            if (afterCost.startsWith(u'/') && !ReadInteger(Trim(afterCost.mid(1)), divisor))
                continue;
            adjustment.CostFactor = divisor < 1 ? 0.0f : float(100 / divisor) / 100.0f;
            AddAnnotationFormat(pc,
                                QStringLiteral("  > *** affected by cost modifier in %s %s (cost will be divided by "
                                               "%d)! *** "),
                                {giver.kind, giver.name, divisor});
            continue;
        }

        // A level bonus or penalty: "+{level}" reads the giver's level, "a/b" their quotient.
        if (rest.mid(1, 7).compare(u"{level}", Qt::CaseInsensitive) == 0)
            rest = rest.left(1) + QString::number(giver.level) + rest.mid(8);
        double number = 0;
        if (const qsizetype slash = rest.indexOf(u'/'); slash >= 0) {
            double dividend = 0;
            double divisor = 0;
            if (!readDotNumber(rest.left(slash), dividend) || !readDotNumber(rest.mid(slash + 1), divisor) ||
                divisor == 0)
                continue;
            number = dividend / divisor;
        } else if (!readDotNumber(rest, number)) {
            continue;
        }
        if (!std::isfinite(number))
            continue;
        const long long value = ClampToInt(static_cast<long long>(std::clamp(std::trunc(number), -1e18, 1e18)));
        if (value < 0) {
            adjustment.LevelPenalty = ClampToInt(static_cast<long long>(adjustment.LevelPenalty) - value);
            AddAnnotationFormat(pc,
                                QStringLiteral("  > *** affected by penalty modifier in %s %s (level adjusted by "
                                               "%d)! *** "),
                                {giver.kind, giver.name, value});
        } else if (value > best) {
            best = value;
            AddAnnotationFormat(pc,
                                QStringLiteral("  > *** affected by %smodifier in %s %s (level adjusted by %d)! *** "),
                                {kindWord, giver.kind, giver.name, value});
        }
    }
    return best;
}

bool SkillModifierRules::targetedByMarker(const RuleItem& item, const TSkill& skill, QString& rest, QString& kindWord) {
    if (item.category.found && item.category.inside == targetCategory(skill)) {
        rest = item.category.rest;
        kindWord = QStringLiteral("category ");
        return true;
    }
    if (item.group.found && pc.DataModule().InGroup(skill, item.group.inside)) {
        rest = item.group.rest;
        kindWord = QStringLiteral("group ");
        return true;
    }
    kindWord.clear();
    if (item.spells.found && pc.DataModule().IsSpellSkill(skill.Code)) {
        rest = item.spells.rest;
        return true;
    }
    if (item.eidetic.found && pc.DataModule().IsEideticAffectedSkill(skill.Code)) {
        rest = item.eidetic.rest;
        return true;
    }
    return false;
}

long long SkillModifierRules::ownLevelItems(const TSkill& skill, const QString& prefix) const {
    const LevelBonusExpression expressions(pc);
    long long sum = 0;
    for (const RuleItem& ruleItem : skill.ModifierRuleItems()) {
        const QString& item = ruleItem.upper;
        if (!item.startsWith(prefix))
            continue;
        const qsizetype close = item.indexOf(QStringLiteral("):"), prefix.size());
        if (close < 0)
            continue;
        if (expressions.Condition(item.mid(prefix.size(), close - prefix.size())))
            sum += expressions.Expression(item.mid(close + 2));
    }
    return sum;
}

const QString& SkillModifierRules::targetCategory(const TSkill& skill) {
    if (!category)
        category = AllTrim(pc.DataModule().CategoryName(skill)).toUpper();
    return *category;
}

qint16 SkillModifierRules::Modifier(const QString& name) {
    long long total = 0;
    const auto addItems = [&](const RuleItems& items, const QString& giverKind, const QString& giverName,
                              int giverLevel) {
        for (const RuleItem& ruleItem : items) {
            const QString& item = ruleItem.text;
            // The name part ends at the first "+", or without one at the first "-"; an item with neither has none.
            qsizetype sign = item.indexOf(u'+');
            if (sign < 0)
                sign = item.indexOf(u'-');
            const QString namePart = sign < 0 ? item : Trim(item.left(sign));
            if (namePart != name)
                continue;
            long long value = sign < 0 ? 0 : namedModifierValue(Trim(item.mid(sign + 1)), giverLevel);
            if (value != 0 && item.at(sign) == u'-')
                value = -value;
            total += value;
            AddAnnotationFormat(pc, QStringLiteral("  > using %s modifier %d from %s %s"),
                                {name, value, giverKind, giverName});
        }
    };
    // An entry without modifier items has one empty item, which names no modifier but the empty one: the empty name
    // looks at every entry, any other only at the entries with modifier items (those held, if a run holds them).
    const bool all = name.isEmpty();
    const auto fromAdvDisad = [&](int i, const TAdvDisad* giver) {
        if (giver && (all || !giver->Modifiers.isEmpty()))
            addItems(giver->ModifierRuleItems(), QStringLiteral("adv/disad"), giver->Name,
                     pc.AdvDisads.Items(i)->Level);
    };
    const auto fromSkill = [&](int i, const TSkill* giver) {
        if (giver && (all || !giver->Modifiers.isEmpty()))
            addItems(giver->ModifierRuleItems(), QStringLiteral("skill"), giver->Name, pc.Skills.Items(i)->Level);
    };
    if (ModifierGivers* givers = pc.HeldModifierGivers(); givers && !all) {
        // Copies of the givers (shared, not copied), so nothing looked at meanwhile can move them.
        const QList<ModifierGiver<TAdvDisad>> advDisadGivers = givers->AdvDisads(pc);
        const QList<ModifierGiver<TSkill>> skillGivers = givers->Skills(pc);
        for (const auto& [i, giver] : advDisadGivers)
            fromAdvDisad(i, giver.get());
        for (const auto& [i, giver] : skillGivers)
            fromSkill(i, giver.get());
    } else {
        for (int i = 0; i < pc.AdvDisads.Count(); ++i)
            fromAdvDisad(i, pc.AdvDisads.CatalogAdvDisadEntry(i));
        for (int i = 0; i < pc.Skills.Count(); ++i)
            fromSkill(i, pc.Skills.CatalogSkillEntry(i));
    }
    return qint16(std::clamp<long long>(total, -32768, 32767));
}

long long SkillModifierRules::namedModifierValue(const QString& text, int giverLevel) const {
    if (!text.startsWith(u"{level}", Qt::CaseInsensitive))
        return StrToIntOrZero(text);
    long long value = giverLevel;
    if (text.size() <= 9)
        return value;
    // {level}+DX, {level}-ST+2: the attribute with the sign before it, then a signed number after the attribute.
    const QString rest = Trim(text.mid(7));
    if (!rest.startsWith(u'+') && !rest.startsWith(u'-'))
        return value;
    QString tail = Trim(rest.mid(1));
    const QString attribute = tail.left(2).toUpper();
    const qint16* attributeValue = attribute == u"DX"   ? &pc.DX
                                   : attribute == u"IQ" ? &pc.IQ
                                   : attribute == u"ST" ? &pc.ST
                                   : attribute == u"HT" ? &pc.HT
                                                        : nullptr;
    if (!attributeValue)
        return value;
    value += rest.startsWith(u'-') ? -*attributeValue : *attributeValue;
    tail = Trim(tail.mid(2));
    int number = 0;
    if ((tail.startsWith(u'+') || tail.startsWith(u'-')) && ReadInteger(tail, number))
        value += number;
    return value;
}
