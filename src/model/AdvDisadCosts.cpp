/*
 * Prices each of the character's advantages and disadvantages and totals them together with
 * quirks. AdvDisadCost settles a single entry in a fixed order: a custom cost wins outright, an
 * entry the race carries at the same level costs 0, and otherwise the catalog base cost is
 * adjusted by enhancements and limitations, replaced by a society-literacy case, zeroed by another
 * entry's "[!NAME]" item and finally reduced by the race's share. AdvDisadQuirkCosts runs this for
 * every entry, sorts each cost into advantages or disadvantages, and subtracts the cost of racial
 * entries the character lacks. The nullifier list is cached and rebuilt only when the number of
 * entries differs from the count it was built for.
 */
#include "model/AdvDisadCosts.h"

#include "datastore/catalog/TAdvDisad.h"
#include "datastore/text/Clipper.h"
#include "datastore/text/UDFs.h"
#include "model/Annotation.h"
#include "model/CostArithmetic.h"
#include "model/EnhLimitText.h"
#include "model/PrerequisiteAdditions.h"
#include "model/TPC.h"

namespace {

const QString kCasePrefix = QStringLiteral("[IFCASE:");
const QString kSocietyLiteracy = QStringLiteral("SOCIETYLITERACY");
const QString kCaseSeparator = QStringLiteral("\u00B7"); // the middle dot
const QString kNullifierStart = QStringLiteral("[!");
constexpr int kAdvDisadPreReq = 1; // the prerequisite kind of an advantage

// A whole number of a case ("2", " -10 "); false for anything else.
bool readCaseNumber(const QString& text, int& value) {
    bool ok = false;
    // Surrounding blanks are trimmed, so " -10 " reads as -10; empty or non-numeric text gives
    // false.
    value = Trim(text).toInt(&ok);
    return ok;
}

} // namespace

// A modifier item of one of the character's advantages that may nullify others ("[!NAME]"), with its giver's name.
struct AdvDisadCosts::Nullifier {
    QString giverName;
    QString item; // upper-cased
};

AdvDisadCosts::AdvDisadCosts(TPC& pc) : pc(pc) {}

AdvDisadCosts::~AdvDisadCosts() = default;

qint32 AdvDisadCosts::AdvDisadCost(int index) {
    TAbility* entry = pc.AdvDisads.Items(index);
    if (!entry)
        return 0;

    qint32 cost = 0;
    if (entry->UsesCustomCost) {
        cost = TruncToInt32(entry->CustomCost);
    } else if (carriedByRace(index)) {
        cost = 0; // the race's own cost carries it
    } else {
        const std::shared_ptr<const TAdvDisad> advDisad = pc.AdvDisads.CatalogAdvDisad(index);
        cost = advDisad ? baseCost(*advDisad, entry->Level) : 0;
        // This runs even when the catalog entry is missing, since AlwaysUseEnhLimits can apply to
        // entries that do not support them.
        cost = withEnhancementsAndLimitations(cost, advDisad.get(), index);
        if (advDisad) {
            // A matching literacy case replaces the cost outright, including any enhancement
            // adjustment. A nullifier that runs after it still zeroes the result.
            cost = societyLiteracyCase(cost, *advDisad);
            cost = nullified(cost, *advDisad);
        }
        cost = lessRaceShare(cost, index);
    }
    entry->Cost = float(cost);
    return cost;
}

qint32 AdvDisadCosts::baseCost(const TAdvDisad& advDisad, int level) const {
    if (!advDisad.MultiLevel)
        return advDisad.InitCost;
    if (advDisad.UseComplexCosts)
        return advDisad.CostForLevel(level);
    // For example, InitCost 10 and CostPerLevel 5 give 20 at level 3. The sum is computed in 64
    // bits before the 32-bit check.
    return CheckedInt32((qint64(level) - 1) * advDisad.CostPerLevel + advDisad.InitCost);
}

qint32 AdvDisadCosts::withEnhancementsAndLimitations(qint32 cost, const TAdvDisad* advDisad, int index) {
    const bool supported = advDisad && advDisad->SupportEnhancementsLimits;
    if (!supported && !pc.Preferences().AlwaysUseEnhLimits)
        return cost;
    double percent = EnhLimitTotalPercent(pc.AdvDisads.Items(index)->EnhancementsLimitations);
    if (percent == 0)
        return cost;
    if (pc.Preferences().LimitMax75 && percent < -75)
        percent = -75;
    // Summed costs truncate; this one adjustment rounds, halves to the even neighbour.
    const qint32 adjusted = TruncToInt32(double(cost) + RoundHalfToEven(double(cost) * percent / 100));
    AddAnnotationFormat(pc, QStringLiteral("  >cost adjusted from %d to %d due to enh./limit. which total %.1n%%"),
                        {cost, adjusted, percent});
    return adjusted;
}

qint32 AdvDisadCosts::societyLiteracyCase(qint32 cost, const TAdvDisad& advDisad) const {
    for (const QString& item : advDisad.ModifierItems) {
        if (!item.startsWith(kCasePrefix))
            continue;
        // The prefix check is made on the untrimmed item. For example,
        // "[IFCASE:SOCIETYLITERACY:1@5·2@10]" leaves "SOCIETYLITERACY:1@5·2@10" here, with the
        // cases "1@5" and "2@10"; SocietyLiteracy 2 gives a cost of 10.
        QString rest = Trim(item.mid(kCasePrefix.size()));
        if (rest.endsWith(u']'))
            rest.chop(1);
        const QString caseList = TextAfter(QStringLiteral(":"), rest);
        if (caseList.isEmpty() || TextBefore(QStringLiteral(":"), rest) != kSocietyLiteracy)
            continue;
        QStringList cases;
        for (const QString& oneCase : SplitTextTrim(caseList, kCaseSeparator, cases)) {
            int number = 0;
            int caseCost = 0;
            if (!readCaseNumber(TextBefore(QStringLiteral("@"), oneCase), number) ||
                !readCaseNumber(TextAfter(QStringLiteral("@"), oneCase), caseCost))
                continue;
            if (number == pc.SocietyLiteracy)
                return caseCost;
        }
    }
    return cost;
}

qint32 AdvDisadCosts::nullified(qint32 cost, const TAdvDisad& advDisad) {
    const std::vector<Nullifier>& items = nullifiers();
    if (items.empty())
        return cost;
    const QString mark = kNullifierStart + advDisad.Name.toUpper() + u']';
    // Every matching giver adds its own breakdown line, even after the cost is already 0.
    for (const Nullifier& nullifier : items) {
        if (!nullifier.item.contains(mark))
            continue;
        cost = 0;
        AddAnnotationFormat(pc, QStringLiteral("  >cost nullified by %s"), {nullifier.giverName});
    }
    return cost;
}

const std::vector<AdvDisadCosts::Nullifier>& AdvDisadCosts::nullifiers() {
    const int count = pc.AdvDisads.Count();
    if (nullifiersCounted == count)
        return nullifierItems;
    nullifierItems.clear();
    for (int i = 0; i < count; ++i) {
        const std::shared_ptr<const TAdvDisad> giver = pc.AdvDisads.CatalogAdvDisad(i);
        // A giver is searched only when its whole Modifiers text contains "[!"; each of its items
        // that contains it is kept with the giver's name.
        if (!giver || !giver->Modifiers.contains(kNullifierStart))
            continue;
        for (const QString& item : giver->ModifierItems) {
            if (item.contains(kNullifierStart))
                nullifierItems.push_back({giver->Name, item});
        }
    }
    nullifiersCounted = count;
    return nullifierItems;
}

qint32 AdvDisadCosts::lessRaceShare(qint32 cost, int index) const {
    const int raceIndex = raceIndexOf(index);
    if (raceIndex < 0)
        return cost;
    const qint64 raceCost = pc.Race()->AdvDisadCost(raceIndex);
    const qint64 rest = cost - raceCost;
    // The share never flips the sign. With a race cost of 10, a cost of 15 gives 5 and a cost of 5
    // gives 0; with a race cost of -10, a cost of -15 gives -5 and a cost of -5 gives 0.
    if (raceCost > 0)
        return CheckedInt32(std::max<qint64>(rest, 0));
    if (raceCost < 0)
        return CheckedInt32(std::min<qint64>(rest, 0));
    return cost;
}

bool AdvDisadCosts::carriedByRace(int index) const {
    const int raceIndex = raceIndexOf(index);
    if (raceIndex < 0)
        return false;
    const std::shared_ptr<const TAdvDisad> advDisad = pc.AdvDisads.CatalogAdvDisad(index);
    // A single-level entry the race has is always carried; a multi-level one is carried only at
    // the race's level.
    return !(advDisad && advDisad->MultiLevel) ||
           pc.Race()->AdvDisads.Items(raceIndex)->Level == pc.AdvDisads.Items(index)->Level;
}

int AdvDisadCosts::raceIndexOf(int index) const {
    const TPC* race = pc.Race();
    const TAbility* entry = pc.AdvDisads.Items(index);
    if (!race || !entry)
        return -1;
    // An entry matches a racial one by both its code and its description.
    return race->AdvDisads.IndexOfCodeAndDescription(entry->Code, entry->Description);
}

void AdvDisadCosts::AdvDisadQuirkCosts(qint32& advantages, qint32& disadvantages, qint32& quirks) {
    qint64 advantageSum = 0;
    qint64 disadvantageSum = 0;
    if (TPC* race = pc.Race()) {
        // The race's total goes to advantages when positive and to disadvantages otherwise.
        const qint32 raceTotal = TruncToInt32(race->GetTotalCost());
        (raceTotal > 0 ? advantageSum : disadvantageSum) += raceTotal;
    }
    AddAnnotation(pc, QStringLiteral("Advantages/Disadvantages/Quirks"));
    AddAnnotation(pc, Replicate(u'-', 31));

    quirks = quirksTotal();

    PrerequisiteAdditions additions(pc);
    // Prerequisites may append entries; they are costed in the same pass.
    for (int i = 0; i < pc.AdvDisads.Count(); ++i) {
        TAbility* entry = pc.AdvDisads.Items(i);
        pc.CheckPreReq(pc.AdvDisads, *entry, kAdvDisadPreReq);
        const std::shared_ptr<const TAdvDisad> advDisad = pc.AdvDisads.CatalogAdvDisad(i);
        const QString name = advDisad ? advDisad->Name : QString();
        // The two lines every entry gives are put together directly, as "%s: " (or "%s/%s: ") and "  >cost: %d"
        // give them.
        if (pc.Annotate)
            pc.Breakdown.append(IsBlank(entry->Description)
                                    ? QString(name + QStringLiteral(": "))
                                    : QString(name + u'/' + Trim(entry->Description) + QStringLiteral(": ")));
        if (entry->UsesCustomCost)
            entry->Cost = entry->CustomCost;
        else
            entry->Cost = float(AdvDisadCost(i));
        const qint32 cost = TruncToInt32(entry->Cost);
        (entry->Cost > 0 ? advantageSum : disadvantageSum) += cost;
        if (pc.Annotate) {
            if (const QString racial = racialNote(i, advDisad.get()); !racial.isEmpty())
                AddAnnotation(pc, QStringLiteral("  >") + racial);
        }
        if (pc.Annotate)
            pc.Breakdown.append(QStringLiteral("  >cost: ") + QString::number(cost));
    }
    additions.Report();

    const qint64 readjustment = raceReadjustment();
    (readjustment < 1 ? disadvantageSum : advantageSum) += readjustment;
    advantages = CheckedInt32(advantageSum);
    disadvantages = CheckedInt32(disadvantageSum);

    if (pc.UseInPlay) {
        const qint32 total = CheckedInt32(qint64(advantages) + disadvantages + quirks);
        // Only the change since the last pass is spent. For example, an OriginalADCost of 40 and a
        // new total of 45 spend 5, and 45 is then stored.
        pc.SpendPoints(float(qint64(total) - TruncToInt32(pc.OriginalADCost)));
        pc.OriginalADCost = float(total);
    }
}

qint32 AdvDisadCosts::quirksTotal() {
    qint64 total = 0;
    for (int i = 0; i < pc.Quirks.Count(); ++i) {
        TQuirk* quirk = pc.Quirks.Items(i);
        // A quirk without a custom cost always costs -1.
        quirk->Cost = quirk->UsesCustomCost ? quirk->CustomCost : qint16(-1);
        total += quirk->Cost;
    }
    return CheckedInt32(total);
}

qint64 AdvDisadCosts::raceReadjustment() {
    const TPC* race = pc.Race();
    if (!race)
        return 0;
    qint64 readjustment = 0;
    for (int j = 0; j < race->AdvDisads.Count(); ++j) {
        const TAbility* raceEntry = race->AdvDisads.Items(j);
        // A racial entry the character still has, matched by code and description, is already
        // counted through its own cost.
        if (pc.AdvDisads.IndexOfCodeAndDescription(raceEntry->Code, raceEntry->Description) >= 0)
            continue;
        const qint32 raceCost = TruncToInt32(raceEntry->Cost);
        readjustment -= raceCost;
        if (pc.Annotate) {
            const std::shared_ptr<const TAdvDisad> advDisad = race->AdvDisads.CatalogAdvDisad(j);
            AddAnnotationFormat(pc,
                                QStringLiteral("Adv/disad cost readjustment (%d) due to missing racial adv/disad: %s"),
                                {raceCost, advDisad ? advDisad->Name : QString()});
        }
    }
    return readjustment;
}

QString AdvDisadCosts::racialNote(int index, const TAdvDisad* advDisad) const {
    const TPC* race = pc.Race();
    if (!race)
        return QString();
    // Unlike raceIndexOf, this match uses only the code, so an entry whose description differs
    // from the race's still gets the note.
    const int raceIndex = race->AdvDisads.IndexOfCode(pc.AdvDisads.Items(index)->Code);
    if (raceIndex < 0)
        return QString();
    QString kind = QStringLiteral("disadvantage");
    // A positive initial cost makes an advantage, and the name QUIRKS makes a quirk; anything
    // else, including an entry missing from the catalog, is called a disadvantage.
    if (advDisad && advDisad->InitCost > 0)
        kind = QStringLiteral("advantage");
    else if (advDisad && advDisad->Name.toUpper() == QStringLiteral("QUIRKS"))
        kind = QStringLiteral("quirk");
    QString text = QStringLiteral("Racial ") + kind;
    if (advDisad && advDisad->MultiLevel)
        text +=
            QStringLiteral(" (racially known at ") + QString::number(race->AdvDisads.Items(raceIndex)->Level) + u')';
    return text;
}
