#pragma once

#include <QFlags>

// The styles of a printed or displayed font, kept free of the GUI library so stored style letters can be read and
// written without it.
enum class FontStyle { Bold = 0x1, Italic = 0x2, Underline = 0x4, StrikeOut = 0x8 };
Q_DECLARE_FLAGS(FontStyles, FontStyle)
Q_DECLARE_OPERATORS_FOR_FLAGS(FontStyles)
