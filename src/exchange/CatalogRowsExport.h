#pragma once

#include "exchange/ExportCodeList.h"

#include <QStringList>

class ExportTables;
class ProgressSink;

// The catalog steps the character and the book export share: the advantages, possessions and skills gathered so
// far, with their source links, then their categories and sources. Possessions come before skills, so the skills
// weapons name are exported with their categories and sources.
class CatalogRowsExport {
public:
    struct Codes {
        ExportCodeList advantages;
        ExportCodeList advantageCategories;
        ExportCodeList skills;
        ExportCodeList skillCategories;
        ExportCodeList possessions;
        ExportCodeList possessionCategories;
        ExportCodeList sources;
        // The skill groups and skill categories the rule texts of the copied rows name ("[SG:" and "[SC:" items),
        // with every letter folded, and the codes of those groups.
        ExportCodeList skillGroupNames;
        ExportCodeList skillCategoryNames;
        ExportCodeList skillGroups;
    };

    enum class Groups {
        Whole, // the advantage and skill group tables copied whole, when their kind has rows
        Named, // the skill groups the rule texts name, with their members and what those skills name in turn
    };
    static void copy(ExportTables& tables, Codes& codes, ProgressSink& progress, Groups groups);

    // The names of the skill groups and of the skill categories the items of a rule text (defaults, modifiers) name,
    // with every letter folded.
    static QStringList skillGroupNamesIn(const QString& ruleText);
    static QStringList skillCategoryNamesIn(const QString& ruleText);
};
