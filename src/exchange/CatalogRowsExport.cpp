/*
 * Copies catalog rows by code into the export tables and, as it goes, gathers further codes from
 * the copied rows into the shared Codes lists, so that later steps copy what earlier rows refer
 * to. Advantages and possessions come first. Skills follow in rounds that, with named groups, pull
 * in the skill groups the rule texts mention and those groups' member skills. Last come the
 * categories and sources that every earlier step collected.
 */
#include "exchange/CatalogRowsExport.h"

#include "datastore/catalog/RuleItems.h"
#include "datastore/sql/FieldValue.h"
#include "exchange/ExportTables.h"
#include "exchange/ProgressSink.h"

namespace {

// Splits a rule text into items and returns, case-folded, the text inside the chosen marker of
// each item that has one; the pointer to member picks the group or the category marker.
QStringList markedNames(const QString& ruleText, RuleMarker RuleItem::*marker) {
    QStringList names;
    for (const RuleItem& item : SplitRuleItems(ruleText))
        if ((item.*marker).found && !(item.*marker).inside.isEmpty())
            names << FieldValue::foldCase((item.*marker).inside);
    return names;
}

} // namespace

QStringList CatalogRowsExport::skillGroupNamesIn(const QString& ruleText) {
    return markedNames(ruleText, &RuleItem::group);
}

QStringList CatalogRowsExport::skillCategoryNamesIn(const QString& ruleText) {
    return markedNames(ruleText, &RuleItem::category);
}

void CatalogRowsExport::copy(ExportTables& tables, Codes& codes, ProgressSink& progress, Groups groups) {
    const QString code = QStringLiteral("Code");
    const QString sourceCode = QStringLiteral("SourceCode");
    const bool named = groups == Groups::Named;
    // The groups and categories a rule text names, gathered where the groups are not copied whole.
    const auto ruleNames = [&](const QString& field) {
        // With Named groups each rule-text field is read twice, once for group names and once for
        // category names; with Whole groups nothing is gathered, since the group tables are copied
        // whole.
        return named ? QList<ExportTables::Gather>{{field, &codes.skillGroupNames, skillGroupNamesIn},
                                                   {field, &codes.skillCategoryNames, skillCategoryNamesIn}}
                     : QList<ExportTables::Gather>{};
    };
    if (!codes.advantages.isEmpty()) {
        progress.setLabel(QStringLiteral("Copying adv/disads..."));
        // Advantage rows add their category codes and, with named groups, the names their
        // Modifiers text mentions.
        tables.CopyRowsByCodes(
            codes.advantages, QStringLiteral("AdvDisad"), code,
            QList<ExportTables::Gather>{{QStringLiteral("CategoryCode"), &codes.advantageCategories}} +
                ruleNames(QStringLiteral("Modifiers")));
        progress.setLabel(QStringLiteral("Copying adv/disad sources..."));
        tables.CopyRowsByCodes(codes.advantages, QStringLiteral("AdvDisadSources"), QStringLiteral("AdvDisadCode"),
                               {{sourceCode, &codes.sources}});
        // In Whole mode the advantage group tables are copied entire, and only when there are
        // advantages.
        if (!named) {
            tables.CopyWholeTable(QStringLiteral("AdvDisadGroups"));
            tables.CopyWholeTable(QStringLiteral("AdvDisadGroupsItems"));
        }
    }
    if (!codes.possessions.isEmpty()) {
        progress.setLabel(QStringLiteral("Copying possessions..."));
        // Possessions gather their category and both skill codes, which is why they run before the
        // skill loop: the skills weapons name are copied with the rest.
        tables.CopyRowsByCodes(codes.possessions, QStringLiteral("Possessions"), code,
                               {{QStringLiteral("Category"), &codes.possessionCategories},
                                {QStringLiteral("RelatedSkillCode"), &codes.skills},
                                {QStringLiteral("ThrowingSkillCode"), &codes.skills}});
        progress.setLabel(QStringLiteral("Copying possession sources..."));
        tables.CopyRowsByCodes(codes.possessions, QStringLiteral("PossessionSources"),
                               QStringLiteral("PossessionCode"), {{sourceCode, &codes.sources}});
    }
    // The members of a named group are skills whose own texts may name further groups: rounds until none is new.
    int skillsDone = 0;
    int groupsDone = 0;
    // Each round copies only the codes added since the last one (from). It then resolves newly
    // named groups to codes and copies those groups and their items, whose SkillCode adds member
    // skills. The loop ends when a round adds no skill. For example, skill A names group G with
    // member B: round one copies A and G and adds B, and round two copies B.
    do {
        if (skillsDone < codes.skills.size()) {
            const int from = skillsDone;
            skillsDone = codes.skills.size();
            progress.setLabel(QStringLiteral("Copying skills..."));
            tables.CopyRowsByCodes(
                codes.skills, QStringLiteral("Skills"), code,
                QList<ExportTables::Gather>{{QStringLiteral("CategoryCode"), &codes.skillCategories}} +
                    ruleNames(QStringLiteral("Defaults")) + ruleNames(QStringLiteral("Modifiers")),
                from);
            progress.setLabel(QStringLiteral("Copying skill sources..."));
            tables.CopyRowsByCodes(codes.skills, QStringLiteral("SkillSources"), QStringLiteral("SkillCode"),
                                   {{sourceCode, &codes.sources}}, from);
        }
        if (named) {
            // Called every round, since each skill round may gather new group names.
            tables.AddCodesByName(QStringLiteral("SkillGroups"), QStringLiteral("Description"), codes.skillGroupNames,
                                  codes.skillGroups);
            if (groupsDone < codes.skillGroups.size()) {
                const int from = groupsDone;
                groupsDone = codes.skillGroups.size();
                progress.setLabel(QStringLiteral("Copying skill groups..."));
                tables.CopyRowsByCodes(codes.skillGroups, QStringLiteral("SkillGroups"), code, {}, from);
                tables.CopyRowsByCodes(codes.skillGroups, QStringLiteral("SkillGroupsItems"),
                                       QStringLiteral("GroupCode"), {{QStringLiteral("SkillCode"), &codes.skills}},
                                       from);
            }
        }
    } while (skillsDone < codes.skills.size());
    // In Whole mode the skill group tables are copied entire, once, and only when skills were
    // copied.
    if (!named && !codes.skills.isEmpty()) {
        tables.CopyWholeTable(QStringLiteral("SkillGroups"));
        tables.CopyWholeTable(QStringLiteral("SkillGroupsItems"));
    }
    // The categories rule texts name, where the copied skills do not bring them.
    tables.AddCodesByName(QStringLiteral("SkillCategories"), QStringLiteral("Name"), codes.skillCategoryNames,
                          codes.skillCategories);
    // Runs last, so the categories and sources every earlier step added are copied; each table is
    // matched on its Code field.
    const struct {
        const char* label;
        ExportCodeList& list;
        const char* table;
    } lookups[] = {
        {"Copying adv/disads categories...", codes.advantageCategories, "AdvDisadCategories"},
        {"Copying possession categories...", codes.possessionCategories, "PossessionCategories"},
        {"Copying skill categories...", codes.skillCategories, "SkillCategories"},
        {"Copying sources...", codes.sources, "Sources"},
    };
    for (const auto& step : lookups)
        if (!step.list.isEmpty()) {
            progress.setLabel(QString::fromLatin1(step.label));
            tables.CopyRowsByCodes(step.list, QString::fromLatin1(step.table), code);
        }
}
