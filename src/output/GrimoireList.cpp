#include "output/GrimoireList.h"

#include "datastore/TDM1.h"
#include "datastore/TSkill.h"
#include "datastore/UDFs.h"
#include "model/TPC.h"
#include "model/TPCSkills.h"
#include "output/HtmlPage.h"
#include "output/ListDocument.h"
#include "output/PrintOptions.h"
#include "output/SpellLists.h"
#include "output/TextOrder.h"


const QList<double> GrimoireList::tabStopPoints = {0, 140, 175, 240, 290, 380};

namespace {

const QString collegeEnd = QStringLiteral("][");

// The college of an entry ordered by college, and the rest.
std::pair<QString, QString> splitCollege(const QString& entry) {
    const qsizetype at = entry.indexOf(collegeEnd);
    return {entry.left(at), entry.mid(at + collegeEnd.size())};
}

} // namespace

QStringList GrimoireList::Entries(TPC& pc, bool byCollege) {
    const TDM1& dm = pc.DataModule();
    QList<std::pair<int, std::shared_ptr<const TSkill>>> spells;
    QSet<int> codes;
    for (int i = 0; i < pc.Skills.Count(); ++i) {
        const auto skill = pc.Skills.CatalogSkill(i);
        if (!skill || !IsGrimoireSpell(dm, *skill))
            continue;
        spells.append({i, skill});
        codes.insert(skill->Code);
    }
    const QHash<int, QString> pages = SpellPageReferences(dm, codes);
    QStringList entries;
    for (const auto& [i, skill] : spells) {
        const TAbility& entry = *pc.Skills.Items(i);
        // The level whole, at least two characters wide.
        QString text = pc.Skills.DisplayName(i).left(25) + QLatin1Char('\t') +
                       QString::number(entry.Level).rightJustified(2) + QLatin1Char('(') + FloatToText(entry.Cost) +
                       QStringLiteral(")\t") + SpellFieldText(QStringLiteral("T:"), skill->Modifiers) +
                       QLatin1Char('\t') + SpellFieldText(QStringLiteral("D:"), skill->Modifiers) + QLatin1Char('\t') +
                       SpellFieldText(QStringLiteral("E:"), skill->Modifiers) + QLatin1Char('\t') +
                       pages.value(skill->Code, QStringLiteral(" "));
        if (byCollege)
            text = SpellCollege(dm.CategoryName(*skill)) + collegeEnd + text;
        entries << text;
    }
    SortIgnoringCase(entries);
    return entries;
}

void GrimoireList::Build(QTextDocument& document, TPC& pc, const PrintOptions& options) {
    const bool byCollege = options.grimoireOrderBy == 1;
    ListDocument list(document, tabStopPoints, QStringLiteral("Grimoire of ") + pc.Name,
                      options.fonts[PrintOptions::GrimoireTitleFont], options.fonts[PrintOptions::GrimoireContentFont]);
    list.addBold(QStringLiteral("          \tskill\t            \t        \tcost to cast/   \tpage"));
    list.add(QStringLiteral("Spell name\tlevel\ttime to cast\tduration\tcost to maintain\tno."), true, false, true);
    QString college;
    bool first = true;
    for (const QString& entry : Entries(pc, byCollege)) {
        if (!byCollege) {
            list.add(entry);
            continue;
        }
        const auto [entryCollege, rest] = splitCollege(entry);
        if (first || entryCollege != college)
            list.add(entryCollege + QStringLiteral(" college"), true, true, false);
        first = false;
        college = entryCollege;
        list.add(QStringLiteral("    ") + rest.trimmed());
    }
    list.Finish();
}

QStringList GrimoireList::HtmlLines(TPC& pc, const PrintOptions& options, bool simple) {
    const bool byCollege = options.grimoireOrderBy == 1;
    QStringList lines = HtmlListStart(
        QStringLiteral("Grimoire of ") + pc.Name, options.fonts[PrintOptions::GrimoireTitleFont],
        options.fonts[PrintOptions::GrimoireContentFont], simple,
        {QStringLiteral("<b><u>Spell name</u></b>"), QStringLiteral("<b>skill<br><u>level</u></b>"),
         QStringLiteral("<b><u>time to cast</u></b>"), QStringLiteral("<b><u>duration</u></b>"),
         QStringLiteral("<b>cost to cast/<br><u>cost to maintain</u></b>"), QStringLiteral("<b>page<br><u>no.</u></b>")});
    const QString cellStart = byCollege ? QStringLiteral("    <td>&nbsp;&nbsp;") : QStringLiteral("    <td>");
    QString college;
    bool first = true;
    for (const QString& entry : Entries(pc, byCollege)) {
        QString fields = entry;
        if (byCollege) {
            const auto [entryCollege, rest] = splitCollege(entry);
            if (first || entryCollege != college) {
                lines << (simple ? QStringLiteral("<tr>") : QStringLiteral("<tr bgcolor=\"Silver\">"))
                      << QStringLiteral("    <td><b>") + entryCollege.toHtmlEscaped() + QStringLiteral(" college</b></td>");
                for (int i = 0; i < 5; ++i)
                    lines << QStringLiteral("    <td></td>");
                lines << QStringLiteral("</tr>");
            }
            first = false;
            college = entryCollege;
            fields = rest;
        }
        lines << QStringLiteral("<tr>");
        for (const QString& field : fields.split(u'\t'))
            lines << cellStart + field.trimmed().toHtmlEscaped() + QStringLiteral("</td>");
        lines << QStringLiteral("</tr>");
    }
    return lines + HtmlListEnd(simple);
}
