/*
 * Swaps the palette's Base and Text colours and the font between a focused and an unfocused look.
 * Each setter stores its value and applies the look again. The focus handlers apply it only after
 * the base class has updated the focus, so hasFocus() already gives the new state.
 */
#include "pages/TTmEdit.h"

#include <QPalette>

TTmEdit::TTmEdit(QWidget* parent) : QLineEdit(parent) {
    // The defaults are read from the palette the edit starts with, before applyLook changes it.
    const QPalette system = palette();
    focusColor = system.color(QPalette::Highlight);
    nonFocusColor = system.color(QPalette::Base);
    focusFont = {font(), system.color(QPalette::HighlightedText)};
    nonFocusFont = {font(), system.color(QPalette::Text)};
    applyLook();
}

void TTmEdit::SetUseFocusColor(bool value) {
    // An equal value returns early and causes no repaint.
    if (value == useFocusColor)
        return;
    useFocusColor = value;
    applyLook();
}

void TTmEdit::SetFocusColor(const QColor& value) {
    if (value == focusColor)
        return;
    focusColor = value;
    applyLook();
}

void TTmEdit::SetNonFocusColor(const QColor& value) {
    if (value == nonFocusColor)
        return;
    nonFocusColor = value;
    applyLook();
}

void TTmEdit::SetFocusFont(const ColoredFont& value) {
    if (value == focusFont)
        return;
    focusFont = value;
    applyLook();
}

void TTmEdit::SetNonFocusFont(const ColoredFont& value) {
    if (value == nonFocusFont)
        return;
    nonFocusFont = value;
    applyLook();
}

void TTmEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    applyLook();
}

void TTmEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    applyLook();
}

void TTmEdit::applyLook() {
    // When the option is off nothing is set, so switching it off leaves the last applied look in
    // place.
    if (!useFocusColor)
        return;
    if (hasFocus())
        showLook(focusColor, focusFont);
    else
        showLook(nonFocusColor, nonFocusFont);
}

void TTmEdit::showLook(const QColor& background, const ColoredFont& look) {
    // The current palette is copied, so only Base and Text change.
    QPalette colours = palette();
    colours.setColor(QPalette::Base, background);
    colours.setColor(QPalette::Text, look.color);
    setPalette(colours);
    setFont(look.font);
    update();
}
