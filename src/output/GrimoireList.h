#pragma once

#include <QStringList>

class QTextDocument;
class TPC;
struct PrintOptions;

// The grimoire: the character's spells as a table of skill level and cost, casting time, duration, energy and book
// page, by spell name or grouped by college (GrimoireOrderBy 1), in the grimoire's title and content fonts.
class GrimoireList {
public:
    static const QList<double> tabStopPoints;

    // One entry per spell, its fields separated by tabs, sorted without regard to case; by college each begins with
    // the college and "][".
    static QStringList Entries(TPC& pc, bool byCollege);
    // Replaces the document's content by the grimoire.
    static void Build(QTextDocument& document, TPC& pc, const PrintOptions& options);
    // The grimoire as an HTML page, full or simple, its rows in the order of Entries.
    static QStringList HtmlLines(TPC& pc, const PrintOptions& options, bool simple);
};
