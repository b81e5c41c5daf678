#pragma once

#include <QFont>

// A font of the documents with its colour, as the print options keep it: the colour is a 0x00BBGGRR integer (QIRO.INI's
// form; 8388608 is navy).
struct PrintFont {
    QFont font;
    int color = 0;
};
