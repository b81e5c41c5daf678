/*
 * Apply folds the loaded race into the character. It shifts each attribute by the race's distance
 * from 10, adds or raises the race's advantages and skills, adds its missing quirks and can lift
 * cheap spells to cost 1. Remove subtracts the same shifts and deletes entries that still match
 * the race, so it undoes Apply only while the same race is loaded. Summary shows the race as its
 * name plus its attribute differences.
 */
#include "model/RaceRules.h"

#include "datastore/TDM1.h"
#include "datastore/text/Clipper.h"
#include "model/TPC.h"

namespace {

// A race attribute is a full value: for example, race ST 12 adds 2 to the character and race ST 9
// takes 1 away.
constexpr int kBaseAttribute = 10;

// Adds the race's entry to the list, or raises the character's entry of the same code and description to the
// race's level.
void applyEntry(TAbilities& list, const TAbility& raceEntry) {
    const int index = list.IndexOfCodeAndDescription(raceEntry.Code, raceEntry.Description);
    // This only raises, so a character entry already above the race's level keeps its own level.
    if (index >= 0) {
        TAbility* entry = list.Items(index);
        if (entry->Level < raceEntry.Level)
            entry->Level = raceEntry.Level;
        return;
    }
    list.Add({.code = raceEntry.Code,
              .description = raceEntry.Description,
              .level = raceEntry.Level,
              .superPowerLevel = raceEntry.SuperPowerLevel,
              .enhLimitsText = raceEntry.EnhancementsLimitations.join(u'|'),
              .customDefault = raceEntry.CustomDefault,
              .customModifier = raceEntry.CustomModifier,
              .ignoreDefaults = raceEntry.IgnoreDefaults,
              .ignoreModifiers = raceEntry.IgnoreModifiers,
              .ignorePreRequisites = raceEntry.IgnorePreRequisites});
}

bool sameEntry(const TAbility& entry, const TAbility& raceEntry) {
    return entry.Code == raceEntry.Code &&
           Trim(entry.Description).compare(Trim(raceEntry.Description), Qt::CaseInsensitive) == 0;
}

} // namespace

void RaceRules::Apply() {
    const TPC* race = pc.Race();
    // A race code of -1 skips the rules even when a race record is found.
    if (!race || pc.RaceCode == -1)
        return;
    pc.HT += race->HT - kBaseAttribute;
    pc.IQ += race->IQ - kBaseAttribute;
    pc.ST += race->ST - kBaseAttribute;
    pc.DX += race->DX - kBaseAttribute;
    for (int i = 0; i < race->AdvDisads.Count(); ++i)
        applyEntry(pc.AdvDisads, *race->AdvDisads.Items(i));
    for (int i = 0; i < race->Quirks.Count(); ++i) {
        const TQuirk* quirk = race->Quirks.Items(i);
        if (pc.Quirks.IndexOfText(quirk->Description) < 0)
            pc.Quirks.Add(quirk->Code, quirk->Description, false, 0);
    }
    for (int i = 0; i < race->Skills.Count(); ++i)
        if (!race->Skills.Items(i)->RacialSkillBonus)
            applyEntry(pc.Skills, *race->Skills.Items(i));
    // With this preference on, each spell the race does not grant whose cost is below 1 is raised
    // to cost 1.
    if (pc.Preferences().SpellCostLessThan1)
        for (int i = 0; i < pc.Skills.Count(); ++i)
            if (pc.Skills.IsSpell(i) && race->Skills.IndexOfCode(pc.Skills.Items(i)->Code) < 0 && pc.SkillCost(i) < 1)
                pc.RaiseSkillToCost(i, 1);
}

void RaceRules::Remove() {
    const TPC* race = pc.Race();
    if (!race || pc.RaceCode == -1)
        return;
    pc.HT -= race->HT - kBaseAttribute;
    pc.IQ -= race->IQ - kBaseAttribute;
    pc.ST -= race->ST - kBaseAttribute;
    pc.DX -= race->DX - kBaseAttribute;
    // The loop walks backward so each Delete shifts only entries already visited. A multi-level
    // advantage is deleted only at exactly the race's level, so one the player raised stays; any
    // other matching advantage is deleted at any level.
    for (int i = pc.AdvDisads.Count() - 1; i >= 0; --i) {
        const TAbility& entry = *pc.AdvDisads.Items(i);
        const auto catalog = pc.AdvDisads.CatalogAdvDisad(i);
        const bool levelled = catalog && catalog->MultiLevel;
        for (int r = 0; r < race->AdvDisads.Count(); ++r) {
            const TAbility& raceEntry = *race->AdvDisads.Items(r);
            if (sameEntry(entry, raceEntry) && (!levelled || entry.Level == raceEntry.Level)) {
                pc.AdvDisads.Delete(i);
                break;
            }
        }
    }
    for (int i = pc.Skills.Count() - 1; i >= 0; --i) {
        const TAbility& entry = *pc.Skills.Items(i);
        for (int r = 0; r < race->Skills.Count(); ++r) {
            const TAbility& raceEntry = *race->Skills.Items(r);
            // Skills also need the exact race level. RacialSkillBonus skills, which Apply never
            // adds, are never matched.
            if (!raceEntry.RacialSkillBonus && sameEntry(entry, raceEntry) && entry.Level == raceEntry.Level) {
                pc.Skills.Delete(i);
                break;
            }
        }
    }
    if (pc.OnListsChanged)
        pc.OnListsChanged(pc);
}

QString RaceRules::Summary() const {
    const TPC* race = pc.Race();
    if (!race)
        return {};
    QString summary = Trim(race->Name);
    QStringList differences;
    const std::pair<const char*, int> attributes[] = {
        {"ST", race->ST}, {"DX", race->DX}, {"IQ", race->IQ}, {"HT", race->HT}};
    // Example: race "Elf" with ST 9, DX 11, IQ 10 and HT 10 gives "Elf: ST-1, DX+1". The minus
    // sign comes from the number itself.
    for (const auto& [name, value] : attributes)
        if (value != kBaseAttribute)
            differences << QLatin1String(name) + (value > kBaseAttribute ? QStringLiteral("+") : QString()) +
                               QString::number(value - kBaseAttribute);
    if (differences.isEmpty())
        return summary;
    summary += QStringLiteral(": ") + differences.join(QStringLiteral(", "));
    // The ", ..." marker follows only the differences, so a race with no attribute difference
    // shows just its name, even when it grants skills or advantages.
    if (race->Skills.Count() > 0 || race->AdvDisads.Count() > 0)
        summary += QStringLiteral(", ...");
    return summary;
}
