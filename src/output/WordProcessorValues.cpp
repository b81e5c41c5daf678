/*
 * Builds what a character puts into a word-processor base document and fills it in. of() turns the
 * character's data into single placeholder texts and sorted item lists. It looks abilities up in
 * their catalogs and loads every needed possession record in one call. fill() then replaces the
 * placeholders of a PlaceholderText with those values. An ability code missing from its catalog
 * becomes visible error text, while a missing possession is left out of the lists and its code is
 * recorded.
 */
#include "output/WordProcessorValues.h"

#include "datastore/TDM1.h"
#include "datastore/catalog/PossessionRecord.h"
#include "datastore/catalog/TAdvDisad.h"
#include "datastore/catalog/TSkill.h"
#include "datastore/text/NumberFormat.h"
#include "datastore/text/UDFs.h"
#include "model/PointSummary.h"
#include "model/TPC.h"
#include "model/TPCAdvDisads.h"
#include "model/TPCQuirks.h"
#include "model/TPCSkills.h"
#include "model/TPossessions.h"
#include "output/PlaceholderText.h"
#include "output/TextOrder.h"

#include <QHash>
#include <QLocale>
#include <QSet>
#include <algorithm>

namespace {

QString longDate(const QDateTime& value) {
    return QLocale().toString(value.date(), QLocale::LongFormat);
}

// The marker appears in the filled document in place of a name, e.g. "<<error: 123>>" for code
// "123".
QString errorText(const QString& code) {
    return QStringLiteral("<<error: ") + code + QStringLiteral(">>");
}

// A catalog code below zero is taken as an entry that is not in the catalog. Example: name "Acute
// Hearing", level 2 and description "left ear" give "Acute Hearing+2 / left ear". A level of 0 or
// less omits the "+" part.
QString advantageText(const TDM1& dm, const TAbility& entry) {
    const auto catalog = dm.GetAdvDisad(entry.Code);
    if (catalog->Code < 0) // the code is not in the catalog
        return errorText(entry.Code);
    const QString name = catalog->Name.trimmed();
    const QString description = entry.Description.trimmed();
    // The case-insensitive match makes a quirks entry show only its own description, without the
    // catalog name or level.
    if (name.toUpper() == QLatin1String("QUIRKS"))
        return description;
    QString text = name;
    if (entry.Level > 0)
        text += QStringLiteral("+") + QString::number(entry.Level);
    if (!description.isEmpty())
        text += QStringLiteral(" / ") + description;
    return text;
}

// A catalog code of 0 marks an unknown skill, whose name becomes error text; the level is still
// appended. Example: "Karate" at level 14 with no description gives "Karate-14". A super skill
// with SuperPowerLevel 3, description "fire" and level 12 gives "<name>(+3)(fire)-12".
QString skillText(const TDM1& dm, const TAbility& entry, bool combineCategories) {
    const auto catalog = dm.GetSkill(entry.Code);
    const bool known = catalog->Code != 0;
    QString text = known ? catalog->Name.trimmed() : errorText(entry.Code);
    const bool super = !combineCategories && known && dm.CategoryName(*catalog).toUpper().contains(QLatin1String("SUPER"));
    if (super && entry.SuperPowerLevel > 0)
        text += QStringLiteral("(+") + QString::number(entry.SuperPowerLevel) + QStringLiteral(")");
    if (!entry.Description.trimmed().isEmpty())
        text += QStringLiteral("(") + entry.Description.trimmed() + QStringLiteral(")");
    return text + QStringLiteral("-") + QString::number(entry.Level);
}

// Name, the quantity when it is not 1 and the level of the related skill, shared by weapons and armour.
QString possessionHead(TPC& pc, const TPossession& possession, const PossessionRecord& catalog) {
    QString text = catalog.Name;
    if (possession.Quantity != 1)
        text += QStringLiteral(" (") + FloatToText(possession.Quantity) + QStringLiteral(")");
    const QString skillCode = QString::number(catalog.RelatedSkillCode);
    // A skill whose description matches the possession's is preferred, then any skill with the
    // code; with neither, no level is added.
    int skill = pc.Skills.IndexOfCodeAndDescription(skillCode, possession.Description);
    if (skill < 0)
        skill = pc.Skills.IndexOfCode(skillCode);
    if (skill >= 0)
        text += QStringLiteral("-") + QString::number(pc.Skills.Items(skill)->Level);
    return text;
}

// A value of 0 gives an empty text even when the impaling value is not, so that part is left out.
// For example, 3 and 1 give "3/1", and 3 and 0 give "3".
QString protectionText(int value, int vsImpaling) {
    if (value == 0)
        return QString();
    QString text = QString::number(value);
    if (vsImpaling != 0)
        text += QStringLiteral("/") + QString::number(vsImpaling);
    return text;
}

QString armourText(TPC& pc, const TPossession& possession, const PossessionRecord& catalog) {
    QString text = possessionHead(pc, possession, catalog);
    const QString dr = protectionText(catalog.DR, catalog.DRvsImpaling);
    const QString pd = protectionText(catalog.PD, catalog.PDvsImpaling);
    // Only the parts that have text are written, e.g. " {DR:3/1, PD:2}" or " {PD:2}"; with
    // neither, nothing is added after the head.
    if (!dr.isEmpty() && !pd.isEmpty())
        text += QStringLiteral(" {DR:") + dr + QStringLiteral(", PD:") + pd + QStringLiteral("}");
    else if (!dr.isEmpty())
        text += QStringLiteral(" {DR:") + dr + QStringLiteral("}");
    else if (!pd.isEmpty())
        text += QStringLiteral(" {PD:") + pd + QStringLiteral("}");
    return text;
}

QString attributeText(int value, float cost) {
    return QString::number(value) + QStringLiteral(" (") + FloatToText(cost) + QStringLiteral(")");
}

// Builds "text (number)" with the paragraph end appended, so the end becomes part of each item's
// text and also takes part in sorting.
QString item(const QString& text, const QString& number, const QString& end) {
    return QStringLiteral("%1 (%2)").arg(text, number) + end;
}

} // namespace

WordProcessorValues WordProcessorValues::of(TPC& pc, bool odt, bool combineCategories) {
    WordProcessorValues values;
    TDM1& dm = pc.DataModule();
    float stCost = 0, dxCost = 0, iqCost = 0, htCost = 0;
    pc.AttributeCosts(stCost, dxCost, iqCost, htCost, false);
    // Any value other than 0 or 1, negative ones included, counts as literate.
    const QString literacy = pc.SocietyLiteracy == 0   ? QStringLiteral("Illiterate Society")
                             : pc.SocietyLiteracy == 1 ? QStringLiteral("Semi-literate Society")
                                                       : QStringLiteral("Literate Society");
    // A flag that is off gives an empty string, so its placeholder is removed rather than left in
    // the document.
    const auto flag = [](bool on, const char* text) { return on ? QString::fromLatin1(text) : QString(); };
    // fill() replaces the singles in exactly this order.
    values.singles = {
        {"[NAME]", pc.Name},
        {"[PLAYER]", pc.PlayerName},
        {"[GAME]", pc.GameName},
        {"[SPEED]", FloatToText(pc.Speed())},
        {"[MOVE]", QString::number(pc.Move())},
        {"[IQ]", attributeText(pc.IQ, iqCost)},
        {"[DX]", attributeText(pc.DX, dxCost)},
        {"[ST]", attributeText(pc.ST, stCost)},
        {"[HT]", attributeText(pc.HT, htCost)},
        {"[APPEARANCE]", pc.Description},
        {"[DATECREATED]", longDate(pc.DateCreated)},
        {"[LASTMODIFIED]", longDate(pc.LastModified)},
        {"[TEMPLATE?]", flag(pc.UseAsTemplate, "Template")},
        {"[RACE?]", flag(pc.UseAsRace, "Race")},
        {"[RACE]", pc.RaceSummary()},
        {"[USES ENHANCED ST?]", flag(pc.UseEnhancedST, "Uses enhanced ST")},
        {"[SOCIETY LITERACY]", literacy},
        {"[TOTAL POINTS]", QString::number(pc.PointTotal)},
        {"[TOTAL COST]", FloatToText(pc.GetTotalCost())},
        {"[UNSPENT POINTS]", PointSummary::Of(pc).AvailPoints}, // as the sheet and the main window show them
        {"[ENCUMBRANCE]", QString::number(pc.EncumbranceLevel())},
        {"[DODGE]", QString::number(pc.Dodge())},
        {"[SWIM]", QString::number(pc.Swim())},
        {"[FATIGUE]", FloatToText(pc.Fatigue())},
        {"[PARRY]", QString::number(pc.Parry())},
        {"[PARRY NAME]", pc.ParrySkillName()},
        {"[BLOCK]", QString::number(pc.Block())},
        {"[THRUST DMG]", pc.ThrustDamage()},
        {"[SWING DMG]", pc.SwingDamage()},
        {"[CRUSH DMG]", pc.CrushDamage()},
        {"[HEARING]", QString::number(pc.Hearing())},
        {"[VISION]", QString::number(pc.Vision())},
        {"[SMELLING]", QString::number(pc.Smelling())},
        {"[TASTING]", QString::number(pc.Tasting())},
        {"[IN PLAY?]", flag(pc.UseInPlay, "In Play")},
        {"[TECH LEVEL]", QString::number(pc.TechLevel)},
        {"[MONEY]", MoneyText(pc.Money)},
        {"[WILL]", QString::number(pc.Will())},
        {"[HITPOINTS]", QString::number(pc.HitPoints())},
    };

    const QString end = odt ? QStringLiteral("\r\n") : QStringLiteral("\r");
    QStringList advantages, disadvantages, quirks, skills;
    // The sign of the cost chooses the list: a cost of 0 goes to advantages and -10 goes to
    // disadvantages.
    for (int i = 0; i < pc.AdvDisads.Count(); ++i) {
        const float cost = float(pc.AdvDisadCost(i));
        (cost >= 0 ? advantages : disadvantages) << item(advantageText(dm, *pc.AdvDisads.Items(i)), FloatToText(cost), end);
    }
    for (int i = 0; i < pc.Quirks.Count(); ++i)
        quirks << item(pc.Quirks.Items(i)->Description, QString::number(pc.Quirks.Items(i)->Cost), end);
    for (int i = 0; i < pc.Skills.Count(); ++i)
        skills << item(skillText(dm, *pc.Skills.Items(i), combineCategories), FloatToText(pc.Skills.Items(i)->Cost), end);
    // The third field is the limit passed to ReplacePlaceholderList for that placeholder.
    values.lists = {{"[ADVANTAGE]", advantages, 35},
                    {"[DISADVANTAGE]", disadvantages, 35},
                    {"[QUIRK]", quirks, 5},
                    {"[SKILL]", skills, 100}};

    // The possession lists are filled in both formats: the document is written directly, not through a word
    // processor whose automation could not fill them.
    QStringList weapons, armour, shields, equipment;
    // Collecting the codes in a set means each record is loaded once, in one call, however often a
    // possession repeats.
    QSet<int> codes;
    for (int i = 0; i < pc.Possessions.Count(); ++i)
        codes.insert(pc.Possessions.Items(i)->PossessionCode);
    const QHash<int, PossessionRecord> records = dm.LoadPossessions(codes);
    for (int i = 0; i < pc.Possessions.Count(); ++i) {
        const TPossession& possession = *pc.Possessions.Items(i);
        const auto record = records.constFind(possession.PossessionCode);
        if (record == records.cend()) {
            // Each missing code is recorded once, in the order it is first met.
            if (!values.missingPossessions.contains(possession.PossessionCode))
                values.missingPossessions << possession.PossessionCode;
            continue;
        }
        const PossessionRecord& catalog = *record;
        // Item type 2 goes to weapons, with its damage type in braces; types 1 and 3 go to armour
        // and shields with the same protection text. Type 4 goes to equipment with only its name
        // and quantity and no skill level. Any other type is left out of every list without being
        // recorded as missing.
        switch (catalog.ItemType) {
        case 2: {
            QString text = possessionHead(pc, possession, catalog);
            if (!catalog.DmgType.isEmpty())
                text += QStringLiteral(" {") + catalog.DmgType + QStringLiteral("}");
            weapons << text + end;
            break;
        }
        case 1:
            armour << armourText(pc, possession, catalog) + end;
            break;
        case 3:
            shields << armourText(pc, possession, catalog) + end;
            break;
        case 4: {
            QString text = catalog.Name;
            if (possession.Quantity != 1)
                text += QStringLiteral(" (") + FloatToText(possession.Quantity) + QStringLiteral(")");
            equipment << text + end;
            break;
        }
        default:
            break;
        }
    }
    values.lists += {{"[WEAPON]", weapons, 100},
                     {"[ARMOR]", armour, 100},
                     {"[SHIELD]", shields, 100},
                     {"[EQUIPMENT]", equipment, 100}};
    // Sorting happens after all eight lists are built, so items follow text order ignoring case,
    // not the order the character holds them.
    for (List& list : values.lists)
        SortIgnoringCase(list.items);
    return values;
}

// Singles are replaced before any list.
void WordProcessorValues::fill(PlaceholderText& text) const {
    for (const auto& [placeholder, value] : singles)
        text.ReplacePlaceholder(placeholder, value);
    for (const List& list : lists)
        text.ReplacePlaceholderList(list.placeholder, list.items, list.limit);
}
