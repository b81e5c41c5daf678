#pragma once

#include <QStringList>

class HtmlText;
struct PrintOptions;
struct SupplementContent;
struct SupplementSection;

// The supplement as an HTML page: full (the print options' fonts as font tags) or simple (plain heading tags). Every
// text of the character, the catalogs and the user is escaped; only the writer's own markup stays.
class SupplementHtml {
public:
    // The page as written and saved, and its lines.
    static HtmlText Text(const SupplementContent& content, const PrintOptions& options, bool simple);
    static QStringList Lines(const SupplementContent& content, const PrintOptions& options, bool simple);
    // Appends one section: nothing for an empty one; a table of rows split at each item's first colon, or a line per
    // item; then a "<br>" line.
    static void AddHTMLSection(HtmlText& lines, const SupplementSection& section, const PrintOptions& options,
                               bool simple, bool asTable);
};
