#include "model/SkillCostRules.h"

#include "datastore/TDM1.h"
#include "datastore/platform/Services.h"
#include "datastore/text/Clipper.h"
#include "datastore/text/NumberFormat.h"
#include "datastore/text/UDFs.h"
#include "model/Annotation.h"
#include "model/EnhLimitText.h"
#include "model/IntegerClamp.h"
#include "model/ModifierGivers.h"
#include "model/PrerequisiteAdditions.h"
#include "model/RuleError.h"
#include "model/SkillCostAdjustment.h"
#include "model/SkillCostTables.h"
#include "model/SkillType.h"
#include "model/TPC.h"

#include <algorithm>

namespace {

// The kind of a prerequisite check: the entry is a skill.
constexpr int kSkillPreReq = 0;

int attributeValue(const TPC& pc, SkillType::Attribute attribute) {
    switch (attribute) {
    case SkillType::Attribute::ST:
        return pc.ST;
    case SkillType::Attribute::DX:
        return pc.DX;
    case SkillType::Attribute::IQ:
        return pc.IQ;
    case SkillType::Attribute::HT:
        return pc.HT;
    case SkillType::Attribute::None:
        break;
    }
    return 0;
}

// The cost of a mental or physical skill at a level against its controlling attribute.
float levelCost(const SkillType& type, int attribute, long long level) {
    const long long relative = level - attribute;
    return type.kind() == SkillType::Kind::Mental ? SkillCostTables::Mental(relative, type.difficulty())
                                                  : SkillCostTables::Physical(relative, type.difficulty());
}

} // namespace

float SkillCostRules::SkillCost(int index) {
    TAbility* entry = pc.Skills.Items(index);
    if (!entry)
        return 0;
    if (entry->UsesCustomCost) {
        entry->Cost = entry->CustomCost;
        return entry->Cost;
    }

    float cost = 0;
    SkillCostAdjustment adjustment;
    if (const auto skill = pc.Skills.CatalogSkill(index); !skill) {
        Services::error(
            FormatText(QStringLiteral("Skill code [%s] not found in global list of skills"), {entry->Code}));
    } else {
        long long paidLevel =
            static_cast<long long>(pc.SkillModifierLevel(index, entry->Level, adjustment)) + adjustment.LevelPenalty;

        // A race that grants the skill as a racial bonus lowers the level paid for by its level above 10.
        if (TPC* race = pc.Race()) {
            const int r = race->Skills.IndexOfCodeAndDescription(entry->Code, entry->Description);
            if (r >= 0 && race->Skills.Items(r)->RacialSkillBonus) {
                const int bonus = std::max(race->Skills.Items(r)->Level - 10, 0);
                AddAnnotation(pc, QStringLiteral("  >Level bonus of racial bonus for this skill (") +
                                      QString::number(bonus) + QStringLiteral(")"));
                paidLevel -= bonus;
            }
        }
        entry->CostLevel = ClampToInt(paidLevel);
        const int paid = entry->CostLevel;

        const SkillType type(skill->Type);
        const int attribute = attributeValue(pc, type.attribute());
        const QString attributeText =
            SkillType::attributeName(type.attribute()) + QStringLiteral(" of ") + QString::number(attribute);
        switch (type.kind()) {
        case SkillType::Kind::Mental:
        case SkillType::Kind::Physical: {
            const int bestDefault = pc.BestDefault(index, false, *skill);
            AddAnnotation(pc, (type.kind() == SkillType::Kind::Mental ? QStringLiteral("  >mental skill using ")
                                                                      : QStringLiteral("  >physical skill using ")) +
                                  attributeText);
            // Learning a skill the character already knows by default costs only the points above the default.
            const float saving =
                levelCost(type, attribute, static_cast<long long>(bestDefault) - adjustment.LevelPenalty);
            if (saving > 0)
                AddAnnotationFormat(pc, QStringLiteral("  > *** best default level saves %n points! ***"), {saving});
            cost = levelCost(type, attribute, paid) - saving;
            break;
        }
        case SkillType::Kind::MentalSuperPower:
        case SkillType::Kind::PhysicalSuperPower:
            AddAnnotation(pc, (type.kind() == SkillType::Kind::MentalSuperPower
                                   ? QStringLiteral("  >Mental Super Power using ")
                                   : QStringLiteral("  >Physical Super Power using ")) +
                                  attributeText);
            cost = superPowerCost(*entry, *skill, paid, attribute);
            break;
        case SkillType::Kind::Maneuver: {
            AddAnnotation(pc, QStringLiteral("  >maneuver"));
            int maneuverDefault = pc.BestDefault(index, true, *skill);
            if (maneuverDefault == 0)
                maneuverDefault = pc.DX;
            cost = SkillCostTables::Maneuver(static_cast<long long>(paid) - maneuverDefault, type.difficulty());
            break;
        }
        case SkillType::Kind::Unknown:
            throw RuleError(SkillType::kUnknownTypeMessage);
        }
    }

    // A race pays half for its racial bonus skills; a character built on a race does not pay again for what the
    // race already knows.
    if (pc.UseAsRace && entry->RacialSkillBonus) {
        cost = cost / 2;
        AddAnnotation(pc, QStringLiteral("  >Costs half regular cost since this is a racial bonus skill"));
    } else if (TPC* race = pc.Race()) {
        const int r = race->Skills.IndexOfCodeAndDescription(entry->Code, entry->Description);
        if (r >= 0 && !race->Skills.Items(r)->RacialSkillBonus) {
            const float racialCost = race->SkillCost(r);
            cost -= racialCost;
            AddAnnotation(pc, QStringLiteral("  >Minus cost of racially learnt skill (") + FloatToText(racialCost) +
                                  QStringLiteral(")"));
        }
    }

    cost = cost < 0 ? 0 : cost * adjustment.CostFactor;
    entry->Cost = cost;
    return cost;
}

float SkillCostRules::superPowerCost(const TAbility& entry, const TSkill& skill, int paidLevel, int attribute) {
    const float base = SkillCostTables::SuperPower(static_cast<long long>(paidLevel) - attribute);
    AddAnnotationFormat(pc, QStringLiteral("  >basic skill cost is %.3n"), {base});

    // Level costs "LC:first/further" (or one cost for every level); the extra of the last item stands.
    const long long levels = entry.SuperPowerLevel;
    double extra = 0;
    for (const RuleItem& ruleItem : skill.ModifierRuleItems()) {
        const QString& item = ruleItem.text;
        const qsizetype lc = item.indexOf(QStringLiteral("LC:"));
        const QString costs = Trim(lc >= 0 ? item.mid(lc + 3) : item);
        const qsizetype slash = costs.indexOf(u'/');
        const long long first = StrToIntOrZero(slash >= 0 ? Trim(costs.left(slash)) : costs);
        const long long further = slash >= 0 ? StrToIntOrZero(Trim(costs.mid(slash + 1))) : first;
        extra = double(levels >= 1 ? first : 0) + double(levels > 1 ? further * (levels - 1) : 0);
        AddAnnotationFormat(pc, QStringLiteral("  >adding %d levels at %d per level (total=%n)"),
                            {levels, levels > 1 ? further : first, extra});
    }

    double percent = EnhLimitTotalPercent(entry.EnhancementsLimitations);
    if (percent != 0) {
        if (pc.Preferences().LimitMax75 && percent < -75)
            percent = -75;
        const double before = extra;
        extra = extra + extra * percent / 100;
        AddAnnotationFormat(pc,
                            QStringLiteral("  >cost adjusted from %.1n to %.1n due to enh./limit. which total %.1n%%"),
                            {before, extra, percent});
    }
    return float(double(base) + extra);
}

QString SkillCostRules::racialNote(const TAbility& entry) const {
    const TPC* race = pc.Race();
    const int r = race ? race->Skills.IndexOfCode(entry.Code) : -1;
    if (r < 0)
        return QString();
    const TAbility& racial = *race->Skills.Items(r);
    if (racial.RacialSkillBonus)
        return QStringLiteral("Racial skill bonus (+") + QString::number(racial.Level - 10) + QStringLiteral(")");
    return QStringLiteral("Racial skill (racially known at ") + QString::number(racial.Level) + QStringLiteral(")");
}

float SkillCostRules::SkillsCost() {
    if (!pc.Modified() && pc.SkillsCostCache != -1)
        return pc.SkillsCostCache;

    AddAnnotation(pc, QStringLiteral("Skills"));
    AddAnnotation(pc, Replicate(u'-', 32));

    // The breakdown keeps the lines of the last pass only: one block per skill, at its settled level.
    const qsizetype passLines = pc.Breakdown.size();
    const PrerequisiteAdditions additions(pc);
    // Every costed skill looks at every entry for the modifiers it gets: the entries that give any are listed once.
    const HeldModifierGivers givers(pc);
    float sum = 0;
    QStringList changing = {QString()};
    for (int pass = 1; !changing.isEmpty(); ++pass) {
        // Levels settle within one pass per skill; a run that does not settle by then is reported, not repeated.
        if (pass > pc.Skills.Count() + 1) {
            Services::error(QStringLiteral("The skill costs did not settle: the levels of these skills keep "
                                           "changing: ") +
                            changing.join(QStringLiteral(", ")));
            break;
        }
        changing.clear();
        if (pc.Annotate)
            pc.Breakdown.resize(passLines);
        sum = 0;
        // Prerequisites may append skills during the pass; they are costed in the same pass.
        for (int i = 0; i < pc.Skills.Count(); ++i) {
            TAbility* entry = pc.Skills.Items(i);
            const int costLevelBefore = entry->CostLevel;
            pc.CheckPreReq(pc.Skills, *entry, kSkillPreReq);
            // The entry's catalog skill as remembered by the entry; one missing from the catalog reads as the empty
            // skill the catalog lists give.
            auto skill = pc.Skills.CatalogSkill(i);
            if (!skill)
                skill = pc.DataModule().GetSkill(entry->Code);
            const QString note = pc.Annotate ? racialNote(*entry) : QString();
            if (entry->UsesCustomCost) {
                if (!IsBlank(entry->Description))
                    AddAnnotationFormat(pc, QStringLiteral("%s/%s [%s] at level %d "),
                                        {skill->Name, Trim(entry->Description), skill->Type, entry->Level});
                else
                    AddAnnotationFormat(pc, QStringLiteral("%s [%s] at level %d "),
                                        {skill->Name, skill->Type, entry->Level});
                entry->Cost = entry->CustomCost;
                if (!note.isEmpty())
                    AddAnnotation(pc, QStringLiteral("  >") + note);
                AddAnnotationFormat(pc, QStringLiteral("  >cost: %3.3n pts (using custom cost)"), {entry->Cost});
            } else {
                // The two lines every skill gives are most of the breakdown: they are put together directly, as
                // "%s [%s] at level %d " and "  >cost: %3.3n pts" give them (a number with three decimals is never
                // narrower than three characters).
                if (pc.Annotate)
                    pc.Breakdown.append(skill->Name + QStringLiteral(" [") + skill->Type +
                                        QStringLiteral("] at level ") + QString::number(entry->Level) + u' ');
                entry->Cost = pc.SkillCost(i);
                if (!note.isEmpty())
                    AddAnnotation(pc, QStringLiteral("  >") + note);
                if (pc.Annotate)
                    pc.Breakdown.append(QStringLiteral("  >cost: ") + FormatNumber(FloatAsShown(entry->Cost), 3) +
                                        QStringLiteral(" pts"));
            }
            AddAnnotation(pc, QString());
            sum += entry->Cost;
            if (entry->CostLevel != costLevelBefore)
                changing << skill->Name;
        }

        if (pc.UseInPlay) {
            pc.SpendPoints(sum - pc.OriginalSkillsCost);
            pc.OriginalSkillsCost = sum;
        }
        pc.SkillsCostCache = sum;
    }
    // The entries prerequisites added are made known once, after the last pass.
    additions.Report();
    return sum;
}
