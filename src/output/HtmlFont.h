#pragma once

#include <QString>

class QColor;
struct PrintFont;

// A colour as QIRO.INI keeps it (0x00BBGGRR, or a negative system colour, resolved as the colour scheme shows it now).
QColor DocumentColor(int winColor);

// DocumentColor as "#RRGGBB" in upper-case hexadecimal.
QString ColorToHTML(int winColor);
// The HTML font size (1 to 7) of a size in points: up to 8 is 1, 9-10 2, 11-12 3, 13-14 4, 15-16 5, 17-18 6, above 7.
QString FontSizeToHTML(int points);
// The opening font tag of a document font: face, size and color, the face escaped.
QString FontToHTMLTag(const PrintFont& font);
