#include "exchange/CatalogRowsExport.h"

#include "exchange/ExportTables.h"
#include "exchange/ProgressSink.h"

void CatalogRowsExport::copy(ExportTables& tables, Codes& codes, ProgressSink& progress, bool wholeGroups) {
    const QString code = QStringLiteral("Code");
    const QString sourceCode = QStringLiteral("SourceCode");
    if (!codes.advantages.isEmpty()) {
        progress.setLabel(QStringLiteral("Copying adv/disads..."));
        tables.CopyRowsByCodes(codes.advantages, QStringLiteral("AdvDisad"), code,
                               {{QStringLiteral("CategoryCode"), &codes.advantageCategories}});
        progress.setLabel(QStringLiteral("Copying adv/disad sources..."));
        tables.CopyRowsByCodes(codes.advantages, QStringLiteral("AdvDisadSources"), QStringLiteral("AdvDisadCode"),
                               {{sourceCode, &codes.sources}});
        if (wholeGroups) {
            tables.CopyWholeTable(QStringLiteral("AdvDisadGroups"));
            tables.CopyWholeTable(QStringLiteral("AdvDisadGroupsItems"));
        }
    }
    if (!codes.possessions.isEmpty()) {
        progress.setLabel(QStringLiteral("Copying possessions..."));
        tables.CopyRowsByCodes(codes.possessions, QStringLiteral("Possessions"), code,
                               {{QStringLiteral("Category"), &codes.possessionCategories},
                                {QStringLiteral("RelatedSkillCode"), &codes.skills},
                                {QStringLiteral("ThrowingSkillCode"), &codes.skills}});
        progress.setLabel(QStringLiteral("Copying possession sources..."));
        tables.CopyRowsByCodes(codes.possessions, QStringLiteral("PossessionSources"),
                               QStringLiteral("PossessionCode"), {{sourceCode, &codes.sources}});
    }
    if (!codes.skills.isEmpty()) {
        progress.setLabel(QStringLiteral("Copying skills..."));
        tables.CopyRowsByCodes(codes.skills, QStringLiteral("Skills"), code,
                               {{QStringLiteral("CategoryCode"), &codes.skillCategories}});
        progress.setLabel(QStringLiteral("Copying skill sources..."));
        tables.CopyRowsByCodes(codes.skills, QStringLiteral("SkillSources"), QStringLiteral("SkillCode"),
                               {{sourceCode, &codes.sources}});
        if (wholeGroups) {
            tables.CopyWholeTable(QStringLiteral("SkillGroups"));
            tables.CopyWholeTable(QStringLiteral("SkillGroupsItems"));
        }
    }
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
