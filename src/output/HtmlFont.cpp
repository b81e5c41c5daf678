#include "output/HtmlFont.h"

#include "datastore/WinColor.h"
#include "output/PrintFont.h"
#include "shell/ColorScheme.h"

#include <QColor>
#include <cmath>

QColor DocumentColor(int winColor) {
    return winColor < 0 ? ColorScheme::toQColor(winColor) : QColor::fromRgb(WinColorToRgb(winColor));
}

QString ColorToHTML(int winColor) {
    const QColor color = DocumentColor(winColor);
    return QStringLiteral("#%1%2%3")
        .arg(color.red(), 2, 16, QLatin1Char('0'))
        .arg(color.green(), 2, 16, QLatin1Char('0'))
        .arg(color.blue(), 2, 16, QLatin1Char('0'))
        .toUpper();
}

QString FontSizeToHTML(int points) {
    if (points <= 8)
        return QStringLiteral("1");
    if (points > 18)
        return QStringLiteral("7");
    return QString::number((points - 9) / 2 + 2);
}

QString FontToHTMLTag(const PrintFont& font) {
    int points = font.font.pointSize();
    if (points <= 0 && font.font.pixelSize() > 0)
        points = int(std::lround(font.font.pixelSize() * 0.75));
    return QStringLiteral("<font face=\"") + font.font.family().toHtmlEscaped() + QStringLiteral("\" size=\"") +
           FontSizeToHTML(points) + QStringLiteral("\" color=\"") + ColorToHTML(font.color) + QStringLiteral("\">");
}
