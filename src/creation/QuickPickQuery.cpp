/*
 * Builds one parameterised SELECT for a quick pick, binds its values and returns the matching
 * entries as sorted "Name (detail)" items. Table and column names come from tablesOf and are
 * spliced into the text; only codes and tech levels are bound. Values are appended to the list in
 * the same order as their placeholders appear in the text (categories, then tech levels, then
 * sources), which is the order db.select binds them in.
 */
#include "creation/QuickPickQuery.h"

#include "datastore/catalog/TechLevelLines.h"
#include "datastore/sql/Database.h"

#include <QSqlQuery>
#include <algorithm>

namespace {

// The names for one catalog: its main table, the category column, the column shown in parentheses,
// the source-link table and that table's column holding the entry's code.
struct CatalogTables {
    const char* table;
    const char* category;
    const char* detail;
    const char* links;
    const char* linkCode;
};

CatalogTables tablesOf(QuickPickQuery::Catalog catalog) {
    switch (catalog) {
    case QuickPickQuery::Catalog::AdvDisads:
        return {"AdvDisad", "CategoryCode", "InitCost", "AdvDisadSources", "AdvDisadCode"};
    case QuickPickQuery::Catalog::Skills:
        return {"Skills", "CategoryCode", "Type", "SkillSources", "SkillCode"};
    case QuickPickQuery::Catalog::Possessions:
        break;
    }
    return {"Possessions", "Category", "TechLevel", "PossessionSources", "PossessionCode"};
}

// "?, ?, ?" for the values, appended to `values`; an empty list stands for the code -1, which no entry has.
QString placeholders(const QList<int>& codes, QVariantList& values) {
    if (codes.isEmpty()) {
        values.append(-1);
        return QStringLiteral("?");
    }
    QStringList marks;
    for (const int code : codes) {
        values.append(code);
        marks.append(QStringLiteral("?"));
    }
    return marks.join(QStringLiteral(", "));
}

} // namespace

QStringList QuickPickQuery::techLevels(int from, int to) {
    const QStringList& lines = TechLevelLines::lines();
    from = std::max(from, 0);
    to = std::min(to, int(lines.size()) - 1);
    QStringList levels;
    for (int i = from; i <= to; ++i)
        levels.append(TechLevelLines::levelOf(lines.at(i)));
    // Only a range reaching the last line gets the last index's number as well, matching how the
    // editor stores that line.
    if (to == lines.size() - 1 && from <= to)
        levels.append(QString::number(to));
    return levels;
}

QString QuickPickQuery::sql(Catalog catalog, const Filter& filter, QVariantList& values) {
    const CatalogTables t = tablesOf(catalog);
    const QString table = QString::fromLatin1(t.table);
    const QString links = QString::fromLatin1(t.links);
    QString text = QStringLiteral("SELECT ") + table + QStringLiteral(".Code, ") + table + QStringLiteral(".Name, ") +
                   table + QLatin1Char('.') + QString::fromLatin1(t.detail) + QStringLiteral(" FROM ") + table +
                   QStringLiteral(" WHERE ") + table + QLatin1Char('.') + QString::fromLatin1(t.category) +
                   QStringLiteral(" IN (") + placeholders(filter.categories, values) + QLatin1Char(')');
    if (catalog == Catalog::Possessions && filter.useTechLevels) {
        const QStringList levels = techLevels(filter.techLevelFrom, filter.techLevelTo);
        if (levels.isEmpty()) {
            // A reversed range adds a condition that is always false instead of an empty IN list,
            // so nothing is listed.
            text += QStringLiteral(" AND 0 = 1");
        } else {
            QStringList marks;
            for (const QString& level : levels) {
                values.append(level);
                marks.append(QStringLiteral("?"));
            }
            // TRIM lets stored tech levels with surrounding blanks still match the bound values.
            text += QStringLiteral(" AND TRIM(Possessions.TechLevel) IN (") + marks.join(QStringLiteral(", ")) +
                    QLatin1Char(')');
        }
    }
    if (!filter.allSources)
        text += QStringLiteral(" AND EXISTS (SELECT 1 FROM ") + links + QStringLiteral(" WHERE ") + links +
                QLatin1Char('.') + QString::fromLatin1(t.linkCode) + QStringLiteral(" = ") + table +
                QStringLiteral(".Code AND ") + links + QStringLiteral(".SourceCode IN (") +
                placeholders(filter.sources, values) + QStringLiteral("))");
    return text;
}

QList<QuickPickQuery::Item> QuickPickQuery::items(const Database& db, Catalog catalog, const Filter& filter) {
    QVariantList values;
    QSqlQuery rows = db.select(sql(catalog, filter, values), values);
    QList<Item> found;
    while (rows.next())
        found.append({rows.value(0).toInt(), rows.value(1).toString() + QStringLiteral(" (") +
                                                 rows.value(2).toString() + QLatin1Char(')')});
    // stable_sort keeps the database's row order among texts that differ only in case.
    std::stable_sort(found.begin(), found.end(), [](const Item& a, const Item& b) {
        return a.text.compare(b.text, Qt::CaseInsensitive) < 0;
    });
    return found;
}
