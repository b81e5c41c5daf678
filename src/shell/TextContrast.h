#pragma once

#include <QColor>

// How well a text colour reads on its background, as the contrast ratio of their relative luminances (from 1, the
// same colour, to 21, black on white), and a text colour made to read on a background that its own colour does not.
class TextContrast {
public:
    // What every text of the program keeps at least against its background.
    static constexpr double minimumRatio = 4.5;

    // The relative luminance of a colour (0 for black, 1 for white), its sRGB channels linearised.
    static double luminance(const QColor& color);
    // The contrast ratio of two colours, the lighter one's luminance + 0.05 over the darker one's + 0.05.
    static double ratio(const QColor& a, const QColor& b);
    // The text colour itself when it reads on the background (ratio at least minimumRatio); otherwise the colour
    // mixed with black or white, whichever the background sets it off from, just far enough to read, so that a red
    // stays reddish and a green greenish.
    static QColor readableOn(const QColor& text, const QColor& background);
};
