#include "shell/TextContrast.h"

#include <algorithm>
#include <cmath>

namespace {

double linear(double channel) {
    return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// The colour moved a share of the way (0 none, 1 all) towards the target.
QColor mixed(const QColor& from, const QColor& to, double share) {
    const auto channel = [share](int a, int b) { return int(std::lround(a + (b - a) * share)); };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()), channel(from.blue(), to.blue()));
}

} // namespace

double TextContrast::luminance(const QColor& color) {
    const QColor rgb = color.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

double TextContrast::ratio(const QColor& a, const QColor& b) {
    const double first = luminance(a);
    const double second = luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QColor TextContrast::readableOn(const QColor& text, const QColor& background) {
    if (ratio(text, background) >= minimumRatio)
        return text;
    // Black reaches at least 4.58 on any background with luminance of 0.18 or more, white on any below it.
    const QColor target = ratio(Qt::black, background) >= ratio(Qt::white, background) ? QColor(Qt::black)
                                                                                          : QColor(Qt::white);
    // The smallest share (to 1/64) that reads; the ratio grows with the share.
    int low = 0, high = 64;
    while (low < high) {
        const int middle = (low + high) / 2;
        if (ratio(mixed(text, target, middle / 64.0), background) >= minimumRatio)
            high = middle;
        else
            low = middle + 1;
    }
    return mixed(text, target, low / 64.0);
}
