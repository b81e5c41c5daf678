#pragma once

#include "exchange/ExportCodeList.h"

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
    };

    // With `wholeGroups` the advantage and skill group tables are copied whole after the source links of their
    // kind, when that kind has rows.
    static void copy(ExportTables& tables, Codes& codes, ProgressSink& progress, bool wholeGroups);
};
