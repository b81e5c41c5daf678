/*
 * Builds the catalogs verification report as plain text lines. Lines writes a dated heading and
 * then runs checkCatalog on the advantages, skills and possessions tables in that order.
 * checkCatalog counts a table's rows and makes one pass over them in name order, reporting
 * adjacent exact duplicates and, for skills only, the findings of PrerequisiteFindings on each
 * row. PrerequisiteFindings resolves each skill named in a prerequisite text through the lookups
 * and the lists. The progress callbacks are optional and are called only when they are set.
 */
#include "datastore/catalog/CatalogReport.h"

#include "datastore/catalog/CatalogLists.h"
#include "datastore/catalog/CatalogLookups.h"
#include "datastore/sql/Database.h"
#include "datastore/text/UDFs.h"

#include <QLocale>
#include <QSqlQuery>
#include <optional>

namespace {

// Both rules are 50 characters wide and frame the report heading and each catalog's heading.
const QString rule = QString(50, u'=');
const QString thinRule = QString(50, u'-');

// The attributes a prerequisite may name; they are no skills.
bool isAttribute(const QString& name) {
    // The match is exact, so a lower-case "iq" is not taken as an attribute and is looked up as a
    // skill.
    return name == QLatin1String("IQ") || name == QLatin1String("DX") || name == QLatin1String("ST") ||
           name == QLatin1String("HT");
}

} // namespace

CatalogReport::CatalogReport(Database& setting, const CatalogLists& lists, const CatalogLookups& lookups)
    : db(setting), lists(lists), lookups(lookups) {}

QStringList CatalogReport::Lines(const QDate& today, const Progress& progress) const {
    QStringList lines{rule, QStringLiteral("Catalogs Report"), rule,
                      QStringLiteral("Date: ") + QLocale().toString(today, QLocale::LongFormat), QString()};
    // Only the skills pass true, because only the skills table has its code and prerequisites
    // read.
    checkCatalog(lines, QStringLiteral("advdisad"), QStringLiteral("Advantages/Disadvantages Catalog"), false,
                 progress);
    checkCatalog(lines, QStringLiteral("skills"), QStringLiteral("Skills Catalog"), true, progress);
    checkCatalog(lines, QStringLiteral("possessions"), QStringLiteral("Possessions Catalog"), false, progress);
    return lines;
}

void CatalogReport::checkCatalog(QStringList& lines, const QString& table, const QString& title, bool skills,
                                 const Progress& progress) const {
    // The table name is placed in the SQL text rather than bound. The count comes from its own
    // query, so it gives the row count at the moment of that query.
    const int count = db.scalar(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(table)).toInt();
    lines << thinRule << title << thinRule << QStringLiteral("Total number of entries: ") + QString::number(count)
          << QString();
    if (progress.catalogStarted)
        progress.catalogStarted(title, count);

    // Names that differ only in letter case sort next to each other, so that an exact duplicate is found even with a
    // case variant between its two rows.
    QSqlQuery row =
        db.select(QStringLiteral("SELECT \"Name\", %1 FROM \"%2\" ORDER BY \"Name\" COLLATE NOCASE, \"Name\"")
                      .arg(skills ? QStringLiteral("\"Code\", \"PreRequisites\"") : QStringLiteral("NULL"), table));
    // The size before the pass shows afterwards whether the pass added any duplicate or
    // prerequisite line.
    const qsizetype before = lines.size();
    // Empty at the start, so the first row is never reported as a duplicate, even when its name is
    // empty.
    std::optional<QString> previous;
    int done = 0;
    while (row.next()) {
        const QString name = row.value(0).toString();
        // Example: the names "axe", "Axe" and "axe" sort as "Axe", "axe", "axe", which gives one
        // "Duplicate entry: axe" line. Three identical names give two such lines.
        if (previous && *previous == name)
            lines << QStringLiteral("Duplicate entry: ") + name;
        previous = name;
        // Columns 1 and 2 exist only in the skills query; the other tables select NULL in their
        // place.
        if (skills)
            lines << PrerequisiteFindings(row.value(1).toInt(), name, row.value(2).toString());
        // Each row is counted, whether or not it produced a finding.
        if (progress.rowChecked)
            progress.rowChecked(++done);
    }
    // "No errors found" is written only when the pass added no line at all.
    if (lines.size() == before)
        lines << QStringLiteral("No errors found");
    lines << QString();
}

QStringList CatalogReport::PrerequisiteFindings(int skillCode, const QString& skillName,
                                                const QString& preRequisites) const {
    QStringList findings;
    // A text that is blank or that starts with "{" after trimming yields no findings.
    const QString text = preRequisites.trimmed();
    if (text.isEmpty() || text.startsWith(u'{'))
        return findings;
    QStringList items;
    SplitTextTrim(text, QStringLiteral("|"), items);
    const bool spell = lists.IsSpellSkill(skillCode);
    for (const QString& item : items) {
        // Items that begin with "[" are not checked.
        if (item.startsWith(u'['))
            continue;
        // The name is what comes before the last "@". For example, "Axe@2" gives "Axe", and
        // "A@B@C" gives "A@B".
        const qsizetype at = item.lastIndexOf(u'@');
        const QString name = (at >= 0 ? item.left(at) : item).trimmed();
        if (name.isEmpty() || isAttribute(name))
            continue;
        // With report false, a missing skill shows no error box and is returned as kNotFound.
        const int code = lookups.FindSkillCode(name, false);
        // The lists are asked by the code written as a decimal string.
        const auto skill = code == CatalogLookups::kNotFound ? nullptr : lists.GetSkill(QString::number(code));
        // A skill whose Code is 0 counts as missing, the same as one that was not found.
        if (!skill || skill->Code == 0) {
            findings << skillName + QStringLiteral(": Missing prerequisite (") + name + u')';
            continue;
        }
        // This check applies only when the checked skill is a spell. Its prerequisite passes if it
        // is a spell itself or if its category name, upper-cased, is "MAGICAL".
        if (spell && !lists.IsSpellSkill(skill->Code) &&
            lookups.CategoryName(*skill).toUpper() != QLatin1String("MAGICAL"))
            findings << skillName + QStringLiteral(": Prerequisite (") + name +
                            QStringLiteral(") for this spell is not itself another spell.");
    }
    return findings;
}
