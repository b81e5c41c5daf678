/*
 * Gathers everything a character's supplement says into a SupplementContent before any writer
 * formats it. SupplementContent::of holds the catalog possession records for the whole build and
 * reads the locale's number symbols once. It then fills the header, the advantage, skill, quirk
 * and possession sections, the summary and, with optional info on, the optional blocks, story and
 * notes, in the order the writers print them. Every helper appends to the same content object and
 * reads the character directly; only the summary labels, the total and the story and notes come
 * from SheetValues.
 */
#include "output/SupplementContent.h"

#include "datastore/TDM1.h"
#include "datastore/catalog/PossessionRecord.h"
#include "datastore/catalog/TAdvDisad.h"
#include "datastore/catalog/TSkill.h"
#include "datastore/text/Clipper.h"
#include "datastore/text/LocaleNumberSymbols.h"
#include "datastore/text/UDFs.h"
#include "model/EntryDisplayName.h"
#include "model/RaceDisadvantage.h"
#include "model/SplitST.h"
#include "model/TPC.h"
#include "model/TPCAdvDisads.h"
#include "model/TPCQuirks.h"
#include "model/TPCSkills.h"
#include "model/TPossessions.h"
#include "output/CharacterSheet.h"
#include "output/PrintAdditionalOptions.h"
#include "output/PrintOptionalInfo.h"
#include "output/PrintOptions.h"
#include "output/SheetValues.h"
#include "output/SupplementEntries.h"

#include <QScopeGuard>
#include <deque>
#include <vector>

namespace {

SupplementRun bold(const QString& text) {
    return {text, true};
}

SupplementRun plain(const QString& text) {
    return {text, false};
}

// Pads without cutting: padded("12", 4) gives "12  ", and a value longer than the width is kept
// whole.
QString padded(const QString& value, int width) {
    return value.leftJustified(width, u' ', false);
}

// A section with no items is dropped, so its title never appears. The defaults describe an
// indented, sortable list of items.
void addSection(SupplementContent& content, const QString& title, const QStringList& items, bool sortable = true,
                bool indented = true, bool possessions = false) {
    if (!items.isEmpty())
        content.sections.append({title, items, sortable, indented, possessions});
}

void addHeader(SupplementContent& content, TPC& pc, const SheetValues& values) {
    content.name = pc.Name;
    // The race line appears only when a race exists and its name is not "human" in any letter
    // case.
    if (const TPC* race = pc.Race(); race && race->Name.toUpper() != QLatin1String("HUMAN"))
        content.race = {bold(QStringLiteral("Race:")), plain(QLatin1Char(' ') + pc.RaceSummary())};
    // A player name of only blanks counts as none, but any other name is written untrimmed.
    if (!Trim(pc.PlayerName).isEmpty())
        content.player = {bold(QStringLiteral("Player:")), plain(QLatin1Char(' ') + pc.PlayerName)};
    content.description = Trim(pc.Description);

    // With a split ST, the value reads "ST/level" in a 9-wide field instead of 4. For example, ST
    // 12 with a split level of 15 gives "12/15    ".
    SplitST split;
    const bool hasSplit = pc.FindSplitST(split);
    const QString st = hasSplit ? QString::number(pc.ST) + QLatin1Char('/') + QString::number(split.Level)
                                : QString::number(pc.ST);
    content.attributes1 = {bold(QStringLiteral("ST:")), plain(QLatin1Char(' ') + padded(st, hasSplit ? 9 : 4) + "   "),
                           bold(QStringLiteral("IQ:")), plain(QLatin1Char(' ') + padded(QString::number(pc.IQ), 4) + "    "),
                           bold(QStringLiteral("Move:")), plain(QLatin1Char(' ') + padded(QString::number(pc.Move()), 4))};
    content.attributes2 = {bold(QStringLiteral("DX:")), plain(QLatin1Char(' ') + padded(QString::number(pc.DX), 4) + "   "),
                           bold(QStringLiteral("HT:")),
                           plain(QLatin1Char(' ') + padded(QString::number(pc.HT), 4) + "             ")};

    QString label1, value1, label2, value2;
    // Each user box is written only when its label is non-empty. With two labels, both boxes share
    // one line; with one, only that box is written; with none, boxes stays empty.
    pc.DataModule().GetBoxUserValues(pc.UserValueList(), label1, value1, label2, value2, UserValueBoxes::Label::Name);
    if (!label1.isEmpty() && !label2.isEmpty())
        content.boxes.append({bold(label1 + QLatin1Char(':')), plain(QLatin1Char(' ') + value1 + QStringLiteral("  ")),
                              bold(label2 + QLatin1Char(':')), plain(QLatin1Char(' ') + value2)});
    else if (!label1.isEmpty() || !label2.isEmpty())
        content.boxes.append({bold((label1.isEmpty() ? label2 : label1) + QLatin1Char(':')),
                              plain(QLatin1Char(' ') + (label1.isEmpty() ? value2 : value1))});

    // The total adds the five summary labels as LabelValue reads them, not a recount from the
    // character. For example, 100, 40, -30, -5 and 20 give 125, and the plural suffix follows that
    // sum.
    double total = 0;
    for (const QString* label : {&values.lblAttributes, &values.lblAdvantages, &values.lblDisadvantages,
                                 &values.lblQuirks, &values.lblSkills})
        total += CharacterSheet::LabelValue(*label);
    content.total = {bold(QStringLiteral("Total Point") + SupplementEntries::PluralSuffix(total) + QLatin1Char(':')),
                     plain(QLatin1Char(' ') + FloatToText(total))};
}

void addAdvantageSections(SupplementContent& content, TPC& pc, const SupplementEntries& entries, bool combine) {
    QStringList advantages, disadvantages, superAdvantages, superDisadvantages;
    for (int i = 0; i < pc.AdvDisads.Count(); ++i) {
        const TAbility& entry = *pc.AdvDisads.Items(i);
        const QString text = entries.AdvDisadItemText(i);
        const QString item = SupplementEntries::WithPoints(text, entry.Cost);
        const bool super = entries.IsSuperAdvantage(i);
        // A cost of zero or more counts as an advantage, except that a race disadvantage goes to
        // disadvantages even at a positive cost. A negative-cost super entry whose text begins
        // "QUIRK" in any case is dropped from every list.
        if (entry.Cost >= 0) {
            if (super)
                superAdvantages << item;
            else if (IsRaceDisadvantage(pc, entry.Code, entry.Description))
                disadvantages << item;
            else
                advantages << item;
        } else if (!super) {
            disadvantages << item;
        } else if (text.left(5).toUpper() != QLatin1String("QUIRK")) {
            superDisadvantages << item;
        }
    }
    addSection(content, QStringLiteral("ADVANTAGES"), advantages);
    addSection(content, QStringLiteral("DISADVANTAGES"), disadvantages);
    // With categories combined, the super lists may be filled but are never written.
    if (!combine) {
        addSection(content, QStringLiteral("SUPER ADVANTAGES"), superAdvantages);
        addSection(content, QStringLiteral("SUPER DISADVANTAGES"), superDisadvantages);
    }
}

void addSkillSections(SupplementContent& content, TPC& pc, const SupplementEntries& entries,
                      const PrintOptions& options) {
    const bool combine = options.combineCategories;
    QStringList skills, superPowers, spells, maneuvers;
    QString skillLine;
    for (int i = 0; i < pc.Skills.Count(); ++i) {
        const TAbility& entry = *pc.Skills.Items(i);
        QString modifier;
        const QString text = entries.SkillItemText(i, modifier);
        const bool super = entries.IsSuperSkill(i);
        const bool maneuver = entries.IsManeuverSkill(i);
        const bool spell = !combine && pc.Skills.IsSpell(i);
        // With categories combined, every skill goes to SKILLS. Otherwise a skill reaches SKILLS
        // only if it is not super, maneuver or spell. A skill that is more than one of those
        // appears in each matching list.
        if (combine || (!super && !maneuver && !spell)) {
            // In single-column mode each skill is its own item. Otherwise all skills join into one
            // item, separated by "; ".
            if (options.singleColumnSkills)
                skills << SupplementEntries::WithPoints(text, entry.Cost);
            else
                skillLine += SupplementEntries::WithPoints(text, entry.Cost) + QStringLiteral("; ");
        }
        if (combine)
            continue;
        if (super)
            superPowers << SupplementEntries::WithPoints(text + modifier, entry.Cost);
        if (spell)
            spells << SupplementEntries::WithPoints(text, entry.Cost);
        if (maneuver)
            maneuvers << SupplementEntries::WithPoints(text, entry.Cost);
    }
    // chopped(2) removes the last "; ".
    if (!skillLine.isEmpty())
        skills << skillLine.chopped(2);
    addSection(content, QStringLiteral("SKILLS"), skills);
    if (!combine) {
        addSection(content, QStringLiteral("SUPER-POWERS"), superPowers);
        addSection(content, QStringLiteral("GRIMOIRE"), spells);
        addSection(content, QStringLiteral("MANEUVERS"), maneuvers);
    }
}

void addQuirkSection(SupplementContent& content, TPC& pc) {
    QStringList quirks;
    for (int i = 0; i < pc.Quirks.Count(); ++i) {
        const TQuirk& quirk = *pc.Quirks.Items(i);
        // A cost of exactly -1 is left unwritten; any other cost is shown, for example "Hates cats
        // (-2)".
        quirks << (quirk.Cost == -1 ? quirk.Description
                                    : quirk.Description + QStringLiteral(" (") + QString::number(quirk.Cost) + ')');
    }
    addSection(content, QStringLiteral("QUIRKS"), quirks);
}

// The weight of every listed-type possession, and of the carried ones among them.
struct Weights {
    double total = 0;
    double carried = 0;
};

Weights addPossessionSections(SupplementContent& content, TPC& pc, const PrintOptions& options,
                              SupplementContent::Writer writer) {
    Weights weights;
    // A possession without a catalog entry is left out. The records are looked at where they are held; one read
    // instead is kept in `read`, whose records stay where they are as it grows.
    std::vector<std::pair<int, const PossessionRecord*>> known;
    std::deque<PossessionRecord> read;
    for (int i = 0; i < pc.Possessions.Count(); ++i) {
        const TPossession& possession = *pc.Possessions.Items(i);
        PossessionRecord scratch;
        // CatalogPossessionRecord returns either a record held elsewhere or the address of scratch
        // after filling it.
        const PossessionRecord* record = pc.CatalogPossessionRecord(possession.PossessionCode, scratch);
        if (!record) {
            // Missing codes are kept once each in the set.
            content.missingPossessions.insert(possession.PossessionCode);
            continue;
        }
        // A pointer to scratch would dangle after this iteration. The deque keeps the moved copy
        // at a fixed address, because emplace_back on a deque never moves existing elements.
        if (record == &scratch)
            record = &read.emplace_back(std::move(scratch));
        known.emplace_back(i, record);
    }
    const QString typeNames[] = {QStringLiteral("Armor"), QStringLiteral("Weapon"), QStringLiteral("Shield"),
                                 QStringLiteral("Other")};
    // Types 1 to 4 map to typeNames[type - 1]. A record of any other type is written in no section
    // and counted in neither weight.
    for (int type = 1; type <= 4; ++type) {
        QStringList items;
        for (const auto& [index, held] : known) {
            const PossessionRecord& record = *held;
            if (record.ItemType != type)
                continue;
            const TPossession& possession = *pc.Possessions.Items(index);
            const double weight = SupplementEntries::PossessionWeight(possession, record);
            // Weights are summed before the onlyCarried filter, so both totals include possessions
            // that are not listed.
            weights.total += weight;
            if (possession.Carried)
                weights.carried += weight;
            if (options.onlyCarried && !possession.Carried)
                continue;
            const QString displayName = EntryDisplayName(possession.CustomName, record.Name);
            QString text = SupplementEntries::JoinSlash(displayName, possession.Description);
            if (options.showQty)
                text = FloatToText(possession.Quantity) + QLatin1Char(' ') + text;
            if (options.showWgt)
                text += QStringLiteral(" [") + FloatToText(weight) + QStringLiteral(" lb]");
            // Without the weight bracket, a blank separates the text from "{Not Carried}"; with
            // it, the tag follows "lb]" directly.
            if (!possession.Carried)
                text += (options.showWgt ? QString() : QStringLiteral(" ")) + QStringLiteral("{Not Carried}");
            // Types 1 and 3 (armor and shield) get their protection values; type 2 (weapon) gets
            // damage and skills.
            if (type == 1 || type == 3) {
                text += QStringLiteral(": PD(%1) PD/Imp(%2) DR(%3) DR/Imp(%4) COVERS(%5)")
                            .arg(record.PD)
                            .arg(record.PDvsImpaling)
                            .arg(record.DR)
                            .arg(record.DRvsImpaling)
                            .arg(record.Covers);
            } else if (type == 2) {
                // Which name the weapon's skill is matched against depends on the writer.
                const QString match = writer == SupplementContent::Writer::Html ? displayName : record.Name;
                const auto skillText = [&](const QString& caption, int code, const QString& name) -> QString {
                    const QString codeText = QString::number(code);
                    // First tries a skill matching both the code and the weapon's name, then any
                    // skill with that code. With no match the part is left out; otherwise the part
                    // reads, for example, " Skill(Broadsword-14)".
                    int skill = pc.Skills.IndexOfCodeAndDescription(codeText, match);
                    if (skill < 0)
                        skill = pc.Skills.IndexOfCode(codeText);
                    if (skill < 0)
                        return QString();
                    return caption + name + QLatin1Char('-') + QString::number(pc.Skills.Items(skill)->Level) + ')';
                };
                text += QStringLiteral(": Damage(") + record.DmgType + QLatin1Char(')') +
                        skillText(QStringLiteral(" Skill("), record.RelatedSkillCode, record.RelatedSkillName) +
                        skillText(QStringLiteral(" Throwing skill("), record.ThrowingSkillCode,
                                  record.ThrowingSkillName);
            }
            items << text;
        }
        // For example, type 2 gives "POSSESSIONS (WEAPON)". The section is sortable, indented and
        // marked as possessions.
        addSection(content, QStringLiteral("POSSESSIONS (") + typeNames[type - 1].toUpper() + QLatin1Char(')'), items,
                   true, true, true);
    }
    return weights;
}

// The detail lines of the advantages and skills read each entry's description and sources: while the blocks are
// built, those of the character's entries are read at once (unless the caller already holds them); the returned
// guard releases what it held.
auto holdEntryTexts(TPC& pc, bool advantages, bool skills) {
    const TDM1& dm = pc.DataModule();
    // Texts are held here only when some entry block is asked for and nothing holds them yet. A
    // caller's existing hold is left for that caller to release.
    const bool owner = (advantages || skills) && !dm.EntryTextsHeld();
    if (owner) {
        QSet<int> skillCodes, advDisadCodes;
        for (int i = 0; skills && i < pc.Skills.Count(); ++i)
            if (const auto skill = pc.Skills.CatalogSkill(i))
                skillCodes.insert(skill->Code);
        for (int i = 0; advantages && i < pc.AdvDisads.Count(); ++i)
            if (const auto advantage = pc.AdvDisads.CatalogAdvDisad(i))
                advDisadCodes.insert(advantage->Code);
        dm.HoldEntryTexts(skillCodes, advDisadCodes);
    }
    // The owner flag is captured by value, so the guard releases exactly the hold taken here.
    return qScopeGuard([data = &dm, owner] {
        if (owner)
            data->ReleaseEntryTexts();
    });
}

void addOptionalSections(SupplementContent& content, TPC& pc, const PrintAdditionalOptions& flags) {
    // The entry texts stay held until this function returns, covering every block below.
    const auto held = holdEntryTexts(pc, flags.advDisadSpecs, flags.skillsSpecs);
    // The table's order is the order the blocks are written. Each block fills its lines through
    // its function and is added unsorted and unindented.
    const struct {
        bool on;
        const char* title;
        void (*add)(TPC&, QStringList&);
    } blocks[] = {
        {flags.miscellaneous, "MISCELLANEOUS INFORMATION", &PrintOptionalInfo::AddMiscellaneousInfo},
        {flags.race, "RACE SPECIFICATIONS", &PrintOptionalInfo::AddRaceSpecs},
        {flags.advDisadSpecs, "ADV./DISADV. SPECIFICATIONS", &PrintOptionalInfo::AddAdvDisadSpecs},
        {flags.skillsSpecs, "SKILL SPECIFICATIONS", &PrintOptionalInfo::AddSkillSpecs},
        {flags.possessionsSpecs, "POSSESSION SPECIFICATIONS", &PrintOptionalInfo::AddPossessionSpecs},
    };
    for (const auto& block : blocks) {
        if (!block.on)
            continue;
        QStringList lines;
        block.add(pc, lines);
        addSection(content, QLatin1String(block.title), lines, false, false);
    }
    // The cost breakdown always comes after the other optional blocks.
    if (flags.costBreakdown)
        addSection(content, QStringLiteral("ANNOTATED COST BREAKDOWN"), PrintOptionalInfo::CostBreakdown(pc), false,
                   false);
}

// The lists, the detail lines and the breakdown's recalculation read each possession's catalog record, some many
// times: while building, the records are read once (unless the caller already holds them); the returned guard
// releases what it held.
auto holdPossessions(TPC& pc) {
    const bool owner = !pc.CatalogPossessionsHeld();
    if (owner)
        pc.HoldCatalogPossessions();
    return qScopeGuard([character = &pc, owner] {
        if (owner)
            character->ReleaseCatalogPossessions();
    });
}

} // namespace

SupplementContent SupplementContent::of(TPC& pc, const SheetValues& values, const PrintOptions& options,
                                        const PrintAdditionalOptions& flags, Writer writer) {
    // Held for the whole build and released when of returns, after every reader of the records has
    // run.
    const auto held = holdPossessions(pc);
    // Every entry, detail line and annotation writes numbers: the locale's symbols are read once.
    const LocaleNumberSymbols numbers;
    SupplementContent content;
    addHeader(content, pc, values);
    // Built after the header, with the writer's choice passed on as a flag.
    const SupplementEntries entries(pc, options.combineCategories, options.supShowSkillAttribute,
                                    writer == Writer::Html);
    addAdvantageSections(content, pc, entries, options.combineCategories);
    addSkillSections(content, pc, entries, options);
    addQuirkSection(content, pc);
    // Possessions need both the option and at least one possession. Otherwise their sections and
    // the summary's two weight lines are left out.
    const bool possessions = options.printPossessions && pc.Possessions.Count() > 0;
    Weights weights;
    if (possessions)
        weights = addPossessionSections(content, pc, options, writer);

    // The summary repeats the labels' text exactly as the summary window shows it.
    QStringList summary = {QStringLiteral("Attributes: ") + values.lblAttributes,
                           QStringLiteral("Advantages: ") + values.lblAdvantages,
                           QStringLiteral("Disadvantages: ") + values.lblDisadvantages,
                           QStringLiteral("Quirks: ") + values.lblQuirks, QStringLiteral("Skills: ") + values.lblSkills};
    if (possessions)
        summary << QStringLiteral("Possessions - Total Carried Weight: ") + FloatToText(weights.carried)
                << QStringLiteral("Possessions - Total Weight: ") + FloatToText(weights.total);
    addSection(content, QStringLiteral("SUMMARY"), summary, false, false);

    // The story and notes are taken in their page form, and only when optional info is on and
    // their own flag is set.
    if (options.optionalInfo) {
        addOptionalSections(content, pc, flags);
        if (flags.story)
            content.story = values.storyHtml;
        if (flags.note)
            content.notes = values.notesHtml;
    }
    return content;
}
