/*
 * Builds a character's martial-arts list in two forms from the same sorted entries: a text
 * document laid out with tab stops, and HTML lines for a table. Entries walks the character's
 * skills, keeps those whose catalog skill is a martial-arts maneuver, and writes one tab-separated
 * line for each.
 */
#include "output/MartialArtsList.h"

#include "datastore/TDM1.h"
#include "datastore/catalog/TSkill.h"
#include "model/TPC.h"
#include "model/TPCSkills.h"
#include "output/HtmlPage.h"
#include "output/ListDocument.h"
#include "output/PrintOptions.h"
#include "output/SpellLists.h"
#include "output/TextOrder.h"


const QList<double> MartialArtsList::tabStopPoints = {0, 180, 185, 215};

QStringList MartialArtsList::Entries(TPC& pc) {
    const TDM1& dm = pc.DataModule();
    QStringList entries;
    for (int i = 0; i < pc.Skills.Count(); ++i) {
        const auto skill = pc.Skills.CatalogSkill(i);
        // A skill without a catalog entry is skipped just like one that is not a maneuver.
        if (!skill || !IsMartialArtsManeuver(*skill))
            continue;
        // For example, a maneuver of type "H" at level 12 gives "Name (Hard)\t\t12\tsources";
        // every type other than "H" is written as Average.
        entries << pc.Skills.DisplayName(i) +
                       (skill->Type == QLatin1String("H") ? QStringLiteral(" (Hard)") : QStringLiteral(" (Average)")) +
                       QStringLiteral("\t\t") + QString::number(pc.Skills.Items(i)->Level) + QLatin1Char('\t') +
                       dm.SourcesText(*skill);
    }
    SortIgnoringCase(entries);
    return entries;
}

void MartialArtsList::Build(QTextDocument& document, TPC& pc, const PrintOptions& options) {
    ListDocument list(document, tabStopPoints, QStringLiteral("Martial Arts for ") + pc.Name,
                      options.fonts[PrintOptions::MartialArtsTitleFont],
                      options.fonts[PrintOptions::MartialArtsContentFont]);
    list.addBold(QStringLiteral("Maneuver\tlevel\treference"));
    for (const QString& entry : Entries(pc))
        list.add(entry);
    // Finish runs while list still lives, so the footer goes into the same edit block as the rows.
    list.Finish();
}

QStringList MartialArtsList::HtmlLines(TPC& pc, const PrintOptions& options, bool simple) {
    QStringList lines = HtmlListStart(QStringLiteral("Martial Arts for ") + pc.Name,
                                      options.fonts[PrintOptions::MartialArtsTitleFont],
                                      options.fonts[PrintOptions::MartialArtsContentFont], simple,
                                      {QStringLiteral("<b><u>Maneuver</u></b>"), QStringLiteral("<b><u>Level</u></b>"),
                                       QStringLiteral("<b><u>Reference</u></b>")});
    for (const QString& entry : Entries(pc)) {
        lines << QStringLiteral("<tr>");
        // Tracing "A (Hard)\t\t12\tB" gives the pieces "A (Hard)", "", "12" and "B"; skipping
        // index 1 leaves three cells, one for each caption.
        int field = 0;
        for (const QStringView text : QStringView(entry).tokenize(u'\t')) {
            // The two tabs after the name are one cell boundary.
            if (field++ != 1)
                lines << HtmlEscapedLine(u"    <td>", text.trimmed(), u"</td>");
        }
        lines << QStringLiteral("</tr>");
    }
    lines << HtmlListEnd(simple);
    return lines;
}
