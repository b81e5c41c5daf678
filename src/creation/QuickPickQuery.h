#pragma once

#include "pages/QuickPickChooser.h"

#include <QList>
#include <QString>
#include <QVariantList>

class Database;

// The catalog entries a quick pick lists: those of the checked categories that at least one checked source book
// covers (any entry while every source is checked), and for possessions optionally those of a tech-level range. One
// statement with every value bound; each entry comes once however many of its source links match.
class QuickPickQuery {
public:
    using Catalog = QuickPickChooser::Catalog;

    struct Filter {
        QList<int> categories;
        QList<int> sources;
        // Every source is checked: the source links are not consulted at all (entries without any link included).
        bool allSources = true;
        // Possessions only: the tech-level range as indexes into TechLevelLines (0 "0" to 16 "16+"); a reversed
        // range lists nothing.
        bool useTechLevels = false;
        int techLevelFrom = 0;
        int techLevelTo = 16;
    };

    struct Item {
        int code = 0;
        // "Name (InitCost)", "Name (Type)" or "Name (TechLevel)".
        QString text;

        friend bool operator==(const Item&, const Item&) = default;
    };

    // The statement and its values in binding order.
    static QString sql(Catalog catalog, const Filter& filter, QVariantList& values);
    // The stored tech levels a range stands for: each line's level, and "16" beside "16+" (the editor stores "16"
    // for the line "16+"); empty for a reversed range.
    static QStringList techLevels(int from, int to);
    // Runs the statement; the entries sorted by their text without regard to case. A failing statement raises a
    // DatabaseError.
    static QList<Item> items(const Database& db, Catalog catalog, const Filter& filter);
};
