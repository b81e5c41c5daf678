/*
 * Turns the colours and fonts kept in the settings into Qt colours and into HTML colour, size and
 * font-tag text.
 */
#include "output/HtmlFont.h"

#include "datastore/text/WinColor.h"
#include "output/PrintFont.h"
#include "shell/ColorScheme.h"

#include <QColor>
#include <cmath>

QColor DocumentColor(int winColor) {
    // Negative values are resolved by the colour scheme; zero and above are read as 0x00BBGGRR
    // through WinColorToRgb.
    return winColor < 0 ? ColorScheme::toQColor(winColor) : QColor::fromRgb(WinColorToRgb(winColor));
}

QString ColorToHTML(int winColor) {
    const QColor color = DocumentColor(winColor);
    // "#RRGGBB" in upper-case hexadecimal digits.
    static constexpr char16_t digits[] = u"0123456789ABCDEF";
    QString text(7, u'#');
    int at = 1;
    for (const int part : {color.red(), color.green(), color.blue()}) {
        // Each channel is written high nibble first, then low nibble: red 200 gives C8.
        text[at++] = QChar(digits[(part >> 4) & 0xF]);
        text[at++] = QChar(digits[part & 0xF]);
    }
    return text;
}

QString FontSizeToHTML(int points) {
    if (points <= 8)
        return QStringLiteral("1");
    if (points > 18)
        return QStringLiteral("7");
    // Steps of two points from 9, using integer division: 9 gives 0/2+2 = 2, 14 gives 5/2+2 = 4
    // and 18 gives 9/2+2 = 6.
    return QString::number((points - 9) / 2 + 2);
}

QString FontToHTMLTag(const PrintFont& font) {
    int points = font.font.pointSize();
    // A font sized in pixels has no point size, so 0.75 points per pixel is used: 16 pixels
    // becomes 12 points. With neither size set, points stays at 0 or below and the size is 1.
    if (points <= 0 && font.font.pixelSize() > 0)
        points = int(std::lround(font.font.pixelSize() * 0.75));
    return QStringLiteral("<font face=\"") + font.font.family().toHtmlEscaped() + QStringLiteral("\" size=\"") +
           FontSizeToHTML(points) + QStringLiteral("\" color=\"") + ColorToHTML(font.color) + QStringLiteral("\">");
}
