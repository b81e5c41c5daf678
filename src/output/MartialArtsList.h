#pragma once

#include <QStringList>

class QTextDocument;
class TPC;
struct PrintOptions;

// The martial-arts list: the character's maneuvers (catalog type "H" or "A") with difficulty, level and sources, in
// the martial-arts title and content fonts.
class MartialArtsList {
public:
    static const QList<double> tabStopPoints;

    // "name (Hard)" or "name (Average)", two tabs, the level, a tab and the sources, sorted without regard to case.
    static QStringList Entries(TPC& pc);
    static void Build(QTextDocument& document, TPC& pc, const PrintOptions& options);
    // The list as an HTML page, full or simple: three cells a row (name, level, reference).
    static QStringList HtmlLines(TPC& pc, const PrintOptions& options, bool simple);
};
