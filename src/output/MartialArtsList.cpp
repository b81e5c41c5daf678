#include "output/MartialArtsList.h"

#include "datastore/TDM1.h"
#include "datastore/TSkill.h"
#include "model/TPC.h"
#include "model/TPCSkills.h"
#include "output/CharacterSheet.h"
#include "output/DocumentParagraphs.h"
#include "output/HtmlPage.h"
#include "output/PrintOptions.h"
#include "output/SpellLists.h"
#include "output/TPrintUtility.h"
#include "output/TextOrder.h"

#include <QTextCursor>
#include <QTextDocument>

const QList<double> MartialArtsList::tabStopPoints = {0, 180, 185, 215};

QStringList MartialArtsList::Entries(TPC& pc) {
    const TDM1& dm = pc.DataModule();
    QStringList entries;
    for (int i = 0; i < pc.Skills.Count(); ++i) {
        const auto skill = pc.Skills.CatalogSkill(i);
        if (!skill || !IsMartialArtsManeuver(*skill))
            continue;
        entries << pc.Skills.DisplayName(i) +
                       (skill->Type == QLatin1String("H") ? QStringLiteral(" (Hard)") : QStringLiteral(" (Average)")) +
                       QStringLiteral("\t\t") + QString::number(pc.Skills.Items(i)->Level) + QLatin1Char('\t') +
                       dm.SourcesText(*skill);
    }
    SortIgnoringCase(entries);
    return entries;
}

void MartialArtsList::Build(QTextDocument& document, TPC& pc, const PrintOptions& options) {
    const PrintFont& content = options.fonts[PrintOptions::MartialArtsContentFont];
    document.clear();
    document.setDefaultFont(content.font);
    QTextCursor cursor(&document);
    DocumentParagraphs paragraphs(cursor, tabStopPoints);
    const QTextCharFormat normal = DocumentParagraphs::CharFormat(content);
    const QTextCharFormat bold = DocumentParagraphs::CharFormat(content, true);
    paragraphs.add(QStringLiteral(" "), normal);
    paragraphs.add(QStringLiteral("Martial Arts for ") + pc.Name,
                   DocumentParagraphs::CharFormat(options.fonts[PrintOptions::MartialArtsTitleFont]));
    paragraphs.add(QString(), bold);
    paragraphs.add(QStringLiteral("Maneuver\tlevel\treference"), bold);
    for (const QString& entry : Entries(pc))
        paragraphs.add(entry, normal);
    paragraphs.add(QStringLiteral(" "), normal);
    paragraphs.add(TPrintUtility::SystemFooter(CharacterSheet::programName), normal);
    paragraphs.add(TPrintUtility::GameFooter(), normal);
}

QStringList MartialArtsList::HtmlLines(TPC& pc, const PrintOptions& options, bool simple) {
    QStringList lines = HtmlListStart(QStringLiteral("Martial Arts for ") + pc.Name,
                                      options.fonts[PrintOptions::MartialArtsTitleFont],
                                      options.fonts[PrintOptions::MartialArtsContentFont], simple,
                                      {QStringLiteral("<b><u>Maneuver</u></b>"), QStringLiteral("<b><u>Level</u></b>"),
                                       QStringLiteral("<b><u>Reference</u></b>")});
    for (const QString& entry : Entries(pc)) {
        // The two tabs after the name are one cell boundary.
        QStringList fields = entry.split(u'\t');
        fields.removeAt(1);
        lines << QStringLiteral("<tr>");
        for (const QString& field : fields)
            lines << QStringLiteral("    <td>") + field.trimmed().toHtmlEscaped() + QStringLiteral("</td>");
        lines << QStringLiteral("</tr>");
    }
    return lines + HtmlListEnd(simple);
}
