#pragma once

// Shared by the two sides of the sheet only.

#include "output/CharacterSheet.h"
#include "output/PrintOptions.h"

#include <QFont>
#include <QPainter>

// What the boxes of a page of either side draw with: the character, the canvas and its toolkit, the options and the
// values of the open windows.
class CharacterSheet::PageBoxes {
public:
    PageBoxes(TPC& pc, QPainter& canvas, TPrintUtility& utility, const PrintOptions& options, const SheetValues& values)
        : pc(pc), canvas(canvas), utility(utility), options(options), values(values), text(options.textColor) {}

protected:
    // Sets the size and style of the canvas font, keeping its family.
    void font(int points, bool bold = false, bool italic = false) {
        QFont f = canvas.font();
        f.setPointSize(points);
        f.setBold(bold);
        f.setItalic(italic);
        canvas.setFont(f);
    }

    TPC& pc;
    QPainter& canvas;
    TPrintUtility& utility;
    const PrintOptions& options;
    const SheetValues& values;
    const int text; // the colour of plain text
};
